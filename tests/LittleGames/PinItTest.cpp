// Pin-it as the player meets it: launched from the challenge list, pins shot with taps at moments
// chosen by where the wheel's pins are, ended in the shared result screen.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "../support/AdTestSupport.h"
#include "../support/ScreenshotSupport.h"
#include "GameData.h"
#include "LittleGames/Dian/Dian.h"
#include "MultiLanguageManager.h"
#include "challenge/ChallengeGameOverScene.h"
#include "challenge/ChallengesManager.h"
#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/services/Device.h"
#include "engine/services/Random.h"
#include "engine/services/UserDefault.h"
#include "engine/ui/CharMapLabel.h"
#include "game/GameReliveDialog.h"
#include "gui/zoxUIProgressBar.h"
#include "platform/ads/VideoAdsHandler.h"

namespace {

using engine::Vec2;

// Plays Pin-it from the challenge launch to the shared result screen. Each test calls launch
// first, since it sets the game pointer that the other helpers use. As the wheel turns by itself,
// the helpers step frames until the pins stand right, and only then tap: into a gap for a shot
// that sticks, or onto a pin for one that fails. Gold, play counts and the first-game value live
// in singletons and the user defaults, so the tests set them before the launch and read them back
// there.
constexpr int kPinItChallenge = 5;
constexpr double kPi = 3.14159265358979323846;
const Vec2 kField(360, 300);  // a tap anywhere shoots

class PinItTest : public AdBridgeTest {
protected:
    void SetUp() override {
        AdBridgeTest::SetUp();
        usePackageResources();
        engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile("img/game.plist");
        engine::Device::setLanguageCode("en");
        MultiLanguageManager::getInstance()->init("data/language_support.json");
        // Enough gold for the revives the tests buy; the first one brings it down to 950.
        GameData::getInstance()->setGoldNum(1000);
        // A fixed seed makes the game's random choices repeat from run to run.
        engine::Random::seed(38);
        home = runScene(engine::Scene::create());
    }
    void TearDown() override {
        // The ads handler is a singleton that outlasts the scene, so callbacks registered during
        // the test are dropped before the base fixture goes down.
        VideoAdsHandler::getInstance()->cleanVideoCallbacks();
        AdBridgeTest::TearDown();
    }

    // A launch from the challenge list with "chuji" holding `firstGame` beforehand (absent for 0).
    void launch(int firstGame) {
        if (firstGame != 0)
            engine::UserDefault::getInstance().setIntegerForKey(Dian::kFirstGameKey, firstGame);
        ChallengesManager::getInstance()->startChallengeGame(kPinItChallenge);
        step();
        game = dynamic_cast<Dian*>(director()->getRunningScene());
        ASSERT_NE(game, nullptr);
    }
    static engine::Director* director() { return engine::Director::getInstance(); }

    // Where a shot pin comes to rest: its queue place raised by the shot.
    Vec2 landing() const {
        const float s = game->getScaleS();
        const float top = s == 1.5f ? -225.f : -150.f;
        const float rise = s == 1.5f ? 105.f : (1.5f - s) * 200.f;
        return Vec2(360, 640 + top - 50 + rise);
    }
    // Angle in degrees between a head and the wheel's lowest point, in [0, 180].
    double angleFromBottom(engine::Sprite* head) const {
        // The heads turn with the wheel, so their own positions say nothing about where they are
        // on screen. They are converted to world coordinates before the angle is taken.
        const Vec2 at = head->getParent()->convertToWorldSpace(head->getPosition());
        const Vec2 d = at - game->getWheelCentre();
        // The swapped arguments measure the angle from straight down: a head below the centre
        // gives 0, one level with it 90 and one above it 180. The absolute value treats both sides
        // alike.
        return std::fabs(std::atan2(d.x, -d.y)) * 180.0 / kPi;
    }
    double nearestToBottom() const {
        // 180 is the largest possible angle, so any head can only lower it.
        double nearest = 180;
        for (engine::Sprite* head : game->getHeads()) nearest = std::min(nearest, angleFromBottom(head));
        return nearest;
    }
    // Frames until every head is well away from the lowest point (it turns 7 degrees while the pin flies).
    bool waitForRoom(int frames) {
        // The check comes before the step, so no frame passes when there is room already. At 5 s a
        // turn the wheel moves 72 degrees a second, or 7.2 in the 0.1 s of flight, which leaves at
        // least 11.8 of the 19 degrees when the pin lands.
        for (int i = 0; i < frames && nearestToBottom() < 19; ++i) step();
        // Tested anew because the loop may also have ended at its frame limit; false then means
        // that no room was found.
        return nearestToBottom() >= 19;
    }
    // 600 frames are 10 s at 60 frames a second, two full turns of the wheel at its starting
    // speed.
    void waitForClearShot() { ASSERT_TRUE(waitForRoom(600)); }
    // Frames until a head is right at the lowest point.
    void waitForBlockedShot() {
        // A head within 2 degrees at the tap is at most about 9 degrees away when the pin lands,
        // still close enough to be hit.
        for (int i = 0; i < 600 && nearestToBottom() > 2; ++i) step();
        ASSERT_LE(nearestToBottom(), 2);
    }
    // One tap; the shot lands and is tested after 0.1 s.
    void shoot() {
        tap(kField);
        // A little longer than the flight, so the result of the shot is known when the helper
        // returns.
        advance(0.15f);
    }
    void clearShot() {
        waitForClearShot();
        // The score is read after the wait and right before the tap, so the difference belongs to
        // this one shot.
        const int before = game->getScore();
        shoot();
        ASSERT_EQ(game->getScore(), before + 1) << "a clear shot sticks";
    }
    GameReliveDialog* dialog() const {
        // Gives null while no dialog is open, so tests use it both to find the dialog and to check
        // that it is gone.
        return dynamic_cast<GameReliveDialog*>(game->getChildByName(GameReliveDialog::kName));
    }
    void press(engine::Node* node) {
        ASSERT_NE(node, nullptr);
        const engine::Size s = node->getContentSize();
        // The middle is worked out in the node's own coordinates and converted, so the tap hits it
        // wherever its parents place it.
        tap(node->convertToWorldSpace(Vec2(s.width / 2, s.height / 2)));
        step(2);
    }
    ChallengeGameOverScene* result() const {
        return dynamic_cast<ChallengeGameOverScene*>(director()->getRunningScene());
    }

    engine::Scene* home = nullptr;
    Dian* game = nullptr;
};

TEST_F(PinItTest, StartsWithEightPinsFourNumberedInTheQueueAndStillClocks) {
    launch(2);
    EXPECT_EQ(game->getFirstGameValue(), 2);
    EXPECT_EQ(game->getDifficultyText(), "gaoji");
    EXPECT_EQ(game->getHeads().size(), 8u);
    EXPECT_EQ(game->getSticks().size(), 8u);
    ASSERT_EQ(game->getQueue().size(), 4u);
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        engine::Sprite* pin = game->getQueue().at(k);
        // The queue's tags go on after the eight pins of the wheel, and the number shown is the
        // tag less 8: tag 9 shows 1 and tag 12 shows 4.
        EXPECT_EQ(pin->getTag(), 9 + k);
        ASSERT_FALSE(pin->getChildren().empty());
        auto* number = dynamic_cast<engine::CharMapLabel*>(pin->getChildren().front());
        ASSERT_NE(number, nullptr);
        EXPECT_EQ(number->getString(), std::to_string(k + 1));
    }
    // The default block colour gives the four pin colours.
    EXPECT_TRUE(game->getManyColours());
    EXPECT_EQ(engine::UserDefault::getInstance().getIntegerForKey("playMode_06"), 1) << "the play counts";
    // Three seconds without a tap must cost nothing, because the clock starts with the first shot.
    advance(3.f);
    EXPECT_FALSE(game->getIsStarted());
    EXPECT_FLOAT_EQ(game->getTimeLeft(), 6.f);
    EXPECT_FLOAT_EQ(game->getTimeBar()->getPercentage(), 100.f);
}

TEST_F(PinItTest, AClearShotSticksScoresAndRefillsTheTime) {
    launch(2);
    clearShot();
    EXPECT_TRUE(game->getIsStarted());
    EXPECT_EQ(game->getHeads().size(), 9u);
    EXPECT_EQ(game->getHeads().back()->getTag(), 9) << "the head keeps the shot pin's tag";
    EXPECT_EQ(game->getScoreLabel()->getString(), "1");
    // The shot pin keeps its place at index 0 and a new one joins at the end, so four become five.
    // The pin to shoot next is then at index 1.
    ASSERT_EQ(game->getQueue().size(), 5u);
    EXPECT_EQ(game->getQueue().back()->getTag(), 13);
    auto* number = dynamic_cast<engine::CharMapLabel*>(game->getQueue().back()->getChildren().front());
    ASSERT_NE(number, nullptr);
    EXPECT_EQ(number->getString(), "5");
    // The pin that was second is now in front.
    EXPECT_FLOAT_EQ(game->getQueue().at(1)->getPositionY(), 640 - 225 - 50);
    EXPECT_LE(game->getTimeLeft(), 6.f);
    // The landing sets the clock back to 6, and only the short rest of the wait in shoot has run
    // off since.
    EXPECT_GT(game->getTimeLeft(), 5.5f);
}

TEST_F(PinItTest, APinHittingAPinFailsOnceAndOffersARevive) {
    launch(2);
    // One point is needed first, because a death with no score goes to the result screen without
    // an offer.
    clearShot();
    waitForBlockedShot();
    shoot();
    EXPECT_TRUE(game->getIsDead());
    EXPECT_EQ(game->getScore(), 1);
    EXPECT_NE(game->getChildByName(Dian::kOverlayName), nullptr);
    engine::Node* failure = game->getPanel()->getChildByName(Dian::kFailureName);
    ASSERT_NE(failure, nullptr);
    // After one pin that stuck, index 1 is the pin that has just failed. It stays in the queue,
    // hidden, so that a revive can show it again.
    EXPECT_EQ(game->getQueue().at(1)->getOpacity(), 0) << "the failed pin hides";
    // Taps are refused while a failure is pending.
    tap(kField);
    step();
    EXPECT_EQ(game->getScore(), 1);
    advance(1.2f);
    ASSERT_NE(dialog(), nullptr);

    // Gold: the failed pin is back in front with a full clock; the wheel keeps its speed.
    advance(0.3f);
    press(findByName(GameReliveDialog::kGoldButtonName, dialog()));
    EXPECT_EQ(dialog(), nullptr);
    EXPECT_FALSE(game->getIsDead());
    EXPECT_EQ(game->getRevivesUsed(), 1);
    EXPECT_EQ(game->getQueue().at(1)->getOpacity(), 255);
    EXPECT_FLOAT_EQ(game->getTimeLeft(), 6.f);
    EXPECT_EQ(game->getPanel()->getChildByName(Dian::kFailureName), nullptr);
    EXPECT_EQ(game->getChildByName(Dian::kOverlayName), nullptr);
    // The first revive costs 50 of the 1000 gold set in SetUp.
    EXPECT_EQ(GameData::getInstance()->getGoldNum(), 950);
    // Shows that the revive gives back a game that can be played: the returned pin can be shot and
    // scores.
    clearShot();
    EXPECT_EQ(game->getScore(), 2);
}

TEST_F(PinItTest, AFullWheelEndsTheRunWhenAShotFindsNoRoom) {
    launch(2);
    // Each shot at the first room the wheel offers, or after a second when it offers none: the
    // wheel fills until a shot lands on a pin.
    int shots = 0;
    // The limit only keeps the test from running on without end if no shot ever fails.
    while (!game->getIsDead() && shots < 200) {
        // The result is ignored on purpose: when no room comes up within 60 frames the shot is
        // made anyway, and that is what ends the run.
        waitForRoom(60);
        shoot();
        ++shots;
        if (!game->getIsDead()) advance(0.1f);
    }
    EXPECT_TRUE(game->getIsDead());
    EXPECT_GT(game->getScore(), 0);
    EXPECT_GT(game->getHeads().size(), 8u);
    advance(1.5f);
    ASSERT_NE(dialog(), nullptr);
}

TEST_F(PinItTest, TheTimeOutFiresOnceAtOneSecondLeftAtAnyFrameRate) {
    struct Case {
        const char* name;
        float frame;
    };
    const Case cases[] = {
        {"60 fps", 1.f / 60}, {"30 fps", 1.f / 30}, {"15 fps", 1.f / 15}, {"a 0.25 s hitch", 0.25f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case goes back to the home scene, so that the games of earlier cases do not pile
        // up.
        director()->popToRootScene();
        step();
        // The first shot is always timed at 60 frames a second. At 0.25 s a frame the wheel would
        // jump 18 degrees at a time and the wait could miss a gap.
        setFrameDelta(1.f / 60);
        launch(2);
        clearShot();
        setFrameDelta(c.frame);
        // The clock loses 0.1 s a tick (a tick is at least a frame); the time-out comes at the
        // first tick that leaves 1 s or less, however the ticks fall on the frames.
        float before = game->getTimeLeft();
        int frames = 0;
        while (!game->getIsDead() && frames < 2000) {
            before = game->getTimeLeft();
            step();
            ++frames;
        }
        ASSERT_TRUE(game->getIsDead());
        // In steps of 0.1 from 6, the value before the last tick is 1.1 and the tick leaves 1.0,
        // which ends the time. The bounds leave 0.05 each way for rounding.
        EXPECT_GT(before, 1.05f);
        EXPECT_LT(before, 1.15f);
        // The time-out sets the clock to -10, far below its limit, so this value tells a time-out
        // from a clock that just ran low.
        EXPECT_FLOAT_EQ(game->getTimeLeft(), -10.f);
        EXPECT_NE(game->getChildByName(Dian::kOverlayName), nullptr);
        EXPECT_EQ(game->getPanel()->getChildByName(Dian::kFailureName), nullptr) << "no pin was shot";
        advance(1.2f);
        ASSERT_NE(dialog(), nullptr);
        // Counted once the dialog is up. A second time-out would add another overlay or dialog and
        // raise the number.
        const size_t children = game->getChildren().size();
        advance(1.f);
        EXPECT_EQ(game->getChildren().size(), children) << "it fires once";
        // The next case launches a new game within the same test, so the callbacks cannot wait for
        // TearDown.
        VideoAdsHandler::getInstance()->cleanVideoCallbacks();
    }
}

TEST_F(PinItTest, TheFirstGameHasNoTimeOutAndNoRefill) {
    launch(0);
    // The game keeps the value it was launched with, although the store already holds 2 for the
    // next one.
    EXPECT_EQ(game->getFirstGameValue(), 0);
    EXPECT_EQ(engine::UserDefault::getInstance().getIntegerForKey(Dian::kFirstGameKey), 2)
        << "the launcher writes 2 for every later game";
    clearShot();
    const float bar = game->getTimeBar()->getPercentage();
    // With a refill the bar would be back at full after the shot that stuck.
    EXPECT_LT(bar, 100.f);
    // Longer than the 6 s of a full clock, so a game with the time-out would have ended by now.
    advance(8.f);
    EXPECT_FALSE(game->getIsDead());
    EXPECT_FLOAT_EQ(game->getTimeBar()->getPercentage(), 0.f);
}

TEST_F(PinItTest, TheWheelTurnsFasterAfterTenTwentyAndThirtySeconds) {
    // The first game has no time-out, so the wheel can turn for 40 s after a single shot.
    launch(0);
    clearShot();
    struct Case {
        float at;
        float period;
    };
    const Case cases[] = {{9.5f, 5.f}, {10.6f, 4.5f}, {20.6f, 4.f}, {30.6f, 3.5f}, {40.f, 3.5f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.at);
        // The cases give times since the start, so only the difference is advanced: from 9.5 to
        // 10.6 that is 1.1 s.
        advance(c.at - game->getElapsed());
        EXPECT_FLOAT_EQ(game->getRotationPeriod(), c.period);
    }
}

TEST_F(PinItTest, AWholeRunWithARevivePlaysOnToTheResultScreen) {
    launch(2);
    // Two pins before the revive and one after it make the final score of 3.
    clearShot();
    clearShot();
    waitForBlockedShot();
    shoot();
    ASSERT_TRUE(game->getIsDead());
    advance(1.5f);
    ASSERT_NE(dialog(), nullptr);
    press(findByName(GameReliveDialog::kGoldButtonName, dialog()));
    ASSERT_FALSE(game->getIsDead());
    clearShot();
    waitForBlockedShot();
    shoot();
    advance(1.5f);
    ASSERT_NE(dialog(), nullptr);
    // The price follows the number of revives used: the first cost 50, and after one the next
    // costs 100.
    EXPECT_EQ(GameData::getInstance()->getCoin(game->getRevivesUsed()), 100);
    // Declining with a score of 3 (not above 10) ends the run.
    press(dialog()->getCloseBtn());
    advance(0.5f);
    step();
    ASSERT_NE(result(), nullptr);
    EXPECT_EQ(result()->getScore(), 3);
    // Home and the result screen: the result replaces the game instead of lying on top of it.
    EXPECT_EQ(director()->getSceneCount(), 2u);
    EXPECT_EQ(GameData::getInstance()->getGameOverTimes(), 1);
}

TEST_F(PinItTest, ADeathWithNoScoreEndsWithoutAnOffer) {
    launch(2);
    // The wheel turns before the first shot too, so the very first pin can already be made to
    // fail.
    waitForBlockedShot();
    shoot();
    ASSERT_TRUE(game->getIsDead());
    advance(1.2f);
    step();
    ASSERT_NE(result(), nullptr);
    EXPECT_EQ(result()->getScore(), 0);
}

TEST_F(PinItTest, ComingBackWhileAFailureIsPendingStartsAFreshGame) {
    launch(2);
    clearShot();
    waitForBlockedShot();
    shoot();
    ASSERT_TRUE(game->getIsDead());
    // Covering and uncovering the game makes it enter again while its failure is still open.
    director()->pushScene(engine::Scene::create());
    step();
    director()->popScene();
    step(2);
    auto* fresh = dynamic_cast<Dian*>(director()->getRunningScene());
    ASSERT_NE(fresh, nullptr);
    // From here on the old game is only compared by address and not used, as the new one has taken
    // its place.
    EXPECT_NE(fresh, game);
    EXPECT_EQ(fresh->getDifficultyText(), "gaoji");
    EXPECT_FALSE(fresh->getIsDead());
    EXPECT_EQ(fresh->getScore(), 0);
    EXPECT_EQ(director()->getSceneCount(), 2u);
    EXPECT_EQ(engine::UserDefault::getInstance().getIntegerForKey("playMode_06"), 2) << "the new game counts";
}

TEST_F(PinItTest, ABlockColourOtherThanTheDefaultTintsEveryPin) {
    // The colours are stored before the launch because the pins are tinted when the game is set
    // up.
    engine::UserDefault::getInstance().setIntegerForKey("gameColorR", 10);
    engine::UserDefault::getInstance().setIntegerForKey("gameColorG", 20);
    engine::UserDefault::getInstance().setIntegerForKey("gameColorB", 30);
    launch(2);
    EXPECT_FALSE(game->getManyColours());
    for (engine::Sprite* pin : game->getQueue()) EXPECT_EQ(pin->getColor(), engine::Color3B(10, 20, 30));
    EXPECT_EQ(Dian::yanse(0), engine::Color3B(252, 80, 88));
    EXPECT_EQ(Dian::yanse(7), engine::Color3B(49, 191, 95));
}

TEST_F(PinItTest, TheBackButtonLeavesThroughTheInterstitialGate) {
    launch(2);
    keyPress(engine::KeyCode::Back);
    keyRelease(engine::KeyCode::Back);
    // Two frames give the key time to act, and the game must still be the running scene after
    // them.
    step(2);
    EXPECT_EQ(director()->getRunningScene(), game);
    // The button on screen, at y = 1216, does leave, and the scene below the game comes back.
    tap(Vec2(75, 0.95f * 1280));
    advance(0.5f);
    EXPECT_EQ(director()->getRunningScene(), home);
}

TEST_F(PinItTest, Screenshot) {
    launch(2);
    clearShot();
    advance(0.5f);
    test_support::Screenshot shot;
    ASSERT_TRUE(shot.ok());
    shot.save("pinit_wheel");
    EXPECT_EQ(shot.at(20, 200), engine::Color3B(255, 255, 255));
    const Vec2 c = game->getWheelCentre();
    // The square around the wheel's centre holds 14400 pixels, so about 7 percent of them in the
    // wheel's blue are enough. That proves the wheel is drawn without fixing its exact shape.
    EXPECT_GT(shot.countNear(engine::Rect(c.x - 60, c.y - 60, 120, 120), engine::Color3B(31, 191, 255)),
              1000);
}

}  // namespace
