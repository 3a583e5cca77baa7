// Where the desktop program keeps the player's progress, and what it says when it cannot keep it
// safely; the window mode with no display; links planted in the data folder.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "JavaSide.h"
#include "Runner.h"
#include "engine/base/Log.h"
#include "engine/services/JavaBridge.h"
#include "engine/testing/EngineTest.h"

namespace fs = std::filesystem;

namespace {

// Runs the desktop program's folder choice, start-up and Java side against folders and environment
// variables prepared by each test. The fixture saves the variables and collects log lines through
// its own sink, so a test arranges a tree under root_, sets the environment, makes the call and
// then looks at the result and the log. Two tests can fork, because they change the whole process
// (its user, its standard error); the child's verdict comes back as its exit status.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

constexpr uid_t kNobody = 65534;

// The environment the data folder is chosen from, put back after each test.
class DataFolderTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        for (const char* name :
             {"HOME", "XDG_DATA_HOME", "TMPDIR", "DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) {
            const char* value = std::getenv(name);
            // An unset variable is kept apart from an empty one, so TearDown can unset it again.
            // The value is copied because a later setenv may invalidate getenv's pointer.
            saved_[name] = value ? std::optional<std::string>(value) : std::nullopt;
        }
        root_ = writablePath() + "env";
        fs::create_directories(root_);
        // The sink's lambda holds `this`, so it must not stay installed after the fixture is gone;
        // TearDown puts the previous one back first.
        previousSink_ = engine::setLogSink([this](const std::string& line) { logLines_.push_back(line); });
    }
    void TearDown() override {
        engine::setLogSink(previousSink_);
        for (const auto& [name, value] : saved_) {
            if (value)
                setenv(name.c_str(), value->c_str(), 1);
            else
                unsetenv(name.c_str());
        }
        // Owner access to root_ is given back before the base class tears down. Only root_ itself
        // is changed, not the folders below it, and the error_code overload keeps a failure from
        // throwing.
        std::error_code ec;
        fs::permissions(root_, fs::perms::owner_all, ec);
        EngineTest::TearDown();
    }
    // A null value unsets the variable, which differs from setting it to an empty string.
    static void set(const char* name, const std::string* value) {
        if (value)
            setenv(name, value->c_str(), 1);
        else
            unsetenv(name);
    }
    // Counts lines, not hits: each comparison adds 0 or 1, so a line holding the text twice still
    // counts once.
    size_t logsContaining(const std::string& text) const {
        size_t count = 0;
        for (const auto& line : logLines_) count += line.find(text) != std::string::npos;
        return count;
    }

    std::map<std::string, std::optional<std::string>> saved_;
    std::string root_;
    engine::LogSink previousSink_;
    std::vector<std::string> logLines_;
};

TEST_F(DataFolderTest, ThePlayersFolderOrALoudlyCheckedTemporaryOne) {
    const std::string home = root_ + "/home", xdg = root_ + "/xdg", tmp = root_ + "/tmp";
    // fileHome is a plain file, so no folder can be created below it.
    const std::string relative = "relative/data", fileHome = root_ + "/a-file";
    std::ofstream(fileHome) << "not a folder";
    struct Case {
        const char* name;
        // Null for xdg or home leaves that variable unset for the row.
        const std::string* xdg;
        const std::string* home;
        std::function<void()> plant;  // what another user left in the temporary folder
        std::string folder;           // "" when a fresh private folder is expected
        const char* said;             // a word the log must contain, or null for silence
    };
    // The rows pin the order of choice: an absolute XDG_DATA_HOME, then .local/share under HOME,
    // then "brisvale" under TMPDIR with a warning. If that last name is already taken by something
    // unacceptable, a new folder starting with "brisvale-" is expected instead.
    const Case cases[] = {
        {"XDG_DATA_HOME", &xdg, &home, nullptr, xdg + "/brisvale/", nullptr},
        {"a relative XDG_DATA_HOME is ignored", &relative, &home, nullptr, home + "/.local/share/brisvale/",
         nullptr},
        {"no HOME", nullptr, nullptr, nullptr, tmp + "/brisvale/", "WARNING"},
        {"HOME is a file", nullptr, &fileHome, nullptr, tmp + "/brisvale/", "cannot use"},
        {"a temporary folder open to all", nullptr, nullptr,
         [&] {
             // The explicit chmod is needed because the umask trims the mode create_directories
             // gives.
             fs::create_directories(tmp + "/brisvale");
             ::chmod((tmp + "/brisvale").c_str(), 0777);
         },
         "", "refused"},
        {"a link in the temporary folder", nullptr, nullptr,
         [&] {
             // The target is private and owned by this user, so the link is the one thing left to
             // refuse.
             fs::create_directories(root_ + "/elsewhere");
             ::chmod((root_ + "/elsewhere").c_str(), 0700);
             fs::create_symlink(root_ + "/elsewhere", tmp + "/brisvale");
         },
         "", "refused"},
        {"a temporary folder of another user", nullptr, nullptr,
         [&] {
             fs::create_directories(tmp + "/brisvale");
             ::chmod((tmp + "/brisvale").c_str(), 0700);
             // Giving a folder away takes root. For another user the folder stays their own with
             // mode 0700, so the expectations below switch too: it is accepted with the ordinary
             // warning.
             if (::geteuid() == 0) {
                 if (::chown((tmp + "/brisvale").c_str(), kNobody, kNobody) != 0) ADD_FAILURE() << "chown";
             }
         },
         ::geteuid() == 0 ? "" : tmp + "/brisvale/", ::geteuid() == 0 ? "refused" : "WARNING"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::error_code ec;
        fs::remove_all(tmp, ec);
        fs::remove_all(xdg, ec);
        fs::remove_all(home, ec);
        // Removing tmp above deletes a planted link but not its target, so the target is removed
        // on its own.
        fs::remove_all(root_ + "/elsewhere", ec);
        fs::create_directories(tmp);
        set("XDG_DATA_HOME", c.xdg);
        set("HOME", c.home);
        setenv("TMPDIR", tmp.c_str(), 1);
        if (c.plant) c.plant();
        // Cleared after planting, so the checks below see just what writableDir logs.
        logLines_.clear();
        const std::string chosen = desktop::writableDir();
        if (c.folder.empty()) {
            // rfind from position 0 is a "starts with" test. A path going on with "brisvale/"
            // fails it, since '/' stands where '-' is wanted.
            EXPECT_EQ(chosen.rfind(tmp + "/brisvale-", 0), 0u) << chosen;
        } else {
            EXPECT_EQ(chosen, c.folder);
        }
        struct stat info {};
        ASSERT_EQ(::lstat(chosen.c_str(), &info), 0) << chosen;
        EXPECT_TRUE(S_ISDIR(info.st_mode));
        // The mask keeps the group's and others' bits: 0700 gives 0, while 0755 would give 055.
        EXPECT_EQ(info.st_mode & 077, 0u) << "others can get in";
        if (c.said) {
            EXPECT_GE(logsContaining(c.said), 1u);
        } else {
            // The message is evaluated only on failure, so front() is not called on an empty
            // vector.
            EXPECT_TRUE(logLines_.empty()) << logLines_.front();
        }
    }
}

// Mode 0500 lets the owner list and enter the folder but not create files in it. The folder is
// still returned, with one line in the log about it.
TEST_F(DataFolderTest, AFolderThatCannotBeWrittenIsSaid) {
    const std::string home = root_ + "/home", folder = home + "/.local/share/brisvale";
    fs::create_directories(folder);
    ::chmod(folder.c_str(), 0500);
    // Root writes anywhere: the check then runs as an unprivileged user in a child.
    const bool asRoot = ::geteuid() == 0;
    if (asRoot) {
        ::chmod(writablePath().c_str(), 0755);
        // Each level is handed over by name, as chown does not descend into folders.
        for (std::string p : {root_, home, home + "/.local", home + "/.local/share", folder})
            if (::chown(p.c_str(), kNobody, kNobody) != 0) ADD_FAILURE() << p;
    }
    setenv("HOME", home.c_str(), 1);
    unsetenv("XDG_DATA_HOME");
    // Without root there is no fork: child is 0 and the test process itself runs the block below.
    pid_t child = asRoot ? ::fork() : 0;
    if (child == 0) {
        // The group goes first, since after setuid the process may no longer change it. Status 2
        // tells a failed switch from a failed check.
        if (asRoot && (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)) ::_exit(2);
        logLines_.clear();
        // The left side of && runs first, so the log is filled before it is counted.
        const bool said = desktop::writableDir() == folder + "/" && logsContaining("not writable") == 1;
        // A failed EXPECT in a child would not reach the parent, so the verdict travels as the
        // exit status.
        if (asRoot) ::_exit(said ? 0 : 1);
        EXPECT_TRUE(said);
        return;
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

TEST_F(DataFolderTest, AWindowThatCannotOpenIsAnErrorNamingHeadless) {
    setenv("DISPLAY", ":4321", 1);  // nothing answers there
    unsetenv("WAYLAND_DISPLAY");
    // A value left here, such as "dummy", could let SDL open a window without a display.
    unsetenv("SDL_VIDEODRIVER");
    setenv("XDG_DATA_HOME", root_.c_str(), 1);
    const std::string errors = root_ + "/stderr";
    // In a child: SDL's video start-up leaves allocations behind that the leak check would count.
    pid_t child = ::fork();
    if (child == 0) {
        // Redirecting the descriptor catches what the child writes to standard error by streams or
        // C functions alike.
        int fd = ::open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ::dup2(fd, 2);
        desktop::Options options;
        options.seconds = 0.1f;
        ::_exit(desktop::run(options, desktop::AppHooks{}));
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // A child killed by a signal has no exit status to compare.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_NE(WEXITSTATUS(status), 0);
    EXPECT_NE(readFile(errors).find("--headless"), std::string::npos) << readFile(errors);
}

TEST_F(DataFolderTest, LinksPlantedInTheDataFolderAreNotFollowed) {
    const std::string outside = root_ + "/outside";
    std::ofstream(outside) << "precious";
    fs::create_directories(writablePath() + "photos");
    for (const char* name : {"analytics.log", "java_side.log", "photos/picture.png"})
        fs::create_symlink(outside, writablePath() + name);
    std::ofstream(writablePath() + "shot.png") << "png";
    {
        // The block ends side's life before the files are read.
        desktop::JavaSide side(writablePath(), false);
        side.install();
        engine::JavaBridge& bridge = engine::JavaBridge::getInstance();
        const std::string general = "cn/velmora/toolkit/FunctionLibrary";
        bridge.callStatic(general, "doEventVaule", "(Ljava/lang/String;I)V",
                          {std::string("level_end"), int32_t(7)});
        bridge.callStatic(general, "openWebUrl", "(Ljava/lang/String;)V",
                          {std::string("https://example.org/")});
        bridge.callStatic(general, "copyToPhoto", "(Ljava/lang/String;Ljava/lang/String;)Z",
                          {writablePath() + "shot.png", std::string("picture.png")});
    }
    // readFile follows links, so the two checks together show that the photo's link was replaced
    // by a real file, not written through.
    EXPECT_EQ(readFile(outside), "precious");
    EXPECT_EQ(readFile(writablePath() + "photos/picture.png"), "png");
}

TEST_F(DataFolderTest, RemoteConfigNestedAMillionDeepIsRead) {
    // A parser that recursed once per bracket would need a million stack frames. "k" stands after
    // the nesting, so finding it means the whole of it was passed.
    std::ofstream(writablePath() + "remote_config.json")
        << R"({"deep": )" << std::string(1000000, '[') << std::string(1000000, ']') << R"(, "k": "v"})";
    desktop::JavaSide side(writablePath(), false);
    side.install();
    const auto value = engine::JavaBridge::getInstance().callStatic(
        "cn/velmora/toolkit/RemoteConfigLibrary", "getString", "(Ljava/lang/String;)Ljava/lang/String;",
        {std::string("k")});
    ASSERT_TRUE(value && std::holds_alternative<std::string>(*value));
    EXPECT_EQ(std::get<std::string>(*value), "v");
}

}  // namespace
