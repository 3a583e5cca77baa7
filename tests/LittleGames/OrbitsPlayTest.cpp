// Orbits as the player meets it: rings touching, the runner orbiting, hops, deaths, pickups and
// the end of a run in the shared result screen.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "../support/AdTestSupport.h"
#include "../support/ScreenshotSupport.h"
#include "LittleGames/LittleGames_GameData.h"
#include "LittleGames/huan/Circle.h"
#include "LittleGames/huan/CircleLayer.h"
#include "LittleGames/huan/CircleManager.h"
#include "LittleGames/huan/GameLayer.h"
#include "LittleGames/huan/Items.h"
#include "challenge/ChallengeGameOverScene.h"
#include "challenge/ChallengesManager.h"
#include "engine/actions/IntervalActions.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/services/UserDefault.h"
#include "engine/ui/CharMapLabel.h"

namespace {

using engine::Vec2;
// Plays Orbits through a real launch. The fixture starts the challenge on top of a plain home
// scene, takes the running GameLayer from the Director and works on its CircleLayer. The tests
// then either let the runner circle and tap at chosen moments, or plant enemies and shields in the
// runner's ring and call the collision test directly. The score in LittleGames_GameData and the
// rings in ObjectManager are reached through singletons rather than the scene, so the tests on
// scoring and on a second run read them there.
constexpr int kOrbitsChallenge = 6;

class OrbitsPlayTest : public AdBridgeTest {
protected:
    // The sheet is loaded before the launch so that the game's scene can find its frames. A fatal
    // failure here makes gtest skip the test body, so the tests use game and layer without
    // checking them again.
    void SetUp() override {
        AdBridgeTest::SetUp();
        usePackageResources();
        // A fixed seed repeats the same std::rand sequence in each test, so whatever is drawn from
        // it is the same on every run.
        std::srand(37);
        // The loading scene's sheet with the back button.
        engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile("img/game.plist");
        // The home scene lies under the game, so leaving the game has a known scene to come back
        // to, and tests compare running() with it.
        home = runScene(engine::Scene::create());
        ChallengesManager::getInstance()->startChallengeGame(kOrbitsChallenge);
        step();
        // The cast gives null when another scene is running, so the assertion below also catches a
        // launch that opened the wrong game.
        game = dynamic_cast<GameLayer*>(engine::Director::getInstance()->getRunningScene());
        ASSERT_NE(game, nullptr);
        layer = game->getCircleLayer();
        ASSERT_NE(layer, nullptr);
    }
    engine::Scene* running() const { return engine::Director::getInstance()->getRunningScene(); }

    engine::Scene* home = nullptr;
    GameLayer* game = nullptr;
    CircleLayer* layer = nullptr;
};

TEST_F(OrbitsPlayTest, ChainedRingsTouchAndLieAbove) {
    int checked = 0;
    for (Circle* ring : layer->getCircles()) {
        for (Circle* next : ring->getNextCircles()) {
            // A negative serial number marks a ring that is not in the numbered chain, as
            // clearSelfInfo leaves it at -1. Such rings have no place to check.
            if (ring->getSerialNum() < 0 || next->getSerialNum() < 0) continue;
            SCOPED_TRACE(ring->getSerialNum());
            const float d = ring->getPosition().distance(next->getPosition());
            // Two circles touch from outside when their centres are as far apart as the sum of the
            // radii: two rings of radius 108.5 lie 217 apart.
            EXPECT_NEAR(d, ring->getRadius() + next->getRadius(), 0.01f);
            EXPECT_GT(next->getPositionY(), ring->getPositionY());
            ++checked;
        }
    }
    // Without this the test would pass even if the loops found no linked pair at all.
    EXPECT_GT(checked, 0);
    Circle* start = layer->getHeroCircle();
    EXPECT_EQ(start->getSerialNum(), 0);
    EXPECT_TRUE(start->getEnemies().empty());
    EXPECT_FALSE(start->getCanUpdateSolidCicle());
}

TEST_F(OrbitsPlayTest, OrbitKeepsTheRunnerOnItsCircleAfterLongFrames) {
    CircleConfig config;
    config.centre = engine::Vec2(100, 100);
    config.radius = 50;
    // Minus a quarter turn in radians starts the node at the bottom of the circle, at (100, 50).
    config.startRadian = -1.5707964f;
    config.correctAngle = 90;
    config.repeat = true;
    // One frame of any length, also longer than several laps, keeps the node on the circle at the
    // angle of the time modulo one lap.
    for (float dt : {0.f, 0.1f, 0.5f, 1.f, 3.7f, 10.25f}) {
        SCOPED_TRACE(dt);
        auto* node = engine::Node::create();
        engine::RefPtr<CircleAction> action = CircleAction::create(1.f, config);
        action->startWithTarget(node);
        action->step(dt);
        EXPECT_NEAR(node->getPosition().distance(config.centre), 50.f, 0.01f);
        // Only the part of a lap left over counts. With a lap of 1 s, 10.25 s leaves 0.25, so the
        // angle goes from -90 to 0 degrees and the node stands at (150, 100).
        const float lap = std::fmod(dt, 1.f);
        const float a = config.startRadian + 6.2831855f * lap;
        EXPECT_NEAR(node->getPositionX(), 100.f + 50.f * std::cos(a), 0.05f);
        EXPECT_NEAR(node->getPositionY(), 100.f + 50.f * std::sin(a), 0.05f);
        // A repeating action has no end, so it must not report done even after ten laps in one
        // step.
        EXPECT_FALSE(action->isDone());
        engine::RefPtr<engine::Node> keep(node);
    }
    auto* fresh = engine::Node::create();
    layer->addChild(fresh);
    fresh->runAction(CircleAction::create(1.f, config));
    // One frame is a sixtieth of the one-second lap, or 6 degrees. From the bottom that gives x =
    // 100 + 50 * cos(-84 degrees), about 105.2.
    advance(1.f / 60);
    EXPECT_GT(fresh->getPositionX(), 100.f) << "counter-clockwise from the bottom goes towards +x";
}

TEST_F(OrbitsPlayTest, ATapWithNoRingInReachFlipsTheRunnerAndRemovesTheTip) {
    ASSERT_NE(layer->getTapTip(), nullptr);
    // Side and ring are read before the tap, because the tap changes the side and the test needs
    // the old value to compare with.
    const bool inside = layer->getHero()->getIsRunInCircle();
    Circle* ring = layer->getHeroCircle();
    // The runner starts at the bottom of the start ring, away from the chain above.
    tap({360, 400});
    EXPECT_EQ(layer->getTapTip(), nullptr);
    EXPECT_EQ(layer->getHeroCircle(), ring);
    EXPECT_NE(layer->getHero()->getIsRunInCircle(), inside);
}

TEST_F(OrbitsPlayTest, AHopToATouchingRingScoresIt) {
    Circle* start = layer->getHeroCircle();
    Circle* next = start->getNextCircles().front();
    // Run until the runner stands at the contact point, then tap.
    for (int frame = 0; frame < 2000 && !layer->jumpToNextCircle(); ++frame) advance(1.f / 120);
    // The loop above also ends at its frame limit, after about 16.7 s of play, so this tells a
    // found contact from a run that never reached one.
    ASSERT_NE(layer->jumpToNextCircle(), nullptr);
    tap({360, 400});
    EXPECT_EQ(layer->getHeroCircle(), next);
    // The pass count is the score: it starts at 0 on the start ring and the first hop makes it 1.
    EXPECT_EQ(LittleGames_GameData::getInstance()->getCurPassCirclr(), 1);
    EXPECT_EQ(next->getSerialNum(), 1);
    // Landing switches on the solid disc of the new ring. The camera test below checks the other
    // half, that the disc of the ring left behind stops.
    EXPECT_TRUE(next->getSolidCircle()->getCanUpdateRadius());
    EXPECT_TRUE(next->getSolidCircle()->isVisible());
}

TEST_F(OrbitsPlayTest, DeathAtScoreZeroEndsInTheResultScreen) {
    layer->gameOver(2);
    layer->gameOver(3);  // a second death while dead is ignored
    EXPECT_TRUE(layer->getIsDead());
    // The runner vanishes at once, while the result screen only has to be there after the 1.5 s
    // that follow.
    EXPECT_FALSE(layer->getHero()->isVisible());
    advance(1.5f);
    auto* result = dynamic_cast<ChallengeGameOverScene*>(running());
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->getScore(), 0);
}

TEST_F(OrbitsPlayTest, AnEnemyOnTheRunnersSideKillsUnlessShielded) {
    Hero* hero = layer->getHero();
    Circle* ring = layer->getHeroCircle();
    Enemy* enemy = layer->getCircleManager()->getOrCreateEnemy();
    // The side must match the runner's, so that the shield is the only thing that can keep the
    // runner alive here.
    enemy->setIsRunInCircle(hero->getIsRunInCircle());
    const float r = ring->getRadius();
    // Both positions share the layer's coordinates, but the enemy becomes a child of the ring,
    // whose origin is its lower left corner. Adding (r, r) moves the offset from the centre to
    // that corner: a runner at distance d straight below the centre gives (r, r - d).
    enemy->setPosition(hero->getPosition() - ring->getPosition() + engine::Vec2(r, r));
    ring->addChild(enemy, Circle::kEnemyZOrder);
    // The ring keeps its enemies in a list besides its children, so the enemy is entered in both.
    ring->getEnemies().push_back(enemy);
    // The overlap stays the same for both collision tests. Only the shield mode changes between
    // them, so the death can only come from switching it off.
    hero->setIsInGadMode(true, 8);
    layer->testCollsion();
    EXPECT_FALSE(layer->getIsDead());
    hero->setIsInGadMode(false, 8);
    layer->testCollsion();
    EXPECT_TRUE(layer->getIsDead());
}

TEST_F(OrbitsPlayTest, AShieldPickupStartsShieldMode) {
    Hero* hero = layer->getHero();
    Circle* ring = layer->getHeroCircle();
    GadSprite* shield = layer->getCircleManager()->getOrCreateGadSprite();
    shield->setIsRunInCircle(hero->getIsRunInCircle());
    const float r = ring->getRadius();
    // Same conversion as for the enemy above: the shield is laid exactly on the runner, in the
    // ring's own coordinates.
    shield->setPosition(hero->getPosition() - ring->getPosition() + engine::Vec2(r, r));
    ring->addChild(shield, Circle::kItemZOrder);
    ring->getShields().push_back(shield);
    layer->testCollsion();
    EXPECT_TRUE(hero->getIsInGadMode());
    // A pickup is used up: it leaves the ring's list and is no longer active, so a later collision
    // test cannot take it again.
    EXPECT_TRUE(ring->getShields().empty());
    EXPECT_FALSE(shield->getIsActive());
}

TEST_F(OrbitsPlayTest, SerialLabelsShowTheGivenNumber) {
    Circle* ring = layer->getHeroCircle();
    ring->setSerialNum(5, 0);
    EXPECT_EQ(ring->getSerialLabel()->getString(), "5");
    // With serial number 0 the label shows the second argument instead, while the ring itself
    // still counts as number 0.
    ring->setSerialNum(0, 37);
    EXPECT_EQ(ring->getSerialLabel()->getString(), "37");
    EXPECT_EQ(ring->getSerialNum(), 0);
    EXPECT_FALSE(ring->testHasConnect(ring));
}

TEST_F(OrbitsPlayTest, TheCameraBringsTheNewRingToTheCentreAndTheOldDiscStops) {
    Circle* start = layer->getHeroCircle();
    for (int frame = 0; frame < 2000 && !layer->jumpToNextCircle(); ++frame) advance(1.f / 120);
    tap({360, 400});
    Circle* ring = layer->getHeroCircle();
    ASSERT_NE(ring, start);
    advance(3.f);
    // Ring positions are in layer coordinates and the camera works by moving the layer, so the sum
    // is the place on screen. A ring at y = 900 is centred at 640 when the layer stands at y =
    // -260.
    const Vec2 onScreen = ring->getPosition() + layer->getPosition();
    EXPECT_NEAR(onScreen.x, 360.f, 0.5f);
    EXPECT_NEAR(onScreen.y, 640.f, 0.5f);
    EXPECT_FALSE(start->getSolidCircle()->getCanUpdateRadius());
    // Hopping back onto the start ring keeps the score.
    for (int frame = 0; frame < 4000 && layer->jumpToNextCircle() != start; ++frame) advance(1.f / 120);
    // jumpToNextCircle also offers the ring the runner came from, so a hop can go backward along
    // the chain.
    ASSERT_EQ(layer->jumpToNextCircle(), start);
    tap({360, 400});
    EXPECT_EQ(layer->getHeroCircle(), start);
    EXPECT_EQ(LittleGames_GameData::getInstance()->getCurPassCirclr(), 1);
}

TEST_F(OrbitsPlayTest, OutsideTheLineTheTipInALinkedRingKills) {
    Hero* hero = layer->getHero();
    // No ring is in reach at the start, so this tap flips the runner to the outer side instead of
    // hopping.
    tap({360, 400});  // to the outer side
    ASSERT_FALSE(hero->getIsRunInCircle());
    bool died = false;
    // The limit allows 20 s of play. The loop stops at the first frame that reports the death, so
    // the layer is not asked again once the result screen may have replaced it.
    for (int frame = 0; frame < 1200 && !died; ++frame) {
        advance(1.f / 60);
        died = layer->getIsDead();
    }
    EXPECT_TRUE(died) << "a lap outside passes the contact point with the next ring";
}

TEST_F(OrbitsPlayTest, TheBackKeyDoesNothingAndEveryEntryCountsAPlay) {
    // The launch alone has already counted one play.
    EXPECT_EQ(engine::UserDefault::getInstance().getIntegerForKey("playMode_07"), 1);
    keyPress(engine::KeyCode::Back);
    keyRelease(engine::KeyCode::Back);
    step(2);
    EXPECT_EQ(running(), game);
    // Covering the game with another scene and removing it again makes the game enter a second
    // time, which raises the count from 1 to 2.
    engine::Director::getInstance()->pushScene(engine::Scene::create());
    step();
    engine::Director::getInstance()->popScene();
    step();
    EXPECT_EQ(engine::UserDefault::getInstance().getIntegerForKey("playMode_07"), 2);
    // The back button on screen, at y = 1177.6, does leave the game, unlike the back key above.
    tap({75, 0.92f * 1280});
    advance(1.f);
    EXPECT_EQ(running(), home);
}

TEST_F(OrbitsPlayTest, AnEnemyThatScrolledBelowIsHandedOutAgainStopped) {
    Circle* ring = layer->getHeroCircle();
    CircleManager* manager = layer->getCircleManager();
    Enemy* enemy = manager->getOrCreateEnemy();
    ring->addChild(enemy);
    ring->getEnemies().push_back(enemy);
    enemy->setPosition(10, 10);
    enemy->runAction(engine::RotateBy::create(10.f, 360.f));
    // Moving the layer down by 800 carries the ring and its enemy below the screen, which is what
    // frees the enemy for reuse.
    layer->setPositionY(-800);
    Enemy* again = manager->getOrCreateEnemy();
    EXPECT_EQ(again, enemy);
    // Before it is handed out again the enemy must be off its old ring, without its running
    // rotation and out of the ring's list. Otherwise it would get a second parent, or the old ring
    // would still test against it.
    EXPECT_EQ(again->getParent(), nullptr);
    EXPECT_EQ(again->getNumberOfRunningActions(), 0u);
    EXPECT_TRUE(ring->getEnemies().empty());
}

TEST_F(OrbitsPlayTest, ASecondRunReusesThePooledRingsCleanly) {
    for (int frame = 0; frame < 2000 && !layer->jumpToNextCircle(); ++frame) advance(1.f / 120);
    tap({360, 400});
    // Taken while the first run is still open, so it holds the rings that run needed, including
    // any added by the hop.
    const size_t pooled = ObjectManager::getInstance()->getPool().size();
    tap({75, 0.92f * 1280});
    advance(1.f);
    ASSERT_EQ(running(), home);
    ChallengesManager::getInstance()->startChallengeGame(kOrbitsChallenge);
    step();
    auto* second = dynamic_cast<GameLayer*>(running());
    ASSERT_NE(second, nullptr);
    CircleLayer* play = second->getCircleLayer();
    ASSERT_NE(play, nullptr);
    EXPECT_EQ(LittleGames_GameData::getInstance()->getCurPassCirclr(), 0);
    // A pool that made new rings for the second run would grow by far more than the two allowed
    // here.
    EXPECT_LE(ObjectManager::getInstance()->getPool().size(), pooled + 2) << "the old rings are reused";
    // A reused ring must have left the first run's layer and hang in the new one.
    for (Circle* ring : play->getCircles()) EXPECT_EQ(ring->getParent(), play);
    for (int frame = 0; frame < 2000 && !play->jumpToNextCircle(); ++frame) advance(1.f / 120);
    tap({360, 400});
    EXPECT_EQ(LittleGames_GameData::getInstance()->getCurPassCirclr(), 1);
}

TEST_F(OrbitsPlayTest, Screenshot) {
    advance(0.5f);
    test_support::Screenshot shot;
    ASSERT_TRUE(shot.ok());
    shot.save("orbits_start");
    // Only this corner pixel, which shows the white background, is tested. The saved picture is
    // for looking at.
    EXPECT_EQ(shot.at(20, 20), engine::Color3B(255, 255, 255));
}

}  // namespace
