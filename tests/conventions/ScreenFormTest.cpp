// One way to write a screen: creation through engine::createBy / ENGINE_CREATE_FUNC and the exit
// through engine::stopActionsAndTimers, never written out again by hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "SourceTree.h"

namespace {

// Puts each finding on an indented line of its own under the failure message; an empty list gives
// an empty text.
std::string joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& line : lines) text += "\n  " + line;
    return text;
}

TEST(ScreenForm, NoHandWrittenCreate) {
    std::vector<std::string> found;
    for (const auto& file : conventions::classesSources()) {
        // The two marks are looked for anywhere in the file, not in one function. Either alone is
        // accepted; together they are taken as a create() written by hand, and the file is listed
        // once without a line number.
        const bool allocates = file.code.find("new (std::nothrow)") != std::string::npos;
        if (allocates && file.code.find("->autorelease()") != std::string::npos) found.push_back(file.path);
    }
    EXPECT_TRUE(found.empty()) << "create through engine::createBy or ENGINE_CREATE_FUNC:" << joined(found);
}

TEST(ScreenForm, NoHandWrittenExit) {
    std::vector<std::string> found;
    for (const auto& file : conventions::classesSources()) {
        for (size_t at : conventions::occurrences(file.code, "stopAllActions();")) {
            // 17 is the length of "stopAllActions();", so the search starts behind the statement
            // and skips spaces and line breaks to the next one.
            const size_t next = file.code.find_first_not_of(" \n", at + 17);
            // Only the pair in this order, one directly after the other, is reported;
            // stopAllActions() on its own stays allowed.
            if (file.code.compare(next, 24, "unscheduleAllCallbacks()") == 0)
                found.push_back(file.path + ":" + std::to_string(conventions::lineOf(file.code, at)));
        }
    }
    EXPECT_TRUE(found.empty()) << "use engine::stopActionsAndTimers:" << joined(found);
}

}  // namespace

namespace {

TEST(Naming, ConstantsAreKCamel) {
    // Names the game's own data fixes.
    const std::vector<std::string> kept = {"NOTE_NAME_TABLE"};
    std::vector<std::string> found;
    for (const auto& file : conventions::classesSources()) {
        for (size_t at : conventions::occurrences(file.code, "constexpr ")) {
            // The declared name ends just before the first of these characters: '=' or '{' for a
            // value, '[' for an array, '(' for a function. In "constexpr int MAX_ROWS = 4;" the
            // search stops at '='.
            const size_t end = file.code.find_first_of("=[{;(", at);
            if (end == std::string::npos) continue;
            // Steps back over the spaces, so that wordBefore starts right behind the name.
            size_t nameEnd = end;
            while (nameEnd > at && std::isspace(static_cast<unsigned char>(file.code[nameEnd - 1])))
                --nameEnd;
            const std::string name = conventions::wordBefore(file.code, nameEnd);
            // Two characters or more, the first a capital and no small letter: MAX_ROWS is
            // reported, while kMaxRows and a single letter such as N are not.
            const bool allCaps = name.size() > 1 &&
                                 name.find_first_of("abcdefghijklmnopqrstuvwxyz") == std::string::npos &&
                                 std::isupper(static_cast<unsigned char>(name[0]));
            if (allCaps && std::find(kept.begin(), kept.end(), name) == kept.end())
                found.push_back(file.path + ":" + std::to_string(conventions::lineOf(file.code, at)) + ": " +
                                name);
        }
    }
    EXPECT_TRUE(found.empty()) << "name constants kCamel:" << joined(found);
}

TEST(Logging, EveryLineHasALevelAndTheModulesTag) {
    std::vector<std::string> found;
    for (const auto& file : conventions::classesSources()) {
        // The bracket belongs to the pattern, so calls to engine::logAt( do not match.
        for (size_t at : conventions::occurrences(file.code, "engine::log("))
            found.push_back(file.path + ":" + std::to_string(conventions::lineOf(file.code, at)));
    }
    EXPECT_TRUE(found.empty()) << "log through engine::logAt with a logtag:: tag:" << joined(found);
}

}  // namespace
