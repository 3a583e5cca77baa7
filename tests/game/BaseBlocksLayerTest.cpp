// What every arcade field shares: the lane chooser, the unit-row generator, the start row, the
// listener for taps beside the tiles and the one report of the end.
#include <gtest/gtest.h>

#include <array>
#include <new>
#include <string>
#include <vector>

#include "ArcadeTestSupport.h"

namespace {

using arcade_test::ArcadeTest;
using arcade_test::onePeriodSong;

// The base with the least a field needs: unit rows, no scroll, every tile armed.
class ProbeField : public BaseBlocksLayer {
public:
    // Deleting null does nothing, so one path serves both a failed allocation and a failed init.
    // The field comes back autoreleased: it has to be added to a parent to outlive the next drain
    // of the pool.
    static ProbeField* create() {
        auto* field = new (std::nothrow) ProbeField();
        if (field && field->init()) {
            field->autorelease();
            return field;
        }
        delete field;
        return nullptr;
    }
    void onEnter() override {
        engine::Layer::onEnter();
        // The rows are made during this call, which is why the tests can read them right after
        // addChild().
        buildLaneView([this] { fill(); });
        initErrorListener();
    }
    // Adds rows until kLiveRows are live. When addUnitRows gives nothing, the feed is rewound and
    // tried again; the loop ends when the feed is stopped or cannot be rewound. The limit is
    // tested before each call, so a call that adds several rows may go past it.
    void fill() {
        while (!isFeedStopped() && rows.size() < kLiveRows) {
            if (!addUnitRows(rules) && !rewindFeed()) break;
        }
    }
    void startGame() override { isStarted = true; }
    void stopGame() override { isStarted = false; }
    // Only the start tile has an effect here. The cast is unchecked and relies on the sender being
    // a BlockNode.
    void onBlockTouchStarted(engine::Ref* sender) override {
        if (static_cast<BlockNode*>(sender)->getBlockType() == BLOCK_START) startGame();
    }
    // Hands out the base's lane marks by reference, so a test can set them before a choice and
    // read them after it.
    std::array<bool, kLaneCount>& lanes() { return laneUsed; }

    // Given to addUnitRows on each pass of fill(); the constructor changes armRows alone and
    // leaves the rest at the defaults.
    UnitRowRules rules;

private:
    // With four lanes and four units to the height, 720 by 1280 gives units of 180 by 320, the
    // numbers the tests count in.
    ProbeField() : BaseBlocksLayer(720, 1280) { rules.armRows = true; }
};

class BaseBlocksLayerTest : public ArcadeTest {
protected:
    // The song and the start lane must be chosen before this call, because addChild() enters the
    // field and builds its rows. The callbacks are set before that too. Both reports go through
    // note(), so a test can read their value and frame from reportsOf().
    ProbeField* makeProbe() {
        probe_ = ProbeField::create();
        probe_->setGameOverCallback([this](BaseBlocksLayer*) { note("over", 0); });
        probe_->setGameMissingCallback([this](BlockRow*, int column) { note("missing", column); });
        scene_->addChild(probe_);
        return probe_;
    }
    // Not an owning pointer: the scene keeps the field alive, and a new makeProbe() simply
    // replaces it.
    ProbeField* probe_ = nullptr;
};

// The field is never added to the scene, so onEnter() does not run and no rows touch the marks
// that the cases set.
TEST_F(BaseBlocksLayerTest, LaneChooserAvoidsTheLastRowAndItsOpposite) {
    useSong(onePeriodSong("c1[K]"));
    ProbeField* field = ProbeField::create();
    ASSERT_NE(field, nullptr);
    struct Case {
        const char* name;
        std::vector<int> used;
        bool avoidOpposite;
        int lane;
    };
    // "A-2" has index 0 (seed 1), "#A-2" seed 2, "B-2" seed 3.
    const Case cases[] = {
        {"A-2", {1}, true, 2},           // lanes 1 and 3 avoided
        {"A-2", {}, true, 1},            // nothing marked: the seed's lane
        {"A-2", {1}, false, 2},          // only the lane itself avoided
        {"#A-2", {0}, true, 3},          // 2 is opposite 0, so 3
        {"B-2", {0, 1, 2, 3}, true, 3},  // all marked: seed mod 4
        {"B-2", {0, 1, 2, 3}, false, 3},
        {"no-such-note", {2}, true, 1},  // unknown names count as index 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " avoid " + std::to_string(c.avoidOpposite));
        field->lanes().fill(false);
        for (int lane : c.used) field->lanes()[static_cast<size_t>(lane)] = true;
        EXPECT_EQ(field->getNextBlockIndex(c.name, c.avoidOpposite), c.lane);
        for (bool used : field->lanes()) EXPECT_FALSE(used) << "the marks are cleared";
    }
    // The lane for an empty name is not pinned down, so only its range is checked, over many draws
    // with no lane marked.
    for (int i = 0; i < 200; ++i) {
        const int lane = field->getNextBlockIndex("", true);
        ASSERT_TRUE(lane >= 0 && lane < 4) << lane;
    }
}

// The six rows are the start row and five of the seven notes, so the song does not run out while
// the field fills.
TEST_F(BaseBlocksLayerTest, StartRowSitsOneUnitUpAndRowsFollowAboveIt) {
    startTileIn(2);
    useSong(onePeriodSong("c1[K],d1[K],e1[K],f1[K],g1[K],a1[K],b1[K]"));
    makeProbe();
    const auto& rows = probe_->getRows();
    ASSERT_EQ(rows.size(), 6u);
    EXPECT_EQ(rows.at(0)->getBlockType(), BLOCK_START);
    EXPECT_EQ(firstTile(rows.at(0))->getColIndex(), 2);
    EXPECT_EQ(rows.at(0)->getLocalZOrder(), 10);
    for (size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        // The start row stands at 320 and the sixth row at 1920, which leaves 2240 for the next
        // one.
        EXPECT_FLOAT_EQ(rows.at(i)->getPositionY(), 320.f * static_cast<float>(i + 1));
        EXPECT_EQ(rows.at(i)->getBlockRowIndex(), static_cast<int>(i));
        // The step from the start row to the first note row is left out. Among four lanes a
        // different parity means a neighbour, with 3 and 0 counted as neighbours.
        if (i > 1) {
            const int below = firstTile(rows.at(i - 1))->getColIndex();
            const int here = firstTile(rows.at(i))->getColIndex();
            EXPECT_NE(here % 2, below % 2) << "a neighbouring lane of the row below";
        }
    }
    EXPECT_FLOAT_EQ(probe_->getNextRowY(), 320.f * 7.f);
    EXPECT_FLOAT_EQ(GameData::getInstance()->getBlockUnitWidth(), 180.f);
    EXPECT_FLOAT_EQ(GameData::getInstance()->getBlockUnitHeight(), 320.f);
}

TEST_F(BaseBlocksLayerTest, ALongNoteBecomesOneUnitRowsAndOnlyTheFirstPlaysIt) {
    // 40 beats of 32 base beats: tile length 2.5, three rows; the accompaniment shares out by
    // 13 beats a row.
    useSong(onePeriodSong("c1[JL],d1[K]", "e1[L],f1[L],g1[L],a1[L],b1[L]"));
    makeProbe();
    const auto& rows = probe_->getRows();
    ASSERT_GE(rows.size(), 4u);
    std::vector<BlockNode*> tiles;
    // Row 0 is the start row, so the long note's three rows are 1 to 3.
    for (size_t i = 1; i <= 3; ++i) tiles.push_back(firstTile(rows.at(i)));
    EXPECT_NE(tiles[0]->getMainNote(), nullptr);
    EXPECT_EQ(tiles[1]->getMainNote(), nullptr);
    EXPECT_EQ(tiles[2]->getMainNote(), nullptr);
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(rows.at(i + 1)->getBlockType(), BLOCK_ARCADE);
        EXPECT_FLOAT_EQ(rows.at(i + 1)->getContentSize().height, 320.f);
        EXPECT_EQ(tiles[i]->getBlockType(), BLOCK_ARCADE);
        EXPECT_LE(tiles[i]->getSecondNotes().size(), 1u) << "one accompaniment note a row at most";
        if (i > 0) {
            // Adding 4 keeps the difference from going negative: from lane 3 to lane 0 it is (0 -
            // 3 + 4) % 4 = 1, and from 0 to 3 it is 3, so both directions around the edge count as
            // neighbours.
            const int diff = (tiles[i]->getColIndex() - tiles[i - 1]->getColIndex() + 4) % 4;
            EXPECT_TRUE(diff == 1 || diff == 3) << "a lane next to the row below";
        }
    }
    // The loop would also pass for rows without accompaniment; these lines ask for a note in each.
    EXPECT_EQ(tiles[0]->getSecondNotes().size(), 1u);
    EXPECT_EQ(tiles[1]->getSecondNotes().size(), 1u);
    EXPECT_EQ(tiles[2]->getSecondNotes().size(), 1u);
}

TEST_F(BaseBlocksLayerTest, TwoShortNotesShareADoubleRowInOppositeLanes) {
    useSong(onePeriodSong("c1[L],d1[L],e1[K]"));
    makeProbe();
    BlockRow* pair = probe_->getRows().at(1);
    const std::vector<BlockNode*> halves = tilesOf(pair);
    ASSERT_EQ(halves.size(), 2u);
    // Opposite lanes are two apart in either order: from 0 to 2 gives 6 % 4 = 2, and from 2 to 0
    // gives 2 % 4 = 2.
    EXPECT_EQ((halves[1]->getColIndex() - halves[0]->getColIndex() + 4) % 4, 2);
    for (BlockNode* half : halves) EXPECT_TRUE(half->getIsHalfBlock());
    int arcade = 0;
    for (BlockNode* half : halves) arcade += half->getBlockType() == BLOCK_ARCADE;
    EXPECT_EQ(arcade, 1) << "the note's half is an arcade tile, the partner's a note tile";
    // The next row avoids both lanes of the pair and their opposites, so it takes the lane after.
    EXPECT_EQ(probe_->getRows().at(2)->getBlockType(), BLOCK_ARCADE);
}

TEST_F(BaseBlocksLayerTest, ASongThatGivesNoTileStopsTheFeedInsteadOfHanging) {
    struct Case {
        const char* what;
        std::string song;
    };
    const Case cases[] = {
        {"no notes", R"({"chapters":[]})"},
        {"only zero-length notes", onePeriodSong("c1[],d1[]")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        useSong(c.song);
        // fill() runs inside this call, so a feed that did not stop would hang the test here.
        makeProbe();
        EXPECT_TRUE(probe_->isFeedStopped());
        EXPECT_EQ(probe_->getRows().size(), 1u) << "the start row alone";
        EXPECT_TRUE(logged("the song gives no tiles"));
        // Takes the field off the scene, so the next case does not run beside it.
        probe_->removeFromParent();
    }
}

TEST_F(BaseBlocksLayerTest, ATapBesideTheLowestRowsTilesIsAnErrorOnlyAfterTheStart) {
    useSong(onePeriodSong("c1[K],d1[K],e1[K],f1[K],g1[K],a1[K]"));
    makeProbe();
    // Row 1 is the lowest row with notes, as row 0 holds the start tile.
    BlockRow* lowest = probe_->getRows().at(1);
    const int lane = emptyLane(lowest);
    tap(inLane(lowest, lane));
    step();
    EXPECT_EQ(errorTilesIn(lowest), 0) << "before the start nothing happens";
    EXPECT_TRUE(reportsOf("missing").empty());

    // The touch reaches onBlockTouchStarted(), which sets the started flag that the next check
    // needs.
    tapTile(startTile(probe_));
    step();
    ASSERT_TRUE(probe_->getIsStarted());
    // A tap beside a higher row's tile, while the lower row waits, does nothing.
    BlockRow* higher = probe_->getRows().at(2);
    tap(inLane(higher, emptyLane(higher)));
    step();
    EXPECT_EQ(errorTilesIn(higher), 0);
    EXPECT_FALSE(probe_->getIsGameOver());

    // The upper edge of the band still counts.
    tap(inLane(lowest, lane, 1.f));
    // No frame passes between the tap and this check: the game is over at once, while the report
    // of the end comes later.
    EXPECT_TRUE(probe_->getIsGameOver());
    ASSERT_EQ(reportsOf("missing").size(), 1u);
    EXPECT_EQ(reportsOf("missing")[0].value, lane);
    EXPECT_EQ(errorTilesIn(lowest), 1);
    EXPECT_EQ(errorSounds(), 1u);
    const uint64_t tapFrame = director()->getTotalFrames();
    // The report is due about one second after the tap: none may have come after 0.95 seconds, and
    // exactly one must be there after 1.05.
    advance(0.95f);
    EXPECT_TRUE(reportsOf("over").empty());
    advance(0.1f);
    ASSERT_EQ(reportsOf("over").size(), 1u);
    EXPECT_GT(reportsOf("over")[0].frame, tapFrame);
    EXPECT_EQ(errorTilesIn(lowest), 0) << "the red tile blinked and went";

    // Later ends of the same run report nothing more.
    probe_->onBlockError(lowest, lane);
    probe_->onGameOver(0.f);
    // Longer than the delay before a report, so a second one would have arrived by the check.
    advance(1.5f);
    EXPECT_EQ(reportsOf("over").size(), 1u);
}

TEST_F(BaseBlocksLayerTest, TheLowerEdgeOfTheBandCountsAndANullRowIsIgnored) {
    useSong(onePeriodSong("c1[K],d1[K],e1[K],f1[K],g1[K],a1[K]"));
    makeProbe();
    tapTile(startTile(probe_));
    step();
    // The null row has to come before the tap below, since after a real error the game is over
    // anyway and the check would show nothing.
    probe_->onBlockError(nullptr, 0);
    EXPECT_FALSE(probe_->getIsGameOver());
    BlockRow* lowest = probe_->getRows().at(1);
    // A height share of 0 is the bottom edge of the row, as 1 is its top.
    tap(inLane(lowest, emptyLane(lowest), 0.f));
    EXPECT_TRUE(probe_->getIsGameOver());
    EXPECT_EQ(errorTilesIn(lowest), 1);
}

}  // namespace
