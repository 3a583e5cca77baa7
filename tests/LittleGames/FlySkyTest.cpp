// FlySky as the player meets it: launched from the challenge list, the ball kicked up by taps
// through the column of obstacles, the best line, deaths, a revive and the result screen.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "../support/AdTestSupport.h"
#include "../support/ScreenshotSupport.h"
#include "GameData.h"
#include "LittleGames/FlySky/FlySky.h"
#include "LittleGames/Obstacle.h"
#include "LittleGames/ObstacleManaer.h"
#include "MultiLanguageManager.h"
#include "challenge/ChallengeGameOverScene.h"
#include "challenge/ChallengesManager.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/services/Device.h"
#include "engine/services/FileUtils.h"
#include "game/GameReliveDialog.h"
#include "platform/ads/VideoAdsHandler.h"

namespace {

using engine::Vec2;

// The id that startChallengeGame takes to open FlySky.
constexpr int kFlySkyChallenge = 4;

// Drives the real game through the challenge manager. The `game` pointer stays null until launch()
// runs, so a test calls that first; the helpers below use the pointer unchecked.
class FlySkyTest : public AdBridgeTest {
protected:
    void SetUp() override {
        AdBridgeTest::SetUp();
        usePackageResources();
        // The search paths come before the sheets and the language file, which are loaded by
        // relative names.
        engine::FileUtils::getInstance().addSearchPath("littleGames");
        engine::FileUtils::getInstance().addSearchPath("littleGames/config");
        for (const char* sheet : {"img/challenge.plist", "img/game.plist", "img/home.plist"})
            engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile(sheet);
        engine::Device::setLanguageCode("en");
        MultiLanguageManager::getInstance()->init("data/language_support.json");
        std::srand(36);
        win = engine::Director::getInstance()->getWinSize();
        home = runScene(engine::Scene::create());
    }
    void launch(int best = 0) {
        // The best score goes into the record before the game starts, because the new game takes
        // its best from there. Passing 0 explicitly clears what an earlier test may have left.
        ChallengesManager::getInstance()->getRecord(GM_FLYSKY)->setBestScore(best);
        ChallengesManager::getInstance()->startChallengeGame(kFlySkyChallenge);
        step(2);
        game = FlySky::m_this;
        ASSERT_NE(game, nullptr);
        ASSERT_NE(game->getBall(), nullptr);
    }
    void TearDown() override {
        // Callbacks may refer to the game of this test, so they are dropped before the base class
        // tears the rest down.
        VideoAdsHandler::getInstance()->cleanVideoCallbacks();
        AdBridgeTest::TearDown();
    }
    float worldY(engine::Node* node) const {
        // Goes through the parent, so the scroll of the world layer is included; getPositionY
        // alone would give the height within the column.
        return node->getParent()->convertToWorldSpace(node->getPosition()).y;
    }
    // Scrolls the column down by `dy` and lets one frame place what it needs.
    void scroll(float dy) {
        game->getWorldLayer()->setPositionY(game->getWorldLayer()->getPositionY() - dy);
        step();
    }
    // Lifts the ball by `dy` in the column (the view follows) and lets two frames count.
    void climb(float dy) {
        engine::Sprite* ball = game->getBall();
        // A running bob or jump would write its own height over the one set below.
        ball->stopAllActions();
        // A ghost that reports only the ground, so the climb needs no dodging.
        ball->getPhysicsBody()->setContactTestBitmask(1);
        ball->setPositionY(ball->getPositionY() + dy);
        step(2);
    }
    // Null as long as some other scene is running, which lets a test assert that the result screen
    // has opened.
    ChallengeGameOverScene* result() const {
        return dynamic_cast<ChallengeGameOverScene*>(engine::Director::getInstance()->getRunningScene());
    }
    engine::Size win;
    engine::Scene* home = nullptr;
    FlySky* game = nullptr;
    // The best line's node, kept so that a test can show later that the same node was renamed and
    // not replaced.
    engine::Node* line = nullptr;
};

TEST_F(FlySkyTest,
       TheFirstObstacleIsAClosingPairAndTheNextFollowEveryHalfScreenWithKindsWideningAsTheRunGoes) {
    launch();
    Obstacle* first = game->getLastObstacle();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getObType(), 0);
    EXPECT_FLOAT_EQ(first->getPositionY(), 0.65f * win.height);
    EXPECT_FLOAT_EQ(first->getPositionX(), 0.5f * win.width);
    // The ball bobs at its start and does not fall before the first tap.
    advance(2.f);
    EXPECT_NEAR(game->getBall()->getPositionY(), 0.3f * win.height, 26.f);
    // The heights are 0.65, 1.15 and 1.65 H. The second is still below 1.2 H, so a third is
    // placed; that one is above it, and placing stops.
    EXPECT_EQ(game->getCreated(), 3) << "placed while the highest is below 1.2 H";

    struct Band {
        // For obstacles numbered `from` to `to`, the kind may go up to `last`; the seventh, for
        // instance, may be of kind 0 to 8. These are upper bounds, not a demand that each kind
        // turns up.
        int from, to, last;
    };
    const Band bands[] = {{2, 5, 3}, {6, 10, 8}, {11, 15, 11}, {16, 30, 13}};
    float previous = game->getLastObstacle()->getPositionY();
    EXPECT_FLOAT_EQ(previous, 1.65f * win.height);
    while (game->getCreated() < 30) {
        const int before = game->getCreated();
        // Half a screen equals the spacing, so one scroll calls for one obstacle: the highest
        // drops from 1.65 to 1.15 H, below the 1.2 H mark, and the next goes in at 1.65 H on
        // screen again.
        scroll(0.5f * win.height);
        const int placed = game->getCreated();
        SCOPED_TRACE(placed);
        ASSERT_EQ(placed, before + 1);
        Obstacle* o = game->getLastObstacle();
        // Both heights are measured in the column, so the scrolling between them does not matter.
        EXPECT_FLOAT_EQ(o->getPositionY(), previous + 0.5f * win.height);
        previous = o->getPositionY();
        for (const Band& b : bands) {
            if (placed >= b.from && placed <= b.to) {
                EXPECT_LE(o->getObType(), b.last);
            }
        }
        EXPECT_TRUE(o->getActive());
    }
    EXPECT_TRUE(game->getGround()->getPositionY() == 0.f) << "no tap yet: the ground stays";
}

TEST_F(FlySkyTest, WithBestSevenTheLineSitsOnTheSeventhObstacleAndIsRenamedWhenTheScoreGetsThere) {
    launch(7);
    EXPECT_EQ(game->getBest(), 7);
    while (game->getScore() < 7) {
        // A quarter screen is half the obstacle spacing, so the score is approached in small steps
        // and the loop sees the moment the seventh obstacle is created.
        climb(0.25f * win.height);
        // While exactly seven exist, the last obstacle is the seventh, the one the line belongs
        // to. The check on `line` keeps this to a single pass.
        if (game->getCreated() == 7 && !line) {
            line = game->getObstacleLayer()->getChildByName("bestUi");
            ASSERT_NE(line, nullptr);
            Obstacle* seventh = game->getLastObstacle();
            EXPECT_FLOAT_EQ(line->getPositionY(), seventh->getPositionY() + seventh->getObsHeight() + 30.f);
        }
        if (game->getScore() < 7) {
            EXPECT_EQ(game->getObstacleLayer()->getChildByName("bestUiPass"), nullptr);
        }
    }
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(game->getObstacleLayer()->getChildByName("bestUi"), nullptr);
    // The pointer is equal, so it is the old node under a new name.
    EXPECT_EQ(game->getObstacleLayer()->getChildByName("bestUiPass"), line);
    EXPECT_EQ(game->getScoreLabel()->getString(), std::to_string(game->getScore()));
}

TEST_F(FlySkyTest, TwoObstaclesPassedInOneFrameCountOneThenTheOther) {
    launch();
    while (game->getCreated() < 2) step();
    Obstacle* second = game->getLastObstacle();
    game->getBall()->stopAllActions();
    // One point above the top of the second obstacle is above the first as well, so both are
    // passed at once, yet the score rises by one per frame.
    game->getBall()->setPositionY(second->getPositionY() + second->getObsHeight() + 1.f);
    step();
    EXPECT_EQ(game->getScore(), 1);
    step();
    EXPECT_EQ(game->getScore(), 2);
}

TEST_F(FlySkyTest, WithBestZeroNoLineShows) {
    launch(0);
    while (game->getCreated() < 5) scroll(0.5f * win.height);
    // Five obstacles have been placed by now, so the line had its chance to appear.
    EXPECT_EQ(game->getObstacleLayer()->getChildByName("bestUi"), nullptr);
}

TEST_F(FlySkyTest, FallingOffTheBottomAtScoreZeroBlinksOpensNoOfferAndEndsInTheResultScreen) {
    launch();
    // Three quick taps lift the ball a ground height and more; the ground slides away under it.
    for (int i = 0; i < 3; ++i) {
        tap(Vec2(0.5f * win.width, 0.5f * win.height));
        advance(0.3f);
    }
    EXPECT_GT(game->getBall()->getPositionY(), 0.55f * win.height);
    advance(0.5f);
    // The ground has slid down by nearly 0.3 H, so nothing is left to catch the falling ball.
    EXPECT_LE(game->getGround()->getPositionY(), -0.29f * win.height);
    advance(1.f);
    EXPECT_TRUE(game->getIsGameOver());
    // A score of zero earns no revive offer, so the run goes from the blinking to the result
    // screen with no dialog between.
    EXPECT_EQ(game->getChildByName(GameReliveDialog::kName), nullptr);
    advance(2.f);
    step(2);
    ASSERT_NE(result(), nullptr);
    EXPECT_EQ(result()->getScore(), 0);
    EXPECT_EQ(GameData::getInstance()->getGameOverTimes(), 1);
}

TEST_F(FlySkyTest, AfterARevivePassedObstaclesFadeAndTheNextSitsAtItsStartHeightAboveTheBall) {
    launch();
    // The ball climbs past three obstacles, then the next one ends the try.
    while (game->getScore() < 3) climb(0.25f * win.height);
    ASSERT_GE(game->getScore(), 1);
    // Called directly, so the try ends at a known score without steering the ball into an
    // obstacle.
    game->gameOver();
    EXPECT_TRUE(game->getIsGameOver());
    advance(1.2f);
    ASSERT_NE(game->getChildByName(GameReliveDialog::kName), nullptr) << "a score of 1 earns an offer";

    // Resumes the run through the flow's own callback, without pressing a button or playing an ad.
    game->getReviveFlow().onDelayGameResume();
    EXPECT_FALSE(game->getIsGameOver());
    EXPECT_EQ(game->getChildByName(GameReliveDialog::kName), nullptr);
    EXPECT_NEAR(worldY(game->getBall()), 0.3f * win.height, 0.5f);
    // Starts far above any real height: if no obstacle ahead were active, the value would stay
    // there and the comparison after the loop would fail.
    float lowest = 1e9f;
    for (const auto& [kind, obstacles] : ObstacleManaer::getInstance()->getPool())
        for (const auto& o : obstacles) {
            // The pool also keeps obstacles that are out of use, whose positions mean nothing
            // here.
            if (!o->getActive()) continue;
            if (o->getHadPassed()) {
                for (engine::Sprite* part : o->getParts()) {
                    EXPECT_EQ(part->getOpacity(), 0);
                    // Being invisible is not enough: bit 0 of the contact mask must be clear too,
                    // or an unseen part could still report a contact.
                    EXPECT_NE(part->getPhysicsBody()->getContactTestBitmask() & 1u, 1u);
                }
            } else {
                lowest = std::min(lowest, worldY(o.get()));
            }
        }
    EXPECT_NEAR(lowest, 0.65f * win.height, 0.5f);
    EXPECT_EQ(game->getReviveFlow().getRevivesUsed(), 1);
}

TEST_F(FlySkyTest, Screenshot) {
    launch(3);
    tap(Vec2(0.5f * win.width, 0.5f * win.height));
    advance(0.2f);
    test_support::Screenshot shot;
    ASSERT_TRUE(shot.ok());
    shot.save("flysky_climb");
    // Sampled near the left edge, away from the ball and the obstacles in the middle column.
    EXPECT_EQ(shot.at(15, 640), engine::Color3B(250, 250, 250)) << "the light background";
}

}  // namespace
