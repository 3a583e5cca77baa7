// The song tile field on a plain scene, played by real touches frame by frame.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FieldTestSupport.h"
#include "song/SongChapterModel.h"
#include "song/SongPeriodModel.h"

namespace {

using field_test::FieldTest;
using field_test::onePeriodSong;

// Fixture for the whole field. A test sets a song, builds the field with makeField(), starts it
// and then taps while step() advances frames. Results are read from the field itself, from played_
// (the notes that sounded) and from the recorded reports. The helpers here find lanes to hit or
// miss and measure when the run is reported as over.
class SongFieldTest : public FieldTest {
protected:
    // The middle of a lane in a row's band.
    static engine::Vec2 inLane(BlockRow* row, int lane, float heightShare = 0.5f) {
        // Lane 2 gives x = 2.5 * 180 = 450. Converting through the row keeps the point right after
        // the rows have scrolled.
        return row->convertToWorldSpace(engine::Vec2((static_cast<float>(lane) + 0.5f) * 180.f,
                                                     row->getContentSize().height * heightShare));
    }
    static int emptyLane(BlockRow* row) {
        for (int lane = 0; lane < 4; ++lane) {
            if (!row->hasBlockCol(lane)) return lane;
        }
        // No lane is free. The tests ask this of rows with one or two tiles, where a free lane
        // exists; -1 passed to inLane() would give a point left of the row.
        return -1;
    }
    static std::vector<int> lanesOf(BlockRow* row) {
        std::vector<int> lanes;
        for (BlockNode* tile : tilesOf(row)) lanes.push_back(tile->getColIndex());
        return lanes;
    }
    SongNoteModel* mainNote(int index) const {
        // Reaches the first period of the first chapter, which is all that a onePeriodSong() has.
        return song_->getChapter(0)->getPeriod(0)->getMainNote(index);
    }
    float speed() const { return GameData::getInstance()->getBlockMoveSpeed(); }
    // Frames until the field reports, at most `limit`; -1 when it does not.
    int framesUntilReport(int limit) {
        // Counting from here ignores earlier reports, so the result is the number of frames from
        // this call to the next report, starting at 1.
        const size_t before = reportsOf("over").size();
        for (int i = 1; i <= limit; ++i) {
            step();
            if (reportsOf("over").size() > before) return i;
        }
        return -1;
    }
};

TEST_F(SongFieldTest, LanesFollowTheNotesAndAlternateBetweenGroups) {
    // Note indices 2 and 5 ("B-2", "D-1"), then "c" (27) twice and "#c" (28).
    startTileIn(1);
    useSong(onePeriodSong("B-2[K],D-1[K],c[K],c[K],#c[K]"));
    makeField();
    // The start row comes first, so five notes make six rows.
    ASSERT_EQ(field_->getRows().size(), 6u);
    // Lanes 0 and 2 form one group, 1 and 3 the other. From the start tile in lane 1 the rows go
    // even, odd, even, odd, even, so the repeated "c" lands in lane 0 and then in lane 1.
    const std::vector<int> expected = {1, 0, 3, 0, 1, 2};
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE("row " + std::to_string(i));
        EXPECT_EQ(lanesOf(row(i)), std::vector<int>{expected[i]});
        if (i > 0) {
            EXPECT_NE(lanesOf(row(i)).front() % 2, lanesOf(row(i - 1)).front() % 2) << "the other lane group";
        }
    }
}

TEST_F(SongFieldTest, StartRowAndRowsAboveItFillSixRows) {
    // There are more notes than rows: the field holds the start row and the first five notes, and
    // leaves the rest for later.
    useSong(onePeriodSong("c1[K],d1[J],e1[K],f1[K],g1[K],a1[K],b1[K]"));
    makeField();
    ASSERT_EQ(field_->getRows().size(), 6u);
    EXPECT_EQ(row(0)->getBlockType(), BLOCK_START);
    EXPECT_FLOAT_EQ(row(0)->getPositionY(), 320.f);
    // Each bottom is the one before plus that row's height. "d1[J]" is two units long, so the row
    // at 960 reaches to 960 + 640 = 1600.
    const float bottoms[] = {320.f, 640.f, 960.f, 1600.f, 1920.f, 2240.f};
    for (size_t i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        EXPECT_FLOAT_EQ(row(i)->getPositionY(), bottoms[i]);
        EXPECT_EQ(row(i)->getBlockRowIndex(), static_cast<int>(i));
    }
    EXPECT_EQ(firstTile(row(2))->getTilesCount(), 2);
    EXPECT_FALSE(firstTile(row(1))->isListening()) << "only the start tile listens before the start";
    start();
    // Pressing the start tile arms the next row and no more; the one above must wait for its turn.
    EXPECT_TRUE(firstTile(row(1))->isListening());
    EXPECT_FALSE(firstTile(row(2))->isListening());
}

TEST_F(SongFieldTest, HalfPairCountsBothHalvesAndMovesOnOnlyWhenBothArePressed) {
    useSong(onePeriodSong("c1[L],d1[L],e1[K]"));
    makeField();
    // The two halves share a row, so three notes and the start make three rows and not four.
    ASSERT_EQ(field_->getRows().size(), 3u);
    std::vector<BlockNode*> halves = tilesOf(row(1));
    ASSERT_EQ(halves.size(), 2u);
    // The halves lie two lanes apart, so both belong to the same lane group.
    EXPECT_EQ((halves[0]->getColIndex() + 2) % 4, halves[1]->getColIndex());
    // Just the later half points to a partner, which tells the two apart whatever their order in
    // the row.
    BlockNode* second = halves[0]->getAssociateBlock() ? halves[0] : halves[1];
    BlockNode* first = second == halves[0] ? halves[1] : halves[0];
    EXPECT_TRUE(second->getIsHalfBlock());
    EXPECT_TRUE(first->getIsHalfBlock());
    BlockNode* next = firstTile(row(2));
    start();

    // Each half counts and scores on its own press, but the row index stays at the start row's 0
    // until both are down.
    tapTile(second);
    EXPECT_EQ(field_->getCurPlayedBlockCount(), 1);
    EXPECT_EQ(field_->getTotalScore(), 1);
    EXPECT_EQ(field_->getCurPlayedBlockRowIndex(), 0) << "the row is not played yet";
    // This early tap must not count as a wrong one either; the run is still going at the end of
    // the test.
    tapTile(next);
    EXPECT_FALSE(next->getIsPlayed()) << "the row above waits for the other half";
    tapTile(first);
    EXPECT_EQ(field_->getCurPlayedBlockCount(), 2);
    EXPECT_EQ(field_->getTotalScore(), 2);
    EXPECT_EQ(field_->getCurPlayedBlockRowIndex(), 1);
    tapTile(next);
    EXPECT_TRUE(next->getIsPlayed());
    EXPECT_EQ(played_, (std::vector<std::string>{"c1", "d1", "e1"})) << "the earlier half sounds first";
    EXPECT_FALSE(field_->getIsGameOver());
}

TEST_F(SongFieldTest, CopiedPartnerNoteLivesAsLongAsItsTile) {
    useSong(onePeriodSong("c1[L],d1[L]"));
    makeField();
    BlockNode* second = nullptr;
    for (BlockNode* tile : tilesOf(row(1))) {
        if (tile->getAssociateBlock()) second = tile;
    }
    ASSERT_NE(second, nullptr);
    // The extra reference lets the test look at the note after the tile is gone. The tile's
    // reference and this one make the count of 2.
    engine::RefPtr<SongNoteModel> copy(second->getMainNote());
    EXPECT_NE(copy.get(), mainNote(1)) << "a copy, not the song's note";
    EXPECT_EQ(copy->getReferenceCount(), 2u);
    field_->removeFromParent();
    step();
    // A count still at 2 would mean that the copy leaked; 1 is the test's own reference.
    EXPECT_EQ(copy->getReferenceCount(), 1u) << "the tile let go of it";
    EXPECT_EQ(copy->getNoteStr(), "d1[L]");
}

TEST_F(SongFieldTest, RestMakesNoRowButLeavesAGapOfItsLength) {
    useSong(onePeriodSong("c1[K],mute[J],d1[K],e1[K]"));
    // Must happen before makeField(), because the rows are built from the notes there.
    mainNote(1)->setIsEmpty(true);
    makeField();
    ASSERT_EQ(field_->getRows().size(), 4u);
    EXPECT_FLOAT_EQ(row(1)->getPositionY(), 640.f);
    // Row 1 ends at 640 + 320 = 960, and the rest of two units adds 640 more, so the next row
    // begins at 1600.
    EXPECT_FLOAT_EQ(row(2)->getPositionY(), 640.f + 320.f + 640.f);
    start();
    for (int i = 1; i <= 3; ++i) tapTile(firstTile(row(static_cast<size_t>(i))));
    EXPECT_EQ(played_, (std::vector<std::string>{"c1", "d1", "e1"}));
    EXPECT_FALSE(field_->getIsGameOver());
}

// In these cases the speed is bpm / 30 units a second: 90 gives 3 * 320 = 960.
TEST_F(SongFieldTest, SpeedFollowsTheFirstChaptersTempo) {
    struct Case {
        int bpm;
        float speed;
    } cases[] = {{120, 1280.f}, {90, 960.f}, {60, 640.f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bpm);
        useSong(onePeriodSong("c1[K],d1[K],e1[K]", "", c.bpm));
        makeField();
        EXPECT_FLOAT_EQ(speed(), c.speed);
        start();
        BlockRow* watched = row(1);
        const float before = watched->getPositionY();
        // Even at 1280 points a second the row goes from 640 down to 0 in this half second, which
        // is above the miss line at -320, so the run does not end during the measurement.
        step(30);
        EXPECT_NEAR(before - watched->getPositionY(), c.speed / 2.f, 0.05f) << "half a second";
        field_->removeFromParent();
        step();
    }
}

// The row of the second chapter exists from the start, yet the speed stays at 1280 until its first
// tile is pressed. Building or arming a row must not change the tempo.
TEST_F(SongFieldTest, ChapterTempoTakesOverWhenItsFirstTileIsPressed) {
    useSong(R"({"chapters":[{"bpm":120,"baseBeats":32,"periods":[{"main":"c1[K]","second":""}]},
                            {"bpm":90,"baseBeats":32,"periods":[{"main":"d1[K],e1[K]","second":""}]}]})");
    makeField();
    start();
    tapTile(firstTile(row(1)));
    EXPECT_FLOAT_EQ(speed(), 1280.f);
    tapTile(firstTile(row(2)));
    EXPECT_FLOAT_EQ(speed(), 960.f);
}

TEST_F(SongFieldTest, WrongTapShowsARedTileWhereItLandedAndEndsTheRunASecondLater) {
    useSong(onePeriodSong("c1[K],d1[K],e1[K]"));
    makeField();
    start();
    BlockRow* next = row(1);
    const int lane = emptyLane(next);
    tap(inLane(next, lane));
    EXPECT_TRUE(field_->getIsGameOver());
    EXPECT_EQ(errorSounds(), 1u);
    // The red tile is a child of the row but not in its lanes, so it has to be searched for among
    // the children. RefPtr keeps it alive for the check on its parent after the row has dropped
    // it.
    engine::RefPtr<BlockNode> red;
    for (engine::Node* child : next->getChildren()) {
        auto* tile = dynamic_cast<BlockNode*>(child);
        if (tile && tile->getBlockType() == BLOCK_ERROR) red = tile;
    }
    ASSERT_TRUE(red);
    EXPECT_FLOAT_EQ(red->getPositionX(), 180.f * static_cast<float>(lane));
    EXPECT_FALSE(next->hasBlockCol(lane)) << "not kept in the lanes";
    const float y = next->getPositionY();

    bool blinked = false;
    // Half of the second's delay: the game is already over inside the field, but nobody has been
    // told yet.
    for (int i = 0; i < 30; ++i) {
        step();
        blinked = blinked || !red->isVisible();
    }
    EXPECT_TRUE(blinked);
    EXPECT_FLOAT_EQ(next->getPositionY(), y) << "the rows stay";
    EXPECT_TRUE(reportsOf("over").empty());
    const int frames = framesUntilReport(40);
    // With the 30 frames already stepped this makes 59 to 61, one second with a frame of
    // tolerance.
    EXPECT_GE(frames, 29);
    EXPECT_LE(frames, 31);
    ASSERT_EQ(reportsOf("over").size(), 1u);
    // 0 reports a failed run; a finished song reports 1.
    EXPECT_EQ(reportsOf("over")[0].value, 0);
    EXPECT_FALSE(field_->getIsStarted());
    step(5);
    EXPECT_EQ(red->getParent(), nullptr) << "gone after blinking";
    EXPECT_FLOAT_EQ(next->getPositionY(), y);
}

TEST_F(SongFieldTest, TapsAboveTheNextRowDoNothing) {
    useSong(onePeriodSong("c1[K],d1[K],e1[K]"));
    makeField();
    start();
    BlockNode* ahead = firstTile(row(2));
    tapTile(ahead);
    // Above the next row's band (its tile reaches half a unit into this row, in its own lane).
    tap(inLane(row(2), emptyLane(row(2)), 0.75f));
    // Whether or not lane 0 holds a tile there, a touch this far up is neither a press nor a wrong
    // tap.
    tap(inLane(row(3), 0));
    step();
    EXPECT_FALSE(ahead->getIsPlayed());
    EXPECT_FALSE(field_->getIsGameOver());
    EXPECT_TRUE(played_.empty());
    // The ignored taps must not block the field: the next row still takes its press.
    tapTile(firstTile(row(1)));
    EXPECT_EQ(played_, std::vector<std::string>{"c1"});
}

TEST_F(SongFieldTest, UnplayedRowPassingTheBottomBlinksSlidesBackAndEndsTheRun) {
    useSong(onePeriodSong("c1[K],d1[K],e1[K]"));
    makeField();
    start();
    BlockRow* missed = row(1);
    BlockRow* above = row(2);
    int frames = 0;
    // The row starts at 640 and is missed at -320, so 960 points at 21.33 a frame take about 45
    // frames. The limit of 200 keeps a failure from looping forever.
    while (!field_->getIsGameOver() && frames < 200) {
        step();
        ++frames;
    }
    ASSERT_TRUE(field_->getIsGameOver());
    const float overshoot = -missed->getPositionY();
    EXPECT_GE(overshoot, 320.f) << "a unit below the bottom";
    // The miss is noticed on the first frame past the line, so the row can be at most one frame's
    // travel, 21.33 points, beyond it.
    EXPECT_LT(overshoot, 320.f + 1280.f / 60.f);
    EXPECT_EQ(errorSounds(), 1u);
    const float gap = above->getPositionY() - missed->getPositionY();

    bool shownFirst = true;
    bool blinked = false;
    for (int i = 1; i <= 55; ++i) {
        step();
        // 0.3 s is 18 frames. Frames 18 and 19 are left unchecked, because the first blink may
        // fall on either side of the limit.
        if (i <= 17) shownFirst = shownFirst && missed->isVisible();
        if (i > 19) blinked = blinked || !missed->isVisible();
    }
    EXPECT_TRUE(shownFirst) << "it waits 0.3 s";
    EXPECT_TRUE(blinked);
    EXPECT_NEAR(missed->getPositionY(), 0.f, 0.01f) << "slid back onto the bottom edge";
    EXPECT_NEAR(above->getPositionY() - missed->getPositionY(), gap, 0.01f) << "all rows together";
    EXPECT_TRUE(reportsOf("over").empty());
    const int more = framesUntilReport(20);
    // 55 frames have gone by, so the report comes 59 to 61 frames after the miss, the same second
    // as after a wrong tap. Blinking and sliding back fit inside it.
    EXPECT_GE(more, 4);
    EXPECT_LE(more, 6);
    EXPECT_EQ(reportsOf("over")[0].value, 0);
    EXPECT_EQ(errorSounds(), 1u);
}

// The press reports progress at once, but the score depends on how long the finger stays. The
// three units take about 45 frames to climb: 10 frames earn 1, and 50 earn 3 + 1 = 4.
TEST_F(SongFieldTest, LongTileScoresWhenItsTouchEnds) {
    struct Case {
        const char* name;
        int holdFrames;
        int score;
    } cases[] = {{"released early", 10, 1}, {"held to the top", 50, 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one fixture, so reports of the previous run would spoil the counts.
        reports_.clear();
        useSong(onePeriodSong("c1[JK],d1[K]"));
        makeField();
        start();
        BlockNode* tile = firstTile(row(1));
        ASSERT_EQ(tile->getTilesCount(), 3);
        press(tile);
        EXPECT_EQ(reportsOf("progress").size(), 1u) << "progress at the press";
        EXPECT_TRUE(reportsOf("scored").empty()) << "the score waits for the end";
        step(c.holdFrames);
        release(tile);
        step(2);
        ASSERT_EQ(reportsOf("scored").size(), 1u);
        EXPECT_EQ(reportsOf("scored")[0].value, c.score);
        EXPECT_EQ(field_->getTotalScore(), c.score);
        field_->removeFromParent();
        step();
    }
}

TEST_F(SongFieldTest, SongSucceedsASecondAfterItsLastRowLeftTheScreen) {
    useSong(onePeriodSong("c1[K],d1[K]"));
    makeField();
    start();
    tapTile(firstTile(row(1)));
    tapTile(firstTile(row(2)));
    // The report carries the running total, not the tile's own score: two tiles of 1 make 2.
    EXPECT_EQ(reportsOf("scored").back().value, 2);
    int frames = 0;
    while (!field_->getRows().empty() && frames < 200) {
        step();
        ++frames;
    }
    ASSERT_TRUE(field_->getRows().empty());
    // The end is decided as soon as the last row is gone. The report follows about 60 frames
    // later, which leaves a second in which the field is over but still silent.
    EXPECT_TRUE(field_->getIsGameOver());
    EXPECT_TRUE(reportsOf("over").empty());
    const int more = framesUntilReport(70);
    EXPECT_GE(more, 59);
    EXPECT_LE(more, 61);
    ASSERT_EQ(reportsOf("over").size(), 1u);
    EXPECT_EQ(reportsOf("over")[0].value, 1);
    EXPECT_FALSE(field_->getIsStarted());
    // Two more seconds show that success is not reported again.
    step(120);
    EXPECT_EQ(reportsOf("over").size(), 1u);
}

TEST_F(SongFieldTest, ReviveMarksTheMissedTileAndItsPressResumes) {
    useSong(onePeriodSong("c1[K],d1[K],e1[K]"));
    makeField();
    start();
    BlockRow* next = row(1);
    tap(inLane(next, emptyLane(next)));
    // Just past the one-second delay, so that the failure has been reported before the revive.
    advance(1.1f);
    ASSERT_EQ(reportsOf("over").size(), 1u);
    field_->reliveGame();
    // The unplayed tile itself becomes the resume button: it stays in its row and gets a start
    // icon.
    BlockNode* marked = firstTile(next);
    EXPECT_TRUE(marked->getIsStartBlock());
    ASSERT_NE(marked->getStartIcon(), nullptr);
    EXPECT_TRUE(marked->getStartIcon()->isVisible());
    EXPECT_FALSE(field_->getIsGameOver());
    EXPECT_FALSE(field_->getIsStarted()) << "the rows wait";
    const float y = next->getPositionY();
    step(10);
    EXPECT_FLOAT_EQ(next->getPositionY(), y);

    // While the field waits, neither a tile further up nor an empty lane may have any effect, or
    // the player could lose again before resuming.
    tapTile(firstTile(row(2)));
    tap(inLane(next, emptyLane(next)));
    EXPECT_FALSE(firstTile(row(2))->getIsPlayed());
    EXPECT_FALSE(field_->getIsGameOver()) << "no second wrong tap while waiting";

    tapTile(marked);
    // The press on the marked tile does two things: it restarts the scrolling with a second
    // "start" report, and it plays and scores the tile's own note.
    EXPECT_EQ(reportsOf("start").size(), 2u);
    EXPECT_TRUE(field_->getIsStarted());
    EXPECT_EQ(played_, std::vector<std::string>{"c1"});
    EXPECT_EQ(field_->getTotalScore(), 1);
    step(3);
    EXPECT_LT(next->getPositionY(), y) << "scrolling again";
    tapTile(firstTile(row(2)));
    EXPECT_EQ(played_, (std::vector<std::string>{"c1", "d1"}));
}

// Only one half is marked as the resume tile. Pressing it must not finish the row, or the other
// half would be lost and the total would stay below 4.
TEST_F(SongFieldTest, ReviveOnAHalfPairLeavesBothHalvesToPlay) {
    useSong(onePeriodSong("c1[K],d1[L],e1[L],f1[K]"));
    makeField();
    start();
    tapTile(firstTile(row(1)));
    BlockRow* pair = row(2);
    ASSERT_EQ(tilesOf(pair).size(), 2u);
    tap(inLane(pair, emptyLane(pair)));
    advance(1.1f);
    field_->reliveGame();
    std::vector<BlockNode*> halves = tilesOf(pair);
    ASSERT_TRUE(halves[0]->getIsStartBlock());
    tapTile(halves[0]);
    tapTile(halves[1]);
    EXPECT_TRUE(pair->getIsPlayed()) << "the partner of the resume tile is still accepted";
    tapTile(firstTile(row(3)));
    EXPECT_TRUE(firstTile(row(3))->getIsPlayed());
    EXPECT_EQ(played_, (std::vector<std::string>{"c1", "d1", "e1", "f1"}));
    EXPECT_EQ(field_->getTotalScore(), 4);
}

TEST_F(SongFieldTest, PreviewPlaysEveryTileAndNeverEnds) {
    useSong(onePeriodSong("c1[K],d1[K],e1[K]"));
    makeField(EGAME_MODE_PREVIEW);
    // A preview runs at a fixed speed and not at the song's tempo.
    EXPECT_FLOAT_EQ(speed(), 600.f);
    // Three notes cannot fill six rows, so the song is already repeating while the field is built.
    ASSERT_EQ(field_->getRows().size(), 6u);
    for (BlockRow* each : field_->getRows()) EXPECT_TRUE(firstTile(each)->isListening());
    field_->startGame();
    step();
    // Row 3 before row 1: in a preview all rows listen from the beginning and the order does not
    // matter.
    tapTile(firstTile(row(3)));
    tapTile(firstTile(row(1)));
    tap(inLane(row(2), emptyLane(row(2))));
    EXPECT_EQ(played_.size(), 2u);
    EXPECT_FALSE(field_->getIsGameOver());
    // At 600 points a second this scrolls 12000 points. Unplayed rows pass the bottom again and
    // again, and still nothing ends or sounds an error.
    advance(20.f);
    EXPECT_EQ(field_->getRows().size(), 6u) << "the song starts over";
    EXPECT_FALSE(field_->getIsGameOver());
    EXPECT_TRUE(reportsOf("over").empty());
    EXPECT_EQ(errorSounds(), 0u);
}

TEST_F(SongFieldTest, EndlessSpeedGrowsEveryFrameAndTheSongLoops) {
    useSong(onePeriodSong("c1[K],d1[K],e1[K],f1[K],g1[K],a1[K],b1[K],c2[K]"));
    makeField(EGAME_MODE_ENDLESS);
    const float unit = 320.f;
    EXPECT_FLOAT_EQ(speed(), unit * 3.333f);
    EXPECT_FLOAT_EQ(row(0)->getPositionY(), 1280.f) << "the first row just above the top";
    // Endless mode has no start row, but the numbering still begins at 1, as if one had come
    // before.
    EXPECT_EQ(row(0)->getBlockRowIndex(), 1);
    EXPECT_TRUE(firstTile(row(0))->isListening());
    field_->startGame();
    step(10);
    // The speed begins at 1066.56 and gains 320 * 0.00066 = 0.2112 a frame, so ten frames bring it
    // to about 1068.67.
    EXPECT_NEAR(speed(), unit * 3.333f + 10.f * unit * 0.00066f, 0.01f);

    // Play every row as it comes down, until the song has come round once.
    std::vector<std::string> firstNotes;
    for (int frame = 0; frame < 2000 && firstNotes.size() < 10; ++frame) {
        BlockRow* next = field_->getNextBlockForPlay();
        // Waiting until the row's bottom is below 600 makes sure that it is well on screen when
        // tapped. There may be no next row, hence the null check.
        if (next && next->getPositionY() < 600.f) {
            BlockNode* tile = firstTile(next);
            // The name is noted before the tap, so the list can be compared with what really
            // sounded.
            firstNotes.push_back(tile->getMainNote()->noteNames.front());
            tapTile(tile);
        }
        step();
    }
    ASSERT_EQ(firstNotes.size(), 10u);
    EXPECT_FALSE(field_->getIsGameOver());
    EXPECT_EQ(field_->getCurPlayTimes(), 1);
    // The song has eight notes, so index 8 is the first note of the second round.
    EXPECT_EQ(firstNotes[8], "c1");
    EXPECT_EQ(firstNotes[9], "d1");
    EXPECT_EQ(played_, firstNotes);
}

// Endless and preview fields refill by repeating the song, and a song that yields no row would
// keep that loop going forever. The feed has to notice this, log it and stop.
TEST_F(SongFieldTest, SongWithoutTilesStopsTheFeedInsteadOfHanging) {
    struct Case {
        const char* name;
        EGAME_MODE mode;
        bool song;
    } cases[] = {
        {"endless, only rests", EGAME_MODE_ENDLESS, true},
        {"preview, only rests", EGAME_MODE_PREVIEW, true},
        {"endless, no song", EGAME_MODE_ENDLESS, false},
        {"preview, no song", EGAME_MODE_PREVIEW, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        logLines_.clear();
        useSong(onePeriodSong("mute[K],mute[L]"));
        mainNote(0)->setIsEmpty(true);
        mainNote(1)->setIsEmpty(true);
        // Comes after the notes are marked as rests, because mainNote() reads them through the
        // song.
        if (!c.song) songs()->setSong(nullptr);
        makeField(c.mode);
        EXPECT_TRUE(field_->isFeedStopped());
        EXPECT_TRUE(field_->getRows().empty());
        EXPECT_TRUE(logged("gives no tiles"));
        field_->startGame();
        step(30);
        // Having no rows must not be taken for a finished song, although an empty field means
        // success in the normal mode.
        EXPECT_FALSE(field_->getIsGameOver());
        field_->removeFromParent();
        step();
    }
}

TEST_F(SongFieldTest, KeyboardLanesPressTheNextRow) {
    startTileIn(2);
    useSong(onePeriodSong("c1[K],d1[K]"));
    makeField();
    // A key press goes to the next row to be played, so with the start tile in lane 2 it starts
    // the game just as a touch would.
    field_->pressKeyOnCol(2);
    field_->releaseKeyOnCol(2);
    EXPECT_EQ(reportsOf("start").size(), 1u);
    step();
    const int lane = firstTile(row(1))->getColIndex();
    field_->pressKeyOnCol(lane);
    field_->releaseKeyOnCol(lane);
    EXPECT_EQ(played_, std::vector<std::string>{"c1"});
    // Row 1 is played, so row 2 is now the next one, and a key in its empty lane ends the run like
    // a touch there.
    field_->pressKeyOnCol(emptyLane(row(2)));
    EXPECT_TRUE(field_->getIsGameOver()) << "an empty lane is a wrong tap";
    // Lanes outside 0 to 3 must be ignored, for presses and releases alike. There is nothing to
    // compare; the calls just have to return.
    field_->pressKeyOnCol(9);
    field_->releaseKeyOnCol(-1);
}

}  // namespace
