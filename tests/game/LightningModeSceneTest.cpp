// The lightning challenge, launched as the launcher does and played by touches to its result screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../support/ScreenshotSupport.h"
#include "ArcadeTestSupport.h"
#include "engine/input/KeyCode.h"

namespace {

using arcade_test::ArcadeTest;
using arcade_test::onePeriodSong;

constexpr char kThunder[] = "audio/thunder.mp3";

// Builds a song of `count` single notes, cycling through seven pitches. A count of 9 gives c1 to
// b1 and then c1, d1 again, comma-separated with no leading comma.
std::string scaleSong(int count) {
    static const char* names[] = {"c1", "d1", "e1", "f1", "g1", "a1", "b1"};
    std::string main;
    for (int i = 0; i < count; ++i) main += std::string(i ? "," : "") + names[i % 7] + "[K]";
    return onePeriodSong(main);
}

class LightningModeSceneTest : public ArcadeTest {
protected:
    // Loads the song before launching, so a test needs only one call. Its result must be checked
    // for null before `field` is used.
    LightningModeScene* launchLightning(const std::string& song = scaleSong(40)) {
        useSong(song);
        return launchLoaded();
    }
    // Launches whatever song is already loaded, which lets a test alter the notes between
    // `useSong` and the launch. If the launched scene is of another type, the cast gives null and
    // `scene`, `held_` and `field` all end up null.
    LightningModeScene* launchLoaded() {
        scene = dynamic_cast<LightningModeScene*>(launch(GM_Lightning));
        held_ = scene;
        field = scene ? scene->getBlocksLayer() : nullptr;
        return scene;
    }
    // Resetting the frame count here makes the start tap time zero for `playUntil`.
    void pressStart() {
        tapOn(startTile(field));
        playedFrames_ = 0;
    }
    // A player who taps every row (below row index `stopAt`) once it is low on the screen, for
    // `seconds`.
    void keepPlaying(float seconds, int stopAt = INT_MAX) {
        // Adding a half rounds to the nearest frame. The loops that pass 1/60 s depend on it: a
        // product just under 1 would otherwise truncate to 0 frames and the rows would never move.
        // A zero or negative time plays nothing.
        const int frames = static_cast<int>(seconds * 60.f + 0.5f);
        for (int i = 0; i < frames; ++i) {
            // The next row is asked for again on each frame, so at most one row is tapped per
            // frame. A row at or past `stopAt` is left alone while the frames still run, which
            // lets a test bring it down untouched.
            BlockRow* next = field->getNextBlockForPlay();
            if (next && next->getPositionY() < 400.f && next->getBlockRowIndex() < stopAt) {
                for (BlockNode* tile : tilesOf(next)) {
                    if (!tile->getIsPlayed()) tapOn(tile);
                }
            }
            step();
            // Only frames stepped in this loop count. A bare `step()` in a test does not move the
            // clock that `playUntil` reads.
            ++playedFrames_;
        }
    }
    // Plays on until `seconds` after the start tile.
    void playUntil(float seconds) { keepPlaying(seconds - static_cast<float>(playedFrames_) / 60.f); }
    int veil() const { return scene->getDarkMask()->getOpacity(); }

    LightningModeScene* scene = nullptr;
    LightningModeBlocksLayer* field = nullptr;
    // Holds a reference so that `scene` stays a valid pointer after the director has moved on to
    // the result screen.
    engine::RefPtr<LightningModeScene> held_;
    int playedFrames_ = 0;
};

// Covers one run from before the start tile to the result: taps are refused at first, then rows
// are scored in order, then a tap off the tiles ends it.
TEST_F(LightningModeSceneTest, RowsAreTakenInOrderAndAWrongTapEndsTheRunWithTheScore) {
    ASSERT_NE(launchLightning(), nullptr);
    // Two tiles a second at 640 units a second makes a row 320 units high, the figure that the
    // position checks in the other tests build on.
    EXPECT_FLOAT_EQ(GameData::getInstance()->getArcadeTilesSpeed(), 2.f);
    EXPECT_FLOAT_EQ(GameData::getInstance()->getBlockMoveSpeed(), 640.f);
    BlockRow* first = field->getNextBlockForPlay();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(firstTile(first)->isListening()) << "the first note row is armed at once";
    // The row is armed but the run has not started, so this tap must change nothing. The same tile
    // is played later by `keepPlaying`.
    tapOn(firstTile(first));
    step();
    EXPECT_FALSE(firstTile(first)->getIsPlayed()) << "not before the start";
    EXPECT_TRUE(scene->getBackButton()->isVisible());

    pressStart();
    EXPECT_FALSE(scene->getBackButton()->isVisible());
    // A tile two rows up does not listen yet.
    BlockRow* second = rowWithIndex(field, first->getBlockRowIndex() + 1);
    ASSERT_NE(second, nullptr);
    EXPECT_FALSE(firstTile(second)->isListening());
    keepPlaying(2.f);
    const int score = scene->getScore();
    // At two rows a second about four rows can come down in this time. The lower bound leaves room
    // for the wait until the first one is within reach.
    EXPECT_GE(score, 3);
    EXPECT_EQ(scene->getScoreLabel()->getString(), std::to_string(score));
    EXPECT_EQ(field->getCurPlayedBlockCount(), score) << "short tiles score one each";

    tapBeside(field);
    EXPECT_EQ(errorSounds(), 1u);
    // The result screen must not come at once: more than 50 frames pass after the wrong tap.
    ASSERT_GT(framesUntilResult(70), 50);
    EXPECT_EQ(result()->getScore(), score);
    // A run ended by a wrong tap still counts as a result with a score, not as a failure.
    EXPECT_FALSE(result()->getIsFail());
}

// Stops tapping after a second and lets the next row fall off the screen.
TEST_F(LightningModeSceneTest, AMissedRowSlidesBackAndEndsTheRun) {
    ASSERT_NE(launchLightning(), nullptr);
    pressStart();
    keepPlaying(1.f);
    const int score = scene->getScore();
    int frames = 0;
    // The cap of 600 frames, ten seconds, keeps the test from hanging if the miss is never
    // noticed.
    while (!field->getIsGameOver() && frames < 600) {
        step();
        ++frames;
    }
    ASSERT_TRUE(field->getIsGameOver());
    // A missed row is never marked as played, so it is still the next one to play and can be
    // fetched here.
    BlockRow* missed = field->getNextBlockForPlay();
    ASSERT_NE(missed, nullptr);
    // The run ends only when the row has sunk by its full height of 320, so that none of it is
    // left above the bottom edge. The drop distance is the amount it then slides back.
    EXPECT_LE(missed->getPositionY(), -320.f);
    EXPECT_GT(field->getDropDistance(), 320.f - 1.f);
    step(40);
    EXPECT_NEAR(missed->getPositionY(), 0.f, 1.f) << "slid back by the overshoot onto the bottom edge";
    ASSERT_GT(framesUntilResult(40), 0);
    EXPECT_EQ(result()->getScore(), score);
}

TEST_F(LightningModeSceneTest, ALongTileScoresOneOrItsWholeHoldAtTheEnd) {
    struct Case {
        const char* how;
        int holdFrames;
        int score;
    };
    // "J" is two tiles: released early it scores 1, held to its top 1 + 2.
    for (const Case& c : {Case{"released early", 5, 1}, Case{"held to the top", 60, 3}}) {
        SCOPED_TRACE(c.how);
        ASSERT_NE(launchLightning(onePeriodSong("c1[K],d1[J],e1[K],f1[K],g1[K],a1[K],b1[K]")), nullptr);
        pressStart();
        // Row 1 is the first note, c1, so the long d1 is row 2. Passing 2 as `stopAt` below plays
        // c1, which arms the long row, and leaves the long tile for the explicit touch.
        BlockRow* longRow = rowWithIndex(field, 2);
        ASSERT_NE(longRow, nullptr);
        while (longRow->getPositionY() > 300.f) keepPlaying(1.f / 60.f, 2);
        BlockNode* tile = firstTile(longRow);
        ASSERT_TRUE(tile->getIsLongTile());
        const int before = scene->getScore();
        const engine::Vec2 point = on(tile, 0.1f);
        touchDown(point);
        step();
        EXPECT_EQ(scene->getScore(), before) << "a long tile scores at its end";
        // At 640 units a second, 60 frames move the tile by 640, the height of its two units, so
        // the finger, which stays still, ends up at the top. Five frames move it by only about 53.
        step(c.holdFrames);
        touchUp(point);
        step();
        EXPECT_EQ(scene->getScore(), before + c.score);
        // Leaves this run's scene so that the second case launches from the same place as the
        // first.
        director()->popScene();
        step();
    }
}

TEST_F(LightningModeSceneTest, HalfPairsGoEitherWayAndRestsLeaveGapsWithoutRewinding) {
    useSong(onePeriodSong("c1[K],d1[L],e1[L],f1[K],g1[K],a1[K],b1[K],c2[K]"));
    // The fourth note is a rest.
    song_->getChapter(0)->getPeriod(0)->getMainNote(3)->setIsEmpty(true);
    // `launchLightning` would load the song again and lose the rest set above, so the altered song
    // is launched directly.
    ASSERT_NE(launchLoaded(), nullptr);
    BlockRow* pair = rowWithIndex(field, 2);
    ASSERT_NE(pair, nullptr);
    const std::vector<BlockNode*> halves = tilesOf(pair);
    ASSERT_EQ(halves.size(), 2u);
    BlockRow* afterRest = rowWithIndex(field, 3);
    ASSERT_NE(afterRest, nullptr);
    // Rows that follow each other directly are 320 apart. The rest adds another 320 but takes no
    // row index, which is why the note after it is row 3.
    EXPECT_FLOAT_EQ(afterRest->getPositionY() - pair->getPositionY(), 640.f)
        << "the rest is a gap of its height";
    EXPECT_FALSE(songs()->getIsSongFinished());

    pressStart();
    while (pair->getPositionY() > 350.f) keepPlaying(1.f / 60.f, 2);
    // The halves are tapped in reverse order to show that either may come first.
    tapOn(halves[1]);
    step();
    EXPECT_FALSE(firstTile(afterRest)->isListening()) << "the row counts once both halves are in";
    tapOn(halves[0]);
    step();
    EXPECT_TRUE(firstTile(afterRest)->isListening());
    // Three tiles are in: the single c1 that `keepPlaying` tapped and the two halves, each worth
    // one point.
    EXPECT_EQ(field->getCurPlayedBlockCount(), 3);
    EXPECT_EQ(scene->getScore(), 3);
}

// Follows the storm by the clock, with checks just before and just after each expected change.
// Sixty rows at two a second last about 30 s, well beyond the 11 s played.
TEST_F(LightningModeSceneTest, TheStormFallsFromFourSecondsAndAWrongTapInTheDarkEndsTheRun) {
    ASSERT_NE(launchLightning(scaleSong(60)), nullptr);
    pressStart();
    EXPECT_FALSE(scene->getTipLabel()->isVisible());
    playUntil(1.45f);
    EXPECT_FALSE(scene->getTipLabel()->isVisible());
    playUntil(1.55f);
    EXPECT_TRUE(scene->getTipLabel()->isVisible()) << "the tip at 1.5 s";
    {
        test_support::Screenshot shot;
        ASSERT_TRUE(shot.ok());
        shot.save("arcade_lightning_tip");
    }
    playUntil(3.6f);
    EXPECT_EQ(scene->getTipLabel()->getOpacity(), 0) << "gone 2 s later";
    EXPECT_EQ(veil(), 0);
    playUntil(3.95f);
    EXPECT_EQ(veil(), 0);
    playUntil(4.5f);
    // Half a second into a one-second fall the opacity is half of 255. The tolerance of 10 is a
    // little over two frames, at about 4 a frame.
    EXPECT_NEAR(veil(), 127, 10) << "the veil falls from 4 s, in a second";
    playUntil(5.05f);
    EXPECT_EQ(veil(), 255);
    playUntil(5.25f);
    EXPECT_EQ(effectsOf(kThunder), 0u);
    playUntil(5.35f);
    EXPECT_EQ(effectsOf(kThunder), 1u) << "thunder at 5.3 s";
    {
        test_support::Screenshot shot;
        ASSERT_TRUE(shot.ok());
        shot.save("arcade_lightning_dark");
    }
    playUntil(5.9f);
    EXPECT_EQ(veil(), 0) << "lifted after the flash";
    // The helper has gone on tapping correctly in the dark, so the run must still be alive.
    // Otherwise the later veil checks would be looking at a finished game.
    ASSERT_FALSE(field->getIsGameOver());
    // The second fall is due at 4 + 5.8 = 9.8 s, so the veil is still up here and fully down by
    // 10.8 s.
    playUntil(9.75f);
    EXPECT_EQ(veil(), 0);
    playUntil(10.85f);
    EXPECT_EQ(veil(), 255) << "the next cycle, 5.8 s later";
    // The second thunder is due at 5.3 + 5.8 = 11.1 s, so the count has not moved yet.
    EXPECT_EQ(effectsOf(kThunder), 1u);
    const int score = scene->getScore();
    tapBeside(field);
    ASSERT_GT(framesUntilResult(70), 50);
    EXPECT_EQ(result()->getScore(), score);
}

TEST_F(LightningModeSceneTest, TheBackKeyDoesNothing) {
    ASSERT_NE(launchLightning(), nullptr);
    keyPress(engine::KeyCode::Back);
    keyRelease(engine::KeyCode::Back);
    // A few frames give a scene change time to show, had the key asked for one.
    step(3);
    EXPECT_EQ(director()->getRunningScene(), scene);
    test_support::Screenshot shot;
    ASSERT_TRUE(shot.ok());
    shot.save("arcade_lightning_start");
}

}  // namespace
