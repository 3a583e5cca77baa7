/*
 * Checks a table that holds cells only for the rows in view. Rows plays both data source and
 * delegate: the table asks it for the count and the sizes, then for a cell whenever a row comes
 * into view, and the counters record whether that cell was new or reused. In vertical tables row 0
 * lies at the top of the content, and with y pointing up it has the highest position. Tests change
 * count or sizeOf first and then reload, remove or insert, so that the table asks about data that
 * has already changed.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/scene/Scene.h"
#include "engine/testing/EngineTest.h"
#include "engine/ui/TableView.h"

namespace engine {
namespace {

// Rows of 100x50 (or sizes from `sizeOf`); each new cell gets one child named "content".
struct Rows : TableViewDataSource, TableViewDelegate {
    long count = 0;
    std::function<Size(long)> sizeOf;
    int created = 0;
    int reused = 0;
    // Keeps the order of the requests, so a test can tell which row was asked for first.
    std::vector<long> asked;
    std::vector<long> touched;

    Size tableCellSizeForIndex(TableView*, long idx) override { return sizeOf ? sizeOf(idx) : Size(100, 50); }
    long numberOfCellsInTableView(TableView*) override { return count; }
    TableViewCell* tableCellAtIndex(TableView* table, long idx) override {
        asked.push_back(idx);
        // Gives null when no cell is spare. A spare cell comes back with its children, so content
        // is added to new cells only; adding it to both would pile up children.
        TableViewCell* cell = table->dequeueCell();
        if (cell) {
            ++reused;
        } else {
            ++created;
            cell = TableViewCell::create();
            Node* content = Node::create();
            content->setName("content");
            cell->addChild(content);
        }
        // Set on both paths, because a reused cell still carries the tag of the row it showed
        // before.
        cell->getChildByName("content")->setTag(int(idx));
        return cell;
    }
    void tableCellTouched(TableView*, TableViewCell* cell) override { touched.push_back(cell->getIdx()); }
};

// A 100x200 view at (0, 0): four rows show.
class TableViewTest : public testing::EngineTest {
protected:
    TableView* place(Scene* scene, long count) {
        // The count has to be in place before reloadData asks for it.
        rows_.count = count;
        TableView* table = TableView::create(&rows_, Size(100, 200));
        table->setDelegate(&rows_);
        scene->addChild(table);
        table->reloadData();
        return table;
    }
    // The table gets this object's address as source and delegate, so it has to outlive the test
    // body.
    Rows rows_;
};

TEST_F(TableViewTest, CellsAreMadeOnlyForRowsInViewFromTheTop) {
    Scene* scene = runScene();
    TableView* table = place(scene, 100);
    EXPECT_EQ(table->getContentSize(), Size(100, 5000));
    // 100 rows of 50 make 5000, and 200 - 5000 = -4800 lines up the top edges of content and view.
    EXPECT_EQ(table->getContentOffset(), Vec2(0, -4800));  // the first rows show
    EXPECT_EQ(table->getIndicesInUse(), (std::vector<long>{0, 1, 2, 3}));
    EXPECT_EQ(rows_.created, 4);
    // Row 0 is the top row of the view.
    EXPECT_EQ(table->cellAtIndex(0)->getPosition(), Vec2(0, 4950));
    // A cell's position is its lower left corner: 5000 - 50 = 4950 in the content, and 4950 - 4800
    // = 150 in the world.
    EXPECT_EQ(table->cellAtIndex(0)->convertToWorldSpace(Vec2()), Vec2(0, 150));
    EXPECT_EQ(table->cellAtIndex(4), nullptr);
}

TEST_F(TableViewTest, ScrolledOutCellsAreReusedWithTheirChildren) {
    Scene* scene = runScene();
    TableView* table = place(scene, 100);
    Node* firstContent = table->cellAtIndex(0)->getChildByName("content");
    table->setContentOffset(Vec2(0, -4800 + 100));  // two rows further down
    EXPECT_EQ(table->getIndicesInUse(), (std::vector<long>{2, 3, 4, 5}));
    // Still four, so rows 0 and 1 have to give up their cells before rows 4 and 5 ask for theirs.
    EXPECT_EQ(rows_.created, 4);
    EXPECT_EQ(rows_.reused, 2);
    TableViewCell* reused = nullptr;
    for (long i : {4L, 5L}) {
        TableViewCell* cell = table->cellAtIndex(i);
        ASSERT_NE(cell, nullptr);
        ASSERT_EQ(cell->getChildrenCount(), 1u);  // the content row came along
        EXPECT_EQ(cell->getChildByName("content")->getTag(), int(i));
        // Either new row may have received the old cell of row 0; the order of reuse is left open.
        if (cell->getChildByName("content") == firstContent) reused = cell;
    }
    EXPECT_NE(reused, nullptr);
    // A cell taken from the spare ones must be back in the running scene, or its actions would
    // stand still.
    EXPECT_TRUE(reused->isRunning());
    EXPECT_EQ(table->getReusableCellCount(), 0u);
}

TEST_F(TableViewTest, ReloadEmptyAndSized) {
    Scene* scene = runScene();
    TableView* table = place(scene, 0);
    EXPECT_TRUE(rows_.asked.empty());
    EXPECT_TRUE(table->getIndicesInUse().empty());

    // Rows of their own heights: 30, 60, 90, ...
    rows_.sizeOf = [](long i) { return Size(100, 30.f * float(i + 1)); };
    rows_.count = 5;
    table->reloadData();
    EXPECT_EQ(table->getContentSize().height, 30.f + 60 + 90 + 120 + 150);
    EXPECT_EQ(table->getIndicesInUse(), (std::vector<long>{0, 1, 2, 3}));  // 30+60+90 < 200 < +120
    // The offset names the row's lower edge: 450 - (30 + 60) = 360.
    EXPECT_EQ(table->offsetFromIndex(1), Vec2(0, 450 - 90));

    // A reload keeps the place scrolled to and hands out the old cells again.
    table->setContentOffset(Vec2(0, -250 + 90));
    rows_.created = 0;
    rows_.sizeOf = nullptr;
    rows_.count = 3;
    table->reloadData();
    // At least four cells exist from the first reload, enough for the three rows wanted now.
    EXPECT_EQ(rows_.created, 0);
    // Three rows of 50 fill 150 of the 200, so the content is lifted by 50 to touch the top of the
    // view.
    EXPECT_EQ(table->getContentOffset(), Vec2(0, 50));  // fewer rows than the view: top shown
    EXPECT_EQ(table->getIndicesInUse(), (std::vector<long>{0, 1, 2}));
}

TEST_F(TableViewTest, TapTouchesTheCellAndDraggingDoesNot) {
    Scene* scene = runScene();
    TableView* table = place(scene, 100);
    tap({50, 25});  // bottom row of the view: row 3
    EXPECT_EQ(rows_.touched, (std::vector<long>{3}));
    touchDown({50, 25});
    touchMove({50, 125});
    touchUp({50, 125});
    EXPECT_EQ(rows_.touched, (std::vector<long>{3}));
    EXPECT_NE(table->getContentOffset(), Vec2(0, -4800));

    // A child of the cell that claims without swallowing leaves the tap to the table as well.
    advance(3.f);
    // The three seconds let the glide from the drag above run out; otherwise it could move the
    // rows again under the next tap.
    table->setContentOffset(Vec2(0, -4800));
    TableViewCell* cell = table->cellAtIndex(1);
    int childTouches = 0;
    auto* listener = EventListenerTouchOneByOne::create();
    // The comma expression counts the touch and then returns true, which claims it.
    listener->onTouchBegan = [&](Touch*, Event*) { return ++childTouches, true; };
    dispatcher()->addEventListenerWithSceneGraphPriority(listener, cell->getChildByName("content"));
    tap({50, 125});
    EXPECT_EQ(childTouches, 1);
    // Row 1 spans 100 to 150 in the view, so the tap at 125 belongs to it.
    EXPECT_EQ(rows_.touched, (std::vector<long>{3, 1}));
}

TEST_F(TableViewTest, RemovingAndInsertingRows) {
    Scene* scene = runScene();
    TableView* table = place(scene, 5);
    rows_.count = 4;
    // The source already reports 4 rows here; the later rows move up by one, so the former row 4
    // becomes row 3.
    table->removeCellAtIndex(2);
    EXPECT_EQ(table->getContentSize().height, 200.f);
    EXPECT_EQ(table->getIndicesInUse(), (std::vector<long>{0, 1, 2, 3}));
    EXPECT_EQ(table->cellAtIndex(3)->getPosition(), Vec2(0, 0));
    rows_.count = 5;
    // Cleared so that front() is the first request caused by the insertion.
    rows_.asked.clear();
    table->insertCellAtIndex(0);
    EXPECT_EQ(rows_.asked.front(), 0);
    // Five rows are 250 high again, and row 1 starts at 250 - 2 * 50 = 150.
    EXPECT_EQ(table->cellAtIndex(1)->getPosition(), Vec2(0, 150));
}

TEST_F(TableViewTest, HorizontalTablesLayOutLeftToRight) {
    Scene* scene = runScene();
    rows_.count = 10;
    TableView* table = TableView::create(&rows_, Size(200, 100));
    table->setDirection(ScrollView::Direction::Horizontal);
    scene->addChild(table);
    table->reloadData();
    EXPECT_EQ(table->getContentSize(), Size(1000, 100));
    EXPECT_EQ(table->getContentOffset(), Vec2(0, 0));
    EXPECT_EQ(table->getIndicesInUse(), (std::vector<long>{0, 1}));
    EXPECT_EQ(table->cellAtIndex(1)->getPosition(), Vec2(100, 0));
    table->setContentOffset(Vec2(-450, 0));
    // The view covers 450 to 650, so columns 4 and 6 count although they show only in part.
    EXPECT_EQ(table->getIndicesInUse(), (std::vector<long>{4, 5, 6}));
}

}  // namespace
}  // namespace engine
