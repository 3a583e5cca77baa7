/*
 * Shows a long list while keeping nodes only for the cells in view. measure() turns the data
 * source's cell sizes into running edges in positions_, and the layout, hit tests and visible
 * range are all worked out from these. Each scroll reaches refreshCells() through onScrolled(); it
 * recycles cells that left the view and asks the data source for those that entered. Cells move
 * between cellsUsed_, sorted by index, and freeCells_, from which the data source may dequeue
 * them. Call reloadData() once the source is ready, since nothing is laid out before the first
 * measurement.
 */
#include "engine/ui/TableView.h"

#include <algorithm>
#include <new>

#include "engine/input/Touch.h"

namespace engine {

TableViewCell* TableViewCell::create() {
    auto* cell = new (std::nothrow) TableViewCell();
    if (cell && cell->init()) {
        cell->autorelease();
        return cell;
    }
    delete cell;
    return nullptr;
}

TableView* TableView::create(TableViewDataSource* dataSource, const Size& viewSize, Node* container) {
    auto* table = new (std::nothrow) TableView();
    if (table && table->initWithDataSource(dataSource, viewSize, container)) {
        table->autorelease();
        return table;
    }
    delete table;
    return nullptr;
}

bool TableView::initWithDataSource(TableViewDataSource* dataSource, const Size& viewSize, Node* container) {
    if (!initWithViewSize(viewSize, container)) return false;
    dataSource_ = dataSource;
    setDirection(Direction::Vertical);
    return true;
}

TableView::~TableView() {
    // Free cells have no parent and were detached without cleanup, so the node tree's own cleanup
    // never reaches them.
    for (auto& cell : freeCells_) cell->cleanup();
}

void TableView::cleanup() {
    for (auto& cell : freeCells_) cell->cleanup();
    ScrollView::cleanup();
}

void TableView::setDelegate(TableViewDelegate* delegate) {
    tableDelegate_ = delegate;
    // The same object is stored twice: here for cell events, in the base class for scroll events.
    ScrollView::setDelegate(delegate);
}

void TableView::setVerticalFillOrder(VerticalFillOrder order) {
    if (order == fillOrder_) return;
    fillOrder_ = order;
    if (!cellsUsed_.empty()) reloadData();
}

// Asks the data source each time, so the answer can differ from the number of cells last measured.
// A negative count becomes 0.
long TableView::count() {
    return dataSource_ ? std::max(0L, dataSource_->numberOfCellsInTableView(this)) : 0;
}

void TableView::measure() {
    const long n = count();
    const bool vertical = getDirection() != Direction::Horizontal;
    // One more entry than cells: sizes 40, 60 and 50 give edges 0, 40, 100, 150. Cell i spans
    // entries i to i + 1 and the last entry is the total. Negative sizes count as 0, which keeps
    // the edges in ascending order for the binary searches.
    positions_.assign(size_t(n) + 1, 0.f);
    for (long i = 0; i < n; ++i) {
        Size s = dataSource_->tableCellSizeForIndex(this, i);
        positions_[size_t(i) + 1] = positions_[size_t(i)] + std::max(0.f, vertical ? s.height : s.width);
    }
    const float total = positions_.back();
    const Size& view = getViewSize();
    setContentSize(vertical ? Size(view.width, total) : Size(total, view.height));
}

Vec2 TableView::offsetFromIndex(long idx) const {
    if (positions_.size() < 2) return Vec2();
    idx = std::clamp(idx, 0L, long(positions_.size()) - 2);
    if (getDirection() == Direction::Horizontal) return Vec2(positions_[size_t(idx)], 0);
    if (fillOrder_ == VerticalFillOrder::BottomUp) return Vec2(0, positions_[size_t(idx)]);
    // y grows upwards, so with TopDown the cell's lower edge is the total less its far edge: with
    // edges 0, 40, 100, 150 cell 0 sits at 150 - 40 = 110 and cell 2 at 0.
    return Vec2(0, positions_.back() - positions_[size_t(idx) + 1]);
}

long TableView::indexAtPoint(const Vec2& p) const {
    if (positions_.size() < 2) return -1;
    const float total = positions_.back();
    float d = p.x;
    if (getDirection() != Direction::Horizontal)
        d = fillOrder_ == VerticalFillOrder::TopDown ? total - p.y : p.y;
    if (d < 0.f || d >= total) return -1;
    // The first edge beyond d closes the cell, so a point on a shared edge belongs to the later
    // one: with edges 0, 40, 100, d = 40 gives 1. Cells of size 0 are never hit.
    auto it = std::upper_bound(positions_.begin(), positions_.end(), d);
    return long(it - positions_.begin()) - 1;
}

TableViewCell* TableView::cellAtIndex(long idx) const {
    for (const auto& cell : cellsUsed_)
        if (cell->getIdx() == idx) return cell.get();
    return nullptr;
}

std::vector<long> TableView::getIndicesInUse() const {
    std::vector<long> out;
    for (const auto& cell : cellsUsed_) out.push_back(cell->getIdx());
    return out;
}

TableViewCell* TableView::dequeueCell() {
    if (freeCells_.empty()) return nullptr;
    RefPtr<TableViewCell> cell = freeCells_.front();
    freeCells_.pop_front();
    // Leaving freeCells_ may drop the last lasting reference. The autoreleased one keeps the cell
    // alive until the data source has returned it and it has been added to the container.
    cell->retain();
    cell->autorelease();
    return cell.get();
}

void TableView::recycle(TableViewCell* cell) {
    // Leaving cellsUsed_ and the parent could otherwise destroy the cell before it reaches
    // freeCells_. The delegate is told first, while the cell still has its index and content.
    RefPtr<TableViewCell> keep(cell);
    if (tableDelegate_) tableDelegate_->tableCellWillRecycle(this, cell);
    cellsUsed_.erase(std::remove(cellsUsed_.begin(), cellsUsed_.end(), cell), cellsUsed_.end());
    if (touchedCell_ == cell) touchedCell_ = nullptr;
    cell->reset();
    // Detached without cleanup because the cell will be used again; cleanup() or the destructor
    // does that for cells still free at the end.
    if (cell->getParent()) cell->getParent()->removeChild(cell, false);
    freeCells_.push_back(keep);
}

void TableView::place(TableViewCell* cell, long idx) {
    cell->setIdx(idx);
    cell->setPosition(offsetFromIndex(idx));
}

void TableView::updateCellAtIndex(long idx) {
    // The index must be valid both for the data source now and in the last measurement, as place()
    // reads the edges.
    if (!dataSource_ || idx < 0 || idx >= count() || idx + 1 >= long(positions_.size())) return;
    // Recycled before the data source is asked, so it can dequeue this very cell and fill it
    // again.
    if (TableViewCell* old = cellAtIndex(idx)) recycle(old);
    TableViewCell* cell = dataSource_->tableCellAtIndex(this, idx);
    if (!cell) return;
    RefPtr<TableViewCell> keep(cell);
    // The source may hand back a cell that is still listed as free or in use; taking it out of
    // both lists keeps it from being listed twice. keep holds it meanwhile.
    freeCells_.erase(std::remove(freeCells_.begin(), freeCells_.end(), cell), freeCells_.end());
    cellsUsed_.erase(std::remove(cellsUsed_.begin(), cellsUsed_.end(), cell), cellsUsed_.end());
    place(cell, idx);
    if (cell->getParent() != getContainer()) {
        if (cell->getParent()) cell->removeFromParentAndCleanup(false);
        getContainer()->addChild(cell);
    }
    // Inserted in index order, which this binary search itself relies on next time.
    auto at = std::lower_bound(cellsUsed_.begin(), cellsUsed_.end(), idx,
                               [](const RefPtr<TableViewCell>& c, long i) { return c->getIdx() < i; });
    cellsUsed_.insert(at, keep);
}

void TableView::remeasure() {
    const Size oldSize = getContentSize();
    const Vec2 oldOffset = getContentOffset();
    measure();
    for (auto& cell : cellsUsed_) place(cell.get(), cell->getIdx());
    const bool vertical = getDirection() != Direction::Horizontal;
    const Size& view = getViewSize();
    Vec2 offset;
    // On the first layout, or after a change of direction, the old offset means nothing, so the
    // list starts at cell 0. With TopDown that is the lowest y offset: view 200 and content 500
    // give -300.
    if (!laidOut_ || laidOutDirection_ != getDirection()) {
        offset =
            vertical && fillOrder_ == VerticalFillOrder::TopDown ? Vec2(0, minContainerOffset().y) : Vec2();
    } else if (vertical && fillOrder_ == VerticalFillOrder::TopDown) {
        // Keep the distance the content's top was scrolled past the view's top.
        float past = oldSize.height + oldOffset.y - view.height;
        float newHeight = getContentSize().height;
        // Example: view 200, content 500 and offset -250 give past = 500 - 250 - 200 = 50. If the
        // content has grown to 600, the new offset is 200 - 600 + 50 = -350, again 50 below the
        // top. The clamp covers content that shrank.
        past = std::clamp(past, 0.f, std::max(0.f, newHeight - view.height));
        offset = Vec2(oldOffset.x, view.height - newHeight + past);
    } else {
        offset = clamped(oldOffset);
    }
    laidOut_ = true;
    laidOutDirection_ = getDirection();
    // Needed even if the offset is unchanged: it leads through onScrolled() to refreshCells(),
    // which fills the view.
    setContentOffset(offset, false);
}

void TableView::reloadData() {
    // Delegate and data source callbacks run below and may release the table.
    RefPtr<TableView> keep(this);
    while (!cellsUsed_.empty()) recycle(cellsUsed_.front().get());
    touchedCell_ = nullptr;
    remeasure();
}

void TableView::insertCellAtIndex(long idx) {
    const long n = count();
    // The data source must already contain the new item, so idx is checked against the new count.
    if (idx < 0 || idx >= n) return;
    RefPtr<TableView> keep(this);
    for (auto& cell : cellsUsed_)
        if (cell->getIdx() >= idx) cell->setIdx(cell->getIdx() + 1);
    // The edges must include the new cell before updateCellAtIndex() can place it. If it lies
    // outside the view, the refresh at the end of remeasure() recycles it.
    measure();
    updateCellAtIndex(idx);
    remeasure();
}

void TableView::removeCellAtIndex(long idx) {
    if (idx < 0) return;
    RefPtr<TableView> keep(this);
    // Call this after the item has left the data source. The cell goes before the others shift
    // down, so no two cells share an index.
    if (TableViewCell* cell = cellAtIndex(idx)) recycle(cell);
    for (auto& cell : cellsUsed_)
        if (cell->getIdx() > idx) cell->setIdx(cell->getIdx() - 1);
    remeasure();
}

void TableView::onScrolled() {
    // Cells are brought up to date first, so the delegate already finds the right ones in its
    // callback.
    refreshCells();
    ScrollView::onScrolled();
}

void TableView::refreshCells() {
    // Callbacks from the data source or delegate may scroll the table and come back here; the flag
    // stops a nested pass from changing cellsUsed_ during this one.
    if (refreshing_ || !dataSource_ || !getContainer()) return;
    refreshing_ = true;
    RefPtr<TableView> keep(this);
    // The source may have changed since measure(); only cells known to both are shown.
    const long n = std::min(count(), long(positions_.size()) - 1);
    // An empty range: if nothing is visible, all cells in use are recycled and the last loop
    // doesn't run.
    long start = 0, end = -1;
    if (n > 0) {
        const Vec2 offset = getContentOffset();
        const Size& view = getViewSize();
        const float total = positions_[size_t(n)];
        float d0, d1;
        if (getDirection() == Direction::Horizontal) {
            d0 = -offset.x, d1 = -offset.x + view.width;
        } else {
            // The visible strip in container space; TopDown then flips it into distances from the
            // top. Content 150, view 80 and offset -70 give y from 70 to 150, hence d from 0 to
            // 80.
            float y0 = -offset.y, y1 = -offset.y + view.height;
            if (fillOrder_ == VerticalFillOrder::TopDown) {
                const float height = positions_.back();
                d0 = height - y1, d1 = height - y0;
            } else {
                d0 = y0, d1 = y1;
            }
        }
        if (d1 > 0.f && d0 < total) {
            auto first = std::upper_bound(positions_.begin(), positions_.begin() + n + 1, std::max(d0, 0.f));
            // lower_bound leaves out a cell that only begins at the view's end. With edges 0, 40,
            // 100, 150 and d from 0 to 80 the range is cells 0 to 1; with d1 = 40 it is cell 0
            // alone.
            auto last = std::lower_bound(positions_.begin(), positions_.begin() + n + 1, std::min(d1, total));
            start = std::clamp(long(first - positions_.begin()) - 1, 0L, n - 1);
            end = std::clamp(long(last - positions_.begin()) - 1, 0L, n - 1);
        }
    }
    // Collected first because recycle() erases from cellsUsed_, which would break a loop over it.
    std::vector<TableViewCell*> out;
    for (const auto& cell : cellsUsed_)
        if (cell->getIdx() < start || cell->getIdx() > end) out.push_back(cell.get());
    for (TableViewCell* cell : out) recycle(cell);
    for (long i = start; i <= end; ++i)
        if (!cellAtIndex(i)) updateCellAtIndex(i);
    refreshing_ = false;
}

bool TableView::onTouchBegan(Touch* touch, Event* event) {
    if (!ScrollView::onTouchBegan(touch, event)) return false;
    long idx = indexAtPoint(getContainer()->convertToNodeSpace(touch->getLocation()));
    touchedCell_ = idx >= 0 ? cellAtIndex(idx) : nullptr;
    if (touchedCell_ && tableDelegate_) tableDelegate_->tableCellHighlight(this, touchedCell_);
    return true;
}

void TableView::onTouchMoved(Touch* touch, Event* event) {
    ScrollView::onTouchMoved(touch, event);
    // Looked at after the base call, as the scroll may have recycled the cell and cleared
    // touchedCell_. Once the touch is a drag it can no longer be a tap.
    if (touchedCell_ && isTouchMoved()) {
        TableViewCell* cell = touchedCell_;
        touchedCell_ = nullptr;
        if (tableDelegate_) tableDelegate_->tableCellUnhighlight(this, cell);
    }
}

void TableView::onTouchEnded(Touch* touch, Event* event) {
    // Handled before the base call, which forgets the touch and would make isFollowing() false.
    if (isFollowing(touch) && touchedCell_ && !isTouchMoved()) {
        RefPtr<TableView> keep(this);
        RefPtr<TableViewCell> cell(touchedCell_);
        touchedCell_ = nullptr;
        Vec2 p = convertToNodeSpace(touch->getLocation());
        bool inView = Rect(0, 0, getViewSize().width, getViewSize().height).containsPoint(p);
        long idx = indexAtPoint(getContainer()->convertToNodeSpace(touch->getLocation()));
        if (tableDelegate_) {
            tableDelegate_->tableCellUnhighlight(this, cell.get());
            // A tap counts only if the finger lifts over the same cell and inside the view, since
            // the container reaches beyond the visible window.
            if (inView && idx == cell->getIdx()) tableDelegate_->tableCellTouched(this, cell.get());
        }
    }
    ScrollView::onTouchEnded(touch, event);
}

void TableView::onTouchCancelled(Touch* touch, Event* event) {
    if (isFollowing(touch) && touchedCell_) {
        TableViewCell* cell = touchedCell_;
        touchedCell_ = nullptr;
        if (tableDelegate_) tableDelegate_->tableCellUnhighlight(this, cell);
    }
    ScrollView::onTouchCancelled(touch, event);
}

}  // namespace engine
