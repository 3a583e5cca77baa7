/*
 * Runs a table view against ListScreen, which plays the screen that fills the rows. When a row is
 * needed, the table sets m_currentIndex and runs the process action; the screen then adds a cell
 * or updates the one it is offered. The requests are recorded, so tests can check order, indexes
 * and reuse. The row count and callbacks are set before reloadData, which starts the first fill.
 * Later fills come from dragging or from calls that update rows.
 */
#include <gtest/gtest.h>

#include <vector>

#include "UiKitTestSupport.h"
#include "gui/zoxUITableView.h"

namespace {

using uikit_test::Fired;
using uikit_test::UiKitTest;

// A 600 x 800 view of 100 x 120 rows, centred on the window.
const engine::Size kView{600, 800};
// The view holds 800 / 120, between six and seven rows. Tables of 4 or 5 rows therefore fit whole,
// which the tests that expect all their rows in use depend on, while 30 rows are 3600 high and
// have to scroll.
const engine::Size kCell{100, 120};

// A screen following the fill protocol: a new cell gets a content node, a reused one has its
// content updated to the row it now shows.
struct ListScreen {
    // target is what the action was run with and current is what the table reported at that
    // moment. Both are null for a new row and the same cell for a reused one. The pointers are not
    // retained, so they are good only while the cells live.
    struct Request {
        engine::Node* target;
        engine::Node* current;
        int index;
    };
    zoxUITableView* table = nullptr;
    std::vector<Request> requests;
    int built = 0;

    // The action captures this, so the screen has to outlive the last request of the table. The
    // table pointer is stored first because the action reads it.
    void attach(zoxUITableView* t) {
        table = t;
        table->setCellProcessCallback(engine::CallFuncN::create([this](engine::Node* target) {
            // Recorded before addCell, so the entry shows what the table offered and not what the
            // screen made of it.
            requests.push_back({target, table->getCurrentCell(), table->m_currentIndex});
            engine::TableViewCell* cell = table->getCurrentCell();
            if (!cell) {
                cell = table->addCell();
                engine::Node* content = engine::Node::create();
                content->setName("content");
                cell->addChild(content);
                ++built;
            }
            // Runs for new and reused cells alike. The tag is the row number, which lets a test
            // detect content left over from another row.
            cell->getChildByName("content")->setTag(table->m_currentIndex);
        }));
    }
};

class TableViewTest : public UiKitTest {
protected:
    // With its anchor in the middle, the view spans x from 60 to 660 and y from 240 to 1040, so
    // the touches in these tests start inside it.
    zoxUITableView* makeTable(int rows, bool vertical = true) {
        zoxUITableView* table = zoxUITableView::create(kView, kCell, vertical);
        table->setPosition(360, 640);
        scene_->addChild(table);
        screen.attach(table);
        table->m_cellCount = rows;
        table->reloadData();
        return table;
    }
    // World point at the middle of a row.
    engine::Vec2 rowCentre(zoxUITableView* table, long index) {
        // The row offset is in the container's space, and going through the container takes the
        // current scroll into account. Half a cell, (50, 60), is added to get from the row's
        // corner to its middle.
        engine::TableView* view = table->getTableView();
        return view->getContainer()->convertToWorldSpace(view->offsetFromIndex(index) +
                                                         engine::Vec2(kCell.width / 2, kCell.height / 2));
    }
    ListScreen screen;
};

TEST_F(TableViewTest, DirectionFlagOfSetDirectionIsTheOppositeOfCreates) {
    using Direction = engine::ScrollView::Direction;
    zoxUITableView* table = zoxUITableView::create(kView, kCell, true);
    EXPECT_EQ(table->getTableView()->getDirection(), Direction::Vertical);
    // true means horizontal here but vertical in create, so a flag cannot be handed from one to
    // the other unchanged.
    table->setDirection(true);
    EXPECT_EQ(table->getTableView()->getDirection(), Direction::Horizontal);
    table->setDirection(false);
    EXPECT_EQ(table->getTableView()->getDirection(), Direction::Vertical);
    EXPECT_EQ(zoxUITableView::create(kView, kCell, false)->getTableView()->getDirection(),
              Direction::Horizontal);
    EXPECT_EQ(table->getContentSize(), kView);
    EXPECT_EQ(table->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));
}

TEST_F(TableViewTest, EmptyTableNeverAsksTheScreen) {
    zoxUITableView* table = makeTable(0);
    EXPECT_TRUE(screen.requests.empty());
    EXPECT_TRUE(table->getTableView()->getIndicesInUse().empty());
}

TEST_F(TableViewTest, FirstFillBuildsNewCellsAndScrollingReusesThemWithTheirContent) {
    zoxUITableView* table = makeTable(30);
    ASSERT_FALSE(screen.requests.empty());
    for (const auto& r : screen.requests) {
        EXPECT_EQ(r.target, nullptr);
        EXPECT_EQ(r.current, nullptr);
    }
    // One cell built per request means that nothing was reused and no row was filled twice.
    const int firstFill = screen.built;
    EXPECT_EQ(int(screen.requests.size()), firstFill);
    EXPECT_EQ(screen.requests.front().index, 0);

    // Drag the list up by three screens in finger-sized steps.
    screen.requests.clear();
    // The finger travels 700 points in 35 steps of 20, almost six rows. The frames stepped after
    // the release let the list settle before it is read.
    touchDown({360, 300});
    dragTo({360, 300}, {360, 1000}, 35);
    touchUp({360, 1000});
    step(120);
    ASSERT_FALSE(screen.requests.empty());
    int reused = 0;
    for (const auto& r : screen.requests) {
        if (!r.target) continue;
        ++reused;
        EXPECT_EQ(r.target, r.current);
        // The content the screen built is still in the reused cell.
        EXPECT_NE(r.target->getChildByName("content"), nullptr);
    }
    // Without this check the loop above would also pass if no cell had been reused at all.
    EXPECT_GT(reused, 0);
    // Only a few new cells beyond what one screen needs.
    EXPECT_LE(screen.built, firstFill + 2);
    // Compares each visible row with the tag on its content, so a reused cell that was not updated
    // fails here.
    for (long index : table->getTableView()->getIndicesInUse()) {
        EXPECT_EQ(table->getTableView()->cellAtIndex(index)->getChildByName("content")->getTag(), index);
    }
}

TEST_F(TableViewTest, TapOnARowFiresTheTouchActionWithItsCell) {
    zoxUITableView* table = makeTable(5);
    Fired touched;
    table->setCellTouchCallback(touched.action());
    // Five rows take 600 of the 800 points, so row 3 can be tapped without scrolling first.
    tap(rowCentre(table, 3));
    ASSERT_EQ(touched.count(), 1u);
    EXPECT_EQ(touched.targets[0], table->getTableView()->cellAtIndex(3));
    EXPECT_EQ(table->m_touchedIndex, 3);
    EXPECT_EQ(table->m_touchedCell, table->getTableView()->cellAtIndex(3));
}

TEST_F(TableViewTest, RemovingARowLeavesOneFewerAndOutOfRangeIndexesAreIgnored) {
    zoxUITableView* table = makeTable(5);
    table->removeCellAtIndex(2);
    EXPECT_EQ(table->m_cellCount, 4);
    EXPECT_EQ(table->getTableView()->getIndicesInUse(), (std::vector<long>{0, 1, 2, 3}));
    // Four rows are left with indexes 0 to 3, so 4 is the first index past the end and -1 the last
    // one before the start.
    table->removeCellAtIndex(4);
    table->removeCellAtIndex(-1);
    EXPECT_EQ(table->m_cellCount, 4);

    screen.requests.clear();
    table->updateCellAtIndex(4);
    EXPECT_TRUE(screen.requests.empty());
    table->updateCellAtIndex(1);
    ASSERT_EQ(screen.requests.size(), 1u);
    EXPECT_EQ(screen.requests[0].index, 1);
}

TEST_F(TableViewTest, RefreshAndShowWalkTheRowsInUseInOrder) {
    zoxUITableView* table = makeTable(4);
    // Forgets the requests of the first fill, so that the four counted below come from
    // refreshTable. They carry the existing cells as targets, which means that the rows are
    // updated and not rebuilt.
    screen.requests.clear();
    table->refreshTable();
    ASSERT_EQ(screen.requests.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(screen.requests[i].index, i);
        EXPECT_EQ(screen.requests[i].target, table->getTableView()->cellAtIndex(i));
    }
    Fired shown;
    table->setCellShowCallback(shown.action());
    table->onShowTable();
    EXPECT_EQ(shown.count(), 4u);
    EXPECT_EQ(shown.targets[3], table->getTableView()->cellAtIndex(3));
}

TEST_F(TableViewTest, SizeFunctionOverridesTheFixedRowSizeAndSizeNoticeCarriesTheIndex) {
    zoxUITableView* table = zoxUITableView::create(kView, kCell, true);
    scene_->addChild(table);
    screen.attach(table);
    // Rows 0, 1 and 2 become 50, 60 and 70 high, 180 in total, in place of 120 each.
    table->setTabelViewNonFixCellSizeCallback(
        [](engine::TableView*, long index) { return engine::Size(100, 50.f + 10.f * index); });
    std::vector<int> noticed;
    // Declared before the action is made so that the lambda can read the action's own tag, where
    // the table puts the row index before running it.
    engine::CallFunc* notice = nullptr;
    notice = engine::CallFunc::create([&] { noticed.push_back(notice->getTag()); });
    table->setCellSizeCallback(notice);
    table->m_cellCount = 3;
    table->reloadData();
    EXPECT_EQ(table->getTableView()->cellAtIndex(2)->getContentSize(), engine::Size(100, 70));
    EXPECT_EQ(table->getTableView()->getContentSize().height, 180.f);
    // Sizes may be asked for more than once, so only the minimum is fixed. The first three notices
    // come in row order.
    ASSERT_GE(noticed.size(), 3u);
    EXPECT_EQ(noticed[2], 2);
    // addCell takes its size from the row in m_currentIndex: row 1 gives 50 + 10 = 60.
    table->m_currentIndex = 1;
    EXPECT_EQ(table->addCell()->getContentSize(), engine::Size(100, 60));
}

TEST_F(TableViewTest, MoveCheckHookCanHoldTheListStill) {
    zoxUITableView* table = makeTable(30);
    std::vector<float> distances;
    engine::Ref* asked = nullptr;
    // Returning false refuses the move. The hook gets the distance of one step, 300 / 10 = 30, not
    // the whole drag, and the frames stepped after the release show that the list does not glide
    // on either.
    table->setMoveCheckCallback([&](engine::Ref* view, float dy) {
        asked = view;
        distances.push_back(dy);
        return false;
    });
    const engine::Vec2 before = table->getTableView()->getContentOffset();
    touchDown({360, 300});
    dragTo({360, 300}, {360, 600}, 10);
    touchUp({360, 600});
    step(60);
    EXPECT_EQ(table->getTableView()->getContentOffset(), before);
    EXPECT_EQ(asked, table->getTableView());
    ASSERT_FALSE(distances.empty());
    EXPECT_FLOAT_EQ(distances.back(), 30.f);
}

TEST_F(TableViewTest, FrameIsAddedOnceWithItsSizeAndPlace) {
    zoxUITableView* table = zoxUITableView::create(kView, kCell, true);
    table->setEnableFrame(false, "lb_piece05.png");
    EXPECT_EQ(table->getFrame(), nullptr);
    table->setEnableFrame(true, "lb_piece05.png");
    zoxNodeFrame* frame = table->getFrame();
    ASSERT_NE(frame, nullptr);
    // The frame is 15 wider and 18 taller than the view and sits slightly off its middle, at
    // (300.5, 403) instead of (300, 400). Its negative order puts it behind the rows.
    EXPECT_EQ(frame->getContentSize(), engine::Size(615, 818));
    EXPECT_NEAR(frame->getPosition().x, 300.5f, 1e-3);
    EXPECT_NEAR(frame->getPosition().y, 403.f, 1e-3);
    EXPECT_EQ(frame->getLocalZOrder(), -10);
    EXPECT_EQ(frame->getFrameBg()->getContentSize(), engine::Size(615, 818));
    EXPECT_EQ(frame->getFrameFg(), nullptr);
    // Enabling twice keeps the same frame. The two children are the table view and that one frame.
    table->setEnableFrame(true, "lb_piece05.png");
    EXPECT_EQ(table->getFrame(), frame);
    EXPECT_EQ(table->getChildrenCount(), 2u);

    zoxNodeFrame* both = zoxNodeFrame::create(engine::Size(50, 50), "lb_piece05.png", "lb_piece05.png");
    EXPECT_EQ(both->getFrameFg()->getLocalZOrder(), 100);
    EXPECT_EQ(zoxNodeFrame::create(engine::Size(50, 50), nullptr), nullptr);
}

TEST_F(TableViewTest, WithoutAProcessActionRowsStayEmpty) {
    zoxUITableView* table = zoxUITableView::create(kView, kCell, true);
    scene_->addChild(table);
    // Three rows are announced, but with no action to add cells none of them comes into use.
    table->m_cellCount = 3;
    table->reloadData();
    EXPECT_TRUE(table->getTableView()->getIndicesInUse().empty());
}

}  // namespace
