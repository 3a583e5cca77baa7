// 2048 as the player meets it: launched from the challenge list, played with drags on the board,
// ended in the shared result screen.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <string>
#include <vector>

#include "../support/AdTestSupport.h"
#include "../support/ScreenshotSupport.h"
#include "GameData.h"
#include "LittleGames/LittleGames_GameData.h"
#include "LittleGames/Two/NumberTiled.h"
#include "LittleGames/Two/Two.h"
#include "challenge/ChallengeGameOverScene.h"
#include "challenge/ChallengesManager.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/services/AudioEngine.h"
#include "gui/zoxUILabel.h"

namespace {

using Board = std::array<int, Two::kCells>;
using engine::Vec2;

// The id passed to startChallengeGame in SetUp. The whole fixture depends on it opening a scene
// that has a Two among its direct children.
constexpr int k2048Challenge = 15;
const Vec2 kBoardCentre(360, 640);

// A board from its rows written top row first, as it looks on screen.
Board rowsTopFirst(const std::array<std::array<int, 4>, 4>& rows) {
    // Row 0 of the game's board is the bottom one and a cell is row * 4 + column, so the rows are
    // flipped here. rows[3][0], the bottom left on screen, lands in board[0], and rows[0][3] in
    // board[(3 - 0) * 4 + 3] = board[15].
    Board board{};
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) board[(3 - r) * 4 + c] = rows[r][c];
    return board;
}

// Starts the game through ChallengesManager on top of an empty home scene, then finds the Two node
// in the running scene. Tests set a position with layBoard, drag with swipe, and read the result
// from the board, the tile list, the score and the recorded sound calls.
class TwoTest : public AdBridgeTest {
protected:
    void SetUp() override {
        AdBridgeTest::SetUp();
        usePackageResources();
        // Fixes the std::rand sequence, so whatever draws from it repeats from run to run.
        std::srand(2048);
        home = runScene(engine::Scene::create());
        ChallengesManager::getInstance()->startChallengeGame(k2048Challenge);
        // The running scene is read only after a frame, which gives the director time to switch to
        // the game.
        step();
        gameScene = director()->getRunningScene();
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs with a null
        // game.
        ASSERT_NE(gameScene, home);
        for (engine::Node* child : gameScene->getChildren())
            if (auto* two = dynamic_cast<Two*>(child)) game = two;
        ASSERT_NE(game, nullptr);
    }

    static engine::Director* director() { return engine::Director::getInstance(); }

    // A drag from the board's centre by (dx, dy), in steps, released where it ends.
    void swipe(float dx, float dy) {
        // The drag arrives as four moves with a frame after each: for dx = 200 the offsets are 50,
        // 100, 150 and 200. The release repeats the last point, so it adds no distance.
        touchDown(kBoardCentre);
        for (int i = 1; i <= 4; ++i) {
            touchMove(kBoardCentre + Vec2(dx * i / 4, dy * i / 4));
            step();
        }
        touchUp(kBoardCentre + Vec2(dx, dy));
        step();
    }
    static int tapSounds() {
        // Counts over the whole bridge log, so a test that swipes repeatedly has to compare with
        // an earlier count. These sounds go through the Java bridge, while soundsOf reads the
        // headless audio engine; neither sees the other's calls.
        int n = 0;
        for (const auto& call : engine::JavaBridge::getInstance().calls()) n += call.name == "playSound";
        return n;
    }
    static int soundsOf(const std::string& file) {
        int n = 0;
        for (const auto& call : engine::AudioEngine::getInstance().headless()->callsOf("playEffect"))
            n += call.file == file;
        return n;
    }

    // Plain pointers that keep nothing alive. home is the scene left when the game exits; game is
    // valid only while its scene lives, unless a test holds its own reference.
    engine::Scene* home = nullptr;
    engine::Scene* gameScene = nullptr;
    Two* game = nullptr;
};

TEST_F(TwoTest, StartsWithTwoSmallTilesAndScoreZero) {
    int tiles = 0;
    for (int value : game->getBoardValues()) {
        if (value == 0) continue;
        ++tiles;
        EXPECT_TRUE(value == 2 || value == 4) << value;
    }
    EXPECT_EQ(tiles, 2);
    EXPECT_EQ(game->getTiles().size(), 2u);
    EXPECT_EQ(game->getScore(), 0);
    ASSERT_NE(game->getScoreLabel(), nullptr);
    EXPECT_EQ(game->getScoreLabel()->getCharSprites().size(), 1u);
    // Gives the new tiles time to finish growing, since scale and position are checked at their
    // resting values. Cells are 90 apart from an offset of 14, so column 3 rests at x = 3 * 90 +
    // 14 = 284.
    advance(0.6f);
    for (NumberTiled* tile : game->getTiles()) {
        EXPECT_FLOAT_EQ(tile->getScale(), 1.f) << "grown in";
        EXPECT_EQ(tile->getPosition(), Vec2(tile->getColumn() * 90.f + 14.f, tile->getRow() * 90.f + 14.f));
    }
}

TEST_F(TwoTest, SwipesSlideAndMergeAsTheRulesSay) {
    struct Case {
        const char* name;
        Board before;
        Vec2 drag;
        Board after;  // without the new tile
        // The sum of the merged tiles' new values: 2 2 2 2 becomes 4 4 and earns 4 + 4 = 8. A
        // slide alone earns 0.
        int gained;
    };
    // Every case must change the board, because the loop below expects exactly one new tile.
    // Merging starts at the edge the tiles move towards, so three 2s dragged up leave the 4 on
    // top. In "several lines at once", 16 0 16 32 gives 32 32 and not 64, since a tile made in
    // this swipe cannot merge again.
    const Case cases[] = {
        {"2 2 2 2 left",
         rowsTopFirst({{{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {2, 2, 2, 2}}}),
         {-200, 0},
         rowsTopFirst({{{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {4, 4, 0, 0}}}),
         8},
        {"2 2 2 2 right",
         rowsTopFirst({{{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {2, 2, 2, 2}}}),
         {200, 0},
         rowsTopFirst({{{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 4, 4}}}),
         8},
        {"a new 8 does not merge again",
         rowsTopFirst({{{0, 0, 0, 0}, {0, 0, 0, 0}, {4, 4, 8, 0}, {0, 0, 0, 0}}}),
         {-200, 0},
         rowsTopFirst({{{0, 0, 0, 0}, {0, 0, 0, 0}, {8, 8, 0, 0}, {0, 0, 0, 0}}}),
         8},
        {"column 2 2 2 up",
         rowsTopFirst({{{0, 0, 0, 0}, {0, 2, 0, 0}, {0, 2, 0, 0}, {0, 2, 0, 0}}}),
         {0, 200},
         rowsTopFirst({{{0, 4, 0, 0}, {0, 2, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}}}),
         4},
        {"column 2 2 2 down",
         rowsTopFirst({{{0, 0, 0, 0}, {0, 2, 0, 0}, {0, 2, 0, 0}, {0, 2, 0, 0}}}),
         {0, -200},
         rowsTopFirst({{{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 2, 0, 0}, {0, 4, 0, 0}}}),
         4},
        {"a gap closes before a merge",
         rowsTopFirst({{{2, 0, 0, 2}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}}}),
         {-200, 0},
         rowsTopFirst({{{4, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}}}),
         4},
        {"unequal tiles only slide",
         rowsTopFirst({{{0, 0, 0, 0}, {0, 2, 0, 4}, {0, 0, 0, 0}, {8, 0, 16, 0}}}),
         {200, 0},
         rowsTopFirst({{{0, 0, 0, 0}, {0, 0, 2, 4}, {0, 0, 0, 0}, {0, 0, 8, 16}}}),
         0},
        {"several lines at once",
         rowsTopFirst({{{2, 2, 4, 4}, {8, 8, 8, 0}, {0, 0, 0, 0}, {16, 0, 16, 32}}}),
         {-200, 0},
         rowsTopFirst({{{4, 8, 0, 0}, {16, 8, 0, 0}, {0, 0, 0, 0}, {32, 32, 0, 0}}}),
         12 + 16 + 32},
        {"the tie of a diagonal drag is vertical",
         rowsTopFirst({{{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {2, 0, 0, 0}}}),
         {150, 150},
         rowsTopFirst({{{2, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}}}),
         0},
        {"a big value past the pictures",
         rowsTopFirst({{{8192, 8192, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}}}),
         {200, 0},
         rowsTopFirst({{{0, 0, 0, 16384}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}}}),
         16384},
    };
    // All cases run on the same game, so score and tap sounds are compared with their values just
    // before the swipe, not with fixed totals.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game->layBoard(c.before);
        const int scoreBefore = game->getScore();
        const int soundsBefore = tapSounds();
        swipe(c.drag.x, c.drag.y);
        EXPECT_GT(tapSounds(), soundsBefore) << "the tap sound";
        EXPECT_EQ(game->getScore(), scoreBefore + c.gained);
        const Board now = game->getBoardValues();
        // The new tile's cell is not known in advance, so cells filled in `after` must match
        // exactly and the others may hold a 2 or a 4. For "2 2 2 2 left", cells 0 and 1 must be 4
        // and just one of the other 14 may be filled.
        int added = 0;
        for (int cell = 0; cell < Two::kCells; ++cell) {
            if (c.after[cell] != 0) {
                EXPECT_EQ(now[cell], c.after[cell]) << "cell " << cell;
            } else if (now[cell] != 0) {
                ++added;
                EXPECT_TRUE(now[cell] == 2 || now[cell] == 4) << now[cell];
            }
        }
        EXPECT_EQ(added, 1) << "one new tile after a swipe that changed the board";
        // The board and the tile list agree.
        int tiles = 0;
        for (int value : now) tiles += value != 0;
        EXPECT_EQ(game->getTiles().size(), static_cast<size_t>(tiles));
        for (NumberTiled* tile : game->getTiles())
            EXPECT_EQ(now[tile->getRow() * 4 + tile->getColumn()], tile->getValue());
        // Tiles take their new row and column at once but slide there over time, so positions are
        // compared only after the slide has ended.
        advance(0.6f);
        for (NumberTiled* tile : game->getTiles())
            EXPECT_EQ(tile->getPosition(),
                      Vec2(tile->getColumn() * 90.f + 14.f, tile->getRow() * 90.f + 14.f));
    }
}

TEST_F(TwoTest, ADragThatChangesNothingOnlyPlaysTheTap) {
    // Both tiles already touch the left edge and differ from each other, so a left drag has
    // nothing to close or merge. Comparing the whole board afterwards also proves that no new tile
    // was added.
    const Board stuckLeft = rowsTopFirst({{{2, 0, 0, 0}, {4, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}}});
    game->layBoard(stuckLeft);
    EXPECT_FALSE(game->getMovePossible(MOVE_LEFT));
    swipe(-200, 0);
    EXPECT_GT(tapSounds(), 0);
    EXPECT_EQ(game->getBoardValues(), stuckLeft);
    EXPECT_EQ(game->getScore(), 0);
    EXPECT_FALSE(game->getIsOver());
}

TEST_F(TwoTest, ASmallDragDoesNothingAndStaysArmed) {
    const Board board = rowsTopFirst({{{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {2, 0, 0, 0}}});
    game->layBoard(board);
    touchDown(kBoardCentre);
    // A move of 10 units each way is too short to count as a swipe. The longer drag that follows
    // must still work, which shows that the short one did not use up the board's readiness for
    // input.
    touchMove(kBoardCentre + Vec2(10, -10));
    touchUp(kBoardCentre + Vec2(10, -10));
    step();
    EXPECT_EQ(tapSounds(), 0);
    EXPECT_EQ(game->getBoardValues(), board);
    swipe(200, 0);
    EXPECT_GT(tapSounds(), 0);
    EXPECT_EQ(game->getBoardValues()[3], 2);
}

TEST_F(TwoTest, ACoveredBoardHearsNothingAndPlaysAgainWhenUncovered) {
    game->layBoard(rowsTopFirst({{{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {2, 0, 0, 0}}}));
    director()->pushScene(engine::Scene::create());
    step();
    // The tile would reach cell 3 if the covered board heard this drag; it has to stay in cell 0.
    // The same drag after popScene does move it.
    swipe(200, 0);
    EXPECT_EQ(game->getBoardValues()[0], 2);
    director()->popScene();
    step();
    ASSERT_EQ(director()->getRunningScene(), gameScene);
    swipe(200, 0);
    EXPECT_EQ(game->getBoardValues()[3], 2);
}

TEST_F(TwoTest, MergesCountPopAndSound) {
    game->layBoard(rowsTopFirst({{{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {4, 4, 0, 0}}}));
    const int before = LittleGames_GameData::getInstance()->getTimeOne();
    swipe(-200, 0);
    EXPECT_EQ(LittleGames_GameData::getInstance()->getTimeOne(), before + 1);
    EXPECT_EQ(soundsOf("audio/merge.mp3"), 1);
    NumberTiled* merged = nullptr;
    // New tiles are 2 or 4, so the only 8 on the board is the merged one.
    for (NumberTiled* tile : game->getTiles())
        if (tile->getValue() == 8) merged = tile;
    ASSERT_NE(merged, nullptr);
    EXPECT_FALSE(merged->getMergeable());
    // The pop is sampled twice: about 0.1 s in, the scale must be above 1.1, and after another 0.2
    // s it must be exactly 1 again.
    step();
    advance(0.1f);
    EXPECT_GT(merged->getScale(), 1.1f) << "the tile that absorbed the merge pops";
    advance(0.2f);
    EXPECT_FLOAT_EQ(merged->getScale(), 1.f);
}

TEST_F(TwoTest, ABoardWithNoMoveEndsInTheResultScreenWithTheScore) {
    const engine::RefPtr<Two> kept(game);  // for the late call at the end
    // The left drag merges the bottom pair and fills the last cell; no neighbours match after.
    game->layBoard(
        rowsTopFirst({{{32, 64, 128, 256}, {64, 128, 256, 512}, {32, 64, 128, 256}, {2, 2, 8, 16}}}));
    swipe(-200, 0);
    EXPECT_TRUE(game->getIsOver());
    EXPECT_EQ(game->getScore(), 4);
    const Board full = game->getBoardValues();
    for (int value : full) EXPECT_NE(value, 0);

    // Touches stop at once.
    swipe(0, 200);
    EXPECT_EQ(game->getBoardValues(), full);
    // The result screen opens after a delay: 1.7 s on, the game is still showing, and 0.3 s plus
    // one frame later the result has replaced it.
    advance(1.7f);
    EXPECT_EQ(director()->getRunningScene(), gameScene);
    advance(0.3f);
    step();
    auto* result = dynamic_cast<ChallengeGameOverScene*>(director()->getRunningScene());
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->getScore(), 4);
    EXPECT_EQ(GameData::getInstance()->getGameOverTimes(), 1);
    // Home and the result screen. The result takes the game scene's place instead of lying on top
    // of it, which is why the test holds its own reference to the game.
    EXPECT_EQ(director()->getSceneCount(), 2u);

    // The end ran once: a late call opens nothing more.
    game->GameOver();
    step();
    EXPECT_EQ(GameData::getInstance()->getGameOverTimes(), 1);
}

TEST_F(TwoTest, TheBackKeyDoesNothingAndTheBackButtonLeavesThroughTheInterstitial) {
    keyPress(engine::KeyCode::Back);
    keyRelease(engine::KeyCode::Back);
    step(2);
    EXPECT_EQ(director()->getRunningScene(), gameScene);

    // Empties the log so that the check after the first tap sees only calls caused by that tap.
    clearCalls();
    // The button's centre as fractions of the 720 by 1280 screen, which gives x = 72 and y =
    // 1190.4.
    const Vec2 back(0.1f * 720, 0.93f * 1280);
    tap(back);
    step();
    EXPECT_EQ(director()->getRunningScene(), gameScene) << "the interstitial call comes first";
    EXPECT_FALSE(engine::JavaBridge::getInstance().calls().empty());
    // Tapped again while the first exit is still pending. If both taps popped a scene, home would
    // go too and the count would not be 1.
    tap(back);
    advance(2.f);
    EXPECT_EQ(director()->getRunningScene(), home);
    EXPECT_EQ(director()->getSceneCount(), 1u) << "a second tap pops nothing more";
}

TEST_F(TwoTest, Screenshot) {
    game->layBoard(
        rowsTopFirst({{{2, 4, 8, 16}, {32, 64, 128, 256}, {512, 1024, 2048, 4096}, {0, 2, 0, 0}}}));
    advance(0.6f);
    test_support::Screenshot shot;
    ASSERT_TRUE(shot.ok());
    shot.save("two_board");
    // The white field around the board, the board's frame in the middle.
    EXPECT_EQ(shot.at(20, 640), engine::Color3B(255, 255, 255));
    // Counts pixels close to the frame colour in a 520 by 480 area centred on (360, 640), the
    // board's centre. A minimum count is used instead of single points, so small shifts in the
    // drawing do not break the test.
    EXPECT_GT(shot.countNear(engine::Rect(100, 400, 520, 480), engine::Color3B(0x8c, 0x7d, 0x6e)), 1000);
}

}  // namespace
