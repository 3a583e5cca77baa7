// The classic, relay, timed, hidden and frozen challenges, launched as the launcher does and played
// by touches to their result screen.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "../support/ScreenshotSupport.h"
#include "ArcadeTestSupport.h"
#include "engine/input/KeyCode.h"

namespace {

using arcade_test::ArcadeTest;
using arcade_test::onePeriodSong;

// `count` one-tile notes walking up the scale.
std::string scaleSong(int count, const std::string& length = "K") {
    static const char* names[] = {"c1", "d1", "e1", "f1", "g1", "a1", "b1"};
    std::string main;
    for (int i = 0; i < count; ++i) {
        if (i) main += ",";
        // The length goes between the brackets, so "J" gives "c1[J],d1[J]" and so on, starting
        // again at c1 after seven notes.
        main += std::string(names[i % 7]) + "[" + length + "]";
    }
    return onePeriodSong(main);
}

// Shared by five modes, so the launch sits in launchClassic() and not in SetUp: each test picks
// its mode and song. After that a test calls pressStart() and then playTiles(), which taps
// whatever tile is due next.
class ClassicGameSceneTest : public ArcadeTest {
protected:
    ClassicGameScene* launchClassic(eGameMode mode, const std::string& song = scaleSong(40)) {
        useSong(song);
        // Null when the launch gives another kind of scene. Callers assert on the returned pointer
        // before they touch scene or field.
        scene = dynamic_cast<ClassicGameScene*>(launch(mode));
        // Kept past the result screen, so the test can look at it.
        held_ = scene;
        field = scene ? scene->getBlocksLayer() : nullptr;
        return scene;
    }
    void pressStart() {
        tapOn(startTile(field));
        step();
    }
    // Taps the next tile `n` times, a frame apart; stops early when there is none.
    int playTiles(int n, int framesBetween = 1) {
        // The count returned is lower than `n` when the tiles run out, so callers compare it with
        // what they asked for.
        int played = 0;
        for (; played < n; ++played) {
            BlockNode* tile = nextTile(field);
            if (!tile) break;
            // A tile's parent is its row. The row must have scrolled into view before a touch can
            // land on the tile.
            waitUntilVisible(static_cast<BlockRow*>(tile->getParent()));
            tapOn(tile);
            // A larger gap gives the field time to finish scrolling between taps, and lets the
            // clock run on.
            step(framesBetween);
        }
        return played;
    }
    // The distinct result screens seen while `seconds` pass.
    size_t resultScreensWithin(float seconds) {
        // A set, because the same screen is seen again on each later frame and must count once.
        std::set<engine::Scene*> seen;
        // Frames are a sixtieth of a second, so 3 seconds make 180 steps.
        const int frames = static_cast<int>(seconds * 60.f);
        for (int i = 0; i < frames; ++i) {
            step();
            if (ChallengeGameOverScene* shown = result()) seen.insert(shown);
        }
        return seen.size();
    }
    std::string timeText() const { return scene->getTimeLabel()->getString(); }

    ClassicGameScene* scene = nullptr;
    ClassicBlocksLayer* field = nullptr;
    engine::RefPtr<ClassicGameScene> held_;
};

TEST_F(ClassicGameSceneTest, ClassicEndsAtTheFiftiethTileWithTheElapsedTime) {
    ASSERT_NE(launchClassic(GM_JingDian, scaleSong(70)), nullptr);
    EXPECT_FLOAT_EQ(GameData::getInstance()->getArcadeTilesSpeed(), 8.f);
    ASSERT_NE(scene->getProgressBar(), nullptr);
    EXPECT_TRUE(scene->getBackButton()->isVisible());
    // Tapped without the step that pressStart() adds, so the label can be read before the clock
    // has moved.
    tapOn(startTile(field));
    EXPECT_FALSE(scene->getBackButton()->isVisible());
    EXPECT_EQ(timeText(), "0");
    step();

    ASSERT_EQ(playTiles(25, 3), 25);
    // 25 of the 50 tiles are played, hence half the bar.
    EXPECT_FLOAT_EQ(scene->getProgressBar()->getPercentage(), 50.f);
    EXPECT_NE(timeText().find('.'), std::string::npos) << "seconds with two decimals: " << timeText();
    // This brings the total to 49, one short of the end, so no result may show yet.
    ASSERT_EQ(playTiles(24, 3), 24);
    EXPECT_EQ(result(), nullptr);
    BlockNode* last = nextTile(field);
    ASSERT_NE(last, nullptr);
    waitUntilVisible(static_cast<BlockRow*>(last->getParent()));
    // Read before the last tap; the reported time may differ by no more than two frames.
    const float before = scene->getElapsedTime();
    tapOn(last);
    step();
    ASSERT_NE(result(), nullptr) << "the 50th tile ends the run at once";
    // This mode is measured by time, so the score stays 0 even after a full run.
    EXPECT_EQ(result()->getScore(), 0);
    EXPECT_FALSE(result()->getIsFail());
    EXPECT_NEAR(result()->getTimeCost(), before, 1.f / 30.f);
    // 49 taps with three frames after each take at least 147 frames, about 2.45 seconds.
    EXPECT_GT(result()->getTimeCost(), 2.f);
}

TEST_F(ClassicGameSceneTest, ClassicWrongTapAtTheFortyNinthTileIsAFailureWithTheTimeSoFar) {
    ASSERT_NE(launchClassic(GM_JingDian, scaleSong(70)), nullptr);
    pressStart();
    ASSERT_EQ(playTiles(48, 2), 48);
    tapBeside(field);
    // Read right after the tap with no frame in between. The reported time must match it within
    // three frames, so the second spent waiting for the result is not added.
    const float elapsed = scene->getElapsedTime();
    EXPECT_EQ(errorSounds(), 1u);
    const int frames = framesUntilResult(90);
    ASSERT_GT(frames, 55) << "about a second later";
    EXPECT_TRUE(result()->getIsFail());
    EXPECT_EQ(result()->getScore(), 0);
    EXPECT_NEAR(result()->getTimeCost(), elapsed, 0.05f);
}

TEST_F(ClassicGameSceneTest, StepModesScrollOneUnitPerTapSoTheNextRowWaitsAboveTheBottom) {
    ASSERT_NE(launchClassic(GM_Timed), nullptr);
    EXPECT_EQ(timeText(), "30.0-");
    step(30);
    EXPECT_FLOAT_EQ(field->getRows().at(0)->getPositionY(), 320.f) << "nothing moves before a tap";
    pressStart();
    // Half a second after each tap lets the scroll come to rest before the position is checked.
    ASSERT_EQ(playTiles(3, 30), 3);
    BlockRow* waiting = field->getNextBlockForPlay();
    ASSERT_NE(waiting, nullptr);
    // 320 is the height of one unit: the next row rests where the first one stood at the start.
    EXPECT_NEAR(waiting->getPositionY(), 320.f, 43.f) << "one frame of scroll may overshoot";
    step(60);
    EXPECT_NEAR(waiting->getPositionY(), 320.f, 43.f) << "no tap, no scroll";
    EXPECT_FALSE(field->getIsGameOver());
}

TEST_F(ClassicGameSceneTest, DoubleRowsInStepModesScrollOneUnitAndNeverSinkTheField) {
    // Every note is half a tile: the whole song is double rows.
    std::string main;
    // Alternates two notes, joined by commas. Two halves share a row, so 40 notes give 20 rows,
    // more than the 12 played below.
    for (int i = 0; i < 40; ++i) main += std::string(i ? "," : "") + (i % 2 ? "e1[L]" : "c1[L]");
    ASSERT_NE(launchClassic(GM_Relay, onePeriodSong(main)), nullptr);
    pressStart();
    step(30);
    for (int row = 0; row < 12; ++row) {
        SCOPED_TRACE(row);
        BlockRow* pair = field->getNextBlockForPlay();
        ASSERT_NE(pair, nullptr);
        ASSERT_EQ(tilesOf(pair).size(), 2u);
        EXPECT_NEAR(pair->getPositionY(), 320.f, 43.f) << "the row to play waits one unit up";
        // Either half first.
        const std::vector<BlockNode*> halves = tilesOf(pair);
        // Even rows tap the first half first, odd rows the second, so both orders are covered.
        tapOn(halves[row % 2]);
        step();
        tapOn(halves[1 - row % 2]);
        step(20);
        ASSERT_FALSE(field->getIsGameOver());
    }
    // Each half counts as a tile of its own: 12 rows of two make 24.
    EXPECT_EQ(field->getCurPlayedBlockCount(), 24);
}

TEST_F(ClassicGameSceneTest, RelayGivesTenSecondsMoreForEveryFiftyTilesAndEndsAtTimeOut) {
    ASSERT_NE(launchClassic(GM_Relay, scaleSong(120)), nullptr);
    EXPECT_FLOAT_EQ(scene->getProgressBar()->getPercentage(), 100.f);
    EXPECT_NE(scene->getChildByName("tipBg"), nullptr);
    pressStart();
    EXPECT_EQ(scene->getChildByName("tipBg"), nullptr) << "the tip goes with the start";
    EXPECT_EQ(timeText(), "10.0-");

    for (int bonus = 0; bonus < 2; ++bonus) {
        SCOPED_TRACE(bonus);
        // Stops one short of the bonus, so that the next single tap is the one that must add the
        // ten seconds.
        ASSERT_EQ(playTiles(49, 1), 49);
        const float before = scene->getRelayTimeLeft();
        ASSERT_EQ(playTiles(1, 1), 1);
        // The slack covers the frames that pass while the row scrolls into view and the tap is
        // handled.
        EXPECT_NEAR(scene->getRelayTimeLeft(), before + 10.f, 0.2f);
    }
    EXPECT_GT(scene->getRelayTimeLeft(), 10.f);
    step();
    EXPECT_FLOAT_EQ(scene->getProgressBar()->getPercentage(), 100.f) << "the bar stays full above 10 s";

    // Stops about three frames before zero, where the sign must not be there yet; the six frames
    // after it cross zero.
    advance(scene->getRelayTimeLeft() - 0.05f);
    EXPECT_EQ(scene->getChildByName("timeOutSp"), nullptr);
    step(6);
    EXPECT_NE(scene->getChildByName("timeOutSp"), nullptr);
    EXPECT_EQ(timeText(), "0.0-");
    // The time-out sign comes first and the result follows after a wait of more than 50 frames.
    EXPECT_EQ(result(), nullptr);
    ASSERT_GT(framesUntilResult(70), 50);
    // Two rounds of 50 tiles. Relay reports tiles as its score and leaves the time at 0.
    EXPECT_EQ(result()->getScore(), 100);
    EXPECT_FALSE(result()->getIsFail());
    EXPECT_FLOAT_EQ(result()->getTimeCost(), 0.f);
}

TEST_F(ClassicGameSceneTest, TimedRunsDownFromThirtySecondsAndTapsAfterTheTimeOutDoNothing) {
    ASSERT_NE(launchClassic(GM_Timed), nullptr);
    pressStart();
    ASSERT_EQ(playTiles(7, 5), 7);
    const float left = scene->getTimedTimeLeft();
    advance(10.f);
    EXPECT_NEAR(scene->getTimedTimeLeft(), left - 10.f, 0.02f);
    // The bar is the share of 30 seconds still left: 15 seconds would show 50 percent.
    EXPECT_NEAR(scene->getProgressBar()->getPercentage(), scene->getTimedTimeLeft() * 100.f / 30.f, 0.01f);
    // A little more than what is left, so the clock surely passes zero.
    advance(scene->getTimedTimeLeft() + 0.02f);
    ASSERT_NE(scene->getChildByName("timeOutSp"), nullptr);
    // Once the field is no longer started, taps on it have no effect, right or wrong.
    EXPECT_FALSE(field->getIsStarted());

    // A tap on the next tile and one beside it, in the second before the result.
    tapOn(nextTile(field));
    tapBeside(field);
    step();
    EXPECT_EQ(field->getCurPlayedBlockCount(), 7);
    EXPECT_EQ(errorSounds(), 0u);
    ASSERT_GT(framesUntilResult(70), 50);
    EXPECT_EQ(result()->getScore(), 7);
    EXPECT_FALSE(result()->getIsFail());
}

TEST_F(ClassicGameSceneTest, AWrongTapInTheLastSecondEndsTimedAndRelayOnce) {
    for (eGameMode mode : {GM_Timed, GM_Relay}) {
        SCOPED_TRACE(mode);
        ASSERT_NE(launchClassic(mode), nullptr);
        pressStart();
        ASSERT_EQ(playTiles(3, 2), 3);
        const float left = mode == GM_Timed ? scene->getTimedTimeLeft() : scene->getRelayTimeLeft();
        // Half a second is shorter than the pause between a wrong tap and its result, so the clock
        // would reach zero inside that pause if it kept running.
        advance(left - 0.5f);
        tapBeside(field);
        // The window is long enough for the pause after the tap and for a second result, if the
        // clock caused one.
        EXPECT_EQ(resultScreensWithin(3.f), 1u) << "the clock must not end the run a second time";
        ASSERT_NE(result(), nullptr);
        EXPECT_EQ(result()->getScore(), 3);
        EXPECT_EQ(scene->getChildByName("timeOutSp"), nullptr) << "the run ended on the wrong tap";
        // Leaves the result screen so that the next mode can be launched from a clean start; the
        // step lets the change take effect.
        director()->popScene();
        step();
    }
}

TEST_F(ClassicGameSceneTest, HiddenTilesFadeAfterTheFourthAndShowAgainWhenARowIsMissed) {
    ASSERT_NE(launchClassic(GM_Hidden), nullptr);
    EXPECT_FLOAT_EQ(GameData::getInstance()->getArcadeTilesSpeed(), 3.333f);
    EXPECT_EQ(scene->getProgressBar(), nullptr);
    pressStart();
    // Three tiles leave the mode's fading off and the fourth turns it on, so both sides of the
    // limit are checked.
    ASSERT_EQ(playTiles(3, 1), 3);
    EXPECT_FALSE(field->getIsHiddenStarted());
    ASSERT_EQ(playTiles(1, 1), 1);
    EXPECT_TRUE(field->getIsHiddenStarted());
    EXPECT_EQ(timeText(), "4");
    step(20);
    BlockRow* next = field->getNextBlockForPlay();
    ASSERT_NE(next, nullptr);
    EXPECT_LT(firstTile(next)->getOpacity(), 255) << "fading";

    // No more taps: the next row leaves the screen.
    int frames = 0;
    // The bound keeps a row that fails to drop from hanging the test.
    while (!field->getIsGameOver() && frames < 300) {
        step();
        ++frames;
    }
    ASSERT_TRUE(field->getIsGameOver());
    EXPECT_EQ(errorSounds(), 1u);
    // The end of the run must bring back every tile still on the field, including those that had
    // begun to fade.
    for (BlockRow* row : field->getRows()) {
        for (BlockNode* tile : tilesOf(row)) EXPECT_EQ(tile->getOpacity(), 255);
    }
    ASSERT_GT(framesUntilResult(70), 50);
    EXPECT_EQ(result()->getScore(), 4);
}

TEST_F(ClassicGameSceneTest, ContinuousModesSpeedUpEveryFrameAndAWrongTapEndsTheRun) {
    ASSERT_NE(launchClassic(GM_Frozen), nullptr);
    EXPECT_FLOAT_EQ(GameData::getInstance()->getArcadeTilesSpeed(), 2.7f);
    pressStart();
    step(59);
    // pressStart() already ran one frame, so 59 more make 60: 2.7 + 60 * 0.00066 = 2.7396.
    EXPECT_NEAR(GameData::getInstance()->getArcadeTilesSpeed(), 2.7f + 60 * 0.00066f, 1e-4f);
    ASSERT_EQ(playTiles(2, 1), 2);
    tapBeside(field);
    ASSERT_GT(framesUntilResult(70), 50);
    EXPECT_EQ(result()->getScore(), 2);
    // Unlike the classic mode, a wrong tap here ends the run with its score and is not reported as
    // a failure.
    EXPECT_FALSE(result()->getIsFail());
}

TEST_F(ClassicGameSceneTest, FrozenIcesTilesOnlyAfterTheSixthAndAnIcedTileNeedsTwoTaps) {
    // Which rows get ice depends on random numbers; a fixed seed makes the run repeat the same
    // way.
    engine::Random::seed(7);
    ASSERT_NE(launchClassic(GM_Frozen, scaleSong(60)), nullptr);
    pressStart();
    std::set<int> icedBefore;
    // Collects the indices of rows holding at least one iced tile.
    auto icedRows = [this](std::set<int>& out) {
        for (BlockRow* row : field->getRows()) {
            for (BlockNode* tile : tilesOf(row)) {
                if (tile->getHasIceFrozen()) out.insert(row->getBlockRowIndex());
            }
        }
    };
    ASSERT_EQ(playTiles(6, 1), 6);
    icedRows(icedBefore);
    EXPECT_TRUE(icedBefore.empty()) << "no ice among the rows made before the 6th tile";

    int twoTapTiles = 0;
    // Plays on until the first iced tile has been dealt with, and gives up after 40 tiles.
    for (int i = 0; i < 40 && twoTapTiles == 0; ++i) {
        BlockNode* tile = nextTile(field);
        ASSERT_NE(tile, nullptr);
        waitUntilVisible(static_cast<BlockRow*>(tile->getParent()));
        // Taken before the tap, so that the first tap can be shown to leave the count alone and
        // the second to raise it by one.
        const int count = field->getCurPlayedBlockCount();
        if (tile->getHasIceFrozen()) {
            tapOn(tile);
            step();
            EXPECT_FALSE(tile->getHasIceFrozen());
            EXPECT_FALSE(tile->getIsPlayed());
            EXPECT_EQ(field->getCurPlayedBlockCount(), count) << "breaking the ice does not count";
            EXPECT_EQ(effectsOf("audio/broken.mp3"), 1u);
            tapOn(tile);
            step();
            EXPECT_EQ(field->getCurPlayedBlockCount(), count + 1);
            ++twoTapTiles;
        } else {
            tapOn(tile);
            step();
        }
        ASSERT_FALSE(field->getIsGameOver());
    }
    // The loop stops at the first iced tile, so this fails when none turned up in the 40 tries.
    EXPECT_EQ(twoTapTiles, 1) << "one row in five is iced";
}

TEST_F(ClassicGameSceneTest, OnceFiftyRowsExistALongNoteMakesOneRow) {
    // Two-tile notes: two rows each, the second without a note, until the row limit.
    ASSERT_NE(launchClassic(GM_Relay, scaleSong(80, "J")), nullptr);
    pressStart();
    int withoutNote = 0;
    for (BlockRow* row : field->getRows()) {
        // Adds one for each tile row whose first tile carries no note, which is the second row of
        // a long note.
        if (row->getBlockType() == BLOCK_ARCADE) withoutNote += firstTile(row)->getMainNote() == nullptr;
    }
    EXPECT_GT(withoutNote, 0);
    // Plays until more than 56 rows have been made, so that rows from beyond the limit are on the
    // field; the six tiles after it bring in more.
    for (int i = 0; i < 80 && field->getRowCounter() <= 56; ++i) ASSERT_EQ(playTiles(1, 1), 1);
    ASSERT_EQ(playTiles(6, 1), 6);
    int late = 0;
    for (BlockRow* row : field->getRows()) {
        // Rows up to here may date from before the limit or lie right at it, so they are left out.
        if (row->getBlockRowIndex() <= 52) continue;
        ++late;
        EXPECT_NE(firstTile(row)->getMainNote(), nullptr) << "row " << row->getBlockRowIndex();
    }
    // Without this the loop could pass by finding no late rows to check.
    EXPECT_GT(late, 3);
}

TEST_F(ClassicGameSceneTest, TheBackKeyDoesNothingAndTheBackButtonLeavesBeforeTheStart) {
    ASSERT_NE(launchClassic(GM_Timed), nullptr);
    keyPress(engine::KeyCode::Back);
    keyRelease(engine::KeyCode::Back);
    step(3);
    EXPECT_EQ(director()->getRunningScene(), scene);
    MySprite* back = scene->getBackButton();
    // The centre of the button, worked out in its own coordinates and then turned into screen
    // coordinates for the touch.
    tap(back->convertToWorldSpace(
        engine::Vec2(back->getContentSize().width / 2.f, back->getContentSize().height / 2.f)));
    // Time for the button's action and the scene change to finish.
    advance(0.3f);
    EXPECT_EQ(director()->getRunningScene(), home_);
    EXPECT_EQ(result(), nullptr) << "no result for a run never started";
}

TEST_F(ClassicGameSceneTest, ScreensAsAPlayerSeesThem) {
    ASSERT_NE(launchClassic(GM_Relay), nullptr);
    step();
    {
        test_support::Screenshot shot;
        ASSERT_TRUE(shot.ok());
        shot.save("arcade_relay_start");
    }
    // Back to the launching scene before the second mode starts.
    director()->popScene();
    step();
    ASSERT_NE(launchClassic(GM_JingDian), nullptr);
    pressStart();
    ASSERT_EQ(playTiles(12, 10), 12);
    tapBeside(field);
    // Lets the red tile and the ending show in the picture, well before the result screen replaces
    // the field.
    step(10);
    test_support::Screenshot shot;
    ASSERT_TRUE(shot.ok());
    shot.save("arcade_classic_wrong_tap");
    // The red tile shows in the lane tapped.
    BlockRow* next = field->getNextBlockForPlay();
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(errorTilesIn(next), 1);
}

}  // namespace
