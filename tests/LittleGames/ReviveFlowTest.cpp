// The mini-games' revive sequence on a stand-in game scene: real touches on the dialog's buttons,
// video outcomes through the entry points the Java side calls.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "../support/AdTestSupport.h"
#include "GameData.h"
#include "LittleGames/ReviveFlow.h"
#include "MultiLanguageManager.h"
#include "challenge/ChallengesManager.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/services/Device.h"
#include "game/GameReliveDialog.h"
#include "platform/JniEntryPoints.h"
#include "platform/ads/CAdsDelegate.h"
#include "platform/ads/VideoAdsHandler.h"

namespace {

using engine::Vec2;

// Drives a ReviveFlow on an empty scene: die() brings up the offer, the press helpers touch its
// buttons, and report() plays the part of the Java side answering a video. The flow reaches the
// game only through three callbacks, which here read `score` and count `resumes` and `gameOvers`,
// so those counters show how a run was decided.
class ReviveFlowTest : public AdBridgeTest {
protected:
    void SetUp() override {
        AdBridgeTest::SetUp();
        usePackageResources();
        engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile("img/game.plist");
        engine::Device::setLanguageCode("en");
        MultiLanguageManager::getInstance()->init("data/language_support.json");
        // Answers that a rewarded ad is loaded, so the offer can include its video button without
        // a real ad library.
        engine::JavaBridge::getInstance().registerStaticMethod(
            kRewarded, "isRewardedAdLoaded", "()Z",
            [](const std::vector<engine::JavaValue>&) { return engine::JavaValue(true); });
        GameData::getInstance()->setGoldNum(1000);
        scene = runScene();
        use(ReviveGame::FlySky);
    }
    void TearDown() override {
        // The handler is a singleton that outlives the fixture; a callback left in it could reach
        // into a destroyed test.
        VideoAdsHandler::getInstance()->cleanVideoCallbacks();
        AdBridgeTest::TearDown();
    }

    // A fresh run of that game on the scene.
    void use(ReviveGame game) {
        scene->removeChildByName(GameReliveDialog::kName);
        flow = ReviveFlow(scene, reviveParamsOf(game),
                          {[this] { return score; }, [this] { ++resumes; }, [this] { ++gameOvers; }});
        flow.onEnter();
        resumes = gameOvers = 0;
    }
    static void setBest(int challengeId, int best) {
        ChallengesManager::getInstance()->getRecord(challengeId)->setBestScore(best);
    }
    // Death: the offer pops in and is ready for touches.
    void die() {
        flow.onResurrection();
        advance(0.3f);
    }
    GameReliveDialog* dialog() const {
        return dynamic_cast<GameReliveDialog*>(scene->getChildByName(GameReliveDialog::kName));
    }
    // Without a dialog this gives null, which press() reports as a failure, and the search covers
    // the dialog alone.
    engine::Node* button(const char* name) const { return dialog() ? findByName(name, dialog()) : nullptr; }
    void press(engine::Node* node) {
        ASSERT_NE(node, nullptr);
        const engine::Size s = node->getContentSize();
        // Touches land in world coordinates, so the button's centre is converted from its own
        // space first.
        tap(node->convertToWorldSpace(Vec2(s.width / 2, s.height / 2)));
        step(2);
    }
    void pressGold() { press(button(GameReliveDialog::kGoldButtonName)); }
    void pressVideo() { press(button(GameReliveDialog::kVideoButtonName)); }
    void pressClose() {
        ASSERT_NE(dialog(), nullptr);
        press(dialog()->getCloseBtn());
        // Closing may bring up the double check, which needs the same pop-in time as the first
        // offer before it takes touches.
        advance(0.3f);
    }
    // Calls the native entry point directly, then lets a frame and 0.55 s pass so that the outcome
    // has reached the flow before the caller checks it.
    void report(void (*entryPoint)(JniEnv, JniClass)) {
        entryPoint(nullptr, nullptr);
        step();
        advance(0.55f);
    }
    // Lists the coin revive events in the order they were sent. Double check names contain the
    // same "_revival_coin" part and are therefore included.
    static std::vector<std::string> coinEvents() {
        std::vector<std::string> out;
        for (const auto& call : engine::JavaBridge::getInstance().calls()) {
            if (call.classPath != kFirebase || call.args.empty()) continue;
            const std::string name = std::get<std::string>(call.args[0]);
            if (name.find("_revival_coin") != std::string::npos) out.push_back(name);
        }
        return out;
    }
    static int gold() { return GameData::getInstance()->getGoldNum(); }

    engine::Scene* scene = nullptr;
    ReviveFlow flow;
    // The default is above FlySky's threshold of 20, and not 0, which would end the run without an
    // offer.
    int score = 30;
    int resumes = 0;
    int gameOvers = 0;
};

// Gold goes from 1000 to 950, 850 and 650. The fourth death ends the run although gold is left, so
// it is the number of revives that limits it.
TEST_F(ReviveFlowTest, ThreeGoldRevivesAtRisingPricesThenTheFourthDeathEnds) {
    const int prices[] = {50, 100, 200};
    int expectedGold = gold();
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        die();
        ASSERT_NE(dialog(), nullptr);
        EXPECT_EQ(dialog()->getLocalZOrder(), ReviveFlow::kDialogZOrder);
        EXPECT_EQ(dialog()->getPrice(), prices[i]);
        pressGold();
        expectedGold -= prices[i];
        EXPECT_EQ(gold(), expectedGold);
        EXPECT_EQ(resumes, i + 1);
        EXPECT_EQ(flow.getRevivesUsed(), i + 1);
        EXPECT_EQ(dialog(), nullptr);
    }
    EXPECT_EQ(coinEvents(), std::vector<std::string>(3, "rush_revival_coin"));
    die();
    EXPECT_EQ(dialog(), nullptr);
    EXPECT_EQ(gameOvers, 1);
}

TEST_F(ReviveFlowTest, WhatIsOfferedByGoldAndScore) {
    struct Case {
        const char* name;
        int gold;
        int score;
        bool dialog;
        bool goldButton;
    };
    const Case cases[] = {
        {"gold exactly the price", 50, 30, true, true},
        {"one short of the price", 49, 30, true, false},
        {"no gold at all", 0, 30, true, false},
        {"score 0 ends at once", 1000, 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starting over for each case brings the price back to 50, the amount the first two rows
        // are built around.
        use(ReviveGame::Flyppy);
        GameData::getInstance()->setGoldNum(c.gold);
        score = c.score;
        die();
        EXPECT_EQ(dialog() != nullptr, c.dialog);
        EXPECT_EQ(gameOvers, c.dialog ? 0 : 1);
        // With a score of 0 there is no dialog left to inspect.
        if (!dialog()) continue;
        EXPECT_EQ(dialog()->getReliveType(), c.goldButton ? RELIVE_VIDEO_OR_GOLD : RELIVE_VIDEO);
        EXPECT_EQ(button(GameReliveDialog::kGoldButtonName) != nullptr, c.goldButton);
        EXPECT_NE(button(GameReliveDialog::kVideoButtonName), nullptr);
    }
}

TEST_F(ReviveFlowTest, AWatchedVideoRevivesWithoutAGameEvent) {
    // Cleared first, so that finding it true at the end proves the revive switched it back on.
    GameData::getInstance()->setIsShowFullGameOver(false);
    die();
    pressVideo();
    EXPECT_EQ(resumes, 0);
    report(Java_cn_velmora_toolkit_RewardedAdsLibrary_onRewardedAdViewed);
    EXPECT_EQ(resumes, 1);
    EXPECT_EQ(flow.getRevivesUsed(), 1);
    EXPECT_EQ(dialog(), nullptr);
    EXPECT_EQ(gold(), 1000);
    EXPECT_TRUE(coinEvents().empty());
    EXPECT_TRUE(GameData::getInstance()->getIsShowFullGameOver());
}

TEST_F(ReviveFlowTest, ASkippedVideoKeepsTheOfferAndRestartsItsCountdown) {
    die();
    // Uses up part of the countdown; without a restart the reading below could not be close to the
    // full time.
    advance(2.f);
    pressVideo();
    report(Java_cn_velmora_toolkit_RewardedAdsLibrary_onRewardedAdCanceled);
    ASSERT_NE(dialog(), nullptr);
    EXPECT_FALSE(GameData::getInstance()->getIsShowFullGameOver()) << "no interstitial right after";
    EXPECT_NEAR(dialog()->getRemainingSeconds(), GameReliveDialog::kCountdownSeconds, 0.1f);
    EXPECT_EQ(gameOvers, 0);
    // It takes another answer; the run ends when the countdown runs out.
    advance(5.2f);
    EXPECT_EQ(gameOvers, 1);
    EXPECT_EQ(resumes, 0);
}

// Once the countdown has ended the run, another death and late resume or game over calls must
// leave both counters alone.
TEST_F(ReviveFlowTest, TheCountdownEndsTheRunOnce) {
    die();
    advance(5.2f);
    EXPECT_EQ(gameOvers, 1);
    advance(5.f);
    flow.onResurrection();
    flow.onDelayGameResume();
    flow.onDelayGameOver();
    EXPECT_EQ(gameOvers, 1);
    EXPECT_EQ(resumes, 0);
}

// The cases fit a shortfall below half the best, in whole numbers: 40 - 25 = 15 is under 20 and
// asks again, while 41 - 21 = 20 equals 41 / 2 = 20 and ends the run. The refresh value is the
// score when it beats the best and 0 otherwise, so a tie is no record.
TEST_F(ReviveFlowTest, ClosingTheOfferComparesWithTheBest) {
    struct Case {
        const char* name;
        int best;
        int score;
        bool doubleCheck;
        int refreshRecord;
    };
    // FlySky: threshold 20, its best read when the scene enters.
    const Case cases[] = {
        {"well past half of the best", 40, 25, true, 0},
        {"at the threshold", 40, 20, false, 0},
        {"exactly half short", 41, 21, false, 0},
        {"equal to the best", 40, 40, true, 0},
        {"a new record", 0, 25, true, 25},
        {"above the best", 30, 31, true, 31},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setBest(4, c.best);
        use(ReviveGame::FlySky);
        score = c.score;
        die();
        pressClose();
        if (!c.doubleCheck) {
            EXPECT_EQ(gameOvers, 1);
            continue;
        }
        EXPECT_EQ(gameOvers, 0);
        ASSERT_NE(dialog(), nullptr);
        EXPECT_TRUE(dialog()->getAgain());
        EXPECT_EQ(dialog()->getRefreshRecord(), c.refreshRecord);
        // The scene holds nothing but the dialog, so one child means the double check replaced the
        // first offer instead of covering it.
        EXPECT_EQ(scene->getChildren().size(), 1u) << "the first offer is gone";
    }
}

// Eight seconds is longer than the first offer's countdown, so a dialog still standing shows that
// none is running. The price is still the first one, 1000 - 50 = 950, as closing the first offer
// used up no revive.
TEST_F(ReviveFlowTest, TheDoubleCheckHasNoCountdownAndItsOwnEvent) {
    setBest(22, 40);
    use(ReviveGame::Flyppy);
    score = 35;
    die();
    pressClose();
    ASSERT_NE(dialog(), nullptr);
    ASSERT_TRUE(dialog()->getAgain());
    advance(8.f);
    EXPECT_EQ(gameOvers, 0);
    pressGold();
    EXPECT_EQ(resumes, 1);
    EXPECT_EQ(gold(), 950);
    EXPECT_EQ(coinEvents(), std::vector<std::string>{"flyppy_revival_coin_doublecheck"});

    // Declining the second time's double check ends the run.
    die();
    pressClose();
    ASSERT_NE(dialog(), nullptr);
    pressClose();
    EXPECT_EQ(gameOvers, 1);
}

// The default score of 30 against a best of 40 is near enough for a double check. A skipped video
// must not start a countdown there, which the 6 s wait would expose, and the video must remain
// available for a second try.
TEST_F(ReviveFlowTest, ASkippedVideoInTheDoubleCheckLeavesItUp) {
    setBest(4, 40);
    use(ReviveGame::FlySky);
    die();
    pressClose();
    ASSERT_NE(dialog(), nullptr);
    pressVideo();
    report(Java_cn_velmora_toolkit_RewardedAdsLibrary_onRewardedAdCanceled);
    ASSERT_NE(dialog(), nullptr);
    EXPECT_TRUE(dialog()->getAgain());
    advance(6.f);
    EXPECT_EQ(gameOvers, 0);
    pressVideo();
    report(Java_cn_velmora_toolkit_RewardedAdsLibrary_onRewardedAdViewed);
    EXPECT_EQ(resumes, 1);
}

// The flow is left while the video is still open; the answer that comes afterwards may neither
// resume nor end the run.
TEST_F(ReviveFlowTest, AVideoAnswerAfterLeavingIsDropped) {
    die();
    pressVideo();
    flow.onExit();
    scene->removeChildByName(GameReliveDialog::kName);
    report(Java_cn_velmora_toolkit_RewardedAdsLibrary_onRewardedAdViewed);
    EXPECT_EQ(resumes, 0);
    EXPECT_EQ(gameOvers, 0);
}

// The delay is bracketed: nothing has happened at 0.9 s, and by 1.1 s the answer is in. On an
// inactive scene both counters stay at 0, so a late answer touches no game that has gone.
TEST_F(ReviveFlowTest, TheBridgeSlotsAnswerASecondLaterOnlyOnAnActiveScene) {
    struct Case {
        const char* name;
        bool viewed;
        bool active;
        int resumes;
        int gameOvers;
    };
    const Case cases[] = {
        {"viewed, scene active", true, true, 1, 0},
        {"canceled, scene active", false, true, 0, 1},
        {"viewed, scene gone", true, false, 0, 0},
        {"canceled, scene gone", false, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        use(ReviveGame::Swing);
        die();
        CAdsDelegate::getInstance()->setIsCurrentSceneActive(c.active);
        if (c.viewed) {
            flow.onReviveVideoViewed();
        } else {
            flow.onReviveVideoCanceled();
        }
        advance(0.9f);
        EXPECT_EQ(resumes + gameOvers, 0);
        advance(0.2f);
        EXPECT_EQ(resumes, c.resumes);
        EXPECT_EQ(gameOvers, c.gameOvers);
    }
}

TEST_F(ReviveFlowTest, EachGameReadsItsOwnChallengeAndSendsItsOwnEvents) {
    struct Case {
        ReviveGame game;
        int challengeId;
        int threshold;
        const char* coinEvent;
    };
    const Case cases[] = {
        {ReviveGame::FlySky, 4, 20, "rush_revival_coin"},
        {ReviveGame::Flyppy, 22, 5, "flyppy_revival_coin"},
        {ReviveGame::Crossy, 19, 10, "crossy_revival_coin"},
        {ReviveGame::Swing, 23, 5, "swing_revival_coin"},
        {ReviveGame::FunStair, 9, 20, "funstair_revival_coin"},
        {ReviveGame::ShootMoon, 8, 100, "shootmoon_revival_coin"},
        {ReviveGame::TenTen, 13, 200, "1010_revival_coin"},
        {ReviveGame::Orbits, 6, 5, "orbits_revival_coin"},
        {ReviveGame::Chicken, 20, 20, "chicken_revival_coin"},
        {ReviveGame::PinIt, 5, 10, "pinit_revival_coin"},
    };
    std::set<int> ids;
    std::set<std::string> events;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.coinEvent);
        // A best of 1000 plus the id differs from row to row, so a game reading another one's
        // record would show the wrong number.
        setBest(c.challengeId, 1000 + c.challengeId);
        use(c.game);
        EXPECT_EQ(flow.getBestScore(), 1000 + c.challengeId);
        EXPECT_EQ(flow.getParams().threshold, c.threshold);
        EXPECT_EQ(flow.getParams().coinEvent, c.coinEvent);
        EXPECT_EQ(flow.getParams().doubleCheckCoinEvent, std::string(c.coinEvent) + "_doublecheck");
        ids.insert(c.challengeId);
        events.insert(c.coinEvent);
    }
    // Duplicates would shrink the sets, so equal sizes prove that no two games share a challenge
    // or an event name.
    EXPECT_EQ(ids.size(), std::size(cases));
    EXPECT_EQ(events.size(), std::size(cases));

    // The stick bridge: the challenge being played among its four, its events by model.
    const ReviveParams bridge = reviveParamsOf(ReviveGame::StickBridge, 2);
    EXPECT_EQ(bridge.coinEvent, "hero_revival_coin2");
    EXPECT_EQ(bridge.doubleCheckCoinEvent, "hero_revival_coin_doublecheck2");
    setBest(27, 77);
    // The bridge takes its best from the challenge being played, so that has to be chosen before
    // the flow is built. The resume and game over callbacks can be null because this check
    // triggers neither.
    ChallengesManager::getInstance()->setCurrentChallenge(ChallengesManager::getInstance()->getRecord(27));
    flow = ReviveFlow(scene, bridge, {[this] { return score; }, nullptr, nullptr});
    EXPECT_EQ(flow.getBestScore(), 77);
}

}  // namespace
