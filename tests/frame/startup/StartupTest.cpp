/*
 * Runs the real start-up path, from the app's start hook through the loading scene to the home
 * scene, and checks what each stage leaves behind. Time moves only when a test calls step or
 * advance, so timer ticks, texture arrivals and scene changes can be pinned to single frames. Most
 * evidence comes from shared singletons: the director's running scene, the sprite frame cache and
 * the list of calls recorded by the Java bridge. The fixture shuts the app down after each test,
 * because the services outlive the scenes that started them.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "AssetDecode.h"
#include "CSingleton.h"
#include "CStrinCfg.h"
#include "GameApp.h"
#include "GameConfig.h"
#include "GameData.h"
#include "LoadingScene.h"
#include "MultiLanguageManager.h"
#include "challenge/ChallengesManager.h"
#include "engine/base/Scheduler.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/Texture2D.h"
#include "engine/scene/TextureCache.h"
#include "engine/services/AudioEngine.h"
#include "engine/services/FileUtils.h"
#include "engine/services/JavaBridge.h"
#include "engine/services/NotificationCenter.h"
#include "engine/services/Plist.h"
#include "engine/services/UserDefault.h"
#include "engine/testing/EngineTest.h"
#include "home/HomeScene.h"
#include "home/TopLayer.h"
#include "song/MIDIDriver.h"
#include "song/SongManager.h"
#include "song/SongRecordManager.h"
#include "song/ThemeManager.h"

namespace {

using engine::Director;

// One frame name of each sheet, read from the package's frame lists.
std::vector<std::string> oneFramePerSheet() {
    // Returns exactly one entry per sheet, in the order of kSheets; a sheet whose list has no
    // frames contributes an empty name instead of being skipped.
    std::vector<std::string> names;
    for (const LoadingScene::Sheet& sheet : LoadingScene::kSheets) {
        const engine::PlistValue list = engine::Plist::readFile(sheet.frames);
        const auto& keys = list["frames"].keys();
        names.push_back(keys.empty() ? std::string() : keys.front());
    }
    return names;
}

// Looks through everything recorded since the last clearCalls, so a true result says nothing about
// when the call came or with which arguments. Tests that care about order use firstIndexOf
// instead.
bool hasCall(const std::string& name) {
    for (const auto& call : engine::JavaBridge::getInstance().calls()) {
        if (call.name == name) return true;
    }
    return false;
}

// Gives each test an engine with the package's own resources. Tests that need the whole
// application call launch(); the others build scenes or managers directly.
class StartupTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        usePackageResources();
    }
    void TearDown() override {
        // The app goes down before the engine it runs on, the reverse of the order in which they
        // came up. This also runs for tests that never called the start hook, and after the one
        // that has already shut down by itself.
        brisvale_app_shutdown();
        EngineTest::TearDown();
    }
    // The start hook and the launch, then the frame that puts the loading scene on stage.
    LoadingScene* launch() {
        brisvale_app_init(nullptr);
        EXPECT_TRUE(GameApp::getCurrent()->applicationDidFinishLaunching());
        step();
        // The cast gives null when no scene runs or another kind of scene does, so callers assert
        // the result before using it.
        return dynamic_cast<LoadingScene*>(Director::getInstance()->getRunningScene());
    }
};

TEST_F(StartupTest, StartsTheServicesAndOpensTheHomeSceneOnTheHundredAndFirstTick) {
    LoadingScene* loading = launch();
    ASSERT_NE(loading, nullptr);
    // The director drops the loading scene at the hand-over. This reference keeps the object alive
    // so that its state can still be read afterwards.
    engine::RefPtr<LoadingScene> keep(loading);

    // The splash is the only child, behind everything, scaled to cover the screen.
    ASSERT_EQ(loading->getChildrenCount(), 1u);
    auto* splash = dynamic_cast<engine::Sprite*>(loading->getChildren().at(0));
    ASSERT_NE(splash, nullptr);
    ASSERT_NE(splash->getTexture(), nullptr);
    EXPECT_EQ(splash->getTexture()->getPixelsWide(), 720);
    EXPECT_EQ(splash->getLocalZOrder(), -1);
    // Half of the 720 x 1280 design size, so the splash is centred.
    EXPECT_EQ(splash->getPosition(), engine::Vec2(360, 640));
    EXPECT_EQ(GameConfig::getDesignDeviceSize(), engine::Size(720, 1280));
    const auto& paths = engine::FileUtils::getInstance().getSearchPaths();
    // Needed before the index below: size() is unsigned, and with fewer than two paths the
    // subtraction would wrap round to a huge index.
    ASSERT_GE(paths.size(), 2u);
    EXPECT_EQ(paths[paths.size() - 2], "littleGames/");
    EXPECT_EQ(paths.back(), "littleGames/config/");
    EXPECT_TRUE(hasCall("setBannerIsTop"));

    // The sheets arrive long before the ticks run out; nothing starts early.
    step(20);
    EXPECT_TRUE(loading->isLoaded());
    // Frames are registered a whole sheet at a time, so finding one name from a sheet is enough to
    // show that the sheet is there.
    for (const std::string& frame : oneFramePerSheet()) {
        EXPECT_NE(engine::SpriteFrameCache::getInstance().getSpriteFrameByName(frame), nullptr) << frame;
    }
    // Stops as soon as the counter reaches kMinTicks. The assertion inside ends the test if the
    // scene changes early, when a loading scene off stage might no longer count and the loop would
    // not finish.
    while (loading->getTicks() < LoadingScene::kMinTicks) {
        ASSERT_EQ(Director::getInstance()->getRunningScene(), loading);
        step();
    }
    // Reaching kMinTicks is not enough to start the game; the start belongs to the tick after it.
    EXPECT_FALSE(hasCall("startLoadAds"));
    step();  // the 101st tick

    auto* home = dynamic_cast<HomeScene*>(Director::getInstance()->getRunningScene());
    ASSERT_NE(home, nullptr);
    // One scene in the stack means that the home scene replaced the loading scene and was not
    // pushed on top of it.
    EXPECT_EQ(Director::getInstance()->getSceneCount(), 1u);
    EXPECT_FALSE(loading->isRunning());
    ASSERT_NE(home->getTopLayer(), nullptr);

    // Services, in the order the home scene needs them.
    ASSERT_NE(engine::AudioEngine::getInstance().headless(), nullptr);
    const auto preloads = engine::AudioEngine::getInstance().headless()->callsOf("preloadEffect");
    ASSERT_FALSE(preloads.empty());
    EXPECT_EQ(preloads.front().file, "audio/error_piano.mp3");
    EXPECT_FLOAT_EQ(engine::AudioEngine::getInstance().getEffectsVolume(), 1.f);  // 2 clamped
    EXPECT_TRUE(hasCall("startLoadAds"));
    EXPECT_TRUE(hasCall("loadAds"));
    EXPECT_GT(SongManager::getInstance()->getSongCount(), 0);
    EXPECT_EQ(MultiLanguageManager::getInstance()->getSupportLanguageCount(), 18);
    // There is a record for each song, so the records can only be right once the songs have been
    // loaded.
    EXPECT_EQ(SongRecordManager::getInstance()->getRecordCount(), SongManager::getInstance()->getSongCount());
    EXPECT_TRUE(Director::getInstance()->getScheduler()->isScheduled("MIDIDriver::onNoteOffUpdate",
                                                                     MIDIDriver::getInstance()));
    EXPECT_EQ(ThemeManager::getInstance()->getThemeCount(), 16);
    // The home scene hid the banner last.
    std::vector<engine::JavaValue> banner;
    // Each match overwrites the one before, which leaves the arguments of the last call. If there
    // was no call at all, the list stays empty and the size check below fails.
    for (const auto& call : engine::JavaBridge::getInstance().calls()) {
        if (call.name == "setBannerVisible") banner = call.args;
    }
    ASSERT_EQ(banner.size(), 1u);
    EXPECT_EQ(banner[0], engine::JavaValue(false));

    // Many more frames than the start needed, to show that the start-up does not run a second
    // time.
    step(200);
    EXPECT_EQ(Director::getInstance()->getRunningScene(), home);
    EXPECT_EQ(Director::getInstance()->getSceneCount(), 1u);
}

// What the services leave on the Java side shows their order; after the hand-over a MIDI note
// gets its note-off from the timer the start-up set going.
TEST_F(StartupTest, ServicesStartInTheirOrderAndMidiNotesAreReleasedAfterwards) {
    // A saved guitar: the song manager's creation sends its program change.
    engine::UserDefault::getInstance().setIntegerForKey("music_instrument", MUSIC_INSTRUMENTS_GUITAR);
    // The launch has to follow the saved setting, which is read when the song manager is created
    // during start-up.
    LoadingScene* loading = launch();
    ASSERT_NE(loading, nullptr);
    engine::RefPtr<LoadingScene> keep(loading);
    // The limit of 200 frames lets a start that never happens end the loop; the assertion after it
    // then reports the failure.
    for (int frame = 0; frame < 200 && Director::getInstance()->getRunningScene() == loading; ++frame) step();
    ASSERT_NE(dynamic_cast<HomeScene*>(Director::getInstance()->getRunningScene()), nullptr);

    // Positions in the call list stand for order in time. A missing call gives -1, which sorts
    // before every real position.
    auto firstIndexOf = [](const std::string& name) {
        const auto& calls = engine::JavaBridge::getInstance().calls();
        for (size_t i = 0; i < calls.size(); ++i) {
            if (calls[i].name == name) return static_cast<int>(i);
        }
        return -1;
    };
    const int ads = firstIndexOf("startLoadAds");
    const int natives = firstIndexOf("loadAds");
    const int program = firstIndexOf("sendProgramChange");  // the song manager's first act
    // Only the first position needs this check. If "loadAds" were missing, its -1 could not be
    // greater than a position of 0 or more, so the comparisons below would fail by themselves.
    ASSERT_GE(ads, 0);
    EXPECT_LT(ads, natives);
    EXPECT_LT(natives, program);
    EXPECT_EQ(firstIndexOf("sendNoteOff"), -1);

    // From here on the list holds only what the played note causes.
    engine::JavaBridge::getInstance().clearCalls();
    SongManager::getInstance()->playOneNote("c1");
    ASSERT_GE(firstIndexOf("sendNoteOn"), 0);
    // The note must still sound after 1.8 seconds and be released by 2.3 seconds, so the release
    // is tested as a window and not as an exact moment.
    advance(1.8f);
    EXPECT_EQ(firstIndexOf("sendNoteOff"), -1);
    advance(0.5f);
    EXPECT_GE(firstIndexOf("sendNoteOff"), 0);
    EXPECT_TRUE(MIDIDriver::getInstance()->getPendingNotes().empty());
}

TEST_F(StartupTest, LateSheetsStartTheGameOnTheFirstTickAfterTheSeventh) {
    // Set before the launch, so that the delay applies to the sheets the loading scene asks for.
    engine::TextureCache::getInstance().setAsyncLatencyFrames(150);
    LoadingScene* loading = launch();
    ASSERT_NE(loading, nullptr);
    engine::RefPtr<LoadingScene> keep(loading);
    const std::vector<std::string> frames = oneFramePerSheet();

    // Starts at 1 because launch() has already run one frame.
    int frame = 1;
    while (Director::getInstance()->getRunningScene() == loading && frame < 400) {
        // Checked before every step: as long as the scene is not loaded, no sheet may show up, not
        // even one whose texture has arrived.
        ASSERT_FALSE(loading->isLoaded());
        for (const std::string& name : frames) {
            ASSERT_EQ(engine::SpriteFrameCache::getInstance().getSpriteFrameByName(name), nullptr) << name;
        }
        step();
        ++frame;
    }
    // The frame that delivered the seventh sheet also ran the tick that started the game.
    EXPECT_TRUE(loading->isLoaded());
    // About 150 frames have passed, yet the counter reads kMinTicks: it stops there while it waits
    // for the sheets.
    EXPECT_EQ(loading->getTicks(), LoadingScene::kMinTicks);
    EXPECT_GE(frame, 150);
    EXPECT_LT(frame, 160);
    EXPECT_NE(dynamic_cast<HomeScene*>(Director::getInstance()->getRunningScene()), nullptr);
}

TEST_F(StartupTest, SixCompletionsRegisterNoSheet) {
    auto* scene = LoadingScene::create();
    ASSERT_NE(scene, nullptr);
    engine::RefPtr<LoadingScene> keep(scene);
    // The textures are put in the cache by hand, and the callbacks below are called by hand as
    // well, so this test needs no frames and no timer.
    for (const LoadingScene::Sheet& sheet : LoadingScene::kSheets)
        engine::TextureCache::getInstance().addImage(sheet.texture);
    const std::vector<std::string> frames = oneFramePerSheet();
    // With seven sheets this makes six calls. The null argument shows that the callback counts
    // completions and does not look at the texture it is given.
    for (int i = 0; i < LoadingScene::kSheetCount - 1; ++i) scene->loadedCallback(nullptr);
    EXPECT_FALSE(scene->isLoaded());
    for (const std::string& name : frames)
        EXPECT_EQ(engine::SpriteFrameCache::getInstance().getSpriteFrameByName(name), nullptr);
    // The seventh counts whatever it delivered.
    scene->loadedCallback(nullptr);
    EXPECT_TRUE(scene->isLoaded());
    for (const std::string& name : frames)
        EXPECT_NE(engine::SpriteFrameCache::getInstance().getSpriteFrameByName(name), nullptr);
    // startGame before the sheets (a fresh scene) does nothing.
    auto* early = LoadingScene::create();
    // The frames registered above are still in the shared cache, so the refusal must come from the
    // new scene's own loaded state.
    engine::RefPtr<LoadingScene> keepEarly(early);
    early->startGame(0.f);
    EXPECT_FALSE(hasCall("startLoadAds"));
}

// Records the hooks the base scene would call for the back and menu keys.
class KeyCountingLoadingScene : public LoadingScene {
public:
    void onkeyBack() override { ++keys; }
    void onKeyMenu() override { ++keys; }
    int keys = 0;
};

TEST_F(StartupTest, BackAndMenuKeysDoNothingWhileLoading) {
    // This test does not use launch(), so it switches on decoding for jpg files itself, before the
    // scene is created and reads any.
    engine::FileUtils::getInstance().setDataDecodeFun(zox_DataDecodeFun);
    engine::FileUtils::getInstance().setEnableDataCrypto("jpg", zox_AssetKey());
    // LoadingScene::create() would build the base class, whose hooks cannot count.
    auto* scene = engine::createInstance<KeyCountingLoadingScene>();
    ASSERT_NE(scene, nullptr);
    runScene(scene);
    for (engine::KeyCode key : {engine::KeyCode::Back, engine::KeyCode::Menu}) {
        keyPress(key);
        keyRelease(key);
    }
    step(5);
    // Both hooks add to the same counter, so zero rules out both.
    EXPECT_EQ(scene->keys, 0);
    EXPECT_EQ(Director::getInstance()->getRunningScene(), scene);
    EXPECT_FALSE(Director::getInstance()->isEnded());
}

TEST_F(StartupTest, BackgroundStopsTheLoadingTimerUntilForeground) {
    LoadingScene* loading = launch();
    ASSERT_NE(loading, nullptr);
    // The two observers below write to this local by reference, which is why they are removed
    // before the test ends.
    std::vector<std::string> posted;
    engine::NotificationCenter::getInstance().addObserver(this, "pause",
                                                          [&](engine::Ref*) { posted.push_back("pause"); });
    engine::NotificationCenter::getInstance().addObserver(this, "resume",
                                                          [&](engine::Ref*) { posted.push_back("resume"); });
    step(10);
    const float ticks = loading->getTicks();
    GameApp::getCurrent()->applicationDidEnterBackground();
    // Three times the ticks a start needs; a timer still running in the background would have
    // opened the home scene.
    step(300);
    EXPECT_EQ(loading->getTicks(), ticks);
    EXPECT_EQ(Director::getInstance()->getRunningScene(), loading);
    GameApp::getCurrent()->applicationWillEnterForeground();
    // Ten frames were run before the pause, so 150 more are enough to pass the 101st tick if
    // counting goes on from where it stopped.
    step(150);
    EXPECT_NE(dynamic_cast<HomeScene*>(Director::getInstance()->getRunningScene()), nullptr);
    // Comparing the whole list checks the order and also that each notification was posted just
    // once.
    EXPECT_EQ(posted, (std::vector<std::string>{"pause", "resume"}));
    engine::NotificationCenter::getInstance().removeAllObservers(this);
}

TEST_F(StartupTest, WorldBestRecordsGoOnlyToTheirOwnChallenge) {
    ChallengesManager* challenges = ChallengesManager::getInstance();
    ASSERT_GT(challenges->getRecordCount(), 6);
    ChallengeModel* first = challenges->getRecords()[0];

    // Each pair is a challenge id and its record. With false as the first argument the list is
    // ignored and the synced flag stays off.
    LoadingScene::onWorldBestRecords(false, {{5, 250}});
    EXPECT_FALSE(GameData::getInstance()->getIsWorldBestRecordSynced());
    EXPECT_EQ(challenges->getRecord(5)->getWorldBestRecord(), 0);

    // An empty list with a successful result still counts as synced.
    LoadingScene::onWorldBestRecords(true, {});
    EXPECT_TRUE(GameData::getInstance()->getIsWorldBestRecordSynced());

    // Zero and negative values leave the record at 0. Values above INT_MAX are capped: cutting 1
    // << 40 down to 32 bits would give 0, and INT_MAX + 5 would turn negative, so a plain cast
    // would not pass.
    LoadingScene::onWorldBestRecords(
        true, {{3, 0}, {4, -1}, {5, 250}, {21, 700}, {6, int64_t(INT_MAX) + 5}, {7, int64_t(1) << 40}});
    EXPECT_EQ(challenges->getRecord(3)->getWorldBestRecord(), 0);
    EXPECT_EQ(challenges->getRecord(4)->getWorldBestRecord(), 0);
    EXPECT_EQ(challenges->getRecord(5)->getWorldBestRecord(), 250);
    EXPECT_EQ(challenges->getRecord(6)->getWorldBestRecord(), INT_MAX);
    EXPECT_EQ(challenges->getRecord(7)->getWorldBestRecord(), INT_MAX);
    // Id 21 is in no catalogue entry: the first challenge keeps its own value.
    EXPECT_EQ(first->getWorldBestRecord(), 0);
}

TEST_F(StartupTest, ASecondStartHookLeavesOneApplicationAndNoStaleStringTable) {
    brisvale_app_init(nullptr);
    GameApp* first = GameApp::getCurrent();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(engine::Application::getInstance(), first);
    // Creates the string table, so that there is something for the second start hook to discard.
    CSingleton<CStrinCfg>::getInstance();
    ASSERT_TRUE(CSingleton<CStrinCfg>::hasInstance());

    // Called without a shutdown in between, as a restart within the same process would do.
    brisvale_app_init(nullptr);
    GameApp* second = GameApp::getCurrent();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(engine::Application::getInstance(), second);
    EXPECT_FALSE(CSingleton<CStrinCfg>::hasInstance());
    // The table comes back on the next lookup.
    EXPECT_EQ(getLocalString("no_such_key"), "no_such_key");

    brisvale_app_shutdown();
    EXPECT_EQ(engine::Application::getInstance(), nullptr);
}

}  // namespace
