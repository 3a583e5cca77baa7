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
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/CharMapLabel.h"

namespace {

constexpr int kOrbitsChallenge = 6;

class OrbitsPlayTest : public AdBridgeTest {
protected:
    void SetUp() override {
        AdBridgeTest::SetUp();
        usePackageResources();
        std::srand(37);
        home = runScene(engine::Scene::create());
        ChallengesManager::getInstance()->startChallengeGame(kOrbitsChallenge);
        step();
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
            if (ring->getSerialNum() < 0 || next->getSerialNum() < 0) continue;
            SCOPED_TRACE(ring->getSerialNum());
            const float d = ring->getPosition().distance(next->getPosition());
            EXPECT_NEAR(d, ring->getRadius() + next->getRadius(), 0.01f);
            EXPECT_GT(next->getPositionY(), ring->getPositionY());
            ++checked;
        }
    }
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
        const float lap = std::fmod(dt, 1.f);
        const float a = config.startRadian + 6.2831855f * lap;
        EXPECT_NEAR(node->getPositionX(), 100.f + 50.f * std::cos(a), 0.05f);
        EXPECT_NEAR(node->getPositionY(), 100.f + 50.f * std::sin(a), 0.05f);
        EXPECT_FALSE(action->isDone());
        engine::RefPtr<engine::Node> keep(node);
    }
    auto* fresh = engine::Node::create();
    layer->addChild(fresh);
    fresh->runAction(CircleAction::create(1.f, config));
    advance(1.f / 60);
    EXPECT_GT(fresh->getPositionX(), 100.f) << "counter-clockwise from the bottom goes towards +x";
}

TEST_F(OrbitsPlayTest, ATapWithNoRingInReachFlipsTheRunnerAndRemovesTheTip) {
    ASSERT_NE(layer->getTapTip(), nullptr);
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
    ASSERT_NE(layer->jumpToNextCircle(), nullptr);
    tap({360, 400});
    EXPECT_EQ(layer->getHeroCircle(), next);
    EXPECT_EQ(LittleGames_GameData::getInstance()->getCurPassCirclr(), 1);
    EXPECT_EQ(next->getSerialNum(), 1);
    EXPECT_TRUE(next->getSolidCircle()->getCanUpdateRadius());
    EXPECT_TRUE(next->getSolidCircle()->isVisible());
}

TEST_F(OrbitsPlayTest, DeathAtScoreZeroEndsInTheResultScreen) {
    layer->gameOver(2);
    layer->gameOver(3);  // a second death while dead is ignored
    EXPECT_TRUE(layer->getIsDead());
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
    enemy->setIsRunInCircle(hero->getIsRunInCircle());
    const float r = ring->getRadius();
    enemy->setPosition(hero->getPosition() - ring->getPosition() + engine::Vec2(r, r));
    ring->addChild(enemy, Circle::kEnemyZOrder);
    ring->getEnemies().push_back(enemy);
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
    shield->setPosition(hero->getPosition() - ring->getPosition() + engine::Vec2(r, r));
    ring->addChild(shield, Circle::kItemZOrder);
    ring->getShields().push_back(shield);
    layer->testCollsion();
    EXPECT_TRUE(hero->getIsInGadMode());
    EXPECT_TRUE(ring->getShields().empty());
    EXPECT_FALSE(shield->getIsActive());
}

TEST_F(OrbitsPlayTest, SerialLabelsShowTheGivenNumber) {
    Circle* ring = layer->getHeroCircle();
    ring->setSerialNum(5, 0);
    EXPECT_EQ(ring->getSerialLabel()->getString(), "5");
    ring->setSerialNum(0, 37);
    EXPECT_EQ(ring->getSerialLabel()->getString(), "37");
    EXPECT_EQ(ring->getSerialNum(), 0);
    EXPECT_FALSE(ring->testHasConnect(ring));
}

TEST_F(OrbitsPlayTest, Screenshot) {
    advance(0.5f);
    test_support::Screenshot shot;
    ASSERT_TRUE(shot.ok());
    shot.save("orbits_start");
    EXPECT_EQ(shot.at(20, 20), engine::Color3B(255, 255, 255));
}

}  // namespace
