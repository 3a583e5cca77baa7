// The pyramid stacker as the player meets it: launched from the challenge list, slabs dropped by
// taps, cut, snapped on a perfect drop, and a miss that ends in the shared result screen.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "../support/AdTestSupport.h"
#include "../support/ScreenshotSupport.h"
#include "GameData.h"
#include "LittleGames/LittleGames_GameData.h"
#include "LittleGames/Pyramid/PlatformSp.h"
#include "LittleGames/Pyramid/PyrmidMode.h"
#include "challenge/ChallengeGameOverScene.h"
#include "challenge/ChallengesManager.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/ui/CharMapLabel.h"

namespace {

using engine::Vec2;

// The same game has two numbers: it is launched as challenge 10, while its play count is read
// under "playMode_11".
constexpr int kPyramidChallenge = 10;
const Vec2 kField(360, 500);

// Launches the real game over an empty home scene, then places the moving slab by hand before
// tapping, so cut widths come out exact instead of depending on timing. Tests that need several
// games call SetUp() again; `home` and `game` then point to new scenes, so slabs and edges have to
// be fetched afresh.
class PyramidTest : public AdBridgeTest {
protected:
    void SetUp() override {
        AdBridgeTest::SetUp();
        usePackageResources();
        engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile("img/game.plist");
        // Seeded before the launch, so what the game draws from std::rand repeats from run to run.
        std::srand(109);
        home = runScene(engine::Scene::create());
        ChallengesManager::getInstance()->startChallengeGame(kPyramidChallenge);
        // The running scene is read only after a frame has passed, which gives the launch time to
        // put the game on screen.
        step();
        game = dynamic_cast<PyrmidMode*>(director()->getRunningScene());
        ASSERT_NE(game, nullptr);
    }

    static engine::Director* director() { return engine::Director::getInstance(); }

    // Stops the sliding slab with its left edge `offset` points right of the edge below, then taps.
    void dropAt(float offset) {
        PlatformSp* slab = game->getMovingSlab();
        ASSERT_NE(slab, nullptr);
        // The slide runs as an action and would carry the slab on between the placement and the
        // tap.
        slab->stopAllActions();
        // Positions are slab centres: with the edge below at 126, an offset of 10 and a width of
        // 468, the centre goes to 126 + 10 + 234 = 370.
        slab->setPositionX(game->getTopLeftEdge() + offset + slab->getContentSize().width / 2);
        tap(kField);
        step();
    }

    // Cut pieces are recognised as PlatformSp children at z order 100; the cast keeps other kinds
    // of node at that order out of the count.
    int piecesFalling() const {
        int n = 0;
        for (engine::Node* child : game->getWorldLayer()->getChildren())
            n += child->getLocalZOrder() == 100 && dynamic_cast<PlatformSp*>(child) != nullptr;
        return n;
    }

    engine::Scene* home = nullptr;
    PyrmidMode* game = nullptr;
};

TEST_F(PyramidTest, TheFirstSlabIsAsWideAsTheDeskAndSlidesOverIt) {
    EXPECT_EQ(LittleGames_GameData::getInstance()->getPlayTimes("playMode_11"), 1);
    PlatformSp* slab = game->getMovingSlab();
    ASSERT_NE(slab, nullptr);
    EXPECT_EQ(slab, game->getTopSlab()) << "the first slab is both";
    EXPECT_FLOAT_EQ(slab->getContentSize().width, 0.65f * 720);
    EXPECT_NEAR(slab->getContentSize().height, 0.0468f * 1280, 0.01f);
    EXPECT_FLOAT_EQ(game->getTopLeftEdge(), 360 - 0.65f * 720 / 2);
    // Content size ignores scaling, so the desk's visible height needs the factor.
    const float deskTop = game->getDesk()->getContentSize().height * game->getDesk()->getScale();
    EXPECT_FLOAT_EQ(slab->getPositionY(), deskTop + slab->getContentSize().height / 2 + 2);
    EXPECT_EQ(slab->getColor(), PyrmidMode::pyramidColor(0));
    EXPECT_GE(slab->getOpacity(), 180);
    EXPECT_LE(slab->getOpacity(), 230);
    EXPECT_EQ(game->getColorIndex(), 1);
    // It starts at one end of its run inside the window (a frame ago) and moves.
    const float start = slab->getPositionX();
    // A 468 wide slab touches the window's left side with its centre at 234 and the right side at
    // 720 - 234 = 486. Either end may be the start, and the 5 points allow for the frame already
    // run.
    EXPECT_TRUE(std::abs(start - 234.f) < 5 || std::abs(start - 486.f) < 5) << start;
    advance(0.5f);
    EXPECT_NE(slab->getPositionX(), start);
    EXPECT_GE(slab->getPositionX(), 234.f - 0.01f);
    EXPECT_LE(slab->getPositionX(), 486.f + 0.01f);
}

// A leg loses 0.02 s per point and stops shrinking at 0.8 s: score 49 gives 1.8 - 0.98 = 0.82,
// score 50 reaches the floor and 80 stays there.
TEST_F(PyramidTest, SlideLegsShortenWithTheScore) {
    const struct {
        int score;
        float seconds;
    } cases[] = {{0, 1.8f}, {1, 1.78f}, {25, 1.3f}, {49, 0.82f}, {50, 0.8f}, {80, 0.8f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.score);
        EXPECT_NEAR(PyrmidMode::legSeconds(c.score), c.seconds, 1e-5f);
    }
}

// Perfect means less than 5 points off. A right overhang moves the left edge along with the slab
// (126 + 5 = 131, width 463), while a left overhang is cut back to the old edge, so 10 left keeps
// 126 and only the width drops to 458.
TEST_F(PyramidTest, DropsCutTheOverhangOrSnapWhenPerfect) {
    const struct {
        const char* name;
        float offset;
        float keptWidth;
        float edgeMove;  // of the top left edge
        bool perfect;
    } cases[] = {
        {"4.9 px right is perfect", 4.9f, 468, 0, true}, {"4.9 px left is perfect", -4.9f, 468, 0, true},
        {"5 px right cuts 5 px", 5, 463, 5, false},      {"10 px left cuts 10 px", -10, 458, 0, false},
        {"200 px right", 200, 268, 200, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        PlatformSp* slab = game->getMovingSlab();
        // Edge and colour are saved before the drop, because the drop itself can move the top
        // edge.
        const float edge = game->getTopLeftEdge();
        const engine::Color3B color = slab->getColor();
        dropAt(c.offset);
        EXPECT_EQ(game->getScore(), 1);
        EXPECT_EQ(game->getScoreLabel()->getString(), "1");
        EXPECT_EQ(game->getTopSlab(), slab);
        EXPECT_FLOAT_EQ(slab->getContentSize().width, c.keptWidth);
        EXPECT_FLOAT_EQ(game->getTopLeftEdge(), edge + c.edgeMove);
        EXPECT_FLOAT_EQ(slab->getPositionX() - c.keptWidth / 2, game->getTopLeftEdge())
            << "on the slab below";
        if (c.perfect) {
            EXPECT_FLOAT_EQ(slab->getPositionX(), 360) << "centred on the window";
        }
        EXPECT_EQ(findByName("bk_t_1110.png") != nullptr, c.perfect);
        EXPECT_EQ(piecesFalling(), c.perfect ? 0 : 1);
        for (engine::Node* child : game->getWorldLayer()->getChildren()) {
            if (child->getLocalZOrder() == 100) {
                EXPECT_EQ(child->getColor(), color) << "the piece keeps the colour";
            }
        }
        // The next slab, as wide as what was kept, starts above it.
        PlatformSp* next = game->getMovingSlab();
        ASSERT_NE(next, nullptr);
        EXPECT_NE(next, slab);
        EXPECT_FLOAT_EQ(next->getContentSize().width, c.keptWidth);
        // Both slabs are equally high, so centre to centre is one full height plus the 2 point
        // gap.
        EXPECT_FLOAT_EQ(next->getPositionY(), slab->getPositionY() + slab->getContentSize().height + 2);
        EXPECT_EQ(next->getColor(), PyrmidMode::pyramidColor(1));
        advance(0.8f);
        EXPECT_EQ(piecesFalling(), 0) << "the cut piece falls away";
        EXPECT_EQ(findByName("bk_t_1110.png"), nullptr);
    }
}

// What remains is the slab's own width less the distance between the left edges: 40 - 37 = 3 still
// stands, 40 - 38 = 2 ends the run without scoring.
TEST_F(PyramidTest, ANarrowSlabSurvivesWithThreePointsAndMissesWithTwo) {
    for (float offset : {37.f, -37.f}) {
        SCOPED_TRACE(offset);
        SetUp();
        game->getMovingSlab()->setContentSize(engine::Size(40, 60));
        dropAt(offset);
        EXPECT_FALSE(game->getIsDead());
        EXPECT_FLOAT_EQ(game->getTopSlab()->getContentSize().width, 3);
    }
    SetUp();
    game->getMovingSlab()->setContentSize(engine::Size(40, 60));
    dropAt(38);
    EXPECT_TRUE(game->getIsDead());
    EXPECT_EQ(game->getScore(), 0);
}

TEST_F(PyramidTest, AMissTipsOverAndEndsInTheResultScreenOnce) {
    // The result screen takes the game's place as running scene; this reference keeps the game
    // alive for the calls that follow.
    const engine::RefPtr<PyrmidMode> kept(game);  // for the late call at the end
    dropAt(10);
    dropAt(0);
    ASSERT_EQ(game->getScore(), 2);
    PlatformSp* slab = game->getMovingSlab();
    // The first drop left 458 points, so the offset is -457 and a single point overlaps, below the
    // 3 needed to survive. Missing on the left is what makes the rotation negative.
    dropAt(-(slab->getContentSize().width - 1));
    EXPECT_TRUE(game->getIsDead());
    EXPECT_EQ(game->getScore(), 2);
    // Taps during the fall change nothing.
    tap(kField);
    tap(kField);
    advance(0.25f);
    EXPECT_NEAR(slab->getRotation(), -22.5f, 2.f) << "turning left";
    EXPECT_EQ(game->getScore(), 2);
    EXPECT_EQ(director()->getRunningScene(), game);
    advance(0.3f);
    step();
    auto* result = dynamic_cast<ChallengeGameOverScene*>(director()->getRunningScene());
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->getScore(), 2);
    EXPECT_EQ(GameData::getInstance()->getGameOverTimes(), 1);
    game->gameOver();
    step();
    EXPECT_EQ(GameData::getInstance()->getGameOverTimes(), 1) << "the result screen opens once";
}

// Exact drops keep the full width, so the tower can grow past the end of the 20 colours: i = 20
// expects colour 0 again and i = 21 colour 1.
TEST_F(PyramidTest, ColoursCycleThroughTheTable) {
    for (int i = 1; i < 22; ++i) {
        SCOPED_TRACE(i);
        dropAt(0);
        EXPECT_EQ(game->getMovingSlab()->getColor(), PyrmidMode::pyramidColor(i % 20));
    }
}

TEST_F(PyramidTest, TheTowerScrollsOnlyOnceTheNewSlabStartsAboveThreeQuarters) {
    engine::Layer* world = game->getWorldLayer();
    int drops = 0;
    while (world->getPositionY() == 0.f && drops < 30) {
        PlatformSp* before = game->getMovingSlab();
        // Bottom edge of the slab that will follow this drop: one height plus the gap up, then
        // half a height down. Up to 960 the layer must stay where it is.
        const float wouldStart = before->getPositionY() + before->getContentSize().height + 2 -
                                 before->getContentSize().height / 2;
        dropAt(0);
        ++drops;
        advance(0.4f);
        if (wouldStart <= 0.75f * 1280) {
            EXPECT_EQ(world->getPositionY(), 0.f) << "drop " << drops;
        }
    }
    // The limit of 30 keeps a tower that fails to scroll from looping endlessly, and is reported
    // here.
    ASSERT_LT(drops, 30);
    PlatformSp* next = game->getMovingSlab();
    const float bottom =
        world->convertToWorldSpace(next->getPosition()).y - next->getContentSize().height / 2;
    EXPECT_NEAR(bottom, 0.75f * 1280, 0.5f) << "scrolled back to the line";
}

// The tap made under the covering scene must not score, and the game must react again once that
// scene is popped.
TEST_F(PyramidTest, ACoveredTowerTakesTapsAgainWhenUncovered) {
    director()->pushScene(engine::Scene::create());
    step();
    tap(kField);
    director()->popScene();
    step();
    ASSERT_EQ(director()->getRunningScene(), game);
    EXPECT_EQ(game->getScore(), 0);
    dropAt(0);
    EXPECT_EQ(game->getScore(), 1);
}

TEST_F(PyramidTest, TheBackButtonLeavesAndTheDeviceKeysDoNothing) {
    keyPress(engine::KeyCode::Back);
    keyRelease(engine::KeyCode::Back);
    step(2);
    EXPECT_EQ(director()->getRunningScene(), game);
    // The on-screen button sits in the upper left, well away from kField; the half second leaves
    // time for the change back to the home scene.
    tap(Vec2(75, 0.93f * 1280));
    advance(0.5f);
    EXPECT_EQ(director()->getRunningScene(), home);
}

TEST_F(PyramidTest, Screenshot) {
    dropAt(30);
    dropAt(-20);
    dropAt(2);
    advance(0.3f);
    test_support::Screenshot shot;
    ASSERT_TRUE(shot.ok());
    shot.save("pyramid_tower");
    // The first slab's colour on the desk.
    const engine::Color3B first = PyrmidMode::pyramidColor(0);
    // The first drop leaves the bottom slab spanning x = 156 to 594, so the sampled 200 to 500
    // lies within it. Slabs are translucent, hence the wide colour tolerance.
    EXPECT_GT(shot.countNear(engine::Rect(200, 125, 300, 50), first, 60), 2000);
}

}  // namespace
