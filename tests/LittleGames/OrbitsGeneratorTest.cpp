// The Orbits world behind the play: chain building, clusters, ring retirement, the population
// odds, the growing disc, power pickups and the revive offer.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "../support/AdTestSupport.h"
#include "GameData.h"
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
#include "game/GameReliveDialog.h"

namespace {

using engine::Vec2;
// The id that startChallengeGame takes to open the Orbits GameLayer.
constexpr int kOrbitsChallenge = 6;

// Opens the real game and keeps plain pointers into its scene, good for as long as that scene
// exists. Rings come from the shared ObjectManager pool, so a test that builds its own has to
// detach and deactivate them before the pool can hand them out again.
class OrbitsGeneratorTest : public AdBridgeTest {
protected:
    void SetUp() override {
        AdBridgeTest::SetUp();
        usePackageResources();
        std::srand(1037);
        home = runScene(engine::Scene::create());
        ChallengesManager::getInstance()->startChallengeGame(kOrbitsChallenge);
        step();
        game = dynamic_cast<GameLayer*>(engine::Director::getInstance()->getRunningScene());
        // A fatal failure in SetUp makes the framework skip the test body, so the tests can use
        // these pointers unchecked.
        ASSERT_NE(game, nullptr);
        layer = game->getCircleLayer();
        ASSERT_NE(layer, nullptr);
        manager = layer->getCircleManager();
    }
    engine::Scene* running() const { return engine::Director::getInstance()->getRunningScene(); }
    float height() const { return engine::Director::getInstance()->getWinSize().height; }

    // Scrolls the world down by a screen and extends the chain, as hops do.
    void scrollAndFill() {
        layer->setPositionY(layer->getPositionY() - height());
        // Extends from the far end of the chain that starts at the runner's ring, so new rings
        // join on after those already there.
        manager->createRandomCircles(Circle::getLastNextCircle(layer->getHeroCircle()), 1);
    }

    // Three touching rings in a column; the middle one has one pre and one next ring.
    Circle* middleOfThree(int radiusIndex) {
        const auto& table = manager->getRadiusTable();
        Circle* below = ObjectManager::getInstance()->getOrCreateCircle(radiusIndex, table[radiusIndex]);
        Circle* middle = ObjectManager::getInstance()->getOrCreateCircle(radiusIndex, table[radiusIndex]);
        Circle* above = ObjectManager::getInstance()->getOrCreateCircle(radiusIndex, table[radiusIndex]);
        const float r = table[radiusIndex];
        below->setPosition(5000, 5000);
        // Equal rings touch when their centres are two radii apart. The column stands at 5000, far
        // from the played chain, so the two do not get in each other's way.
        middle->setPosition(5000, 5000 + 2 * r);
        above->setPosition(5000, 5000 + 4 * r);
        for (Circle* ring : {below, middle, above}) layer->addChild(ring);
        // Links both directions in one call: the middle ring becomes the next of the lower one,
        // and the lower one the pre of the middle.
        below->connectMutual(middle);
        middle->connectMutual(above);
        // Gives the ring an ordinary number, so that it counts neither as the start ring nor as a
        // cluster ring, which carries -1.
        middle->setSerialNum(3, 0);
        return middle;
    }
    // Empties a ring between trials. Enemies and shields are marked inactive and detached, so they
    // can be handed out again, and the lists are cleared after the loops because the loops still
    // walk them.
    static void strip(Circle* ring) {
        for (Enemy* enemy : ring->getEnemies()) {
            enemy->setIsActive(false);
            enemy->removeFromParent();
        }
        ring->getEnemies().clear();
        for (GadSprite* shield : ring->getShields()) {
            shield->setIsActive(false);
            shield->removeFromParent();
        }
        ring->getShields().clear();
    }

    engine::Scene* home = nullptr;
    GameLayer* game = nullptr;
    CircleLayer* layer = nullptr;
    CircleManager* manager = nullptr;
};

TEST_F(OrbitsGeneratorTest, AClusterFollowsFifteenNormalRingsAndRestartsTheCount) {
    bool sawCluster = false;
    // Twelve fills are an upper limit, so a generator that makes no cluster fails the assertion
    // below instead of looping on.
    for (int fill = 0; fill < 12 && !sawCluster; ++fill) {
        const int before = manager->getCreateNormalCircleNums();
        scrollAndFill();
        // The count of normal rings starts again after a cluster, so a drop or a zero shows that
        // one was just made.
        if (manager->getCreateNormalCircleNums() < before || manager->getCreateNormalCircleNums() == 0) {
            sawCluster = true;
            EXPECT_GE(before, 0);
        }
        EXPECT_LE(manager->getCreateNormalCircleNums(), CircleManager::kClusterAfter);
    }
    ASSERT_TRUE(sawCluster);
    int clusterRings = 0;
    // Cluster rings carry the serial number -1; the comparison adds 0 or 1 to the sum.
    for (Circle* ring : layer->getCircles()) clusterRings += ring->getSerialNum() == -1;
    EXPECT_GE(clusterRings, 10) << "a cluster brings ten or more unnumbered rings";
}

TEST_F(OrbitsGeneratorTest, RingsFarBelowAreRetiredAndReused) {
    const size_t pool = ObjectManager::getInstance()->getPool().size();
    Circle* start = layer->getHeroCircle();
    // Three screens down puts the start ring far below the view. Nothing is retired yet: that
    // happens when the next ring is requested.
    layer->setPositionY(-3 * height());
    Circle* fresh = ObjectManager::getInstance()->getOrCreateCircle(2, manager->getRadiusTable()[2]);
    EXPECT_EQ(ObjectManager::getInstance()->getPool().size(), pool) << "a retired ring is reused, none made";
    // Retiring takes the ring out of the scene and, as checked next, out of the layer's list, so a
    // reused ring is not listed twice.
    EXPECT_EQ(start->getParent(), nullptr);
    EXPECT_TRUE(layer->getCircles().empty() ||
                std::count(layer->getCircles().begin(), layer->getCircles().end(), start) == 0);
    EXPECT_TRUE(fresh->getIsActive());
    // A reused ring takes on the requested size, whatever it had before.
    EXPECT_EQ(fresh->getRadiusIndex(), 2);
}

TEST_F(OrbitsGeneratorTest, PopulationOddsFollowTheScore) {
    // What may turn up on a ring at a given score and size. The two cases at score 40 differ just
    // in the radius index, which shows that groups of three also need a larger ring.
    struct Case {
        int score;
        int radiusIndex;
        bool speedAllowed;
        bool groupsAllowed;
        bool shieldsAllowed;
    };
    for (const Case& c :
         {Case{5, 3, false, false, false}, Case{11, 0, false, false, true}, Case{20, 3, true, false, true},
          Case{40, 1, true, false, true}, Case{40, 3, true, true, true}}) {
        SCOPED_TRACE(testing::Message() << "score " << c.score << " index " << c.radiusIndex);
        // The odds are read from the current score, so it is set before the ring is populated.
        LittleGames_GameData::getInstance()->setCurPassCirclr(c.score);
        Circle* ring = middleOfThree(c.radiusIndex);
        int speed = 0, groups = 0, shields = 0, most = 0;
        for (int trial = 0; trial < 600; ++trial) {
            // Without this the enemies of earlier trials would pile up and spoil the counts.
            strip(ring);
            ring->addOthers();
            int running = 0;
            for (Enemy* enemy : ring->getEnemies()) running += enemy->getEnemy_Type() == ENEMY_SPEED;
            // Counts trials, not enemies: a ring with three fast enemies adds one here and one to
            // the groups.
            speed += running > 0;
            groups += running == 3;
            shields += !ring->getShields().empty();
            most = std::max(most, static_cast<int>(ring->getEnemies().size()));
        }
        // Works both ways: a permitted kind has to appear at least once in 600 trials, and a
        // forbidden one must not appear at all.
        EXPECT_EQ(speed > 0, c.speedAllowed);
        EXPECT_EQ(groups > 0, c.groupsAllowed);
        if (!c.shieldsAllowed) {
            EXPECT_EQ(shields, 0);
        }
        if (c.score <= 10) {
            EXPECT_LE(most, 1);
        }
        if (c.shieldsAllowed) {
            // One in forty gives about 15 shields in 600 trials, so 60 is four times the expected
            // number and leaves ample room for chance.
            EXPECT_LT(shields, 60) << "about one ring in forty";
        }
        strip(ring);
    }
}

TEST_F(OrbitsGeneratorTest, TheStartRingAndRingsWithoutSingleLinksStayBare) {
    LittleGames_GameData::getInstance()->setCurPassCirclr(20);
    // This ring has no neighbours at all, while its serial number is an ordinary one, so the
    // missing links alone must keep it bare.
    Circle* lone = ObjectManager::getInstance()->getOrCreateCircle(3, manager->getRadiusTable()[3]);
    layer->addChild(lone);
    lone->setSerialNum(4, 0);
    // Placement is partly random, so one empty result would prove little; a hundred in a row do.
    for (int trial = 0; trial < 100; ++trial) {
        lone->addFixEnemy(true, 3, -1.f);
        lone->addGadSprite(true);
    }
    EXPECT_TRUE(lone->getEnemies().empty());
    EXPECT_TRUE(lone->getShields().empty());
    EXPECT_TRUE(layer->getHeroCircle()->getEnemies().empty());
}

TEST_F(OrbitsGeneratorTest, AShieldOnACrowdedRingGivesUpAndSaysSo) {
    Circle* ring = middleOfThree(0);
    // Powers all round the small ring leave no free spot.
    for (int i = 0; i < 40; ++i) {
        PowerSprite* power = manager->getOrCreatePowerSprite();
        // Forty powers over a full turn stand 9 degrees apart; the one with i = 10 sits at 90
        // degrees.
        power->setPosition(ring->getContactPos(6.2831855f * i / 40));
        ring->addChild(power);
        ring->getPowers().push_back(power);
    }
    // The search for a spot has to end by itself. It adds nothing and leaves a log line as the
    // trace of having given up.
    ring->addGadSprite(true);
    EXPECT_TRUE(ring->getShields().empty());
    EXPECT_TRUE(logged("no free spot for a shield"));
}

TEST_F(OrbitsGeneratorTest, TheDiscCatchesTheRunnerInsideButStopsShortForAShield) {
    Circle* ring = layer->getHeroCircle();
    SolidCircle* disc = ring->getSolidCircle();
    layer->getHero()->setIsInGadMode(true, 100);
    // The disc starts 30 short of the rim and has three seconds to grow, enough to reach its
    // stopping point.
    disc->setRadius(ring->getRadius() - 30);
    disc->setCanUpdateRadius(true);
    advance(3.f);
    EXPECT_FALSE(disc->getCanUpdateRadius());
    // With the runner shielded, the disc halts kRimGap inside the rim and switches its own growth
    // off, so it must be switched on again for the second half.
    EXPECT_NEAR(disc->getRadius(), ring->getRadius() - SolidCircle::kRimGap, 0.2f);
    EXPECT_FALSE(layer->getIsDead());

    layer->getHero()->setIsInGadMode(false, 8);
    disc->setCanUpdateRadius(true);
    // The runner is caught once the disc comes within 0.8 of the runner's height of the rim.
    // Starting 0.01 past that point makes the catch happen almost at once.
    disc->setRadius(ring->getRadius() - 0.8f * layer->getHero()->getContentSize().height + 0.01f);
    advance(0.1f);
    EXPECT_TRUE(layer->getIsDead());
}

TEST_F(OrbitsGeneratorTest, APowerPickupGrowsTheHubAndCountsOnThePanel) {
    Circle* ring = layer->getHeroCircle();
    Circle* hub = ObjectManager::getInstance()->getOrCreateCircle(0, manager->getRadiusTable()[0]);
    hub->setPosition(3000, 3000);
    layer->addChild(hub);
    // Ties the ring to the hub, so that a power picked up on this ring makes that hub grow.
    ring->setToBigCircle(hub);
    ItemLayer* items = game->getItemLayer();
    ASSERT_NE(items, nullptr);
    EXPECT_EQ(items->getPowerLabel()->getString(), "0:4");
    auto pickUp = [&] {
        PowerSprite* power = manager->getOrCreatePowerSprite();
        // The power must run on the same side of the ring as the runner, or the two would not
        // meet.
        power->setIsRunInCircle(layer->getHero()->getIsRunInCircle());
        const float r = ring->getRadius();
        // Turns the runner's place in the layer into the ring's own coordinates, whose origin is
        // the lower left corner and not the centre, hence the added radius. A point on the ring's
        // centre becomes (r, r).
        power->setPosition(layer->getHero()->getPosition() - ring->getPosition() + Vec2(r, r));
        ring->addChild(power);
        ring->getPowers().push_back(power);
        // Tested directly, without a frame in between, so the runner has not moved off the power.
        layer->testCollsion();
        EXPECT_TRUE(ring->getPowers().empty());
    };
    for (int n = 1; n <= 3; ++n) {
        SCOPED_TRACE(n);
        pickUp();
        // The hub goes up one size per pickup, from index 0 to 4, while the panel counts the same
        // pickups out of four.
        EXPECT_EQ(hub->getRadiusIndex(), n);
        EXPECT_EQ(items->getPowerLabel()->getString(), std::to_string(n) + ":4");
    }
    pickUp();
    EXPECT_EQ(hub->getRadiusIndex(), 4);
    EXPECT_FLOAT_EQ(hub->getRadius(), 189.f);
    EXPECT_EQ(items->getPowerLabel()->getString(), "0:4") << "the fourth resets the count";
    // A fifth pickup is still taken off the ring, but with the hub at its largest size neither the
    // hub nor the count changes.
    pickUp();
    EXPECT_EQ(hub->getRadiusIndex(), 4) << "the largest ring grows no more";
    EXPECT_EQ(items->getPowerSpNum(), 0);
}

TEST_F(OrbitsGeneratorTest, ADeathWithAScoreOffersARevivalAndADeclineEndsTheRun) {
    // The score has to be above zero for the offer to come up.
    LittleGames_GameData::getInstance()->setCurPassCirclr(3);
    layer->gameOver(2);
    // The offer opens after a delay, not in the frame of the death.
    advance(1.3f);
    auto* dialog = dynamic_cast<GameReliveDialog*>(game->getChildByName(GameReliveDialog::kName));
    ASSERT_NE(dialog, nullptr);
    engine::Node* close = dialog->getCloseBtn();
    const engine::Size s = close->getContentSize();
    // Taps are given in world points, so the middle of the button is converted from its own
    // coordinates.
    tap(close->convertToWorldSpace(Vec2(s.width / 2, s.height / 2)));
    advance(0.5f);
    auto* result = dynamic_cast<ChallengeGameOverScene*>(running());
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->getScore(), 3);
}

TEST_F(OrbitsGeneratorTest, AGoldRevivalClearsTheRingAndShieldsTheRunner) {
    GameData::getInstance()->setGoldNum(500);
    LittleGames_GameData::getInstance()->setCurPassCirclr(3);
    Circle* ring = layer->getHeroCircle();
    // An enemy on the runner's ring could end the new try at once; the revival has to remove it.
    Enemy* enemy = manager->getOrCreateEnemy();
    ring->addChild(enemy);
    ring->getEnemies().push_back(enemy);
    layer->gameOver(2);
    advance(1.3f);
    ASSERT_NE(game->getChildByName(GameReliveDialog::kName), nullptr);
    engine::Node* gold =
        findByName(GameReliveDialog::kGoldButtonName, game->getChildByName(GameReliveDialog::kName));
    ASSERT_NE(gold, nullptr);
    const engine::Size s = gold->getContentSize();
    tap(gold->convertToWorldSpace(Vec2(s.width / 2, s.height / 2)));
    step(2);
    EXPECT_FALSE(layer->getIsDead());
    EXPECT_TRUE(ring->getEnemies().empty());
    EXPECT_TRUE(layer->getHero()->getIsInGadMode());
    EXPECT_TRUE(layer->getHero()->isVisible());
    // The revival costs 50 gold: 500 - 450.
    EXPECT_EQ(GameData::getInstance()->getGoldNum(), 450);
}

TEST_F(OrbitsGeneratorTest, ClusterRingsTouchAlongTheirLinks) {
    for (int shape = 1; shape <= 5; ++shape) {
        SCOPED_TRACE(shape);
        const std::string name = std::to_string(shape);
        // New rings are appended to the layer's list, so those from this index on are the ones the
        // shape creates.
        const size_t before = layer->getCircles().size();
        // Far from the played chain and from the rings of the other tests, so only the shape's own
        // rings are near.
        const Vec2 anchor(20000, 20000);
        Circle* first = shape == 1   ? manager->createCirclesShape1(anchor)
                        : shape == 2 ? manager->createCirclesShape2(anchor)
                        : shape == 3 ? manager->createCirclesShape3(anchor)
                        : shape == 4 ? manager->createCirclesShape4(anchor)
                                     : manager->createCirclesShape5(anchor);
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(first->getPosition(), Vec2(20000, 20000));
        std::vector<Circle*> rings(layer->getCircles().begin() + static_cast<long>(before),
                                   layer->getCircles().end());
        int links = 0;
        for (Circle* ring : rings) {
            EXPECT_EQ(ring->getSerialNum(), -1);
            for (Circle* next : ring->getNextCircles()) {
                ++links;
                // The distance between the rims: 0 when the rings touch, above 0 when they stand
                // apart, below 0 when they overlap. Radii of 50 and 60 with centres 111 apart give
                // 1.
                const float gap =
                    ring->getPosition().distance(next->getPosition()) - ring->getRadius() - next->getRadius();
                // In shape 5 some links to or from a ring of the smallest size span more than 70
                // points on purpose. They are left out of the touching check, whichever end the
                // small ring is on.
                const bool viaHub = ring->getRadiusIndex() == 0 && name == "5" && gap > 70.f;
                const bool toHub = next->getRadiusIndex() == 0 && name == "5" && gap > 70.f;
                if (!viaHub && !toHub) {
                    EXPECT_LT(std::abs(gap), 3.3f);
                }
            }
        }
        EXPECT_GT(links, 10);
        // Following the next links from the first ring must end at the ring created last, because
        // that is where the generator goes on building.
        EXPECT_TRUE(Circle::getLastNextCircle(first) == rings.back());
        // Undoes the shape before the next one: links cleared, node detached, ring given back for
        // reuse. The list is cut to its old length afterwards, since the loop's copy still needs
        // the rings.
        for (Circle* ring : rings) {
            ring->clearSelfInfo();
            ring->removeFromParent();
            ring->setIsActive(false);
        }
        layer->getCircles().resize(before);
    }
}

TEST_F(OrbitsGeneratorTest, ColoursChangeEveryTenRingsReached) {
    Circle* ring = layer->getHeroCircle();
    // The order matters, as the colour carries over from one step to the next: 5 keeps colour 0,
    // 10 and 20 bring 1 and 2, 95 is no multiple of ten and leaves 2 standing, and 90 gives 9.
    for (const auto& [serial, colour] :
         std::vector<std::pair<int, int>>{{5, 0}, {10, 1}, {20, 2}, {95, 2}, {90, 9}}) {
        SCOPED_TRACE(serial);
        ring->setSerialNum(serial, 0);
        manager->updateCirclesColor(ring);
        EXPECT_EQ(manager->getCreateCircleColor(), manager->getColorTable()[colour]);
    }
    Circle* next = ring->getNextCircles().front();
    // The colour set last, for serial 90, has also reached the ring ahead and not just the one the
    // runner is on.
    EXPECT_EQ(next->getColor(), manager->getColorTable()[9]);
}

}  // namespace
