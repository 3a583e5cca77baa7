// The colour-row kit: rows with one target tile, and the field that scrolls them and brings the
// row that leaves back to the top.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>

#include "../support/ScreenshotSupport.h"
#include "LittleGames/CColorMoveView.h"
#include "LittleGames/CColorRow.h"
#include "LittleGames/CGameDataMgr.h"
#include "LittleGames/LittleGames_GameData.h"
#include "engine/actions/InstantActions.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TextureCache.h"
#include "engine/services/UserDefault.h"
#include "engine/testing/EngineTest.h"
#include "gui/zoxUISpriteEx.h"

namespace {

using engine::Color3B;
using engine::Vec2;

// Whether the sprite shows the image of that name.
bool shows(const engine::Sprite* sprite, const std::string& image) {
    // Compares texture pointers, not pixels, so it relies on the cache handing back one texture
    // object per image name. A null sprite counts as not showing the image.
    return sprite && sprite->getTexture() == engine::TextureCache::getInstance().addImage(image);
}

class ColourRowsTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        usePackageResources();
        // With the seed fixed, draws from std::rand repeat from run to run, so a failing target
        // sequence can be replayed.
        std::srand(102);
        scene = runScene(engine::Scene::create());
    }

    // Puts a 720 by 320 row straight into the running scene, unmoved, so the tap points in the
    // tests can be worked out from tile widths: four tiles are 180 wide, and tile 2 starts at x =
    // 360.
    CColorRow* addRow(int tiles) {
        CColorRow* row = CColorRow::create(720, 320, tiles, 0);
        scene->addChild(row);
        return row;
    }

    engine::Scene* scene = nullptr;
};

TEST_F(ColourRowsTest, ANewTargetIsNeverTheOldOneAndEachOtherIsAsLikely) {
    CColorRow* row = addRow(4);
    // Tiles run from 0 to 3, so the key is unique for a pair: a move from 2 to 3 is counted under
    // 23.
    std::map<int, int> moves;  // old * 10 + new
    for (int i = 0; i < 4000; ++i) {
        const int old = row->getTargetPos();
        row->randTarget(false);
        // Fatal on the first repeat, so the map holds no entry for a tile moving to itself and the
        // loops below can skip those pairs.
        ASSERT_NE(row->getTargetPos(), old);
        ++moves[old * 10 + row->getTargetPos()];
    }
    for (int from = 0; from < 4; ++from)
        for (int to = 0; to < 4; ++to) {
            if (from == to) continue;
            SCOPED_TRACE(testing::Message() << from << " -> " << to);
            // A thousand moves from each tile, a third to each other one.
            EXPECT_GT(moves[from * 10 + to], 250);
        }
}

// With one tile there is no other position to choose, so a draw repeated until it differs from the
// old target would not end. Both argument values of randTarget have to return.
TEST_F(ColourRowsTest, ARowOfOneTileKeepsItsTargetInsteadOfDrawingForEver) {
    CColorRow* row = addRow(1);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->getTileCount(), 1);
    row->randTarget(false);
    row->randTarget(true);
    EXPECT_EQ(row->getTargetPos(), 0);
    EXPECT_NE(row->getTargetNode(), nullptr);
}

TEST_F(ColourRowsTest, TilesTargetLookAndLookups) {
    CColorRow* row = addRow(4);
    EXPECT_EQ(row->getContentSize(), engine::Size(720, 320));
    ASSERT_EQ(row->getTiles().size(), 4u);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        zoxUISpriteEx* tile = row->getItemAtPos(static_cast<unsigned>(i));
        ASSERT_NE(tile, nullptr);
        EXPECT_EQ(tile->getTag(), i);
        // The row is split evenly, 720 / 4 = 180, and a tile's position is its left edge: tile 3
        // stands at x = 540.
        EXPECT_EQ(tile->getPosition(), Vec2(i * 180.f, 0));
        EXPECT_FLOAT_EQ(tile->getBoundingBox().size.width, 180.f);
        EXPECT_FLOAT_EQ(tile->getBoundingBox().size.height, 320.f);
        const bool target = i == row->getTargetPos();
        EXPECT_TRUE(shows(tile, target ? "main_black.png" : "whiteBlock.png"));
        // The target gets its own z-order, while the plain tiles share 0, so a tile that stops
        // being the target must also give up that order.
        EXPECT_EQ(tile->getLocalZOrder(), target ? CColorRow::kTargetZOrder : 0);
    }
    EXPECT_EQ(row->getItemAtPos(4), nullptr) << "an index equal to the tile count";
    EXPECT_EQ(row->getNoTargets().size(), 3u);
    EXPECT_EQ(row->getTargetColor(), Color3B(42, 42, 42)) << "the stored block colour";

    // A new target painted by hand: the old one keeps its look until the plain tiles are repainted.
    const int old = row->getTargetPos();
    // The modulo keeps the index in 0 to 3 and makes it differ from the old one; a target at 3
    // wraps to 0.
    const int next = (old + 1) % 4;
    row->setTarget(next);
    EXPECT_TRUE(shows(row->getItemAtPos(static_cast<unsigned>(old)), "main_black.png"));
    EXPECT_TRUE(shows(row->getItemAtPos(static_cast<unsigned>(next)), "main_black.png"));
    // setTarget painted the new target but left the old tile black. restoreTarget repaints the
    // plain tiles, which now include the old one.
    row->restoreTarget();
    EXPECT_TRUE(shows(row->getItemAtPos(static_cast<unsigned>(old)), "whiteBlock.png"));
}

TEST_F(ColourRowsTest, TheTintLookTintsTheTargetWithTheStoredColour) {
    // The flag and the three colour parts are stored before the row is built, because the test
    // makes no later call that would repaint it.
    CGameDataMgr::getInstance()->setIsChangeBlockColor(true);
    EXPECT_TRUE(engine::UserDefault::getInstance().getBoolForKey("m_IsChangeBlockColor"));
    auto& store = engine::UserDefault::getInstance();
    store.setIntegerForKey("gameColorR", 10);
    store.setIntegerForKey("gameColorG", 20);
    store.setIntegerForKey("gameColorB", 300);  // low 8 bits: 44
    CColorRow* row = addRow(4);
    for (zoxUISpriteEx* tile : row->getTiles()) {
        EXPECT_TRUE(shows(tile, "whiteBlock.png")) << "the tint look keeps the tile frame";
        // White is the neutral tint, so the plain tiles show their texture unchanged and the
        // target alone carries the stored colour.
        EXPECT_EQ(tile->getColor(), tile == row->getTargetNode() ? Color3B(10, 20, 44) : Color3B::white());
    }
}

TEST_F(ColourRowsTest, ATouchMarksTheRowAndCallsBack) {
    CColorRow* row = addRow(4);
    CColorRow* calledWith = nullptr;
    row->setBlockTouchCall(
        engine::CallFuncN::create([&](engine::Node* n) { calledWith = dynamic_cast<CColorRow*>(n); }));
    step();
    const int target = row->getTargetPos();
    const int other = (target + 1) % 4;
    // Aims at the middle of a tile: half of 180 across and half of 320 up. Tile 2 is tapped at
    // (450, 160).
    tap(Vec2(other * 180.f + 90, 160));
    EXPECT_TRUE(row->getIsTouched());
    EXPECT_EQ(row->getLastTouched(), other);
    EXPECT_EQ(calledWith, row);
    // Tapping a plain tile reports the touch but must not dim the target; the dimming comes with
    // the tap on the target itself.
    EXPECT_EQ(row->getTargetNode()->getOpacity(), 255);
    tap(Vec2(target * 180.f + 90, 160));
    EXPECT_EQ(row->getLastTouched(), target);
    EXPECT_EQ(row->getTargetNode()->getOpacity(), CColorRow::kTouchedOpacity);
    // Drawing a new target also clears the touched mark, so a reused row starts out untouched.
    row->randTarget(false);
    EXPECT_FALSE(row->getIsTouched());

    row->setTouchEnable(false);
    // Cleared first, since the pointer still holds the row from the earlier taps and would hide
    // whether the disabled row called back.
    calledWith = nullptr;
    tap(Vec2(90, 160));
    EXPECT_EQ(calledWith, nullptr);
}

TEST_F(ColourRowsTest, TheFieldScrollsAndRecyclesTheRowThatLeaves) {
    CColorMoveView* field = CColorMoveView::create(720, 1280, 4, 4);
    field->setPosition(360, 640);
    scene->addChild(field);
    // Four rows fill the view at 1280 / 4 = 320 each; two more make six, so there is a row above
    // the top edge ready to scroll in.
    ASSERT_EQ(field->getAllRows().size(), 6u);
    CColorRow* start = field->getAllRows().at(0);
    EXPECT_EQ(start->getRowNumber(), -1);
    EXPECT_EQ(field->getAllRows().at(1)->getRowNumber(), 0);
    // The rows are numbered -1 to 4, so 5 is the next number to hand out. The recycled row takes
    // it below, and the index moves on to 6.
    EXPECT_EQ(field->getCurRowIndex(), 5);
    for (zoxUISpriteEx* tile : start->getTiles()) {
        EXPECT_TRUE(shows(tile, "main_yellow.png"));
        EXPECT_FALSE(tile->isTouchEnable());
    }
    // Positions count from the middle of the 1280-high view: -640 for the start row, then -320, 0,
    // 320, 640 and 960.
    for (int i = 0; i < 6; ++i) EXPECT_FLOAT_EQ(field->getAllRows().at(i)->getPositionY(), i * 320.f - 640.f);

    int cycles = 0;
    int finished = 0;
    field->setOnCycleCall(engine::CallFunc::create([&] { ++cycles; }));
    field->setOnCycleFinishedCall(engine::CallFunc::create([&] { ++finished; }));
    field->setSpeed(600);
    field->starGame();
    // The start row leaves once it is a whole row below the view's bottom edge: 320 points.
    advance(0.5f);
    // At 600 points a second, half a second scrolls 300 points, 20 short of a row. The next 0.05 s
    // brings it to 330 and past the limit.
    EXPECT_EQ(cycles, 0);
    advance(0.05f);
    step();
    EXPECT_EQ(cycles, 1);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(field->getAllRows().back(), start) << "moved from the front to the back";
    EXPECT_EQ(start->getRowNumber(), 5);
    EXPECT_GT(start->getPositionY(), 600.f);
    int plainTiles = 0;
    // The bool adds 0 or 1, so three of four means that one tile has the target look and no yellow
    // start tile is left.
    for (zoxUISpriteEx* tile : start->getTiles()) plainTiles += shows(tile, "whiteBlock.png");
    EXPECT_EQ(plainTiles, 3) << "plain white with a new target";
    EXPECT_EQ(field->getCurRowIndex(), 6);
}

TEST_F(ColourRowsTest, PausedRecyclingReportsTheLeftRowEveryFrame) {
    CColorMoveView* field = CColorMoveView::create(720, 1280, 4, 4);
    scene->addChild(field);
    int cycles = 0;
    field->setOnCycleCall(engine::CallFunc::create([&] { ++cycles; }));
    field->setIsPauseRecycle(true);
    field->setSpeed(6000);
    field->starGame();
    step(6);
    // How many reports came in the first six frames depends on the frame length, so the count so
    // far becomes the baseline and the later checks compare against it.
    const int seen = cycles;
    EXPECT_GT(seen, 0);
    CColorRow* front = field->getAllRows().at(0);
    EXPECT_EQ(front->getRowNumber(), -1) << "nothing raised";
    step(3);
    EXPECT_EQ(cycles, seen + 3);
    // The front row is still below the edge because nothing raised it, so the unchanged count
    // shows that stopping ends the reports as well as the movement.
    field->stopGame();
    step(3);
    EXPECT_EQ(cycles, seen + 3);
}

TEST_F(ColourRowsTest, Screenshot) {
    CColorMoveView* field = CColorMoveView::create(720, 1280, 4, 4);
    scene->addChild(field);
    step();
    test_support::Screenshot shot;
    ASSERT_TRUE(shot.ok());
    shot.save("colour_rows");
    // The area stops 20 points short of the row's top at 320 and the next one starts 10 above it,
    // so neither count picks up pixels of the neighbouring row.
    EXPECT_GT(shot.countNear(engine::Rect(0, 0, 720, 300), Color3B(0xff, 0xd5, 0x4a)), 10000)
        << "the start row";
    EXPECT_GT(shot.countNear(engine::Rect(0, 330, 720, 300), Color3B(0x20, 0x20, 0x20)), 10000) << "a target";
}

}  // namespace
