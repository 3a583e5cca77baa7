// The colour-row mode scene: a game set up on entry, a row that leaves untouched ends it once,
// and the game-over hook a second later.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "../support/ScreenshotSupport.h"
#include "LittleGames/CColorMoveView.h"
#include "LittleGames/CColorRow.h"
#include "LittleGames/CGameBaseMode.h"
#include "LittleGames/LittleGames_GameData.h"
#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/testing/EngineTest.h"
#include "engine/ui/Label.h"
#include "gui/zoxUILabel.h"
#include "gui/zoxUISpriteEx.h"

namespace {

using engine::Vec2;

// A mode that only counts what the base reports.
class CountingMode : public CGameBaseMode {
public:
    ENGINE_CREATE_FUNC(CountingMode)
    void onBlockTouch(engine::Node* row) override {
        // The base is not called, so a touch is recorded and has no other effect on the mode.
        ++touches;
        lastTouched = row;
    }
    void _doGameOver() override {
        // Counted before the base runs; its own handling is still needed, as the tests read the
        // state it leaves behind.
        ++gameOvers;
        CGameBaseMode::_doGameOver();
    }
    // Replaces the base's hook without calling it, so the mode stays on screen and can be looked
    // at after the game is over.
    void doGoOoverScene(float) override { ++overScenes; }

    int touches = 0;
    int gameOvers = 0;
    int overScenes = 0;
    engine::Node* lastTouched = nullptr;
};

// Running the scene enters the mode, which sets up a field at rest. Each test then taps tiles,
// sets the rows moving with starGame, and reads the counters of the mode.
class ColourModeTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        usePackageResources();
        // Keeps whatever is drawn with std::rand the same in each run.
        std::srand(103);
        mode = CountingMode::create();
        ASSERT_NE(mode, nullptr);
        runScene(mode);
        step();
    }
    // Fetched anew on each call, because onGameStart puts another field in place of the old one.
    CColorMoveView* field() const { return mode->getColorView(); }
    // The centre of tile `i` of a row, on the screen.
    Vec2 tileCentre(CColorRow* row, int i) const {
        zoxUISpriteEx* tile = row->getItemAtPos(static_cast<unsigned>(i));
        // The box is in the row's coordinates, so the row and not the tile does the conversion.
        const engine::Rect box = tile->getBoundingBox();
        return row->convertToWorldSpace(Vec2(box.getMidX(), box.getMidY()));
    }
    // Runs the field until the row of that number has left the screen (or the field stopped).
    void runUntilGone(int rowNumber) {
        // At most 200 steps of 1/60 s, about 3.3 s. It returns quietly at that limit or when the
        // field stops, so callers have to check which way it ended.
        for (int i = 0; i < 200 && field()->getIsRunning(); ++i) {
            bool present = false;
            for (CColorRow* row : field()->getAllRows())
                if (row->getRowNumber() == rowNumber) present = true;
            if (!present) return;
            advance(1.f / 60);
        }
    }

    CountingMode* mode = nullptr;
};

TEST_F(ColourModeTest, EnteringSetsUpAStillGame) {
    ASSERT_NE(field(), nullptr);
    EXPECT_EQ(field()->getParent(), mode->getContainer());
    EXPECT_FALSE(field()->getIsRunning()) << "a mode starts the field";
    EXPECT_FLOAT_EQ(field()->getSpeed(), 650.f);
    EXPECT_EQ(field()->getAllRows().size(), 6u);
    // The start row has number -1, so a row's number is one less than its place in the list at
    // this point: row 0 is at index 1.
    EXPECT_EQ(field()->getAllRows().at(0)->getRowNumber(), -1);
    EXPECT_FALSE(mode->getIsGameOver());
    EXPECT_EQ(mode->getCurRowNumber(), 0);
    EXPECT_EQ(mode->getCurRow(), field()->getAllRows().at(1));
    EXPECT_TRUE(mode->getBeginHint()->isVisible());
    EXPECT_EQ(mode->getOverlayText()->getString(), "0");
    EXPECT_FALSE(mode->getOverlay()->isVisible());
    EXPECT_FALSE(mode->getMessageLabel()->isVisible());
    EXPECT_FLOAT_EQ(mode->getOverlay()->getContentSize().height, 200.f);
    EXPECT_TRUE(LittleGames_GameData::getInstance()->getColorSuijiTo());
    ASSERT_NE(mode->getScoreLabel(), nullptr);
    EXPECT_EQ(mode->getScoreLabel()->getParent(), mode->getScorePlate());
}

TEST_F(ColourModeTest, TheBeginHintStandsOverTheSecondRowsTarget) {
    // A new game until the second row's target lands in the third column.
    for (int i = 0; i < 100 && field()->getAllRows().at(1)->getTargetPos() != 2; ++i) mode->onGameStart();
    ASSERT_EQ(field()->getAllRows().at(1)->getTargetPos(), 2);
    EXPECT_FLOAT_EQ(mode->getBeginHint()->getPositionX(), 300.f);
    // The middle of the second row: rows are a quarter of the screen, 320 high, which gives 320 *
    // 1.5 = 480. The tolerance of 5.5 takes in the bobbing.
    const float y = mode->getBeginHint()->getPositionY();
    EXPECT_NEAR(y, 1280 * 0.25f * 1.5f, 5.5f) << "bobbing 5 points";
}

TEST_F(ColourModeTest, ATouchReachesTheHookWithItsRow) {
    CColorRow* row = field()->getAllRows().at(1);
    // The column after the target, wrapping from 3 to 0, so it is a plain tile wherever the target
    // lies.
    tap(tileCentre(row, (row->getTargetPos() + 1) % 4));
    step();
    EXPECT_EQ(mode->touches, 1);
    EXPECT_EQ(mode->lastTouched, row);
    EXPECT_TRUE(row->getIsTouched());
}

TEST_F(ColourModeTest, AMissedRowEndsTheGameOnceAndComesBackIntoView) {
    // Both pointers are taken before anything moves, while index 1 is still row 0 and index 2 is
    // row 1.
    CColorRow* missed = field()->getAllRows().at(1);
    CColorRow* touched = field()->getAllRows().at(2);
    // Row 1 is touched on a plain tile; row 0 is left alone.
    tap(tileCentre(touched, (touched->getTargetPos() + 1) % 4));
    step();
    ASSERT_TRUE(touched->getIsTouched());
    field()->starGame();
    runUntilGone(-1);
    EXPECT_EQ(mode->gameOvers, 0) << "the start row never ends the game";
    ASSERT_TRUE(field()->getIsRunning());
    // This ends because the miss stops the field, not because the row is gone: it is kept at the
    // front of the list.
    runUntilGone(0);
    EXPECT_EQ(mode->gameOvers, 1);
    EXPECT_TRUE(mode->getIsGameOver());
    EXPECT_FALSE(field()->getIsRunning());
    EXPECT_TRUE(field()->getIsPauseRecycle());
    EXPECT_EQ(field()->getAllRows().at(0), missed) << "the missed row stays in front";
    // With the callbacks cleared, a later tap on a row has no way to reach the mode.
    for (CColorRow* row : field()->getAllRows()) EXPECT_EQ(row->getBlockTouchCall(), nullptr);

    advance(0.4f);
    const float bottom = missed->convertToWorldSpace(Vec2(0, 0)).y;
    EXPECT_NEAR(bottom, 0.f, 20.f) << "seen again at the bottom edge";
    EXPECT_EQ(mode->overScenes, 0);
    // 1.1 s after the miss in all, just past the one second delay.
    advance(0.7f);
    EXPECT_EQ(mode->overScenes, 1) << "a second after the miss";
    // Long enough for a second report or a repeating timer to show up in the counters.
    advance(3.f);
    EXPECT_EQ(mode->gameOvers, 1) << "no later row is reported";
    EXPECT_EQ(mode->overScenes, 1);
    const int before = mode->touches;
    tap(tileCentre(touched, 0));
    step();
    EXPECT_EQ(mode->touches, before) << "touches are cut";
}

TEST_F(ColourModeTest, ATouchedRowLeavesWithoutEndingTheGame) {
    CColorRow* row = field()->getAllRows().at(1);
    tap(tileCentre(row, row->getTargetPos()));
    step();
    field()->starGame();
    runUntilGone(0);
    EXPECT_EQ(mode->gameOvers, 0);
    EXPECT_TRUE(field()->getIsRunning());
    // Row 1 was never touched, so the field stops here and ends the wait.
    runUntilGone(1);
    EXPECT_EQ(mode->gameOvers, 1) << "the next, untouched row ends it";
}

TEST_F(ColourModeTest, ANewGameClearsTheOldOne) {
    field()->starGame();
    runUntilGone(0);
    ASSERT_TRUE(mode->getIsGameOver());
    // Kept just to compare addresses; it must not be used once the new game has begun.
    CColorMoveView* old = field();
    mode->onGameStart();
    EXPECT_NE(field(), old);
    EXPECT_FALSE(mode->getIsGameOver());
    // One child means that the old field was taken out of the container, not covered by the new
    // one.
    EXPECT_EQ(mode->getContainer()->getChildrenCount(), 1u);
    EXPECT_FALSE(field()->getIsRunning());
}

TEST_F(ColourModeTest, Screenshot) {
    test_support::Screenshot shot;
    ASSERT_TRUE(shot.ok());
    shot.save("colour_mode");
    // The strip has 720 * 300 = 216000 pixels; a little under 5 percent in this colour is enough,
    // which leaves room for other tiles and pictures on top.
    EXPECT_GT(shot.countNear(engine::Rect(0, 0, 720, 300), engine::Color3B(0xff, 0xd5, 0x4a)), 10000)
        << "the start row";
}

}  // namespace
