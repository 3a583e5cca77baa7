// One tile and one row on a plain scene, pressed by touches as a finger would.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../support/TouchCountingNode.h"
#include "FieldTestSupport.h"
#include "engine/services/NotificationCenter.h"

namespace {

using field_test::FieldTest;

constexpr float kUnitWidth = 180.f;
constexpr float kUnitHeight = 320.f;
// The row's bottom edge in scene coordinates, so a touch at kRowY + d lands d points above the
// bottom of the tile.
constexpr float kRowY = 320.f;

// Fixture for a tile without the field around it. A test builds a tile, place() puts it into a row
// on the scene, and touches then reach it through the row's listeners. What a tile does not
// swallow arrives at below_, so its counter tells a refused press from one that was taken and
// ignored.
class TileTest : public FieldTest {
protected:
    void SetUp() override {
        FieldTest::SetUp();
        GameData* data = GameData::getInstance();
        data->setBlockUnitWidth(kUnitWidth);
        data->setBlockUnitHeight(kUnitHeight);
        // At 60 frames a second this is 1280 / 60 = 21.33 points a frame. The frame counts in the
        // long tile tests are worked out from it, so changing the speed means recalculating them.
        data->setBlockMoveSpeed(1280.f);
        below_ = test_support::TouchCountingNode::create();
        // The low z-order puts the counter behind the rows, which therefore get the first chance
        // to swallow a touch.
        scene_->addChild(below_, -100);
    }

    SongNoteModel* note(const std::string& token, float tileLength) {
        // RefPtr takes a reference of its own, so release() gives back the one that came from
        // create(). notes_ then keeps the model alive, and the raw pointer returned stays valid
        // for the rest of the test.
        engine::RefPtr<SongNoteModel> held(SongNoteModel::create(token));
        held->release();
        held->setTileLength(tileLength);
        notes_.push_back(held);
        return held.get();
    }

    // A tile in a row of its height at y = 320, on stage and (unless told) armed.
    BlockNode* place(BlockNode* tile, int lane = 0, bool arm = true) {
        // Start tiles get a start row; gold, diamond and error tiles share the note row type.
        BlockRow* row = BlockRow::create(tile->getBlockType() == BLOCK_START ? BLOCK_START : BLOCK_NOTE);
        // Four lanes of 180 make the width of 720. The height follows the tile, so three units
        // give 960 points.
        row->setContentSize(engine::Size(720.f, kUnitHeight * static_cast<float>(tile->getTilesCount())));
        row->setPosition(0.f, kRowY);
        tile->setColIndex(lane);
        row->addBlock(tile);
        scene_->addChild(row);
        // Without this call the tile hears no touches and can be pressed only through the row's
        // pressKeyOnCol().
        if (arm) row->addBlocksListener();
        return tile;
    }
    BlockNode* noteTile(const std::string& token, float tileLength,
                        const SongManager::NoteList& seconds = {}) {
        return place(BlockNode::create(note(token, tileLength), seconds, BLOCK_NOTE));
    }

    // Records the three callbacks of a tile.
    void watch(BlockNode* tile) {
        tile->setTouchStartCallback([this](engine::Ref*) { ++starts_; });
        // The score is read while the callback runs, so ends_ keeps what the tile had at that
        // moment as well as the number of reports. getScore() may still rise afterwards.
        tile->setTouchEndCallback(
            [this](engine::Ref* sender) { ends_.push_back(static_cast<BlockNode*>(sender)->getScore()); });
    }

    test_support::TouchCountingNode* below_ = nullptr;
    SongManager::NoteList notes_;
    int starts_ = 0;
    std::vector<int> ends_;
};

TEST_F(TileTest, EachKindTakesPressesInsideItsOwnReach) {
    // With a tile 320 points high, a note takes presses from -160 to 480 measured from its bottom,
    // while the other pressable kinds stop at their own edges. The values sit two points or less
    // from a limit, so a small shift in the reach fails a case.
    struct Case {
        const char* name;
        BLOCK_TYPE type;
        float y;  // above the tile's bottom
        bool taken;
    } cases[] = {
        {"note: half a unit below", BLOCK_NOTE, -160.f, true},
        {"note: further below", BLOCK_NOTE, -162.f, false},
        {"note: half a unit above", BLOCK_NOTE, 320.f + 160.f, true},
        {"note: further above", BLOCK_NOTE, 320.f + 162.f, false},
        {"start: just below", BLOCK_START, -2.f, false},
        {"start: inside", BLOCK_START, 2.f, true},
        {"gold: just above", BLOCK_GOLD, 322.f, false},
        {"diamond: inside", BLOCK_DIAMOND, 318.f, true},
        {"error: centre", BLOCK_ERROR, 160.f, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A note tile needs a model to play; the other kinds are created from the type alone.
        BlockNode* tile = c.type == BLOCK_NOTE ? BlockNode::create(note("c1[K]", 1.f), {}, BLOCK_NOTE)
                                               : BlockNode::create(c.type);
        place(tile);
        // The counter runs on through all cases, so the check compares the difference and not the
        // total.
        const int belowBefore = below_->began;
        tap(engine::Vec2(90.f, kRowY + c.y));
        EXPECT_EQ(tile->getIsPlayed(), c.taken);
        EXPECT_EQ(below_->began - belowBefore, c.taken ? 0 : 1) << "a refused touch goes on below";
        // The old tile would cover the same spot and could take the next case's touch, so its row
        // has to go first.
        tile->getParent()->removeFromParent();
        step();
    }
}

// The tile spans y = 320 to 1280. A press 1.7 units up (y = 864) is ignored and one 1.5 units up
// (y = 800) counts. The ignored press must leave the tile listening, or the second one could not
// succeed.
TEST_F(TileTest, LongTileMustBePressedNearItsBottom) {
    BlockNode* tile = noteTile("c1[JK]", 3.f);
    ASSERT_EQ(tile->getTilesCount(), 3);
    tap(engine::Vec2(90.f, kRowY + kUnitHeight * 1.7f));
    EXPECT_FALSE(tile->getIsPlayed());
    EXPECT_TRUE(tile->isListening());
    EXPECT_EQ(below_->began, 0) << "the tile swallows the press it ignores";
    // The finger stays down: the note has to sound at the press, not at the release.
    touchDown(engine::Vec2(90.f, kRowY + kUnitHeight * 1.5f));
    EXPECT_TRUE(tile->getIsPlayed());
    EXPECT_EQ(played_, std::vector<std::string>{"c1"});
}

TEST_F(TileTest, RefusedPressChangesNothingAndALaterOneSucceeds) {
    BlockNode* tile = noteTile("c1[K]", 1.f);
    bool allowed = false;
    // Captured by reference, so the test can change the answer between two presses without setting
    // a new callback.
    tile->setTouchCheckCallback([&allowed](engine::Ref*) { return allowed; });
    watch(tile);
    tapTile(tile);
    EXPECT_FALSE(tile->getIsPlayed());
    EXPECT_EQ(starts_, 0);
    EXPECT_TRUE(played_.empty());
    EXPECT_EQ(below_->began, 0) << "swallowed";
    allowed = true;
    tapTile(tile);
    EXPECT_TRUE(tile->getIsPlayed());
    EXPECT_EQ(starts_, 1);
    // A tile of one unit scores 1, and its end is reported within the tap.
    EXPECT_EQ(ends_, std::vector<int>{1});
    EXPECT_EQ(played_, std::vector<std::string>{"c1"});
}

// The first press is spent on the ice: it removes the child and plays the breaking sound, but
// neither the start callback nor the note. The second press then behaves like a first press on a
// plain tile.
TEST_F(TileTest, IcedTileNeedsTwoPresses) {
    BlockNode* tile = noteTile("c1[K]", 1.f);
    tile->addIceFrozen();
    watch(tile);
    ASSERT_NE(tile->getChildByName("ice"), nullptr);
    tapTile(tile);
    EXPECT_EQ(tile->getChildByName("ice"), nullptr);
    EXPECT_FALSE(tile->getIsPlayed());
    EXPECT_EQ(starts_, 0);
    EXPECT_TRUE(played_.empty());
    auto effects = engine::AudioEngine::getInstance().headless()->callsOf("playEffect");
    ASSERT_EQ(effects.size(), 1u);
    EXPECT_EQ(effects[0].file, "audio/broken.mp3");
    tapTile(tile);
    EXPECT_TRUE(tile->getIsPlayed());
    EXPECT_EQ(starts_, 1);
    EXPECT_EQ(played_, std::vector<std::string>{"c1"});
}

TEST_F(TileTest, HalfPairPlaysTheEarlierNoteFirstWhicheverHalfIsPressed) {
    BlockNode* first = BlockNode::create(note("c1[L]", 0.5f), {}, BLOCK_NOTE);
    BlockNode* second = BlockNode::create(note("d1[L]", 0.5f), {}, BLOCK_NOTE);
    // The link runs from the later half to the earlier one, and that is how the pair knows its
    // order.
    second->setAssociateBlock(first);
    BlockRow* row = BlockRow::create(BLOCK_NOTE);
    row->setContentSize(engine::Size(180.f, kUnitHeight));
    row->setPosition(0.f, kRowY);
    first->setColIndex(0);
    second->setColIndex(2);
    // The later half is added first on purpose, so the order of sounds cannot come from the order
    // in the row.
    row->addBlock(second);
    row->addBlock(first);
    scene_->addChild(row);
    row->addBlocksListener();
    // The later half is pressed first and yet c1 sounds; the press on the earlier half then plays
    // d1.
    tapTile(second);
    tapTile(first);
    EXPECT_EQ(played_, (std::vector<std::string>{"c1", "d1"}));
    EXPECT_TRUE(row->getIsPlayed());
}

// A three-unit tile is worth 1 when let go early and 3 + 1 = 4 when the hold reaches the top. The
// climb of 960 points takes about 45 frames at 21.33 points each, so 10 frames fall short and 60
// are more than enough.
TEST_F(TileTest, LongTileReportsItsScoreOnce) {
    struct Case {
        const char* name;
        int holdFrames;
        bool slideOut;
        std::vector<int> reported;
        bool reachesTop;
    } cases[] = {
        {"released before the top", 10, false, {1}, false},
        {"held to the top", 60, false, {4}, true},
        {"slid out sideways", 60, true, {1}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ends_.clear();
        BlockNode* tile = noteTile("c1[JK]", 3.f);
        watch(tile);
        const engine::Vec2 finger = on(tile, 0.05f);
        touchDown(finger);
        // starts_ is not reset between the cases, so the check is for more than zero and not for
        // exactly one.
        EXPECT_EQ(starts_ > 0, true);
        EXPECT_TRUE(tile->getHoldTop()->isVisible());
        if (c.slideOut) {
            // 200 points is more than a lane's width, so the finger leaves the tile whatever its
            // place in the lane was.
            touchMove(finger + engine::Vec2(200.f, 0.f));
            EXPECT_EQ(ends_, std::vector<int>{1}) << "reported at once";
        }
        step(c.holdFrames);
        touchUp(finger + engine::Vec2(c.slideOut ? 200.f : 0.f, 0.f));
        step();
        EXPECT_EQ(ends_, c.reported);
        EXPECT_EQ(tile->getHoldCompleted(), c.reachesTop);
        // After a slide-out the two numbers differ: 1 was reported when the finger left, but the
        // hold still runs to the top and leaves the tile's own score at 4. The late rise must not
        // cause a second report.
        EXPECT_EQ(tile->getScore(), c.reachesTop ? 4 : 1);
        if (c.reachesTop) {
            EXPECT_EQ(tile->getScoreLabel()->getString(), "/4");
            EXPECT_FLOAT_EQ(tile->getHoldBar()->getContentSize().height, tile->getContentSize().height);
        } else {
            EXPECT_FALSE(tile->getScoreLabel()->isVisible());
        }
        step(60);
        EXPECT_EQ(ends_, c.reported) << "nothing more";
        tile->getParent()->removeFromParent();
    }
}

TEST_F(TileTest, AccompanimentSoundsWhereTheCapPassesItsMark) {
    // Four beats over three units; accompaniment of 1, 2 and 1 beats.
    SongNoteModel* main = note("c1[M]", 3.f);
    SongManager::NoteList seconds = {note("e[O]", 0.f), note("f[N]", 0.f), note("g[O]", 0.f)};
    BlockNode* tile = place(BlockNode::create(main, seconds, BLOCK_NOTE));
    // Three accompaniment notes give two marks, because the first has no way to climb and sounds
    // with the main note. The others start after 1 and 1 + 2 = 3 of the four beats, hence a
    // quarter and three quarters of 960.
    ASSERT_EQ(tile->getSpotMarks().size(), 2u);
    EXPECT_FLOAT_EQ(tile->getSpotMarks()[0]->getPositionY(), 960.f / 4.f);
    EXPECT_FLOAT_EQ(tile->getSpotMarks()[1]->getPositionY(), 960.f * 3.f / 4.f);

    touchDown(on(tile, 0.f));
    const float capTop = tile->getHoldTopHeight();
    EXPECT_FLOAT_EQ(tile->getSpotMarks()[0]->getPositionY(), 240.f + capTop) << "measured from the cap's top";
    EXPECT_EQ(played_, (std::vector<std::string>{"c1", "e"})) << "the first plays at the press";
    // The cap climbs 1280/60 points a frame: it passes 240 in the 12th frame and 720 in the 34th.
    step(11);
    EXPECT_EQ(played_.size(), 2u);
    step(1);
    EXPECT_EQ(played_.back(), "f");
    // Now 33 frames have passed, or 704 points. Frame 34 reaches 725.3 and crosses the mark at
    // 720.
    step(21);
    EXPECT_EQ(played_.size(), 3u);
    step(1);
    EXPECT_EQ(played_.back(), "g");
    // This takes the hold to 64 frames, well past the top, to show that no note repeats once it is
    // complete.
    step(30);
    EXPECT_EQ(played_.size(), 4u);
    EXPECT_TRUE(tile->getHoldCompleted());
}

// Once played, the tile no longer swallows touches, so of the two taps just the second reaches the
// node below.
TEST_F(TileTest, TileAnswersOnePress) {
    BlockNode* tile = noteTile("c1[K]", 1.f);
    watch(tile);
    tapTile(tile);
    tapTile(tile);
    EXPECT_EQ(starts_, 1);
    EXPECT_EQ(ends_.size(), 1u);
    EXPECT_EQ(played_.size(), 1u);
    EXPECT_EQ(below_->began, 1) << "the second touch is not taken";
}

TEST_F(TileTest, StartTileWaitsForTheNoteSamples) {
    // Set before the tile is created, so that it starts out with its loading icon.
    songs()->setIsNotesPreloaded(false);
    BlockNode* tile = place(BlockNode::create(BLOCK_START));
    watch(tile);
    EXPECT_TRUE(tile->getIsStartBlock());
    ASSERT_NE(tile->getLoadingIcon(), nullptr);
    EXPECT_TRUE(tile->getLoadingIcon()->isVisible());
    EXPECT_FALSE(tile->getStartIcon()->isVisible());
    // Two steps of 0.2 s fit into 0.45 s, each turning the icon by -45 degrees.
    advance(0.45f);
    EXPECT_FLOAT_EQ(tile->getLoadingIcon()->getRotation(), -90.f) << "a step every 0.2 s";
    // While loading, the tile lets the touch through instead of swallowing it.
    tapTile(tile);
    EXPECT_EQ(starts_, 0);
    EXPECT_EQ(below_->began, 1);

    songs()->setIsNotesPreloaded(true);
    // The flag is already true when the notification goes out. The icons do not change at once:
    // the start icon is still hidden after 0.4 s and shows by 0.6 s.
    engine::NotificationCenter::getInstance().postNotification("preload");
    advance(0.4f);
    EXPECT_FALSE(tile->getStartIcon()->isVisible());
    advance(0.2f);
    EXPECT_TRUE(tile->getStartIcon()->isVisible());
    EXPECT_FALSE(tile->getLoadingIcon()->isVisible());
    tapTile(tile);
    EXPECT_EQ(starts_, 1);
    EXPECT_EQ(tile->getBaseImage()->getOpacity(), 80);
}

TEST_F(TileTest, RowsAndKeyboardLanes) {
    BlockRow* empty = BlockRow::create(BLOCK_NOTE);
    // A row without tiles has nothing left to press, so it counts as played; -1 stands for no
    // lane.
    EXPECT_TRUE(empty->getIsPlayed());
    EXPECT_EQ(empty->getBlockColIndex(), -1);

    BlockNode* tile = BlockNode::create(note("c1[K]", 1.f), {}, BLOCK_NOTE);
    place(tile, 2, false);
    auto* row = static_cast<BlockRow*>(tile->getParent());
    EXPECT_EQ(row->getBlockColIndex(), 2);
    EXPECT_FLOAT_EQ(tile->getPositionX(), 360.f);
    const engine::Color3B before = tile->getBaseImage()->getColor();
    // The row's colour must not spread to its tile or to the tile's base image.
    row->setCurrentColor(engine::Color3B(255, 0, 0));
    EXPECT_EQ(tile->getColor(), engine::Color3B::white());
    EXPECT_EQ(tile->getBaseImage()->getColor(), before);

    EXPECT_FALSE(row->pressKeyOnCol(1)) << "empty lane";
    EXPECT_FALSE(row->pressKeyOnCol(7)) << "no such lane";
    // The row finds the tile by lane and presses it directly, so no touch listener is involved.
    // The result tells whether a press was taken, which is why a second one gives false.
    EXPECT_TRUE(row->pressKeyOnCol(2)) << "pressed although the row is not armed";
    EXPECT_TRUE(tile->getIsPlayed());
    EXPECT_EQ(played_, std::vector<std::string>{"c1"});
    EXPECT_FALSE(row->pressKeyOnCol(2)) << "already played";

    BlockNode* error = BlockNode::create(BLOCK_ERROR);
    error->setColIndex(0);
    // The error tile is never played, so counting it would turn the row back to unplayed and raise
    // the count to 2.
    row->addBlock(error);
    EXPECT_TRUE(row->getIsPlayed()) << "the error tile is not in the lanes";
    EXPECT_FLOAT_EQ(row->getBlocksCount(), 1.f);
}

}  // namespace
