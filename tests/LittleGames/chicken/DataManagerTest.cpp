// The Chicken song list read from its data file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "GameData.h"
#include "LittleGames/chicken/DataManager.h"
#include "engine/services/FileUtils.h"
#include "support/ProfileTestSupport.h"

namespace {

using Steps = std::vector<std::string>;

// Each test writes a list with package() and reads it through the DataManager singleton. The list
// has to be in place before the first getInstance call.
class DataManagerTest : public ProfileTest {
protected:
    // A package holding only this list (none when `json` is null).
    void package(const char* json) {
        setResourceRoot(writablePath());
        if (!json) return;
        std::filesystem::create_directories(writablePath() + "data");
        std::ofstream(writablePath() + DataManager::kListFile) << json;
    }
    static std::vector<Steps> songs() {
        std::vector<Steps> all;
        DataManager* list = CSingleton<DataManager>::getInstance();
        for (size_t i = 0; i < list->getSongCount(); ++i)
            all.push_back(list->getSongSteps(static_cast<int>(i)));
        return all;
    }
};

TEST_F(DataManagerTest, SongsBecomeTokenListsInFileOrder) {
    package(R"({"other": 1, "chicken_song_list": [
        {"song": "c1,t,c1_e1"}, {"song": "d1,,e1,"}, {"song": ""}, {}, {"song": 5}, 7, {"song": "g1", "x": 2}]})");
    // Empty tokens between and after commas are kept, so "d1,,e1," gives four. Entries without a
    // string "song" become empty lists instead of being dropped, which keeps every song's index
    // equal to its place in the file; the last valid index is 6.
    const std::vector<Steps> expected = {
        {"c1", "t", "c1_e1"}, {"d1", "", "e1", ""}, {""}, {}, {}, {}, {"g1"},
    };
    EXPECT_EQ(songs(), expected);
    EXPECT_TRUE(CSingleton<DataManager>::getInstance()->getSongSteps(7).empty());
    EXPECT_TRUE(CSingleton<DataManager>::getInstance()->getSongSteps(-1).empty());
}

TEST_F(DataManagerTest, UnreadableListsLeaveItEmpty) {
    // The null entry must stay first: package(nullptr) deletes nothing, so a file written by an
    // earlier entry would still be found.
    const char* files[] = {
        nullptr,
        "",
        "{",
        "[1,2]",
        R"({"chicken_song_list": {}})",
        R"({"chicken_song_list": []})",
        R"({"songs": []})",
    };
    for (const char* json : files) {
        package(json);
        EXPECT_TRUE(songs().empty()) << (json ? json : "(no file)");
        // Drops the instance so that the next round reads the new file.
        CSingleton<DataManager>::destroyInstance();
    }
}

TEST_F(DataManagerTest, ProfileCreatesTheListOnceAtLoad) {
    package(R"({"chicken_song_list": [{"song": "a1"}]})");
    GameData::getInstance();
    ASSERT_TRUE(CSingleton<DataManager>::hasInstance());
    DataManager* list = CSingleton<DataManager>::getInstance();
    // Rebuilding the profile must neither replace the list nor load its songs a second time.
    GameData::destroyInstance();
    GameData::getInstance();
    EXPECT_EQ(CSingleton<DataManager>::getInstance(), list);
    EXPECT_EQ(list->getSongCount(), 1u);
}

TEST_F(DataManagerTest, PackagedListHasPlayableSongs) {
    usePackageResources();
    const std::vector<Steps> all = songs();
    ASSERT_FALSE(all.empty());
    for (const Steps& song : all) EXPECT_FALSE(song.empty());
}

}  // namespace
