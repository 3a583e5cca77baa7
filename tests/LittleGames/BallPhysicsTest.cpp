// The ball games' physics frame and FlySky's obstacles in the real physics world: the ball at rest
// on the ground, deaths by barrier and by the bottom edge, barriers that overlap without pushing,
// the obstacle pool and its recycling line, and the shape files fitted to their images.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "LittleGames/BallPhysics.h"
#include "LittleGames/CGameBlockColorConfig.h"
#include "LittleGames/Obstacle.h"
#include "LittleGames/ObstacleManaer.h"
#include "engine/input/EventDispatcher.h"
#include "engine/physics/PhysicsContact.h"
#include "engine/physics/PhysicsShapeCache.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/ShapeFile.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/services/FileUtils.h"
#include "engine/services/Plist.h"
#include "engine/testing/EngineTest.h"
#include "gui/zoxFunctions.h"

namespace {

using engine::Vec2;

// One shape file, the name of the only body it should hold, and the image whose size that body
// should have.
struct ShapeFileCase {
    const char* file;
    const char* body;
    const char* image;
};
const ShapeFileCase kShapeFiles[] = {
    {"img/physical/rotateShape.plist", "obstacle_three", "flysky/obstacle_three.png"},
    {"rotateShape4.plist", "obstacle_4", "obstacle_4.png"},
    {"rotateShape7.plist", "obstacle_7", "obstacle_7.png"},
    {"rotateShape8.plist", "obstacle_8", "obstacle_8.png"},
    {"rotateShape9.plist", "obstacle_9", "obstacle_9.png"},
    {"rotateShape12.plist", "obstacle_12", "obstacle_12.png"},
    {"rotateShape13.plist", "obstacle_13", "obstacle_13.png"},
    {"rotateShape14.plist", "obstacle_14", "obstacle_14.png"},
};

// Runs each test in a fresh physics scene and records every contact that begins, as the sum of the
// two bodies' tags. Tests place bodies, step the world and then count the sums they expect.
class BallPhysicsTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        usePackageResources();
        // These paths must be in place before the loop below, because most shape files are listed
        // by bare name.
        engine::FileUtils::getInstance().addSearchPath("littleGames");
        engine::FileUtils::getInstance().addSearchPath("littleGames/config");
        for (const ShapeFileCase& c : kShapeFiles)
            engine::PhysicsShapeCache::getInstance().addShapesWithFile(c.file);
        scene = engine::Scene::createWithPhysics();
        runScene(scene);
        auto* listener = engine::EventListenerPhysicsContact::create();
        // Records the contact whatever it is, then decides the physical response: returning false
        // for two barriers lets them pass through each other, while other pairs go on to the
        // solver.
        listener->onContactBegin = [this](engine::PhysicsContact& contact) {
            const int sum = ballphysics::tagSum(contact);
            sums.push_back(sum);
            return sum != ballphysics::kBarrierBarrier;
        };
        scene->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, scene);
        win = engine::Director::getInstance()->getWinSize();
    }
    // Each comparison adds 0 or 1.
    int count(int sum) const {
        int n = 0;
        for (int s : sums) n += s == sum;
        return n;
    }
    engine::Scene* scene = nullptr;
    engine::Size win;
    // Never cleared during a test, so a count taken late also includes the contacts of earlier
    // phases.
    std::vector<int> sums;
};

// Runs in three phases in one world: the ball hangs still, lands on the ground, then falls through
// a barrier and the bottom edge once the ground is removed.
TEST_F(BallPhysicsTest, TheBallRestsOnTheGroundBeforeTheFirstTapAndFallsThroughBarriersAndTheBottomEdge) {
    scene->getPhysicsWorld()->setGravity(Vec2(0.f, -1800.f));
    engine::Node* ground =
        ballphysics::createGround(engine::Size(win.width, 0.3f * win.height), engine::Color4B());
    ASSERT_NE(ground, nullptr);
    // The strip is 0.3 of the window height and centred on y = 0, so its top lies at 0.15 of the
    // height. The ball starts at 0.3, clear above it.
    ground->setPosition(0.5f * win.width, 0.f);
    scene->addChild(ground);
    scene->addChild(ballphysics::createBottomEdge(win.width));
    engine::Sprite* ball = ballphysics::createBall();
    ASSERT_NE(ball, nullptr);
    ball->setPosition(0.5f * win.width, 0.3f * win.height);
    scene->addChild(ball);
    const float radius = ball->getContentSize().width / 2;

    // Before the first tap the ball floats where it was put.
    step(60);
    // Compared without a wide tolerance, since even a short spell of gravity over 60 steps would
    // move the ball visibly.
    EXPECT_FLOAT_EQ(ball->getPositionY(), 0.3f * win.height);

    // Gravity on: it lands on the strip's top and stays there, reported but alive.
    ballphysics::kickBall(ball, 0.f);
    step(240);
    // The ball's centre rests one radius above the strip's top. The 3 units of slack allow for the
    // small overlap or gap a physics solver leaves between resting bodies.
    EXPECT_NEAR(ball->getPositionY(), 0.15f * win.height + radius, 3.f);
    // At least one rather than exactly one, because a bounce can begin the contact again.
    EXPECT_GE(count(ballphysics::kBallGround), 1);
    EXPECT_EQ(count(ballphysics::kBallBottomEdge), 0);

    // Without the ground it falls through a barrier and off the bottom, each reported once.
    ground->removeFromParent();
    Obstacle* bar = Obstacle::create(9);
    ASSERT_NE(bar, nullptr);
    // Below the ball's resting place and in the same column, so the ball must cross the barrier on
    // its way to the bottom edge.
    bar->setPosition(0.5f * win.width, 0.08f * win.height);
    scene->addChild(bar);
    step(120);
    // Each piece of the cross reports its own touch.
    EXPECT_GE(count(ballphysics::kBallBarrier), 1);
    EXPECT_EQ(count(ballphysics::kBallBottomEdge), 1);
    // Being below zero shows that the edge only reported the ball and did not hold it up.
    EXPECT_LT(ball->getPositionY(), 0.f);
}

TEST_F(BallPhysicsTest, OverlappingBarriersOfTwoObstaclesAreReportedButNotPushedApart) {
    Obstacle* a = Obstacle::create(9);
    Obstacle* b = Obstacle::create(9);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    a->setPosition(0.5f * win.width, 0.5f * win.height);
    b->setPosition(0.5f * win.width + 20.f, 0.5f * win.height);
    // Obstacles and their parts run actions of their own. All are stopped so that only a physical
    // push could move a part.
    a->stopAllActions();
    b->stopAllActions();
    for (Obstacle* o : {a, b})
        for (engine::Sprite* part : o->getParts()) part->stopAllActions();
    scene->addChild(a);
    scene->addChild(b);
    step(60);
    EXPECT_GE(count(ballphysics::kBarrierBarrier), 1);
    // A part's position is relative to its obstacle and starts at the origin, so any push would
    // show up as an offset here.
    EXPECT_EQ(a->getParts()[0]->getPosition(), Vec2());
    EXPECT_EQ(b->getParts()[0]->getPosition(), Vec2());
}

TEST_F(BallPhysicsTest, APassedFadedObstacleNoLongerReportsTheBall) {
    Obstacle* bar = Obstacle::create(9);
    ASSERT_NE(bar, nullptr);
    // The parts must be fully transparent straight after this call, before any time has passed.
    bar->setHadPassed(true, true);
    for (engine::Sprite* part : bar->getParts()) EXPECT_EQ(part->getOpacity(), 0);
    bar->setPosition(0.5f * win.width, 0.5f * win.height);
    scene->addChild(bar);
    engine::Sprite* ball = ballphysics::createBall();
    ball->setPosition(0.5f * win.width, 0.6f * win.height);
    scene->addChild(ball);
    ballphysics::kickBall(ball, 0.f);
    step(60);
    // The ball starts at 0.6 of the height with the bar at 0.5. Ending below 0.4 proves that it
    // went through the bar, without which the zero count below would mean nothing.
    EXPECT_LT(ball->getPositionY(), 0.4f * win.height);
    EXPECT_EQ(count(ballphysics::kBallBarrier), 0);
}

// Each round frees the same three obstacles and takes them all again: the set must stay the same
// while the order varies between seeds.
TEST_F(BallPhysicsTest, ThePoolHandsOutInactiveObstaclesInRandomOrderThenBuildsANewOne) {
    ObstacleManaer* manager = ObstacleManaer::getInstance();
    std::set<std::vector<Obstacle*>> orders;
    std::vector<Obstacle*> built;
    for (int i = 0; i < 3; ++i) built.push_back(manager->getOrCreateObstacle(6));
    // An obstacle handed out counts as active, so three requests in a row must give three
    // different ones.
    ASSERT_EQ(std::set<Obstacle*>(built.begin(), built.end()).size(), 3u);
    for (unsigned seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE(seed);
        std::srand(seed);
        // Puts the obstacle back on offer; nothing is removed from the pool.
        for (Obstacle* o : built) o->setActive(false);
        std::vector<Obstacle*> order;
        for (int i = 0; i < 3; ++i) {
            Obstacle* o = manager->getOrCreateObstacle(6);
            EXPECT_TRUE(o->getActive());
            EXPECT_TRUE(o->isVisible());
            order.push_back(o);
        }
        EXPECT_EQ(std::set<Obstacle*>(order.begin(), order.end()),
                  std::set<Obstacle*>(built.begin(), built.end()));
        orders.insert(order);
    }
    // Three obstacles can come out in six orders, and twelve seeds must show at least two of them.
    // Fixed seeds keep the outcome repeatable.
    EXPECT_GT(orders.size(), 1u);
    // All three were taken in the last round and are still active, so this request has to build a
    // new one.
    Obstacle* fourth = manager->getOrCreateObstacle(6);
    EXPECT_EQ(std::set<Obstacle*>(built.begin(), built.end()).count(fourth), 0u);
    EXPECT_EQ(manager->getPool().at(6).size(), 4u);
}

TEST_F(BallPhysicsTest, AnObstacleWhoseTopIsExactlyAtTheBottomStaysActiveAndOnePixelLowerIsHidden) {
    ObstacleManaer* manager = ObstacleManaer::getInstance();
    Obstacle* obstacle = manager->getOrCreateObstacle(7);
    scene->addChild(obstacle);
    const float height = obstacle->getObsHeight();
    ASSERT_GT(height, 0.f);
    // The position is the obstacle's bottom. With a height of 200, y = -200 puts the top exactly
    // at 0, which still counts as on screen, while -201 puts it at -1 and the obstacle is
    // recycled.
    obstacle->setPosition(0.5f * win.width, -height);
    manager->reCycleObstacle();
    EXPECT_TRUE(obstacle->getActive());
    obstacle->setPosition(0.5f * win.width, -height - 1.f);
    manager->reCycleObstacle();
    EXPECT_FALSE(obstacle->getActive());
    EXPECT_FALSE(obstacle->isVisible());
    // Handed out again it reports and shows.
    Obstacle* again = manager->getOrCreateObstacle(7);
    // It is the only obstacle of kind 7 in the pool, so getting the same pointer back proves that
    // it was reused and not rebuilt.
    EXPECT_EQ(again, obstacle);
    EXPECT_TRUE(again->isVisible());
}

TEST_F(BallPhysicsTest, EveryKindBuildsItsPartsAndHeightAndTwinsSpinOppositeWaysFromBuildToBuild) {
    struct KindCase {
        int kind;
        size_t parts;
    };
    const KindCase kinds[] = {{0, 2}, {1, 2}, {2, 2}, {3, 2},  {4, 2},  {5, 8},  {6, 1},
                              {7, 1}, {8, 1}, {9, 1}, {10, 2}, {11, 2}, {12, 1}, {13, 2}};
    for (const KindCase& c : kinds) {
        SCOPED_TRACE(c.kind);
        Obstacle* o = Obstacle::create(c.kind);
        ASSERT_NE(o, nullptr);
        EXPECT_EQ(o->getParts().size(), c.parts);
        EXPECT_GT(o->getObsHeight(), 0.f);
        for (engine::Sprite* part : o->getParts()) {
            ASSERT_NE(part->getPhysicsBody(), nullptr);
            EXPECT_EQ(part->getPhysicsBody()->getTag(), static_cast<int>(BodyTag::Barrier));
            EXPECT_EQ(part->getPhysicsBody()->getContactTestBitmask(), ballphysics::kBarrierContactTest);
            // Actions move the parts, and gravity would drag them off their paths.
            EXPECT_FALSE(part->getPhysicsBody()->isGravityEnabled());
        }
    }
    EXPECT_FALSE(logged("missing"));

    // Kind 5's bars differ in width.
    std::srand(5);
    Obstacle* rows = Obstacle::create(5);
    std::set<float> widths;
    for (engine::Sprite* part : rows->getParts()) widths.insert(part->getScaleX());
    // The set drops equal widths, so more than one entry means the bars are not all alike.
    EXPECT_GT(widths.size(), 1u);

    // Two kind-1 builds turn opposite ways: after a quarter of their period the left parts differ.
    scene->addChild(Obstacle::create(1));
    // The obstacle was added without keeping its pointer, so it is fetched back as the newest
    // child.
    Obstacle* first = static_cast<Obstacle*>(scene->getChildren().back());
    Obstacle* second = Obstacle::create(1);
    scene->addChild(second);
    advance(1.5f);
    // The loop above already built a kind 1, so which way each of these turns is left open; only
    // their being opposite is checked.
    EXPECT_NEAR(first->getParts()[0]->getRotation(), -second->getParts()[0]->getRotation(), 1.f);
    // Two parts that never turned would pass the check above as 0 and -0, so a real rotation is
    // required too.
    EXPECT_GT(std::abs(first->getParts()[0]->getRotation()), 45.f);
}

TEST_F(BallPhysicsTest, SuccessiveSingleSpinnersShareOneToggleAndKindFiveBarsWrapAround) {
    // Kinds 6, 7 and 12 read the same toggle: each build turns the other way from the previous.
    std::vector<Obstacle*> spinners;
    // The order of building matters, as each build flips the toggle that the next one reads.
    // Nothing else that uses it may be built in between.
    for (int kind : {6, 7, 12}) {
        spinners.push_back(Obstacle::create(kind));
        scene->addChild(spinners.back());
    }
    Obstacle* rows = Obstacle::create(5);
    scene->addChild(rows);
    advance(1.25f);
    for (size_t i = 1; i < spinners.size(); ++i) {
        SCOPED_TRACE(i);
        const float before = spinners[i - 1]->getParts()[0]->getRotation();
        const float now = spinners[i]->getParts()[0]->getRotation();
        EXPECT_GT(std::abs(now), 45.f);
        // A negative product means opposite signs, as with 75 and -75.
        EXPECT_LT(before * now, 0.f);
    }

    // The upper row's last bar starts at 0.5 W, reaches W after 2.5 s and comes back in at -W.
    engine::Sprite* bar = rows->getParts()[3];
    EXPECT_NEAR(bar->getPositionY(), 35.f, 0.01f);
    // Now 2.6 s have passed. The bar covers 2 W in 10 s, or 0.2 W a second, so it is 0.1 s past
    // its wrap and should be near -0.98 W.
    advance(1.35f);
    EXPECT_LT(bar->getPositionX(), -0.9f * win.width);
    // 5.1 s into its 10 s crossing.
    advance(5.f);
    // The expected place is -W + 2 W * 0.51 = 0.02 W, with 0.05 W of slack for the size of the
    // time steps.
    EXPECT_NEAR(bar->getPositionX(), -win.width + 2.f * win.width * 0.51f, 0.05f * win.width);
}

TEST_F(BallPhysicsTest, EachShapeFileBodyFitsItsImage) {
    for (const ShapeFileCase& c : kShapeFiles) {
        SCOPED_TRACE(c.file);
        std::vector<engine::ShapeFileBody> bodies;
        std::string error;
        // Reads the file directly, because the test needs the body's name and size, while the
        // cache is only asked whether it has the body.
        ASSERT_TRUE(engine::ShapeFile::read(engine::Plist::readFile(c.file), bodies, error)) << error;
        ASSERT_EQ(bodies.size(), 1u);
        EXPECT_EQ(bodies[0].name, c.body);
        engine::Sprite* sprite = zox_CreateSprite(c.image);
        ASSERT_NE(sprite, nullptr);
        // Compared exactly: a shape drawn for another image size would leave the collision outline
        // off the picture.
        EXPECT_EQ(bodies[0].size.width, sprite->getContentSize().width);
        EXPECT_EQ(bodies[0].size.height, sprite->getContentSize().height);
        EXPECT_TRUE(engine::PhysicsShapeCache::getInstance().hasBody(c.body));
    }
}

TEST_F(BallPhysicsTest, MissingPiecesFallBackInsteadOfBreakingTheRun) {
    // A body the shape loader lacks: the part still reports the ball, as a box.
    engine::PhysicsShapeCache::getInstance().removeAllShapes();
    Obstacle* o = Obstacle::create(6);
    ASSERT_EQ(o->getParts().size(), 1u);
    ASSERT_NE(o->getParts()[0]->getPhysicsBody(), nullptr);
    EXPECT_EQ(o->getParts()[0]->getPhysicsBody()->getTag(), static_cast<int>(BodyTag::Barrier));
    // The log must name the body that was asked for, whose number differs from the kind.
    EXPECT_TRUE(logged("obstacle_7"));

    // No packaged files at all: no colours and no ball image.
    setResourceRoot(writablePath());
    // Both singletons may hold data read from the real package. They have to go before the next
    // getInstance call, so that the lists are looked up again under the empty root.
    CGameBlockColorConfig::destroyInstance();
    ObstacleManaer::destroyInstance();
    ObstacleManaer* manager = ObstacleManaer::getInstance();
    EXPECT_TRUE(CGameBlockColorConfig::getInstance()->getTopColors().empty());
    // Even with no colours to choose from, the fallback colour must carry the usual alpha.
    EXPECT_EQ(manager->getCreateObsColor().a, ObstacleManaer::kColorAlpha);
    EXPECT_EQ(manager->getCreateHeroColor().a, ObstacleManaer::kColorAlpha);
    EXPECT_TRUE(logged("top colour list is empty"));

    engine::Sprite* ball = ballphysics::createBall();
    ASSERT_NE(ball, nullptr);
    EXPECT_GT(ball->getContentSize().width, 0.f);
    EXPECT_NE(ball->getPhysicsBody(), nullptr);
    EXPECT_TRUE(logged("no ball image"));
}

}  // namespace
