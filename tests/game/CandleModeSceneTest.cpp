// The candle challenge, launched as the launcher does and played by touches to its result screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../support/ScreenshotSupport.h"
#include "ArcadeTestSupport.h"
#include "engine/input/KeyCode.h"

namespace {

using arcade_test::ArcadeTest;
using arcade_test::onePeriodSong;

// Each candle lost plays this once, whether a row dropped or a tap was wrong. The tests count its
// plays to prove that nothing is charged twice.
constexpr char kDropSound[] = "audio/tileDrop.mp3";
constexpr char kDropped[] = "candle/dropped.png";

// Joins 60 one-tile notes with commas, cycling through seven names: i = 0 gives "c1[K]" and i = 7
// gives ",c1[K]". The first test needs more than 34 rows: three tapped, thirty dropped and one
// more to end the run.
std::string longSong() {
    static const char* names[] = {"c1", "d1", "e1", "f1", "g1", "a1", "b1"};
    std::string main;
    for (int i = 0; i < 60; ++i) main += std::string(i ? "," : "") + names[i % 7] + "[K]";
    return onePeriodSong(main);
}

// Launches the candle scene before each test and keeps the scene and its field at hand. Tests call
// pressStart() first when they want the rows to move.
class CandleModeSceneTest : public ArcadeTest {
protected:
    void SetUp() override {
        ArcadeTest::SetUp();
        useSong(longSong());
        scene = dynamic_cast<CandleModeScene*>(launch(GM_Candle));
        // A fatal failure in SetUp makes gtest skip the test body, so the tests can use scene and
        // field without checking them for null.
        ASSERT_NE(scene, nullptr);
        // Holds a reference so the scene can still be read once the result screen has taken its
        // place.
        held_ = scene;
        field = scene->getBlocksLayer();
        ASSERT_NE(field, nullptr);
    }
    void pressStart() {
        tapOn(startTile(field));
        step();
    }
    int droppedSprites() const {
        int n = 0;
        // The comparison adds 0 or 1 for each direct child, matched by its node name.
        for (engine::Node* child : scene->getChildren()) n += child->getName() == kDropped;
        return n;
    }
    // Runs from 0, full light, to 255, fully black.
    int veil() const { return scene->getDarkMask()->getOpacity(); }

    CandleModeScene* scene = nullptr;
    CandleModeBlocksLayer* field = nullptr;
    engine::RefPtr<CandleModeScene> held_;
};

TEST_F(CandleModeSceneTest, ThirtyDropsDarkenTheFieldAndTheThirtyFirstEndsTheRun) {
    EXPECT_EQ(scene->getLeftMissTimes(), 30);
    EXPECT_TRUE(scene->getTipPanel()->isVisible());
    EXPECT_TRUE(scene->getBackButton()->isVisible());
    EXPECT_EQ(veil(), 0);
    EXPECT_FLOAT_EQ(scene->getCandleBar()->getPercentage(), 100.f);
    EXPECT_FLOAT_EQ(GameData::getInstance()->getArcadeTilesSpeed(), 3.333f);
    pressStart();
    EXPECT_FALSE(scene->getTipPanel()->isVisible());
    EXPECT_FALSE(scene->getBackButton()->isVisible());

    // Three tiles tapped, then every row falls.
    for (int i = 0; i < 3; ++i) {
        BlockNode* tile = nextTile(field);
        waitUntilVisible(static_cast<BlockRow*>(tile->getParent()));
        tapOn(tile);
        step();
    }
    EXPECT_EQ(scene->getScoreLabel()->getString(), "3");
    int frames = 0;
    int lastLeft = scene->getLeftMissTimes();
    bool sawDroppedSprite = false;
    // The frame limit turns a count that stops falling into a failed assertion below instead of an
    // endless loop.
    while (scene->getLeftMissTimes() > 0 && frames < 3000) {
        step();
        ++frames;
        if (scene->getLeftMissTimes() != lastLeft) {
            ASSERT_EQ(scene->getLeftMissTimes(), lastLeft - 1) << "one candle a dropped row";
            lastLeft = scene->getLeftMissTimes();
            // Whole-number percentage for the failure message; the check below uses the float
            // value.
            const int p = lastLeft * 100 / 30;
            // The float steps matter because the result is truncated. With 29 candles left: 29 *
            // 100 / 30 = 96.67, times 2.55 is 246.5, and 255 - 246.5 = 8.5 becomes 8.
            EXPECT_EQ(veil(), static_cast<int>(255.f - 2.55f * static_cast<float>(lastLeft * 100.f / 30.f)))
                << p;
            // Remembered across the loop, since the sprite need not still be there when the last
            // candle goes.
            sawDroppedSprite = sawDroppedSprite || droppedSprites() > 0;
        }
    }
    ASSERT_EQ(scene->getLeftMissTimes(), 0);
    EXPECT_TRUE(sawDroppedSprite);
    EXPECT_EQ(veil(), 255) << "fully black with no candle left";
    EXPECT_FLOAT_EQ(scene->getCandleBar()->getPercentage(), 0.f);
    EXPECT_EQ(effectsOf(kDropSound), 30u);
    EXPECT_FALSE(field->getIsGameOver());
    EXPECT_EQ(errorSounds(), 0u);

    // The next dropped row ends the run, in full light.
    while (!field->getIsGameOver() && frames < 4000) {
        // The frame count carries on from the loop above, so 4000 limits both together.
        step();
        ++frames;
    }
    ASSERT_TRUE(field->getIsGameOver());
    EXPECT_EQ(errorSounds(), 1u);
    step(10);
    EXPECT_EQ(veil(), 0);
    EXPECT_EQ(scene->getLeftMissTimes(), 0) << "never below zero";
    // Ten frames have already passed since the end, and more than 40 must still follow: the result
    // comes after a pause.
    ASSERT_GT(framesUntilResult(70), 40);
    // Three taps make the score; the dropped rows add nothing, and running out of candles does not
    // count as a failure.
    EXPECT_EQ(result()->getScore(), 3);
    EXPECT_FALSE(result()->getIsFail());
}

// A wrong tap costs the same single candle as a dropped row, but shows no dropped sprite and plays
// no error sound, because the run goes on.
TEST_F(CandleModeSceneTest, AWrongTapCostsACandleAndLeavesARedTileThatStays) {
    pressStart();
    BlockRow* lowest = field->getNextBlockForPlay();
    ASSERT_NE(lowest, nullptr);
    waitUntilVisible(lowest);
    const int lane = emptyLane(lowest);
    tap(inLane(lowest, lane));
    step();
    EXPECT_EQ(scene->getLeftMissTimes(), 29);
    EXPECT_EQ(effectsOf(kDropSound), 1u);
    EXPECT_EQ(droppedSprites(), 0) << "only a dropped row shows the sprite";
    EXPECT_EQ(errorSounds(), 0u);
    EXPECT_FALSE(field->getIsGameOver());
    EXPECT_EQ(errorTilesIn(lowest), 1);
    // Half a second at 60 frames a second, long enough to notice a tile that fades or is removed.
    step(30);
    EXPECT_EQ(errorTilesIn(lowest), 1) << "the red tile stays";
    EXPECT_FALSE(field->getIsGameOver());
}

TEST_F(CandleModeSceneTest, TilesMayBeTappedInAnyOrderAndATapBesideAHigherRowIsFree) {
    pressStart();
    step(20);
    BlockRow* lower = field->getNextBlockForPlay();
    ASSERT_NE(lower, nullptr);
    // Looked up by row index, so it is the row directly above the one due next.
    BlockRow* higher = rowWithIndex(field, lower->getBlockRowIndex() + 1);
    ASSERT_NE(higher, nullptr);
    waitUntilVisible(higher);
    tapOn(firstTile(higher));
    step();
    EXPECT_TRUE(higher->getIsPlayed());
    EXPECT_FALSE(lower->getIsPlayed());
    // Playing the higher row counts at once and leaves the lower one unplayed, so no order is
    // forced.
    EXPECT_EQ(field->getCurPlayedBlockCount(), 1);
    // A tap in the higher row's band, beside its tile, costs nothing while the lower row waits.
    tap(inLane(higher, emptyLane(higher)));
    step();
    EXPECT_EQ(scene->getLeftMissTimes(), 30);
    // The lower row keeps scrolling and costs a candle when it leaves the screen.
    int frames = 0;
    while (scene->getLeftMissTimes() == 30 && frames < 300) {
        step();
        ++frames;
    }
    // The loop stops in the very frame the candle goes, so the sprite is counted while it is
    // fresh.
    EXPECT_EQ(scene->getLeftMissTimes(), 29);
    EXPECT_EQ(droppedSprites(), 1);
}

TEST_F(CandleModeSceneTest, TwoRowsDroppingInOneFrameCostTwoCandlesAndEndTheRunOnce) {
    pressStart();
    step(10);
    struct Case {
        int candles;
        int left;
        bool over;
    };
    // With five candles, two drops leave three and play goes on. With none, the first drop ends
    // the run and the second must not end it again.
    for (const Case c : {Case{5, 3, false}, Case{0, 0, true}}) {
        SCOPED_TRACE(c.candles);
        if (!field->getIsGameOver()) {
            // The count is set directly and the refresh called after it, so bar and veil match
            // before the rows drop.
            scene->setLeftMissTimes(c.candles);
            scene->updateCandleProgress();
        }
        // Both lowest unplayed rows just above the drop line.
        std::vector<BlockRow*> unplayed;
        for (BlockRow* row : field->getRows()) {
            if (row->getBlockType() == BLOCK_ARCADE && !row->getIsPlayed()) unplayed.push_back(row);
        }
        ASSERT_GE(unplayed.size(), 2u);
        // One unit apart, so a single frame of scroll carries both past the line together. This
        // relies on getRows() listing the lower rows first.
        unplayed[0]->setPositionY(-319.f);
        unplayed[1]->setPositionY(-318.f);
        step();
        EXPECT_EQ(scene->getLeftMissTimes(), c.left);
        EXPECT_EQ(field->getIsGameOver(), c.over);
        if (c.over) break;
    }
    // Covers both cases: the first must add no error sound, the second exactly one.
    EXPECT_EQ(errorSounds(), 1u) << "one end";
    ASSERT_GT(framesUntilResult(70), 40);
    ChallengeGameOverScene* shown = result();
    // Two more seconds leave time for a second report, which would put a different screen on show.
    step(120);
    EXPECT_EQ(result(), shown) << "reported once";
}

// An empty candle makes a dropped row fatal but not a wrong tap: the count stays at 0 and the run
// continues.
TEST_F(CandleModeSceneTest, WithNoCandleLeftAWrongTapOnlyLeavesARedTile) {
    pressStart();
    scene->setLeftMissTimes(0);
    scene->updateCandleProgress();
    EXPECT_EQ(veil(), 255);
    tapBeside(field);
    step();
    EXPECT_EQ(scene->getLeftMissTimes(), 0);
    EXPECT_FALSE(field->getIsGameOver());
    // A wrong tap does not play the row, so the same row is still next and holds the red tile.
    EXPECT_EQ(errorTilesIn(field->getNextBlockForPlay()), 1);
}

TEST_F(CandleModeSceneTest, TheBackKeyDoesNothing) {
    keyPress(engine::KeyCode::Back);
    keyRelease(engine::KeyCode::Back);
    // A few frames, so that a scene change asked for by the key would have taken effect before the
    // check.
    step(3);
    EXPECT_EQ(director()->getRunningScene(), scene);
}

TEST_F(CandleModeSceneTest, ScreensAsAPlayerSeesThem) {
    step();
    {
        // The inner block ends this screenshot before play continues and the second one is made.
        test_support::Screenshot shot;
        ASSERT_TRUE(shot.ok());
        shot.save("arcade_candle_start");
    }
    pressStart();
    // 12 of 30 candles is 40 percent, which by the formula in the first test gives a veil of about
    // 153.
    scene->setLeftMissTimes(12);
    scene->updateCandleProgress();
    tapBeside(field);
    step(20);
    test_support::Screenshot shot;
    ASSERT_TRUE(shot.ok());
    shot.save("arcade_candle_half_dark");
}

}  // namespace
