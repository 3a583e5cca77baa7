// Folder rules of Classes/: the profile knows no screen, a mini-game folder leans only on the
// shared layers and never on another game, and two namespace-scope classes never share a name
// (all of Classes/ is one library in the global namespace).
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "SourceTree.h"

namespace {

using conventions::SourceFile;

// The quoted includes of a file.
std::vector<std::string> includesOf(const SourceFile& file) {
    std::vector<std::string> found;
    // The pattern is matched literally, with one space and a quote, so includes in angle brackets
    // are left out.
    for (size_t at : conventions::occurrences(file.code, "#include \"")) {
        // The pattern is 10 characters long, so this is the first character of the path; the path
        // ends before the next quote.
        const size_t begin = at + 10;
        found.push_back(file.code.substr(begin, file.code.find('"', begin) - begin));
    }
    return found;
}

// compare() clamps the length to the text, so a text shorter than the prefix is simply unequal.
bool startsWith(const std::string& text, const std::string& prefix) {
    return text.compare(0, prefix.size(), prefix) == 0;
}

TEST(FolderRules, TheProfileIncludesNoScreen) {
    for (const auto& file : conventions::classesSources()) {
        // Paths are compared whole, so LittleGames/LittleGames_GameData.h is not taken for the
        // profile.
        if (file.path != "GameData.h" && file.path != "GameData.cpp") continue;
        for (const auto& include : includesOf(file)) {
            SCOPED_TRACE(file.path + " includes " + include);
            // The size check comes first because size() is unsigned and a short name such as "a.h"
            // would wrap the subtraction.
            EXPECT_FALSE(include.size() >= 7 && include.compare(include.size() - 7, 7, "Scene.h") == 0);
            for (const char* screens : {"challenge/", "home/", "game/"})
                EXPECT_FALSE(startsWith(include, screens));
        }
    }
}

// What a file of LittleGames/<game>/ may include besides its own folder: the hub (LittleGames/
// itself and challenge/), the frame (Classes/ itself), the kit (gui/), the platform facade, song/,
// the revive dialog the games share, and the engine.
bool allowedForMiniGame(const std::string& include, const std::string& ownFolder) {
    // ownFolder must end with a slash; without it, a folder whose name merely begins the same way
    // would pass as the game's own.
    if (startsWith(include, ownFolder)) return true;
    if (include.find('/') == std::string::npos) return true;  // the frame, or a file beside it
    // 12 is the length of "LittleGames/". A further slash means a game's folder, and the own one
    // was accepted above, so "LittleGames/Tools.h" passes and "LittleGames/huan/Circle.h" does
    // not.
    if (startsWith(include, "LittleGames/")) return include.find('/', 12) == std::string::npos;
    for (const char* prefix : {"challenge/", "gui/", "song/", "engine/"})
        if (startsWith(include, prefix)) return true;
    // These are matched whole and before the platform rule, which refuses anything in a subfolder.
    // A new shared header in platform/ads/ or game/ has to be named here.
    for (const char* shared : {"platform/ads/VideoAdsHandler.h", "platform/ads/CAdsDelegate.h",
                               "platform/ads/FullAdsHandler.h", "game/GameReliveDialog.h"})
        if (include == shared) return true;
    // 9 is the length of "platform/": headers directly in the folder are allowed, those one level
    // deeper, such as platform/jni/, are not.
    if (startsWith(include, "platform/")) return include.find('/', 9) == std::string::npos;
    return false;
}

TEST(FolderRules, AMiniGameIncludesOnlySharedLayersAndNeverAnotherGame) {
    struct Case {
        const char* include;
        bool allowed;
    };
    // The rule is tried on fixed examples first, so a mistake in allowedForMiniGame shows here and
    // not only as odd results from the source scan. A change to the rule should bring its own row.
    const Case cases[] = {
        {"LittleGames/chicken/DataManager.h", true},
        {"LittleGames/Tools.h", true},
        {"LittleGames/huan/Circle.h", false},
        {"challenge/ChallengesManager.h", true},
        {"GameData.h", true},
        {"gui/zoxFunctions.h", true},
        {"platform/CPlatformDelegate.h", true},
        {"platform/ads/VideoAdsHandler.h", true},
        {"platform/jni/CJavaHelper.h", false},
        {"song/SongManager.h", true},
        {"home/HomeScene.h", false},
        {"game/GameReliveDialog.h", true},
        {"game/BlocksLayer.h", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.include);
        EXPECT_EQ(allowedForMiniGame(c.include, "LittleGames/chicken/"), c.allowed);
    }

    for (const auto& file : conventions::classesSources()) {
        // Files directly in LittleGames/ belong to the hub and are not bound by the mini-game
        // rule.
        if (!startsWith(file.path, "LittleGames/") || file.path.find('/', 12) == std::string::npos) continue;
        // The + 1 keeps the closing slash: "LittleGames/huan/Circle.cpp" gives
        // "LittleGames/huan/".
        const std::string ownFolder = file.path.substr(0, file.path.find('/', 12) + 1);
        for (const auto& include : includesOf(file)) {
            EXPECT_TRUE(allowedForMiniGame(include, ownFolder)) << file.path << " includes " << include;
        }
    }
}

// "namespace::Name" of every class or struct defined at namespace scope outside an unnamed
// namespace.
std::vector<std::string> namespaceScopeClasses(const std::string& code) {
    // A small scanner, not a parser: it walks the text once, keeps a stack of the open braces and
    // looks at each class or struct keyword in the light of that stack. Comments have to be
    // removed beforehand, as their words and braces would be counted.
    std::vector<std::string> found;
    struct Scope {
        bool isNamespace;
        bool anonymous;
        std::string name;
    };
    // One entry for each open brace, whether it belongs to a namespace, a class, a function or an
    // initialiser, so that every closing brace pops its own. name and anonymous have meaning only
    // where isNamespace is set.
    std::vector<Scope> scopes;
    std::string pendingNamespace;
    bool namespacePending = false, pendingAnonymous = false;
    std::string previousWord;
    char previousChar = '\0';
    for (size_t i = 0; i < code.size(); ++i) {
        const char c = code[i];
        // Braces and keywords inside a literal must not reach the stack. The inner loop steps over
        // escaped characters, so an escaped quote does not end the literal.
        if (c == '"' || c == '\'') {  // skip literals
            for (++i; i < code.size() && code[i] != c && code[i] != '\n'; ++i)
                if (code[i] == '\\') ++i;
            previousChar = c;
            continue;
        }
        if (c == '#') {  // skip preprocessor lines
            while (i < code.size() && code[i] != '\n') ++i;
            continue;
        }
        if (c == '{') {
            // Only the first brace after the namespace keyword opens a namespace; the flag is
            // cleared at once so that braces inside it are ordinary scopes.
            scopes.push_back({namespacePending, pendingAnonymous, pendingNamespace});
            namespacePending = false;
            previousChar = c;
            continue;
        }
        if (c == '}') {
            if (!scopes.empty()) scopes.pop_back();
            previousChar = c;
            continue;
        }
        // Ends "using namespace std;" and namespace aliases, which open no scope; otherwise the
        // next brace would be taken for a namespace.
        if (c == ';') namespacePending = false;
        if (!conventions::isWordChar(c)) {
            // Keeps the last character that is neither space nor part of a word. It tells
            // "template <class T>" and ", class U" from real declarations.
            if (!std::isspace(static_cast<unsigned char>(c))) previousChar = c;
            continue;
        }
        const std::string word = conventions::wordAt(code, i);
        const size_t after = i + word.size();
        if (word == "namespace") {
            size_t j = after;
            while (j < code.size() && std::isspace(static_cast<unsigned char>(code[j]))) ++j;
            namespacePending = true;
            pendingAnonymous = j < code.size() && code[j] == '{';
            pendingNamespace = pendingAnonymous ? "" : conventions::wordAt(code, j);
        } else if ((word == "class" || word == "struct") && previousWord != "enum" && previousChar != '<' &&
                   previousChar != ',' && previousWord != "friend") {
            bool atNamespaceScope = true;
            std::string qualified;
            for (const auto& scope : scopes) {
                // One enclosing class, function or unnamed namespace is enough to rule the class
                // out: Inner in "struct Event { struct Inner {}; }" is not reported.
                atNamespaceScope &= scope.isNamespace && !scope.anonymous;
                // The namespace is part of the result, so classes of the same name in two named
                // namespaces do not clash.
                if (scope.isNamespace) qualified += scope.name + "::";
            }
            size_t j = after;
            while (j < code.size() && std::isspace(static_cast<unsigned char>(code[j]))) ++j;
            const std::string name = conventions::wordAt(code, j);
            // What comes first decides: a semicolon means a forward declaration or a variable, a
            // brace a body. A parenthesis before the brace means a function that returns or takes
            // the type, as in "struct Pos make() {".
            const size_t end = code.find_first_of(";{", j);
            const bool defined = end != std::string::npos && code[end] == '{' &&
                                 code.substr(j, end - j).find('(') == std::string::npos;
            if (atNamespaceScope && defined && !name.empty()) found.push_back(qualified + name);
        }
        previousWord = word;
        previousChar = '\0';
        // The loop adds one, so the scan goes on right after the keyword and meets the class name
        // and its brace in the normal way.
        i = after - 1;
    }
    return found;
}

TEST(FolderRules, NoTwoNamespaceScopeClassesShareAName) {
    struct Case {
        const char* code;
        std::vector<std::string> classes;
    };
    const Case cases[] = {
        {"class Pos { int row; };", {"Pos"}},
        {"class Pos;", {}},
        {"namespace { struct Cell {}; }", {}},
        {"namespace analytics { struct Event { struct Inner {}; }; }", {"analytics::Event"}},
        {"enum class Role { A }; template <class T> struct Box {};", {"Box"}},
        {"void f() { struct Local {}; }", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(namespaceScopeClasses(conventions::withoutComments(c.code)), c.classes);
    }

    // Holds a set of files, so two definitions in one file, such as the branches of an #if, count
    // once.
    std::map<std::string, std::set<std::string>> definedIn;
    for (const auto& file : conventions::classesSources()) {
        for (const auto& name : namespaceScopeClasses(file.code)) definedIn[name].insert(file.path);
    }
    // A scan that finds nothing would leave the loop below empty and the test would pass, hence a
    // lower bound.
    ASSERT_GT(definedIn.size(), 50u) << "the scan found too few classes to be trusted";
    for (const auto& [name, files] : definedIn) {
        std::string list;
        for (const auto& path : files) list += " " + path;
        EXPECT_EQ(files.size(), 1u) << name << " is defined in" << list;
    }
}

}  // namespace
