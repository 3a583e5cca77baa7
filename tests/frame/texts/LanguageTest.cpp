/*
 * Checks the mapping between language numbers, folder names and translated names, along with the
 * manager's table of fonts. Most tests walk a table of cases and use non-fatal expectations, so
 * one failing row does not hide the rest. The font and current-language tests work on the one
 * shared manager and put its state back before they end, because later tests in the same process
 * see it.
 */
#include "MultiLanguageManager.h"
#include "MultiLanguageName.h"

#include <gtest/gtest.h>

#include <rapidjson/document.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using Manager = MultiLanguageManager;

TEST(LanguageNumbers, FoldersMapToTheirNumbers) {
    // Spellings are compared letter for letter, so "hungrian" and "norwegain" must stay as they
    // are: changing one only here makes both directions fail. Numbers 15 to 19 have no folder of
    // their own and share "english" with the out-of-range -1 and 23.
    const std::vector<std::pair<int, const char*>> folders = {
        {0, "english"},     {1, "chinese"},
        {2, "french"},      {3, "italian"},
        {4, "german"},      {5, "spanish"},
        {6, "dutch"},       {7, "russian"},
        {8, "korean"},      {9, "japanese"},
        {10, "hungrian"},   {11, "portuguese"},
        {12, "arabic"},     {13, "norwegain"},
        {14, "polish"},     {15, "english"},
        {16, "english"},    {17, "english"},
        {18, "english"},    {19, "english"},
        {20, "vietnamese"}, {21, "chinese_tradition"},
        {22, "thai"},       {-1, "english"},
        {23, "english"},
    };
    for (const auto& [type, folder] : folders) {
        EXPECT_EQ(Manager::toString(type), folder) << type;
        // The mapping only reverses for numbers with a folder of their own. Number 4 gives
        // "german", which parses back to 4, but 15 gives "english", which parses to 0.
        bool ownFolder = type >= 1 && type < Manager::kLanguageCount && std::string(folder) != "english";
        EXPECT_EQ(Manager::parse(folder), ownFolder ? type : 0) << folder;
    }
    // Unknown and empty folder names fall back to 0, the number of English, rather than to an
    // error value.
    EXPECT_EQ(Manager::parse("klingon"), 0);
    EXPECT_EQ(Manager::parse(""), 0);
}

// Reduces the parsed entries to pairs that compare directly with a table row. The isSupport check
// does not stop the loop, so a wrong entry still shows up in the comparison.
std::vector<std::pair<int, std::string>> listed(const std::string& json) {
    std::vector<std::pair<int, std::string>> out;
    for (const auto& entry : Manager::parseLanguageList(json)) {
        EXPECT_TRUE(entry.isSupport);
        out.emplace_back(entry.type, entry.name);
    }
    return out;
}

TEST(LanguageList, TakesOfferedEntriesInFileOrder) {
    struct Case {
        const char* what;
        std::string json;
        std::vector<std::pair<int, std::string>> entries;
    };
    // An entry counts when type and name are both strings and support is absent or the boolean
    // true; false and the number 1 both drop it. In damaged text the entries completed before the
    // damage are kept, so the cut after "Fr" loses only the German one.
    const std::vector<Case> cases = {
        {"support absent, true or false",
         R"([{"type":"french","name":"Fr"},{"type":"german","name":"De","support":true},
             {"type":"thai","name":"Th","support":false},{"type":"dutch","name":"Nl","support":1}])",
         {{2, "Fr"}, {4, "De"}}},
        {"entries without type or name, or of the wrong kind",
         R"([{"type":"french"},{"name":"x"},{"type":3,"name":"y"},"korean",7,{"type":"korean","name":"Ko"}])",
         {{8, "Ko"}}},
        {"unknown folder is English", R"([{"type":"elvish","name":"E"}])", {{0, "E"}}},
        {"nested values are ignored",
         R"([{"type":"french","name":"Fr","extra":{"type":"german","name":"De"},"more":[{"type":"x"}]}])",
         {{2, "Fr"}}},
        {"not an array", R"({"type":"french","name":"Fr"})", {}},
        {"empty array", "[]", {}},
        {"empty text", "", {}},
        {"truncated after the first entry",
         R"([{"type":"french","name":"Fr"},{"type":"german","na)",
         {{2, "Fr"}}},
        {"garbage after an entry", R"([{"type":"french","name":"Fr"} }{ )", {{2, "Fr"}}},
    };
    for (const auto& c : cases) EXPECT_EQ(listed(c.json), c.entries) << c.what;
}

TEST(LanguageList, TakesAtMostTwentyThree) {
    std::string json = "[";
    // The names run from "0" to "29". With a limit of 23 the survivors are "0" to "22", so the
    // last name shows that the surplus is dropped from the end of the list.
    for (int i = 0; i < 30; ++i)
        json += std::string(i ? "," : "") + R"({"type":"french","name":")" + std::to_string(i) + "\"}";
    json += "]";
    auto entries = Manager::parseLanguageList(json);
    // Fatal on purpose, since calling back() on an empty vector is undefined.
    ASSERT_EQ(entries.size(), 23u);
    EXPECT_EQ(entries.back().name, "22");
}

TEST(LanguageFonts, DefaultsBindingAndRangeChecks) {
    auto* manager = Manager::getInstance();
    EXPECT_EQ(manager->getLanguageFont(), "fonts/arial.ttf");
    EXPECT_EQ(manager->getLanguageBoldFont(), "fonts/fradm.ttf");
    manager->bindLanguageFont(22, "fonts/thai.ttf");
    EXPECT_EQ(manager->getLanguageFont(22), "fonts/thai.ttf");
    // Both numbers lie just outside the valid range 0 to 22. Binding them must have no effect,
    // which the default font returned for 23 below confirms.
    manager->bindLanguageFont(23, "fonts/none.ttf");
    manager->bindLanguageFont(-1, "fonts/none.ttf");
    EXPECT_EQ(manager->getLanguageFont(23), "fonts/arial.ttf");
    EXPECT_EQ(manager->getLanguageFont(-5), "fonts/arial.ttf");
    // Rebinds the default, since the manager outlives this test.
    manager->bindLanguageFont(22, "fonts/arial.ttf");
}

// A rapidjson document can be moved but not copied, so returning it hands the parsed tree to the
// caller.
rapidjson::Document json(const char* text) {
    rapidjson::Document doc;
    doc.Parse(text);
    return doc;
}

TEST(MultiLanguageName, PicksTheLanguageFieldOrEnglish) {
    struct Case {
        const char* entry;
        std::vector<std::pair<int, std::string>> names;  // language type -> expected name
    };
    // An empty translation counts as missing, so German with "nameDE" set to "" yields "Song".
    // Without an English text either, the result is empty. A number in place of a string is
    // treated as absent, and an array in place of an object gives a name with no texts.
    const std::vector<Case> cases = {
        {R"({"nameEN":"Song","nameFR":"Chanson"})",
         {{2, "Chanson"}, {0, "Song"}, {15, "Song"}, {21, "Song"}, {-1, "Song"}, {99, "Song"}}},
        {R"({"nameEN":"Song","nameDE":""})", {{4, "Song"}}},
        {R"({"nameTH":"Pleng"})", {{22, "Pleng"}, {0, ""}, {1, ""}, {19, ""}}},
        {R"({})", {{0, ""}, {9, ""}}},
        {R"({"nameEN":"E","nameCN":"C","nameTW":"T","nameFR":"F","nameIT":"I","nameDE":"D","nameES":"S",
             "nameNL":"N","nameRU":"R","nameKR":"K","nameJP":"J","nameHU":"H","namePT":"P","nameAR":"A",
             "nameNO":"O","namePL":"L","nameVN":"V","nameTH":"X"})",
         {{0, "E"},  {1, "C"},  {2, "F"},  {3, "I"},  {4, "D"},  {5, "S"},  {6, "N"},  {7, "R"},
          {8, "K"},  {9, "J"},  {10, "H"}, {11, "P"}, {12, "A"}, {13, "O"}, {14, "L"}, {15, "E"},
          {16, "E"}, {17, "E"}, {18, "E"}, {19, "E"}, {20, "V"}, {21, "T"}, {22, "X"}}},
        {R"({"nameEN":7,"nameFR":"F"})", {{2, "F"}, {0, ""}}},
        {R"(["nameEN"])", {{0, ""}}},
    };
    for (const auto& c : cases) {
        rapidjson::Document doc = json(c.entry);
        auto name = engine::adopt(MultiLanguageName::parse(doc));  // parse hands over its one reference
        for (const auto& [type, expected] : c.names)
            EXPECT_EQ(name->getNameFor(type), expected) << c.entry << " " << type;
    }
}

TEST(MultiLanguageName, GetNameFollowsTheCurrentLanguage) {
    rapidjson::Document doc = json(R"({"nameEN":"Song","nameFR":"Chanson"})");
    auto name = engine::adopt(MultiLanguageName::parse(doc));
    auto* manager = Manager::getInstance();
    // Remembered so that the language in force before this test can be restored whatever it was.
    int before = manager->getCurLanguageType();
    manager->setCurLanguageType(2);
    EXPECT_EQ(name->getName(), "Chanson");
    manager->setCurLanguageType(0);
    EXPECT_EQ(name->getName(), "Song");
    manager->setCurLanguageType(before);
    name->setNameEN("Other");
    EXPECT_EQ(name->getNameEN(), "Other");
}

}  // namespace
