// The challenge result screen reached from launched challenges: the run ends the way every game
// ends it (the stand-in's tap, or the shared game-over entry with a score or a time), the screen
// settles gold, best and world record, posts the result to a server on 127.0.0.1 and is left
// through its buttons with real touches.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../platform/web/LocalHttpServer.h"
#include "../support/ScreenshotSupport.h"
#include "GameData.h"
#include "LauncherTestSupport.h"
#include "LittleGames/MiniGameStandIn.h"
#include "MultiLanguageManager.h"
#include "OverlayNames.h"
#include "challenge/ChallengeGameOverScene.h"
#include "engine/backends/curl/CurlHttpTransport.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/services/AudioEngine.h"
#include "engine/services/Device.h"
#include "engine/services/HttpClient.h"
#include "engine/services/Random.h"
#include "engine/ui/CharMapLabel.h"
#include "engine/ui/Label.h"
#include "engine/ui/ParticleSystem.h"
#include "home/LevelUpDialog.h"
#include "home/SongSelectScene.h"
#include "home/TopLayer.h"
#include "platform/JniEntryPoints.h"
#include "platform/ads/VideoAdsHandler.h"
#include "platform/dialogs/RateData.h"
#include "platform/dialogs/RateUsDialog.h"
#include "platform/web/CWorldBestRecordManager.h"
#include "platform/web/SHA1.h"

// The platform tests' server, built into this program as well.
#include "../platform/web/LocalHttpServer.cpp"

namespace {

using engine::Vec2;

// The fixture hands this key to the record manager in SetUp, and postTarget hashes with the same
// one, so a change here moves both sides of the comparison together.
constexpr const char* kKey = "k3y-for-the-tests-20";
// Packaged challenges.
constexpr int kClassic = 0;      // GM_JingDian, the time mode
constexpr int kStickBridge = 3;  // GM_JinGuBang, shared with 26..28
constexpr int kStickBridgeB = 26;
constexpr int k2048 = 15;  // GM_2048: gold is score / 2

// Drives real launches on top of the launcher fixture. play() takes a challenge from home to its
// result screen, panelTexts() and posts() read what came of it, and leave() goes back through the
// Home button. GameData, the challenge manager and the HTTP client are singletons, so a test sets
// the values it depends on, and sets them again for each row of a table.
class ChallengeGameOverSceneTest : public LauncherTest {
protected:
    void SetUp() override {
        LauncherTest::SetUp();
        auto& frames = engine::SpriteFrameCache::getInstance();
        for (const char* sheet : {"img/game.plist", "img/home.plist", "img/challenge.plist"})
            frames.addSpriteFramesWithFile(sheet);
        engine::Device::setLanguageCode("en");
        MultiLanguageManager::getInstance()->init("data/language_support.json");
        // Reports a rewarded ad as loaded, for the tests that expect the video button on the
        // result screen and press it.
        engine::JavaBridge::getInstance().registerStaticMethod(
            kRewarded, "isRewardedAdLoaded", "()Z",
            [](const std::vector<engine::JavaValue>&) { return engine::JavaValue(true); });
        // Posts go over real HTTP to the local server, so its request log shows exactly what was
        // sent.
        engine::installCurlTransport();
        // The record manager is a singleton that outlives the test, so its settings are kept here
        // and put back in TearDown.
        savedSettings = CWorldBestRecordManager::getInstance()->getSettings();
        CWorldBestRecordManager::getInstance()->setSettings({server.baseUrl(), kKey});
        server.reply(200, R"({"Code":200,"Message":"","Data":null})");
        GameData* data = GameData::getInstance();
        // The expected sums start from these 500 gold: a run paying 10 gives 510, and a video
        // bonus on top gives 560.
        data->setGoldNum(500);
        data->setLevel(5);
        data->setCurrentLevelPlayedTimes(0);
    }
    // The order matters. Open transfers are waited for while the local server and its settings are
    // still in place; only then are the old settings restored and the client reset.
    void TearDown() override {
        VideoAdsHandler::getInstance()->cleanVideoCallbacks();
        finishRequests();
        CWorldBestRecordManager::getInstance()->setSettings(savedSettings);
        engine::HttpClient::getInstance().reset();
        LauncherTest::TearDown();
    }

    static GameData* data() { return GameData::getInstance(); }
    // Waits up to 20 seconds for open transfers, then steps the program once. The ASSERT needs a
    // function returning void, which is why posts() calls this helper instead of asserting itself.
    // On a timeout it leaves only this helper; the calling test goes on.
    void finishRequests() {
        ASSERT_TRUE(engine::HttpClient::getInstance().waitForTransfers(20.0));
        step();
    }

    // Launches the challenge and ends its run with the shared game-over entry, as its game does.
    ChallengeGameOverScene* play(int id, int score, float seconds = 0.f, bool failed = false) {
        data()->setGameOverTimes(0);  // no interstitial due
        manager()->startChallengeGame(id);
        step();
        EXPECT_NE(director()->getRunningScene(), home);
        data()->showChallengeGameOverFull(score, seconds, failed);
        step();
        auto* screen = result();
        // This is an EXPECT because ASSERT cannot be used in a function that returns a value.
        // After a failure the caller receives null.
        EXPECT_NE(screen, nullptr);
        // The count is home plus the result screen. Three would mean the result was pushed above
        // the game and leaving it would not lead straight home.
        EXPECT_EQ(director()->getSceneCount(), 2u) << "the game was replaced";
        return screen;
    }
    // The cast gives null whenever another kind of scene is running, so this serves both as a
    // getter and as the test for "still on the result screen".
    ChallengeGameOverScene* result() const {
        return dynamic_cast<ChallengeGameOverScene*>(director()->getRunningScene());
    }

    // Takes half the content size in the node's own space and converts that point to world space,
    // so the tap lands on the node whatever its parents' positions are.
    static Vec2 centreOf(engine::Node* node) {
        const engine::Size s = node->getContentSize();
        return node->convertToWorldSpace(Vec2(s.width / 2, s.height / 2));
    }
    // The ASSERT stops a missing button from being dereferenced, but returns from press() alone,
    // so the test continues without the tap. Two steps follow, which are too few to finish a scene
    // change: callers add advance(0.2f) for that.
    void press(engine::Node* button) {
        ASSERT_NE(button, nullptr);
        tap(centreOf(button));
        step(2);
    }
    engine::Node* button(const char* name) const { return findByName(name, result()); }
    // Calls the native entry point directly, as the Java side would, with a null environment and
    // class, then steps once.
    void report(void (*entryPoint)(JniEnv, JniClass)) {
        entryPoint(nullptr, nullptr);
        step();
    }

    // The panel's texts and digit labels, in drawing order.
    static std::vector<std::string> panelTexts(ChallengeGameOverScene* screen) {
        std::vector<std::string> out;
        // Only direct children are read, and digit labels are returned with their raw characters.
        // That is why expected values end in '/' or '-', as in "2.50/" and "72.16-", while the
        // plain label beside them reads "Best: 2.50\"".
        for (engine::Node* child : screen->getPanel()->getChildren()) {
            if (auto* label = dynamic_cast<engine::Label*>(child)) out.push_back(label->getString());
            if (auto* digits = dynamic_cast<engine::CharMapLabel*>(child)) out.push_back(digits->getString());
        }
        return out;
    }
    // Counts direct children that are a T or derive from it; deeper descendants are not visited.
    template <typename T>
    static int childrenOf(engine::Node* parent) {
        int n = 0;
        for (engine::Node* child : parent->getChildren()) n += dynamic_cast<T*>(child) != nullptr;
        return n;
    }
    // The posts the server received, as their targets.
    std::vector<std::string> posts() {
        // Open transfers must end first, or a post still on its way would be missed. The server's
        // log covers the whole test, so tests with several runs compare its size before and after
        // a run.
        finishRequests();
        std::vector<std::string> out;
        for (const auto& request : server.requests())
            if (request.method == "POST") out.push_back(request.target);
        return out;
    }
    // Builds the target a correctly signed post must have. The hashed text ends in the key, while
    // the target carries the hash in its place, so the key itself is not sent. The field order is
    // part of the hash: record 50 for challenge 15 is hashed as sn, type=15, record=50, key.
    static std::string postTarget(int type, int record) {
        const std::string text = "sn=Android_Brisvale&type=" + std::to_string(type) +
                                 "&record=" + std::to_string(record) + "&key=" + kKey;
        SHA1 sha;
        sha.addBytes(text.data(), static_cast<int32_t>(text.size()));
        return "/api/WorldBestRecord/Set?sn=Android_Brisvale&type=" + std::to_string(type) +
               "&record=" + std::to_string(record) + "&sign=" + sha.getFingerprint();
    }
    // Uses the real Home button, then gives the scene change 0.2 seconds. The ASSERT ends only
    // this helper, so a caller carries on even when home was not reached.
    void leave() {
        press(button(ChallengeGameOverScene::kHomeButtonName));
        advance(0.2f);
        ASSERT_EQ(director()->getRunningScene(), home);
    }

    // As a member, the server exists before SetUp asks for its address and is destroyed after
    // TearDown, so it can answer until the last transfer has ended.
    LocalHttpServer server;
    WebServiceSettings savedSettings;
};

TEST_F(ChallengeGameOverSceneTest, StandInRunEndsOnTheScreenWithPostAndTopBar) {
    // An own best of 0 and a world record of 40 are set so that the two values can be told apart
    // in the panel texts below.
    ChallengeModel* gridDodge = manager()->getRecord(7);
    gridDodge->setBestScore(0);
    gridDodge->setWorldBestRecord(40);
    manager()->startChallengeGame(7);
    step();
    ASSERT_NE(findByName(MiniGameStandIn::kNodeName), nullptr);
    tap({360, 640});
    step();
    ChallengeGameOverScene* screen = result();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->getCurrentChallenge(), gridDodge);
    EXPECT_EQ(screen->getGoldReward(), 0);
    EXPECT_EQ(data()->getGoldNum(), 500);
    EXPECT_EQ(panelTexts(screen), (std::vector<std::string>{"Grid Dodge", "0", "Best: 0", "Players beaten",
                                                            "0.00-", "World record", "40"}));
    ASSERT_NE(screen->getTopLayer(), nullptr);
    EXPECT_EQ(screen->getTopLayer()->getGoldLabel()->getString(), "500");
    // A score of 0 is posted too, and exactly once.
    EXPECT_EQ(posts(), std::vector<std::string>{postTarget(7, 0)});
    // The headless audio log also holds other effects, so only the game-over sound is counted; two
    // would mean the screen had started it twice.
    int sounds = 0;
    for (const auto& call : engine::AudioEngine::getInstance().headless()->callsOf("playEffect"))
        sounds += call.file == ChallengeGameOverScene::kGameOverSound;
    EXPECT_EQ(sounds, 1);
}

TEST_F(ChallengeGameOverSceneTest, ScoreModesPaySaveAndCompareWithTheWorld) {
    // Gold is half the score that counts, but 300 pays 100 and not 150. The ratio is 0.00 for
    // score 0 or without a world record, and 99.99 from the world record upwards. worldAfter is
    // the larger of the old world record and the score that counts, so 50 against 0 gives 50, and
    // 80 against 100 leaves 100.
    const struct {
        const char* name;
        int score, oldBest, world;
        int gold;
        std::string best, ratio;
        int worldAfter;
    } cases[] = {
        {"score 0", 0, 30, 100, 0, "30", "0.00-", 100},
        {"no world record", 50, 30, 0, 25, "50", "0.00-", 50},
        {"below the world", 50, 60, 100, 25, "60", "72.16-", 100},
        {"equal to the world", 100, 0, 100, 50, "100", "99.99-", 100},
        {"above the world", 300, 0, 100, 100, "300", "99.99-", 300},
        {"corrupt score falls back to the best", 1000000, 80, 100, 40, "80", "90.54-", 100},
    };
    ChallengeModel* game = manager()->getRecord(k2048);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous row's run may have changed the best, the world record and the gold, so all
        // three are set again before each launch.
        game->setBestScore(c.oldBest);
        game->setWorldBestRecord(c.world);
        data()->setGoldNum(500);
        // Read before the run, this also waits for earlier transfers, so the one extra post found
        // later must belong to this run.
        const size_t before = posts().size();
        ChallengeGameOverScene* screen = play(k2048, c.score);
        // Scores above 999999 count as corrupt and the old best stands in for them: 1000000 with a
        // best of 80 is shown and posted as 80, and pays 40.
        const int score = c.score > 999999 ? c.oldBest : c.score;
        EXPECT_EQ(screen->getScore(), score);
        EXPECT_EQ(screen->getGoldReward(), c.gold);
        EXPECT_EQ(data()->getGoldNum(), 500 + c.gold);
        // The panel shows the world record as it stood before the run: the 300 run still reads 100
        // here, although the model holds 300 after leaving.
        EXPECT_EQ(panelTexts(screen), (std::vector<std::string>{"2048", std::to_string(score),
                                                                "Best: " + c.best, "Players beaten", c.ratio,
                                                                "World record", std::to_string(c.world)}));
        const auto sent = posts();
        ASSERT_EQ(sent.size(), before + 1);
        EXPECT_EQ(sent.back(), postTarget(k2048, score));
        leave();
        EXPECT_EQ(game->getWorldBestRecord(), c.worldAfter);
        popToHome();
    }
}

TEST_F(ChallengeGameOverSceneTest, TimeModeKeepsMillisecondsAndAFailedRunSavesNothing) {
    // The run's time is given in seconds, while bests and world records are milliseconds, and
    // lower is better. In the first row an own best of 0 counts as none, so 2.5 s becomes 2500,
    // while the world record stays 0. The failed row has no time among its texts, is not posted
    // and leaves both records alone, yet still pays 5 gold.
    const struct {
        const char* name;
        float seconds;
        bool failed;
        int score, oldBest, world;
        int gold;
        std::vector<std::string> texts;
        int bestAfter, worldAfter;
        bool posted;
    } cases[] = {
        {"2.5 s, first time",
         2.5f,
         false,
         0,
         0,
         0,
         50,
         {"Classic", "2.50/", "Best: 2.50\"", "Players beaten", "0.00-", "World record", "0.00/"},
         2500,
         0,
         true},
        {"slower than the world",
         12.f,
         false,
         0,
         9000,
         3000,
         30,
         {"Classic", "12.00/", "Best: 9.00\"", "Players beaten", "61.94-", "World record", "3.00/"},
         9000,
         3000,
         true},
        {"faster than the world",
         2.5f,
         false,
         0,
         9000,
         3000,
         50,
         {"Classic", "2.50/", "Best: 2.50\"", "Players beaten", "99.99-", "World record", "3.00/"},
         2500,
         2500,
         true},
        {"failed",
         0.f,
         true,
         57,
         9000,
         3000,
         5,
         {"Classic", "Best: 9.00\"", "Players beaten", "0.00-", "World record", "3.00/"},
         9000,
         3000,
         false},
        {"corrupt time falls back to the best in seconds",
         2000000.f,
         false,
         0,
         4000,
         3000,
         50,
         {"Classic", "4.00/", "Best: 4.00\"", "Players beaten", "89.95-", "World record", "3.00/"},
         4000,
         3000,
         true},
    };
    ChallengeModel* classic = manager()->getRecord(kClassic);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        classic->setBestScore(c.oldBest);
        classic->setWorldBestRecord(c.world);
        data()->setGoldNum(500);
        const size_t before = posts().size();
        ChallengeGameOverScene* screen = play(kClassic, c.score, c.seconds, c.failed);
        EXPECT_EQ(screen->getGoldReward(), c.gold);
        EXPECT_EQ(data()->getGoldNum(), 500 + c.gold);
        EXPECT_EQ(panelTexts(screen), c.texts);
        EXPECT_EQ(classic->getBestScore(), c.bestAfter);
        // Both sides are bools, so this checks that the stamp is there after a failed run and also
        // that it is absent after the others.
        EXPECT_EQ(findByName("challenge_fail.png", screen->getPanel()) != nullptr, c.failed);
        const auto sent = posts();
        ASSERT_EQ(sent.size(), before + (c.posted ? 1 : 0));
        // After a failed run the last entry in the log, if there is one, belongs to an earlier
        // run, so it is looked at only when a post is expected.
        if (c.posted) {
            // A valid time is converted, 2.5 s to 2500. The fallback is already in milliseconds
            // and must not be multiplied: a best of 4000 is posted as 4000 and shown as 4.00.
            const int ms = c.seconds > 999999 ? c.oldBest : static_cast<int>(c.seconds * 1000.f);
            EXPECT_EQ(sent.back(), postTarget(kClassic, ms));
        }
        leave();
        EXPECT_EQ(classic->getWorldBestRecord(), c.worldAfter);
        popToHome();
    }
}

TEST_F(ChallengeGameOverSceneTest, CorruptValuesFallBackToThisChallengesOwnBest) {
    // Two challenges of one mode: the second's corrupt score takes its own best, not the first's.
    manager()->getRecord(kStickBridge)->setBestScore(7);
    ChallengeModel* second = manager()->getRecord(kStickBridgeB);
    second->setBestScore(1234567);  // corrupt as well: read as no best
    ChallengeGameOverScene* screen = play(kStickBridgeB, 2000000);
    // Both the run's 2000000 and the stored 1234567 lie above 999999, so nothing is left to fall
    // back on and the result is 0. A 7 here would mean that the best had been looked up by mode
    // rather than by challenge.
    EXPECT_EQ(screen->getScore(), 0);
    EXPECT_EQ(second->getBestScore(), 0);
    EXPECT_EQ(manager()->getRecord(kStickBridge)->getBestScore(), 7);
    EXPECT_EQ(screen->getGoldReward(), 0);
}

TEST_F(ChallengeGameOverSceneTest, LevelUpAndRatePrompt) {
    // Either a level-up or an interstitial is enough to hold the rate prompt back, while the
    // level-up dialog ignores the interstitial.
    const struct {
        const char* name;
        bool levelUp, clickedAd;
        int levelUpDialogs, ratePrompts;
    } cases[] = {
        {"level-up suppresses the rate prompt", true, false, 1, 0},
        {"an interstitial suppresses the rate prompt only", true, true, 1, 0},
        {"rate prompt without level-up", false, false, 0, 1},
        {"interstitial, no level-up: nothing", false, true, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The rate data is set so that a prompt is due in each row; the third row shows it
        // appearing, so its absence elsewhere comes from the level-up or the interstitial.
        RateData::getInstance()->playOneSongToday();
        RateData::getInstance()->setTodaySongsPlayed(10);
        RateData::getInstance()->setIgnoreTimes(0);
        data()->setLevel(7);
        // One run short of the next level, so the run that ends below completes it.
        data()->setCurrentLevelPlayedTimes(c.levelUp ? data()->getLevelUpNeedTimes() - 1 : 0);
        data()->setGoldNum(500);
        data()->setGameOverTimes(0);
        manager()->startChallengeGame(k2048);
        step();
        // play() has no way to say that an interstitial was clicked, so the run is ended through
        // the lower-level call and the flag that asks for the result screen. No score is given, so
        // the only gold is the level bonus.
        data()->onChallengeGameOverFull(c.clickedAd);
        data()->setIsShowFullGameOver(true);
        step();
        ChallengeGameOverScene* screen = result();
        ASSERT_NE(screen, nullptr);
        // The dialogs are delayed: none may exist after 0.4 seconds, and they must be there after
        // 0.6.
        advance(0.4f);
        EXPECT_EQ(childrenOf<LevelUpDialog>(screen), 0);
        advance(0.2f);
        EXPECT_EQ(childrenOf<LevelUpDialog>(screen), c.levelUpDialogs);
        EXPECT_EQ(childrenOf<RateUsDialog>(screen), c.ratePrompts);
        // For level 8 this is 8 * (8 - 7 + 9) = 80, so the gold becomes 580.
        const int bonus = c.levelUp ? 8 * (8 - 7 % 10 + 9) : 0;  // level 8's bonus
        EXPECT_EQ(screen->getGoldReward(), bonus);
        EXPECT_EQ(data()->getGoldNum(), 500 + bonus);
        EXPECT_EQ(screen->getTopLayer()->getGoldLabel()->getString(), std::to_string(500 + bonus));
        for (engine::Node* child : screen->getChildren()) {
            if (dynamic_cast<LevelUpDialog*>(child)) {
                EXPECT_EQ(child->getLocalZOrder(), ChallengeGameOverScene::kDialogZOrder);
            }
            if (dynamic_cast<RateUsDialog*>(child)) {
                EXPECT_EQ(child->getLocalZOrder(), overlay::kRewardDialogZOrder);
            }
        }
        popToHome();
    }
}

TEST_F(ChallengeGameOverSceneTest, LevelUpAfterTheScreenLeftDoesNothing) {
    data()->setLevel(7);
    data()->setCurrentLevelPlayedTimes(data()->getLevelUpNeedTimes() - 1);
    // Score 0 pays nothing, and leave() takes about 0.2 seconds, less than the 0.4 after which the
    // dialog is still absent in the test above. The level-up is therefore pending when the screen
    // goes, and the second that follows must not pay its bonus.
    play(k2048, 0);
    leave();
    const int gold = data()->getGoldNum();
    advance(1.f);
    EXPECT_EQ(data()->getGoldNum(), gold);
}

TEST_F(ChallengeGameOverSceneTest, VideoBonusOnceAndACancelReArmsTheButton) {
    ChallengeGameOverScene* screen = play(k2048, 20);  // 10 gold
    MySprite* offer = screen->getVideoButton();
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(offer->getName(), ChallengeGameOverScene::kVideoButtonName);
    press(offer);
    report(Java_cn_velmora_toolkit_RewardedAdsLibrary_onRewardedAdCanceled);
    // Video outcomes are checked 0.6 seconds after the report, to give the screen time to act on
    // them.
    advance(0.6f);
    EXPECT_EQ(screen->getVideoButton(), offer);
    EXPECT_EQ(offer->getCallbackActiveTimes(), 0) << "re-armed";
    EXPECT_EQ(data()->getGoldNum(), 510);

    press(offer);
    report(Java_cn_velmora_toolkit_RewardedAdsLibrary_onRewardedAdViewed);
    advance(0.6f);
    // The bonus is 50: 510 becomes 560, and the screen's own reward grows from 10 to 60.
    EXPECT_EQ(data()->getGoldNum(), 560);
    EXPECT_EQ(screen->getGoldReward(), 60);
    // The button has left the screen as well as the getter, so the local pointer must not be used
    // from here on.
    EXPECT_EQ(screen->getVideoButton(), nullptr);
    EXPECT_EQ(findByName(ChallengeGameOverScene::kVideoButtonName), nullptr);
    EXPECT_NE(findByName(TopLayer::kFlightName), nullptr) << "the coins fly to the top bar";
    // The stored gold is already 560; the top bar's label is checked only after the coins have had
    // time to arrive.
    advance(2.f);
    EXPECT_EQ(screen->getTopLayer()->getGoldLabel()->getString(), "560");

    report(Java_cn_velmora_toolkit_RewardedAdsLibrary_onRewardedAdViewed);
    advance(1.f);
    EXPECT_EQ(data()->getGoldNum(), 560) << "no second bonus";
}

TEST_F(ChallengeGameOverSceneTest, VideoOutcomeAfterLeavingReachesNothing) {
    // A skipped video leaves the handler holding the screen's callbacks until the screen leaves.
    ChallengeGameOverScene* screen = play(k2048, 0);
    press(screen->getVideoButton());
    report(Java_cn_velmora_toolkit_RewardedAdsLibrary_onRewardedAdCanceled);
    advance(0.6f);
    EXPECT_TRUE(VideoAdsHandler::getInstance()->getVideoRewardedCallback());
    leave();
    EXPECT_FALSE(VideoAdsHandler::getInstance()->getVideoRewardedCallback());
    EXPECT_FALSE(CAdsDelegate::getInstance()->getIsCurrentSceneActive());
    step(3);  // the screen is freed
    // The handler and the entry points outlive the screen. Had the callbacks stayed registered,
    // these reports would call into a freed object.
    report(Java_cn_velmora_toolkit_RewardedAdsLibrary_onRewardedAdViewed);
    report(Java_cn_velmora_toolkit_RewardedAdsLibrary_onRewardedAdCanceled);
    advance(1.f);
    EXPECT_EQ(data()->getGoldNum(), 500);
}

TEST_F(ChallengeGameOverSceneTest, ThirdButtonByMode) {
    // Music for the tile games and the swing game, random for the others.
    for (int mode = 0; mode <= 25; ++mode) {
        SCOPED_TRACE(mode);
        const bool music = mode <= 3 || mode == 14 || mode == 17 || mode == 18 || mode == 21 || mode == 24;
        EXPECT_EQ(ChallengeGameOverScene::hasMusicButton(static_cast<eGameMode>(mode)), music);
    }
    play(k2048, 0);
    EXPECT_NE(button(ChallengeGameOverScene::kRandomButtonName), nullptr);
    EXPECT_EQ(button(ChallengeGameOverScene::kMusicButtonName), nullptr);
    leave();
    play(kClassic, 0, 3.f);
    EXPECT_NE(button(ChallengeGameOverScene::kMusicButtonName), nullptr);
    EXPECT_EQ(button(ChallengeGameOverScene::kRandomButtonName), nullptr);
    EXPECT_EQ(button(ChallengeGameOverScene::kMusicButtonName)->getPosition(),
              Vec2(0.78f * 720, 0.186f * 1280));
}

TEST_F(ChallengeGameOverSceneTest, ButtonsLeadHomeToAReplayARandomChallengeOrTheSongList) {
    // Home, on one press only; the back key does nothing.
    play(k2048, 0);
    keyPress(6);
    keyRelease(6);
    // This is longer than the 0.2 seconds a button's scene change is given, so a back key that did
    // lead away would show.
    advance(0.3f);
    ASSERT_NE(result(), nullptr);
    engine::Node* homeButton = button(ChallengeGameOverScene::kHomeButtonName);
    press(homeButton);
    // The second press comes before the scene has changed and must be swallowed by the blocking
    // layer; a second pop would take home away too.
    press(homeButton);
    EXPECT_NE(findByName("dialog_banLayer"), nullptr);
    advance(0.2f);
    EXPECT_EQ(director()->getRunningScene(), home);
    EXPECT_EQ(director()->getSceneCount(), 1u);

    // Replay launches the same challenge again.
    play(k2048, 0);
    // Cleared after the launch, so the event list holds only what the two presses cause. One event
    // from two presses shows that the replay started once.
    clearCalls();
    press(button(ChallengeGameOverScene::kReplayButtonName));
    press(button(ChallengeGameOverScene::kReplayButtonName));
    advance(0.2f);
    EXPECT_EQ(director()->getSceneCount(), 2u) << "home, game";
    EXPECT_EQ(manager()->getCurrentChallenge()->getID(), k2048);
    EXPECT_EQ(eventNames(), std::vector<std::string>{"challenge_15_clicks"});
    popToHome();

    // Random: the event, then a launched challenge other than the song games.
    play(k2048, 0);
    clearCalls();
    // Seeded just before the press, so the pick does not depend on random numbers drawn earlier.
    engine::Random::seed(3);
    press(button(ChallengeGameOverScene::kRandomButtonName));
    press(button(ChallengeGameOverScene::kRandomButtonName));
    advance(0.2f);
    EXPECT_EQ(director()->getSceneCount(), 2u);
    const auto events = eventNames();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0], ChallengeGameOverScene::kRandomEvent);
    const int picked = manager()->getCurrentChallenge()->getID();
    EXPECT_EQ(events[1], formatted("challenge_%02d_clicks", picked));
    EXPECT_NE(picked, 24);
    EXPECT_NE(picked, 25);
    popToHome();

    // Music opens the song list for the current challenge.
    play(kClassic, 0, 3.f);
    press(button(ChallengeGameOverScene::kMusicButtonName));
    press(button(ChallengeGameOverScene::kMusicButtonName));
    advance(0.2f);
    auto* list = dynamic_cast<SongSelectScene*>(director()->getRunningScene());
    ASSERT_NE(list, nullptr);
    EXPECT_FALSE(list->getIsOpenFromHome());
    // Home and the song list: the list took the result screen's place and was not stacked on it.
    EXPECT_EQ(director()->getSceneCount(), 2u);
}

TEST_F(ChallengeGameOverSceneTest, WithoutACurrentChallengeOnlyBackgroundParticlesAndTopBar) {
    director()->pushScene(engine::Scene::create());  // the game the run ends
    step();
    manager()->setCurrentChallenge(nullptr);
    const int games = data()->getGamesPlayedTotalTimes();
    data()->setGameOverTimes(0);
    data()->showChallengeGameOverFull(40, 0.f, false);
    step();
    ChallengeGameOverScene* screen = result();
    ASSERT_NE(screen, nullptr);
    // Long enough for the delayed dialogs and bonuses of a normal result to have appeared.
    advance(1.f);
    EXPECT_EQ(screen->getPanel(), nullptr);
    EXPECT_EQ(screen->getVideoButton(), nullptr);
    EXPECT_NE(screen->getTopLayer(), nullptr);
    EXPECT_EQ(childrenOf<engine::ParticleSystem>(screen), 2);
    EXPECT_EQ(data()->getGoldNum(), 500);
    // A run without a challenge is not counted as a game played, just as its score of 40 pays no
    // gold and sends no post.
    EXPECT_EQ(data()->getGamesPlayedTotalTimes(), games);
    EXPECT_TRUE(posts().empty());
}

TEST_F(ChallengeGameOverSceneTest, ScreenDrawsForThePlayer) {
    ChallengeModel* game = manager()->getRecord(k2048);
    game->setBestScore(120);
    game->setWorldBestRecord(4000);
    play(k2048, 150);
    step();
    test_support::Screenshot won;
    ASSERT_TRUE(won.ok());
    won.save("challenge_result");
    leave();
    manager()->getRecord(kClassic)->setWorldBestRecord(3000);
    play(kClassic, 57, 0.f, true);
    step();
    test_support::Screenshot failed;
    ASSERT_TRUE(failed.ok());
    failed.save("challenge_result_failed");
    // The failure stamp's red on the panel.
    engine::Sprite* panel = result()->getPanel();
    // The stamp's centre is given as a share of the panel's size and converted to world space, so
    // the sampled area follows the panel.
    const Vec2 stamp = panel->convertToWorldSpace(
        Vec2(0.5f * panel->getContentSize().width, 0.683f * panel->getContentSize().height));
    // Looks in a 200 by 60 box around that centre. The tolerance of 60 allows for blended edges,
    // and more than 500 matches are required so that a few stray reddish pixels cannot pass.
    EXPECT_GT(failed.countNear(engine::Rect(stamp.x - 100, stamp.y - 30, 200, 60),
                               engine::Color3B(229, 72, 77), 60),
              500);
}

}  // namespace
