#include <cfloat>
#include <climits>
#include <fstream>

#include "ServicesFixture.h"

using engine::UserDefault;

namespace {

UserDefault& defaults() {
    return UserDefault::getInstance();
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void writeFile(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

// A restart: a fresh store reading what the last one left on disk.
void restart() {
    defaults().reset();
}

}  // namespace

using UserDefaultTest = ServicesTest;

TEST_F(UserDefaultTest, MissingKeysGiveTheCallersDefault) {
    EXPECT_TRUE(defaults().getBoolForKey("voice", true));
    EXPECT_EQ(defaults().getIntegerForKey("golds", 42), 42);
    EXPECT_FLOAT_EQ(defaults().getFloatForKey("bgValume", 0.5f), 0.5f);
    EXPECT_DOUBLE_EQ(defaults().getDoubleForKey("d", 2.25), 2.25);
    EXPECT_EQ(defaults().getStringForKey("plays", "none"), "none");
    EXPECT_FALSE(defaults().hasKey("golds"));
    EXPECT_FALSE(std::filesystem::exists(defaults().getFilePath())) << "reading must not create the file";
}

TEST_F(UserDefaultTest, EveryTypeSurvivesARestartExactly) {
    const std::string awkward("a \"quoted\" line\nwith \\ and a \0 byte", 35);
    defaults().setBoolForKey("rate_done", true);
    defaults().setBoolForKey("EnableShake", false);
    defaults().setIntegerForKey("min", INT_MIN);
    defaults().setIntegerForKey("max", INT_MAX);
    defaults().setFloatForKey("effectValume", 0.1f);
    defaults().setFloatForKey("tiny", FLT_MIN);
    defaults().setDoubleForKey("pi", 3.141592653589793);
    defaults().setStringForKey("golds", "MTIzNA==");
    defaults().setStringForKey("awkward", awkward);
    defaults().setStringForKey("empty", "");

    restart();
    EXPECT_TRUE(defaults().getBoolForKey("rate_done", false));
    EXPECT_FALSE(defaults().getBoolForKey("EnableShake", true));
    EXPECT_EQ(defaults().getIntegerForKey("min"), INT_MIN);
    EXPECT_EQ(defaults().getIntegerForKey("max"), INT_MAX);
    EXPECT_EQ(defaults().getFloatForKey("effectValume"), 0.1f);
    EXPECT_EQ(defaults().getFloatForKey("tiny"), FLT_MIN);
    EXPECT_EQ(defaults().getDoubleForKey("pi"), 3.141592653589793);
    EXPECT_EQ(defaults().getStringForKey("golds"), "MTIzNA==");
    EXPECT_EQ(defaults().getStringForKey("awkward"), awkward);
    EXPECT_TRUE(defaults().hasKey("empty"));
    EXPECT_EQ(defaults().getStringForKey("empty", "x"), "");
}

TEST_F(UserDefaultTest, EachSetIsOnDiskAtOnceWithNoTemporaryLeftBehind) {
    defaults().setIntegerForKey("golds", 10);
    std::map<std::string, std::string> onDisk;
    ASSERT_TRUE(UserDefault::parse(readFile(defaults().getFilePath()), onDisk));
    EXPECT_EQ(onDisk["golds"], "10");

    defaults().setIntegerForKey("golds", 11);
    ASSERT_TRUE(UserDefault::parse(readFile(defaults().getFilePath()), onDisk));
    EXPECT_EQ(onDisk["golds"], "11");
    EXPECT_FALSE(std::filesystem::exists(defaults().getFilePath() + ".tmp"));

    defaults().deleteValueForKey("golds");
    restart();
    EXPECT_FALSE(defaults().hasKey("golds"));
}

TEST_F(UserDefaultTest, ValuesReadAcrossTypes) {
    struct Case {
        const char* stored;
        bool asBool;
        int asInt;
        double asDouble;
    };
    // Defaults for unreadable text: bool true, int -7, double -7.5.
    const Case cases[] = {
        {"true", true, 1, 1.0},    {"false", false, 0, 0.0},
        {"12", true, 12, 12.0},    {"0", false, 0, 0.0},
        {"2.9", true, 2, 2.9},     {"-2.9", true, -2, -2.9},
        {"abc", true, -7, -7.5},   {"", true, -7, -7.5},
        {"12abc", true, -7, -7.5}, {"99999999999", true, -7, 99999999999.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        defaults().setStringForKey("k", c.stored);
        EXPECT_EQ(defaults().getBoolForKey("k", true), c.asBool);
        EXPECT_EQ(defaults().getIntegerForKey("k", -7), c.asInt);
        EXPECT_DOUBLE_EQ(defaults().getDoubleForKey("k", -7.5), c.asDouble);
    }
}

TEST_F(UserDefaultTest, DamagedFileIsReadAsEmptyKeptAsideAndLogged) {
    defaults().setIntegerForKey("golds", 500);
    defaults().setStringForKey("plays", "MTA=");
    const std::string whole = readFile(defaults().getFilePath());
    const std::string damaged[] = {whole.substr(0, whole.size() / 2), "", "[1,2]", "\"text\"", "\xff\xfe{"};
    for (const std::string& text : damaged) {
        SCOPED_TRACE(text);
        writeFile(defaults().getFilePath(), text);
        restart();
        logLines_.clear();
        EXPECT_EQ(defaults().getIntegerForKey("golds", -1), -1);
        EXPECT_FALSE(defaults().hasKey("plays"));
        EXPECT_EQ(logsContaining("damaged"), 1u);
        EXPECT_EQ(readFile(defaults().getFilePath() + ".corrupt"), text);
    }
    // The store goes on working and writes a good file again.
    defaults().setIntegerForKey("golds", 3);
    restart();
    EXPECT_EQ(defaults().getIntegerForKey("golds"), 3);
}

TEST_F(UserDefaultTest, ForeignValuesInAFileAreReadWhereTheyMakeSense) {
    writeFile(defaults().getFilePath(),
              R"({"n": 5, "r": 0.25, "b": true, "s": "x", "null": null, "list": [1], "obj": {"a": 1}})");
    restart();
    EXPECT_EQ(defaults().getIntegerForKey("n"), 5);
    EXPECT_DOUBLE_EQ(defaults().getDoubleForKey("r"), 0.25);
    EXPECT_TRUE(defaults().getBoolForKey("b"));
    EXPECT_EQ(defaults().getStringForKey("s"), "x");
    EXPECT_FALSE(defaults().hasKey("null"));
    EXPECT_FALSE(defaults().hasKey("list"));
    EXPECT_FALSE(defaults().hasKey("obj"));
}

TEST_F(UserDefaultTest, AFailedSaveIsLoggedAndKeepsTheValueInMemory) {
    engine::FileUtils::getInstance().setWritablePath(writable_ + "/missing/folder");
    restart();
    defaults().setIntegerForKey("golds", 9);
    EXPECT_EQ(defaults().getIntegerForKey("golds"), 9);
    EXPECT_GE(logsContaining("could not save"), 1u);
}
