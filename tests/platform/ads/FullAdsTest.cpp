// The interstitial gate and the pop-scene blocker, and the pacing of interstitials over a run of
// challenge game overs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ChallengeResult.h"
#include "GameData.h"
#include "OverlayNames.h"
#include "challenge/ChallengeGameOverScene.h"
#include "challenge/ChallengesManager.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/services/AudioEngine.h"
#include "engine/services/Clock.h"
#include "platform/CPlatformDelegate.h"
#include "platform/JniEntryPoints.h"
#include "platform/ads/FullAdsHandler.h"
#include "platform/ads/VideoAdsHandler.h"
#include "support/ProfileTestSupport.h"

namespace {

// Exercises the gate that holds a continuation back until an interstitial is closed, times out or
// proves unnecessary, and the similar blocker used around a scene change. A home scene stays at
// the bottom of the stack and each game is pushed over it with a screen that counts touches, so a
// test can tell whether the gate swallows input. Java's answers come from two flags, and its
// events from report(), which calls an entry point and steps one frame. The pacing tests build on
// this by sending whole game overs through GameData and checking the Java calls, the counter and
// the result scene.
class FullAdsTest : public ProfileTest {
protected:
    void SetUp() override {
        ProfileTest::SetUp();
        usePackageResources();
        // The flags are handed over by address, so a test changes the Java answer simply by
        // assigning to the member.
        answerFlag(kGeneral, "isFullAdFinished", &adReady);
        answerFlag(kRewarded, "isRewardedAdLoaded", &videoLoaded);
        ChallengesManager::getInstance();  // installs the result screen, as at start-up
        runScene();                        // home, at the bottom of the stack
    }
    void TearDown() override {
        // Tests here store callbacks that capture their own locals in a singleton handler; they
        // must not stay behind for the next test.
        VideoAdsHandler::getInstance()->cleanVideoCallbacks();
        ProfileTest::TearDown();
    }

    // A scene over the current one that counts the touches it gets.
    engine::Scene* pushGame() {
        auto* game = engine::Scene::create();
        addCountingScreen(game);
        director()->pushScene(game);
        step();
        return game;
    }
    int tapScreen() { return tapThrough({360, 640}); }
    void report(void (*entryPoint)(JniEnv, JniClass)) {
        entryPoint(nullptr, nullptr);
        step();
    }
    // The rewarded video's blocker has the same node name but a lower z-order, so the name alone
    // would not tell the two apart. Returns null when the node found is not the gate's.
    engine::Node* gateBlocker() const {
        engine::Node* node = findByName("dialog_banLayer");
        return node && node->getLocalZOrder() == overlay::kTopZOrder ? node : nullptr;
    }
    // Null while the game, or any other scene, is still the running one.
    ChallengeGameOverScene* result() const {
        return dynamic_cast<ChallengeGameOverScene*>(director()->getRunningScene());
    }

    bool adReady = false;
    bool videoLoaded = true;
};

TEST_F(FullAdsTest, WithoutAnAdTheContinuationRunsAfterATenthOfASecond) {
    struct Case {
        const char* what;
        bool ready, skip;
    };
    // The two cases reach the no-ad path by different conditions: in the first an ad is ready but
    // the caller skips it, in the second an ad is wanted but none is ready.
    for (const Case& c : {Case{"skip", true, true}, Case{"no ad ready", false, false}}) {
        clearCalls();
        adReady = c.ready;
        pushGame();
        int runs = 0;
        FullAdsHandler::getInstance()->showFull([&] { ++runs; }, c.skip);
        ASSERT_NE(gateBlocker(), nullptr) << c.what;
        EXPECT_EQ(tapScreen(), 0) << c.what;
        // After 0.05 s nothing has run; the next step makes it 0.15 s, past the tenth of a second.
        advance(0.05f);
        EXPECT_EQ(runs, 0) << c.what;
        advance(0.1f);
        EXPECT_EQ(runs, 1) << c.what;
        EXPECT_EQ(gateBlocker(), nullptr) << c.what;
        EXPECT_EQ(tapScreen(), 1) << c.what;
        // Six seconds outlast the blocker's countdown of about five, which must not run the
        // continuation a second time.
        advance(6.f);
        EXPECT_EQ(runs, 1) << c.what;
        EXPECT_EQ(countOf(kGeneral, "doShowFullAd"), 0u) << c.what;
    }
}

TEST_F(FullAdsTest, ShownAdRunsTheContinuationOnceWhenClosedOrAtTheTimeout) {
    adReady = true;
    pushGame();
    int runs = 0;
    FullAdsHandler::getInstance()->showFull([&] { ++runs; }, false);
    EXPECT_EQ(countOf(kGeneral, "doShowFullAd"), 1u);
    advance(1.f);
    EXPECT_EQ(runs, 0);
    report(Java_cn_velmora_toolkit_FunctionLibrary_onInterstitialClosed);
    // The closed report does not run the continuation on the spot, so some time has to pass before
    // the count is checked.
    advance(0.3f);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(gateBlocker(), nullptr);
    // The countdown of this first blocker would have ended in this span; having been delivered
    // once, the continuation stays at one run.
    advance(6.f);
    EXPECT_EQ(runs, 1);

    // No closed report: the blocker's countdown delivers.
    FullAdsHandler::getInstance()->showFull([&] { ++runs; }, false);
    // The countdown is bracketed: nothing at 4.9 s with touches still swallowed, delivered by 5.3
    // s.
    advance(4.9f);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(tapScreen(), 0);
    advance(0.4f);
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(gateBlocker(), nullptr);
    report(Java_cn_velmora_toolkit_FunctionLibrary_onInterstitialClosed);  // too late
    advance(1.f);
    EXPECT_EQ(runs, 2);
}

TEST_F(FullAdsTest, RepeatedRequestsRunOnlyTheLatestAndLeaveNoBlocker) {
    pushGame();
    std::vector<int> ran;
    auto* handler = FullAdsHandler::getInstance();
    // Each kind of request keeps only its latest continuation: 2 replaces 1, and 4 replaces 3
    // although a frame passed in between. The kinds do not displace each other, hence {2, 4}.
    handler->showFull([&] { ran.push_back(1); }, true);
    handler->showFull([&] { ran.push_back(2); }, true);
    handler->onPopScene([&] { ran.push_back(3); });
    step();
    handler->onPopScene([&] { ran.push_back(4); });
    advance(0.2f);
    EXPECT_EQ(ran, (std::vector<int>{2, 4}));
    EXPECT_EQ(findByName("dialog_banLayer"), nullptr);
    EXPECT_EQ(tapScreen(), 1);
    // Long enough for a countdown left over from a replaced request to show itself, either as a
    // fifth run or as a late one.
    advance(6.f);
    EXPECT_EQ(ran.size(), 2u);
}

TEST_F(FullAdsTest, PopSceneSwallowsTouchesThenChangesTheScene) {
    engine::Scene* game = pushGame();
    int runs = 0;
    // The callback pops the very scene that carried the blocker, so the blocker has to be removed
    // first.
    FullAdsHandler::getInstance()->onPopScene([&] {
        ++runs;
        EXPECT_EQ(findByName("dialog_banLayer", game), nullptr);  // gone before the callback
        director()->popScene();
    });
    EXPECT_EQ(tapScreen(), 0);
    advance(0.15f);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(director()->getSceneCount(), 1u);
}

TEST_F(FullAdsTest, GateTakesDownOnlyItsOwnBlocker) {
    pushGame();
    // Puts up the video's own blocker, which shares the node name with the gate's. The gate
    // request below comes and goes within 0.2 s and must leave this one standing.
    VideoAdsHandler::getInstance()->showVideo([](engine::Ref*) {}, [](engine::Ref*) {});
    ASSERT_NE(findByName("dialog_banLayer"), nullptr);
    FullAdsHandler::getInstance()->onPopScene([] {});
    advance(0.2f);
    engine::Node* left = findByName("dialog_banLayer");
    ASSERT_NE(left, nullptr);
    EXPECT_EQ(left->getLocalZOrder(), overlay::kOverlayZOrder);
}

class PacingTest : public FullAdsTest {
protected:
    // Selects the report that ends the ad. kNoAd sends none, kClosed a plain close, and
    // kClickClosed the close after a click, which sets the flag the result screen is given.
    enum Close { kNoAd, kClosed, kClickClosed };
    // The first three members are the input of one game over, the others what must come of it.
    // `gated` and `interstitial` are separate because a due ad that is not ready still goes
    // through the gate.
    struct GameOver {
        bool adReady;
        bool revivalVideoCancelled;
        Close close;
        // Expected:
        bool gated;  // the result waits for the gate
        bool interstitial;
        bool requested;
        // Only a gated result carries the click flag: the sixth game over reads false although the
        // ad before it was clicked, while the seventh reads true.
        bool fullAdsShow;
        int counterAfter;
    };

    // One game played and lost; the result screen then leads to the next game.
    void play(const GameOver& g, int index) {
        SCOPED_TRACE("game over " + std::to_string(index + 1));
        clearCalls();
        adReady = g.adReady;
        engine::Scene* game = pushGame();
        GameData* data = GameData::getInstance();
        if (g.revivalVideoCancelled) {
            // The revive offer: a video, closed before its reward.
            VideoAdsHandler::getInstance()->showVideo(
                [data](engine::Ref*) { data->setIsShowFullGameOver(true); },
                [data](engine::Ref*) { data->setIsShowFullGameOver(false); });
            report(Java_cn_velmora_toolkit_RewardedAdsLibrary_onRewardedAdCanceled);
            // Passes the half second by which the video's outcome is delayed; only then has the
            // cancel callback cleared the flag.
            advance(0.6f);
            ASSERT_FALSE(data->getIsShowFullGameOver());
            // Drops the calls made by the video, so the counts below belong to the game over
            // alone.
            clearCalls();
        }
        // The index is part of the score, so an old result screen cannot pass for the new one: the
        // fifth game over must show 104.
        data->showChallengeGameOverFull(100 + index, 0, false);
        step();
        EXPECT_EQ(countOf(kGeneral, "doShowFullAd"), g.interstitial ? 1u : 0u);
        EXPECT_EQ(countOf(kGeneral, "doRequestFullAd"), g.requested ? 1u : 0u);
        // Loading the banner is started once, by the first game over of the run.
        EXPECT_EQ(countOf(kGeneral, "startLoadAds"), index == 0 ? 1u : 0u);
        if (g.gated) {
            EXPECT_EQ(director()->getRunningScene(), game);  // the result waits for the ad
            EXPECT_EQ(tapScreen(), 0);
            if (g.close == kClosed) report(Java_cn_velmora_toolkit_FunctionLibrary_onInterstitialClosed);
            if (g.close == kClickClosed)
                report(Java_cn_velmora_toolkit_FunctionLibrary_onInterstitialClickClosed);
            // Covers both ways out of the gate: the report just sent, or the tenth of a second
            // when no ad was ready and nothing was reported.
            advance(0.3f);
        }
        ASSERT_NE(result(), nullptr);
        EXPECT_EQ(result()->getScore(), 100 + index);
        EXPECT_EQ(result()->getFullAdsShow(), g.fullAdsShow);
        EXPECT_FALSE(result()->getIsFail());
        // The count is still two, so the result took the place of the game and was not pushed on
        // top of it.
        EXPECT_EQ(director()->getSceneCount(), 2u);  // home, result
        EXPECT_EQ(data->getGameOverTimes(), g.counterAfter);
        // A cancelled video holds back the interstitial of one game over only; the flag is set
        // again afterwards.
        EXPECT_TRUE(data->getIsShowFullGameOver());
        director()->popScene();  // back home
        step();
    }
};

TEST_F(PacingTest, EverySecondGameOverShowsAnInterstitialExceptAfterACancelledRevivalVideo) {
    // The rows depend on each other through the counter. It goes to 1, then the second game over
    // is due and resets it to 0. The fourth would be due as well, but the cancelled video lets it
    // rise to 2 without an ad, so the fifth shows one and resets it. The last row resets it even
    // though no ad was ready. A new ad is requested by the game overs that are not gated, except
    // the first.
    const GameOver run[] = {
        // ready cancelled close    gated  ad     request fullAds counter
        {true, false, kNoAd, false, false, false, false, 1},      // starts the banner
        {true, false, kClosed, true, true, false, false, 0},      // interstitial
        {true, false, kNoAd, false, false, true, false, 1},       // asks for the next one
        {true, true, kNoAd, false, false, true, false, 2},        // revive video cancelled: none
        {true, false, kClickClosed, true, true, false, true, 0},  // so this one shows it
        {false, false, kNoAd, false, false, true, false, 1},
        // Due but none ready: the result follows at once. The click flag is the last ad's.
        {false, false, kNoAd, true, false, false, true, 0},
    };
    for (size_t i = 0; i < std::size(run); ++i) play(run[i], static_cast<int>(i));
}

TEST_F(PacingTest, BannerStartsAtTheFirstGameOverWhateverTheCounter) {
    GameData* data = GameData::getInstance();
    // A counter of 5 with an ad ready would make an interstitial due, yet the first game over must
    // start the banner instead.
    data->setGameOverTimes(5);
    adReady = true;
    pushGame();
    data->showChallengeGameOverFull(0, 12.5f, true);
    step();
    EXPECT_EQ(countOf(kGeneral, "startLoadAds"), 1u);
    EXPECT_EQ(countOf(kGeneral, "doShowFullAd"), 0u);
    ASSERT_NE(result(), nullptr);
    EXPECT_TRUE(result()->getIsFail());
    EXPECT_FLOAT_EQ(result()->getTimeCost(), 12.5f);
    EXPECT_TRUE(data->getIsAdsBannerStarted());
    // The result screen shows the banner and plays its sound.
    EXPECT_EQ(callsOf(kGeneral, "setBannerVisible").back().at(0), engine::JavaValue(true));
    ASSERT_NE(engine::AudioEngine::getInstance().headless(), nullptr);
    bool played = false;
    for (const auto& call : engine::AudioEngine::getInstance().headless()->calls()) {
        played |= call.op == "playEffect" && call.file == "audio/game_over.mp3";
    }
    EXPECT_TRUE(played);
}

TEST_F(PacingTest, ResultScreenReportsThePlayTimeOfTheChallenge) {
    engine::Clock::setUtcOffset(0);
    // The challenge starts at second 86340 of the day and ends at second 30 of the next. The
    // difference of -86310 is negative, so a day of 86400 is added, giving the 90 expected below.
    engine::Clock::setFixed(1706659200.0 + 30);  // 00:00:30
    auto* challenge = new ChallengeModel();
    challenge->setID(7);
    ChallengesManager::getInstance()->setCurrentChallenge(challenge);
    // Gives up the reference that came with `new`, which is only right once the manager has been
    // handed the model.
    challenge->release();
    ChallengesManager::getInstance()->setChallengeStartTimeSeconds(23 * 3600 + 59 * 60);  // 23:59:00
    pushGame();
    GameData::getInstance()->showChallengeGameOverFull(3, 0, false);
    const auto values = callsOf(kGeneral, "doEventVaule");
    ASSERT_EQ(values.size(), 1u);
    // The id 7 is padded to two digits in the event name.
    EXPECT_EQ(values[0].at(0), engine::JavaValue(std::string("challenge_07_time")));
    EXPECT_EQ(values[0].at(1), engine::JavaValue(int32_t(90)));
    // The clock is shared by the whole process, so the fixed time must not outlast this test.
    engine::Clock::reset();
}

TEST_F(PacingTest, WithoutAResultScreenTheGameStaysAndTheGapIsLogged) {
    // SetUp has already installed a factory, so it has to be taken away here to reach the case
    // without a result screen.
    setChallengeResultFactory(nullptr);
    engine::Scene* game = pushGame();
    GameData::getInstance()->showChallengeGameOverFull(3, 0, false);
    step(2);
    EXPECT_EQ(director()->getRunningScene(), game);
    EXPECT_TRUE(logged("E/Frame: Challenge: no result screen to show"));
}

}  // namespace
