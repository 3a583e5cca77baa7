/*
 * Checks how a string table reads keys and values from XML, and what a lookup returns when the key
 * or the whole table is absent. The damage cases feed text to a local table, while the file cases
 * go through the shared table, whose path is static and must be set before a load.
 */
#include "CSingleton.h"
#include "CStrinCfg.h"

#include "engine/services/FileUtils.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

using Strings = std::map<std::string, std::string>;

// Only the keys "a" to "d" are probed, so cases must stay within them. Asking hasKey first tells
// an absent key from one stored with an empty value.
Strings loaded(const std::string& xml) {
    CStrinCfg table;
    table.loadFromText(xml);
    Strings out;
    for (const char* key : {"a", "b", "c", "d"}) {
        if (table.hasKey(key)) out[key] = table[key];
    }
    return out;
}

struct TableCase {
    const char* what;
    std::string xml;
    Strings strings;
};

TEST(StringTable, ReadsEntriesAndSurvivesDamage) {
    // Reading starts at the first child named item, so a leading x element is skipped, but its
    // later siblings count under any name. Damage ends the reading and keeps what was complete
    // before it: in the broken middle line, "a" stays while "b" and the intact "c" after it are
    // lost.
    const std::vector<TableCase> cases = {
        {"entries in order, a later one wins",
         R"(<string><item key="a" value="1"/><item key="b" value="2"/><item key="a" value="3"/></string>)",
         {{"a", "3"}, {"b", "2"}}},
        {"siblings after the first item count whatever their name",
         R"(<string><x key="a" value="0"/><item key="b" value="2"/><entry key="c" value="3"/></string>)",
         {{"b", "2"}, {"c", "3"}}},
        {"entries without key or value are skipped",
         R"(<string><item key="a"/><item value="2"/><item key="b" value=""/></string>)",
         {{"b", ""}}},
        {"entities and non-ASCII text",
         R"(<string><item key="a" value="&lt;Zurück&gt; &amp; 返回"/></string>)",
         {{"a", "<Zurück> & 返回"}}},
        {"another root", R"(<strings><item key="a" value="1"/></strings>)", {}},
        {"no entries", "<string/>", {}},
        {"not XML", "key=value", {}},
        {"empty", "", {}},
        {"truncated inside an entry",
         "<string>\n<item key=\"a\" value=\"1\"/>\n<item key=\"b\" val",
         {{"a", "1"}}},
        {"truncated on one line",
         R"(<string><item key="a" value="1"/><item key="b" value="2"/><it)",
         {{"a", "1"}, {"b", "2"}}},
        {"a broken line in the middle",
         "<string>\n<item key=\"a\" value=\"1\"/>\n<item key=\"b\" value=\"2\n<item key=\"c\" "
         "value=\"3\"/>\n</string>",
         {{"a", "1"}}},
        {"a closing tag of the wrong name",
         "<string>\n<item key=\"a\" value=\"1\"/>\n</strin>",
         {{"a", "1"}}},
    };
    for (const auto& c : cases) EXPECT_EQ(loaded(c.xml), c.strings) << c.what;
}

class StringTableFileTest : public ::testing::Test {
protected:
    // The path is static and outlives the table, so destroying the instance alone would leave the
    // previous test's file set. Both are cleared, and the resource root is pointed at the test
    // data.
    void SetUp() override {
        engine::FileUtils::getInstance().reset();
        engine::FileUtils::getInstance().setResourceRoot(BRISVALE_TEST_DATA_DIR "/frame_texts");
        CSingleton<CStrinCfg>::destroyInstance();
        CStrinCfg::setStringFile("");
    }
    void TearDown() override {
        CSingleton<CStrinCfg>::destroyInstance();
        CStrinCfg::setStringFile("");
        engine::FileUtils::getInstance().reset();
    }
};

TEST_F(StringTableFileTest, MissingKeysYieldTheKey) {
    EXPECT_EQ(getLocalString("back"), "back");  // no table file yet
    CStrinCfg::setStringFile("language/french/config/strMap.xml");
    // The lookup above has already created the table with no file, so the new path needs an
    // explicit load.
    EXPECT_EQ(CSingleton<CStrinCfg>::getInstance()->loadString(), 3u);
    EXPECT_EQ(getLocalString("back"), "Retour");
    EXPECT_EQ(getLocalString("nowhere"), "nowhere");
    EXPECT_EQ(getLocalString(""), "");
}

TEST_F(StringTableFileTest, TableCreatedOnFirstUseLoadsTheSetFile) {
    // The path is set before anything touches the table, so the first lookup creates it and loads
    // the file without a call to loadString.
    CStrinCfg::setStringFile("language/german/config/strMap.xml");
    EXPECT_EQ(getLocalString("play"), "Spielen");
}

TEST_F(StringTableFileTest, SwitchingKeepsKeysTheNewTableLacks) {
    auto* table = CSingleton<CStrinCfg>::getInstance();
    CStrinCfg::setStringFile("language/french/config/strMap.xml");
    table->loadString();
    CStrinCfg::setStringFile("language/german/config/strMap.xml");
    // Loading merges into the existing table: "back" is overwritten by the German text, while
    // "only_fr" survives from the French file.
    table->loadString();
    EXPECT_EQ(getLocalString("back"), "Zurück");
    EXPECT_EQ(getLocalString("only_fr"), "Seulement");
    CStrinCfg::setStringFile("language/none/config/strMap.xml");
    // A file that cannot be found loads 0 entries and leaves the earlier ones in place.
    EXPECT_EQ(table->loadString(), 0u);
    EXPECT_EQ(getLocalString("back"), "Zurück");
}

TEST_F(StringTableFileTest, TruncatedFileKeepsItsCompleteEntries) {
    CStrinCfg::setStringFile("language/chinese_tradition/config/strMap.xml");
    // The entry for "back" is complete before the cut. The one for "play" is not, so its lookup
    // falls back to the key.
    EXPECT_EQ(getLocalString("back"), "返回");
    EXPECT_EQ(getLocalString("play"), "play");
}

}  // namespace
