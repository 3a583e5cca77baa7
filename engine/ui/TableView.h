#pragma once

#include <cstddef>
#include <deque>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/ui/ScrollView.h"

namespace engine {

class TableView;

// One row of a table. A cell that scrolls out of view is kept for reuse with its children.
class TableViewCell : public Node {
public:
    static constexpr long kInvalidIndex = -1;
    static TableViewCell* create();

    long getIdx() const { return idx_; }
    void setIdx(long idx) { idx_ = idx; }
    // Forgets the index (the cell waits for reuse).
    void reset() { idx_ = kInvalidIndex; }

protected:
    TableViewCell() = default;

private:
    long idx_ = kInvalidIndex;
};

class TableViewDataSource {
public:
    virtual ~TableViewDataSource() = default;
    virtual Size tableCellSizeForIndex(TableView* table, long idx) {
        (void)idx;
        return cellSizeForTable(table);
    }
    virtual Size cellSizeForTable(TableView* table) {
        (void)table;
        return Size();
    }
    // A dequeued cell or a new one; null leaves the row empty.
    virtual TableViewCell* tableCellAtIndex(TableView* table, long idx) = 0;
    virtual long numberOfCellsInTableView(TableView* table) = 0;
};

class TableViewDelegate : public ScrollViewDelegate {
public:
    // A tap on the cell without scrolling.
    virtual void tableCellTouched(TableView* table, TableViewCell* cell) { (void)table, (void)cell; }
    virtual void tableCellHighlight(TableView* table, TableViewCell* cell) { (void)table, (void)cell; }
    virtual void tableCellUnhighlight(TableView* table, TableViewCell* cell) { (void)table, (void)cell; }
    virtual void tableCellWillRecycle(TableView* table, TableViewCell* cell) { (void)table, (void)cell; }
};

// A scroll view of rows asked from a data source, made only for the rows in view and reused
// (with their children) when they scroll out. Vertical tables fill from the top by default.
class TableView : public ScrollView {
public:
    enum class VerticalFillOrder { TopDown, BottomUp };

    static TableView* create(TableViewDataSource* dataSource, const Size& viewSize,
                             Node* container = nullptr);
    bool initWithDataSource(TableViewDataSource* dataSource, const Size& viewSize, Node* container);
    ~TableView() override;

    // Neither is retained.
    void setDataSource(TableViewDataSource* source) { dataSource_ = source; }
    TableViewDataSource* getDataSource() const { return dataSource_; }
    void setDelegate(TableViewDelegate* delegate);
    TableViewDelegate* getDelegate() const { return tableDelegate_; }
    void setVerticalFillOrder(VerticalFillOrder order);
    VerticalFillOrder getVerticalFillOrder() const { return fillOrder_; }

    // Sends every row back for reuse, measures the rows again and fills the view. The first
    // layout (and the first after a change of direction) shows the start of the list.
    void reloadData();
    // Asks the data source for that row again.
    void updateCellAtIndex(long idx);
    void insertCellAtIndex(long idx);
    void removeCellAtIndex(long idx);
    // A cell waiting for reuse, or null.
    TableViewCell* dequeueCell();
    // The row's cell while it is in view, else null.
    TableViewCell* cellAtIndex(long idx) const;
    // Indices of the rows that have a cell now, ascending.
    std::vector<long> getIndicesInUse() const;
    size_t getReusableCellCount() const { return freeCells_.size(); }

    // Where row `idx` sits in the container (its bottom-left corner).
    Vec2 offsetFromIndex(long idx) const;
    // The row under a container point, or -1.
    long indexAtPoint(const Vec2& containerPoint) const;

    void cleanup() override;

    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchMoved(Touch* touch, Event* event) override;
    void onTouchEnded(Touch* touch, Event* event) override;
    void onTouchCancelled(Touch* touch, Event* event) override;

protected:
    TableView() = default;
    void onScrolled() override;

private:
    long count();
    void measure();
    // Measures again and keeps the place scrolled to.
    void remeasure();
    void recycle(TableViewCell* cell);
    void place(TableViewCell* cell, long idx);
    void refreshCells();

    TableViewDataSource* dataSource_ = nullptr;
    TableViewDelegate* tableDelegate_ = nullptr;
    VerticalFillOrder fillOrder_ = VerticalFillOrder::TopDown;
    std::vector<float> positions_;                  // cumulative extent along the scroll axis, n + 1 entries
    std::vector<RefPtr<TableViewCell>> cellsUsed_;  // sorted by index
    std::deque<RefPtr<TableViewCell>> freeCells_;
    TableViewCell* touchedCell_ = nullptr;
    bool laidOut_ = false;
    Direction laidOutDirection_ = Direction::Vertical;
    bool refreshing_ = false;
};

}  // namespace engine
