/*
 * Tests the key and value store that keeps the player's settings in a JSON file. Most tests follow
 * one path: change values through the store or write the file directly, call restart() to drop
 * what is in memory, then read back and inspect the file, its side files and the log. The file is
 * loaded on use after a reset, which is why a read comes before the checks on the log. The later
 * tests fork child processes to try missing permissions, sudden death and two programs in one
 * folder.
 */
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cfloat>
#include <climits>
#include <fstream>
#include <functional>
#include <random>

#include "ServicesFixture.h"

using engine::UserDefault;

namespace {

UserDefault& defaults() {
    return UserDefault::getInstance();
}

// Binary mode keeps the bytes exact for comparison. A file that cannot be opened gives an empty
// string, not an error.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Goes round the store, so a restart() is needed before the store sees the new text.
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
    // Checked last, after all the getters have run.
    EXPECT_FALSE(std::filesystem::exists(defaults().getFilePath())) << "reading must not create the file";
}

TEST_F(UserDefaultTest, EveryTypeSurvivesARestartExactly) {
    // The length is given because the text holds a zero byte: built from the pointer alone, the
    // string would end there after 29 of its 35 bytes.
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
    // Exact equality on purpose: the text on disk must carry enough digits to give back the very
    // same float.
    EXPECT_EQ(defaults().getFloatForKey("effectValume"), 0.1f);
    EXPECT_EQ(defaults().getFloatForKey("tiny"), FLT_MIN);
    EXPECT_EQ(defaults().getDoubleForKey("pi"), 3.141592653589793);
    EXPECT_EQ(defaults().getStringForKey("golds"), "MTIzNA==");
    EXPECT_EQ(defaults().getStringForKey("awkward"), awkward);
    // An empty string is a stored value, so the key exists and the caller's "x" is not used.
    EXPECT_TRUE(defaults().hasKey("empty"));
    EXPECT_EQ(defaults().getStringForKey("empty", "x"), "");
}

TEST_F(UserDefaultTest, EachSetIsOnDiskAtOnceWithNoTemporaryLeftBehind) {
    defaults().setIntegerForKey("golds", 10);
    std::map<std::string, std::string> onDisk;
    // The file is parsed directly, because a getter could answer from memory and hide a save that
    // had not happened.
    ASSERT_TRUE(UserDefault::parse(readFile(defaults().getFilePath()), onDisk));
    EXPECT_EQ(onDisk["golds"], "10");

    defaults().setIntegerForKey("golds", 11);
    ASSERT_TRUE(UserDefault::parse(readFile(defaults().getFilePath()), onDisk));
    EXPECT_EQ(onDisk["golds"], "11");
    EXPECT_FALSE(std::filesystem::exists(defaults().getFilePath() + ".tmp"));

    defaults().deleteValueForKey("golds");
    // Proves that the deletion reached the disk and not just the memory.
    restart();
    EXPECT_FALSE(defaults().hasKey("golds"));
}

// Values are stored as text and converted on reading. An int drops the fraction toward zero, so
// "-2.9" gives -2. Text with trailing letters such as "12abc" is refused as a whole. "99999999999"
// does not fit an int and gives the default -7, yet reads well as a double.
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
    // A file cut in half, an empty one, valid JSON whose top level is an array or a string, and
    // bytes that are not text at all. Anything but a complete object counts as damaged.
    const std::string damaged[] = {whole.substr(0, whole.size() / 2), "", "[1,2]", "\"text\"", "\xff\xfe{"};
    for (const std::string& text : damaged) {
        SCOPED_TRACE(text);
        writeFile(defaults().getFilePath(), text);
        restart();
        // Emptied before the first read, because that read loads the file and writes the log line.
        clearLog();
        EXPECT_EQ(defaults().getIntegerForKey("golds", -1), -1);
        EXPECT_FALSE(defaults().hasKey("plays"));
        // One line for two reads: the file is examined once, not at each access.
        EXPECT_EQ(logsContaining("damaged"), 1u);
        // The copy holds the damaged bytes unchanged, and each round replaces the copy from the
        // round before.
        EXPECT_EQ(readFile(defaults().getFilePath() + ".corrupt"), text);
    }
    // The store goes on working and writes a good file again.
    defaults().setIntegerForKey("golds", 3);
    restart();
    EXPECT_EQ(defaults().getIntegerForKey("golds"), 3);
}

// Numbers and booleans written without quotes are taken in like stored text. Null, lists and
// objects have no such form, so their keys are treated as missing while the rest of the file is
// still used.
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
    // The folder does not exist, so the save cannot create its file.
    engine::FileUtils::getInstance().setWritablePath(writable_ + "/missing/folder");
    restart();
    defaults().setIntegerForKey("golds", 9);
    EXPECT_EQ(defaults().getIntegerForKey("golds"), 9);
    // At least one line, as the test leaves open how often a failed save is reported.
    EXPECT_GE(logsContaining("could not save"), 1u);
}

namespace {

// Root reads any file: then `body` runs in a child as an unprivileged user. True when it passed.
bool asUnprivileged(const std::function<bool()>& body) {
    // Without root rights the permission bits already apply, so no child is needed.
    if (::geteuid() != 0) return body();
    pid_t child = ::fork();
    if (child == 0) {
        // The group has to go first, since after setuid() the process may no longer change it.
        // _exit() ends the child without running the exit handlers and buffered output it
        // inherited from the test program.
        bool passed = ::setgid(65534) == 0 && ::setuid(65534) == 0 && body();
        ::_exit(passed ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // A child killed by a signal counts as failed too.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// mkdtemp() writes the chosen name into its argument, hence the array rather than a pointer to a
// literal. The caller removes the folder.
std::string outsideFolder() {
    char pattern[] = "/tmp/services_outside_XXXXXX";
    return ::mkdtemp(pattern);
}

}  // namespace

// A file that cannot be read is not a damaged one: it may hold good data, so it is neither moved
// aside nor replaced, and the store works in memory only. Each case plants one kind of obstacle
// and has its own check that it is still there.
TEST_F(UserDefaultTest, AFileThatCannotBeReadIsLeftAloneAndNeverWrittenOver) {
    const std::string outside = outsideFolder();
    writeFile(outside + "/elsewhere.json", R"({"golds":"900"})");
    struct Case {
        const char* name;
        std::function<void(const std::string& path)> plant;
        std::function<bool(const std::string& path)> untouched;
    };
    const std::string intact = R"({"golds":"500"})";
    const Case cases[] = {
        {"no read permission",
         [&](const std::string& path) {
             writeFile(path, intact);
             ::chmod(path.c_str(), 0);
         },
         [&](const std::string& path) { return readFile(path) == intact; }},
        {"a folder", [](const std::string& path) { std::filesystem::create_directory(path); },
         [](const std::string& path) { return std::filesystem::is_directory(path); }},
        {"a link",
         [&](const std::string& path) { std::filesystem::create_symlink(outside + "/elsewhere.json", path); },
         [&](const std::string& path) {
             // Both halves matter: the link must not have been replaced by a file, and its target
             // must not have been written through.
             return std::filesystem::is_symlink(path) &&
                    readFile(outside + "/elsewhere.json") == R"({"golds":"900"})";
         }},
        {"a pipe", [](const std::string& path) { ::mkfifo(path.c_str(), 0600); },
         [](const std::string& path) {
             // Opening a pipe for reading normally waits for a writer, so reaching this check at
             // all shows that the store did not get stuck on it.
             return std::filesystem::status(path).type() == std::filesystem::file_type::fifo;
         }},
    };
    ::chmod(writable_.c_str(), 0777);  // the unprivileged child works in it too
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = defaults().getFilePath();
        c.plant(path);
        // The body returns one bool because it may run in a child, whose memory, log and failed
        // expectations are lost to the parent.
        const bool inMemoryOnly = asUnprivileged([&] {
            restart();
            clearLog();
            const bool fresh = defaults().getIntegerForKey("golds", -1) == -1;
            // This would normally save. The new value must be readable afterwards while the
            // obstacle on disk stays as it was.
            defaults().setIntegerForKey("golds", 3);
            return fresh && defaults().getIntegerForKey("golds") == 3 && logsContaining("cannot read") == 1 &&
                   logsContaining("damaged") == 0;
        });
        EXPECT_TRUE(inMemoryOnly);
        EXPECT_TRUE(c.untouched(path));
        EXPECT_FALSE(std::filesystem::exists(path + ".corrupt"));
        std::error_code ec;
        // Clears the name for the next case. remove_all() deletes a link itself and not what it
        // points to.
        std::filesystem::remove_all(path, ec);
    }
    std::filesystem::remove_all(outside);
}

TEST_F(UserDefaultTest, ANumberBeyondADoubleLosesOnlyItsOwnKey) {
    // A double ends near 1.8e308, so 1e309, -2.5E+400 and a 1 with 400 zeros are out of range.
    // 1e-400 is merely too small and becomes 0.
    writeFile(defaults().getFilePath(), R"({"golds": "500", "big": 1e309, "small": -2.5E+400, "long": 1)" +
                                            std::string(400, '0') + R"(, "n": 3, "tiny": 1e-400})");
    restart();
    EXPECT_EQ(defaults().getStringForKey("golds"), "500");
    EXPECT_EQ(defaults().getIntegerForKey("n"), 3);
    // The default of -1 shows that the key was kept with the value 0 and not dropped.
    EXPECT_DOUBLE_EQ(defaults().getDoubleForKey("tiny", -1.0), 0.0);
    for (const char* key : {"big", "small", "long"}) EXPECT_FALSE(defaults().hasKey(key)) << key;
    // Three keys are dropped but reported in one line.
    EXPECT_EQ(logsContaining("out of range"), 1u);
    EXPECT_EQ(logsContaining("damaged"), 0u);
}

TEST_F(UserDefaultTest, ADamagedFileIsMovedAsideOnceNotAtEveryStart) {
    // A string that is never closed, long enough to show that a large damaged file is kept in
    // full.
    const std::string damaged = R"({"golds": "5)" + std::string(100000, 'x');
    writeFile(defaults().getFilePath(), damaged);
    restart();
    EXPECT_FALSE(defaults().hasKey("golds"));
    EXPECT_EQ(logsContaining("damaged"), 1u);
    EXPECT_FALSE(std::filesystem::exists(defaults().getFilePath()));
    EXPECT_EQ(readFile(defaults().getFilePath() + ".corrupt"), damaged);

    // The log is not cleared here, so the count must stay at one. With the file moved away, the
    // second start finds nothing to complain about.
    restart();
    EXPECT_FALSE(defaults().hasKey("golds"));
    EXPECT_EQ(logsContaining("damaged"), 1u) << "the second start found it again";
}

// Links wait at names that lie beside the save file. Writing through one of them would change the
// target, so its text is compared at the end.
TEST_F(UserDefaultTest, PlantedLinksAreReplacedNeverFollowed) {
    const std::string outside = outsideFolder();
    const std::string target = outside + "/players-file";
    writeFile(target, "precious");
    const std::string path = defaults().getFilePath();
    for (const char* suffix : {".tmp", ".corrupt", ".corrupt.tmp", ".tmp.1.0"})
        std::filesystem::create_symlink(target, path + suffix);
    // The damaged text makes the load set the file aside, and the later set makes a normal save,
    // so both ways of writing meet the links.
    writeFile(path, "{damaged");
    restart();
    EXPECT_FALSE(defaults().hasKey("x"));
    defaults().setIntegerForKey("golds", 7);
    restart();
    EXPECT_EQ(defaults().getIntegerForKey("golds"), 7);
    EXPECT_EQ(readFile(target), "precious");
    std::filesystem::remove_all(outside);
}

// A save must appear whole or not at all, even with two processes writing the same file and dying
// in the middle. The file may come from either writer or an earlier save, so only its completeness
// is checked, not the values.
TEST_F(UserDefaultTest, WritersKilledAtRandomPointsAlwaysLeaveAWholeSave) {
    defaults().setIntegerForKey("count", 0);
    // The seed repeats the same delays, each under 20 ms, though how far the writers get in that
    // time still varies.
    std::mt19937 random(21);
    const std::string path = defaults().getFilePath();
    for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE(round);
        pid_t writers[2];
        for (int w = 0; w < 2; ++w) {
            writers[w] = ::fork();
            if (writers[w] == 0) {
                // Drops the state copied from the parent, so that each writer opens the store for
                // itself. The loop below has no end: the child never gets back into the test code
                // and lives until it is killed.
                restart();
                for (int i = 1;; ++i) {
                    // The length changes at each step, from 2037 at i = 1 up to at most 6999, and
                    // the letter tells the writers apart, so a mix of two saves would hardly
                    // parse.
                    defaults().setStringForKey("blob",
                                               std::string(size_t(2000 + (i * 37) % 5000), char('a' + w)));
                    defaults().setIntegerForKey("count", i);
                }
            }
        }
        ::usleep(useconds_t(random() % 20000));
        for (pid_t writer : writers) ::kill(writer, SIGKILL);
        // Waits until both writers are truly gone, so that nothing changes the folder during the
        // checks.
        for (pid_t writer : writers) ::waitpid(writer, nullptr, 0);

        std::map<std::string, std::string> onDisk;
        // Looks at the raw file before the store loads it, as a load could move a damaged file
        // away.
        ASSERT_TRUE(UserDefault::parse(readFile(path), onDisk)) << readFile(path).size() << " bytes";
        EXPECT_TRUE(onDisk.count("count"));
        restart();
        clearLog();
        EXPECT_TRUE(defaults().hasKey("count"));
        EXPECT_EQ(logsContaining("damaged"), 0u);
        // Runs after the load by hasKey(): whatever temporary files the killed writers left must
        // be gone by then.
        for (const auto& entry : std::filesystem::directory_iterator(writable_))
            EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();
    }
}

// The parent has the store in use while a child opens the same folder, and the child has to notice
// and log it.
TEST_F(UserDefaultTest, AnotherProgramOnTheSameFolderIsSaidLoudly) {
    defaults().setIntegerForKey("golds", 1);
    pid_t other = ::fork();
    if (other == 0) {
        // Needed because the fork copied the parent's open store; after the reset the child starts
        // like a separate program.
        restart();
        clearLog();
        // The answer is ignored; the call is there to make the child load the store.
        defaults().hasKey("golds");
        ::_exit(logsContaining("another program") == 1 ? 0 : 1);
    }
    int status = 0;
    ::waitpid(other, &status, 0);
    // The child's log exists only in the child, so its verdict comes back as the exit code.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}
