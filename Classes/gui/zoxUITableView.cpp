/*
 * Adapts an engine table view to a list whose rows are filled by actions. The class is both data
 * source and delegate of the inner view: for each row asked for, it sets the current cell and
 * index and fires the process action, which fills the reused cell or makes one with addCell.
 * walkRows hands the rows already on show to an action through the same two members. The row count
 * lives in m_cellCount, so it must be right before a reload. The frame node is a nine-slice
 * background with an optional foreground, which the table can place behind itself.
 */
#include "gui/zoxUITableView.h"

#include <new>

#include "LogTags.h"
#include "engine/base/Log.h"
#include "gui/zoxFunctions.h"

namespace {

// Content added to a frame node at the default order 0 is drawn between its background and its
// foreground.
constexpr int kFrameBgZOrder = -10;
constexpr int kFrameFgZOrder = 100;
constexpr int kTableFrameZOrder = -10;

// A missing image is only logged; the slice is still sized and returned, so the callers can add it
// without a check.
engine::NineSliceSprite* frameSlice(const char* image, const engine::Size& size) {
    engine::NineSliceSprite* slice = zox_CreateScale9Sprite(image, engine::Size());
    if (!slice->getTexture())
        engine::logAt(engine::LogLevel::Warning, logtag::kKit, "zoxNodeFrame: no image \"%s\"", image);
    slice->setPreferredSize(size);
    return slice;
}

}  // namespace

// ---- frame ----

zoxNodeFrame* zoxNodeFrame::create(const engine::Size& size, const char* bgImage, const char* fgImage) {
    if (!bgImage) {
        engine::logAt(engine::LogLevel::Warning, logtag::kKit, "zoxNodeFrame: no background image given");
        return nullptr;
    }
    return engine::createBy<zoxNodeFrame>([&](zoxNodeFrame* frame) {
        if (!frame->init()) return false;
        frame->setContentSize(size);
        frame->m_frameBg = frameSlice(bgImage, size);
        frame->addChild(frame->m_frameBg, kFrameBgZOrder);
        if (fgImage) {
            frame->m_frameFg = frameSlice(fgImage, size);
            frame->addChild(frame->m_frameFg, kFrameFgZOrder);
        }
        return true;
    });
}

// ---- table ----

zoxUITableView* zoxUITableView::create(const engine::Size& viewSize, const engine::Size& cellSize,
                                       bool vertical) {
    return engine::createBy<zoxUITableView>(
        [&](zoxUITableView* table) { return table->init(viewSize, cellSize, vertical); });
}

bool zoxUITableView::init(const engine::Size& viewSize, const engine::Size& cellSize, bool vertical) {
    if (!engine::Node::init()) return false;
    m_tableView = engine::TableView::create(this, viewSize);
    if (!m_tableView) return false;
    m_tableView->setDirection(vertical ? engine::ScrollView::Direction::Vertical
                                       : engine::ScrollView::Direction::Horizontal);
    // Row 0 sits at the top of a vertical table.
    m_tableView->setVerticalFillOrder(engine::TableView::VerticalFillOrder::TopDown);
    m_tableView->setDelegate(this);
    m_tableView->setContentOffset(engine::Vec2(0, 0), false);
    setContentSize(viewSize);
    addChild(m_tableView);
    setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    m_cellSize = cellSize;
    m_viewSize = viewSize;
    return true;
}

zoxUITableView::~zoxUITableView() {
    // The view keeps plain pointers to us; someone else may still hold it.
    if (m_tableView) {
        m_tableView->setDataSource(nullptr);
        m_tableView->setDelegate(nullptr);
    }
}

// The flag runs opposite to the one create takes: true means horizontal here and vertical there.
void zoxUITableView::setDirection(bool horizontal) {
    m_tableView->setDirection(horizontal ? engine::ScrollView::Direction::Horizontal
                                         : engine::ScrollView::Direction::Vertical);
}

void zoxUITableView::reloadData() {
    m_tableView->reloadData();
}

void zoxUITableView::updateCellAtIndex(long index) {
    if (index < m_cellCount) m_tableView->updateCellAtIndex(index);
}

void zoxUITableView::removeCellAtIndex(long index) {
    if (index < 0 || index >= m_cellCount) {
        engine::logAt(engine::LogLevel::Warning, logtag::kKit, "zoxUITableView: no row %ld to remove of %d",
                      index, m_cellCount);
        return;
    }
    // Lowered before the view is told, so any count it asks for during the removal or the reload
    // is already the new one.
    --m_cellCount;
    m_tableView->removeCellAtIndex(index);
    // The rows behind the removed one need new indexes: of rows 0 to 4, taking out 2 turns 3 and 4
    // into 2 and 3.
    reloadData();
}

// Meant to be called from the process action when it was given no cell. It relies on
// m_currentIndex being set and leaves the new cell in m_currentCell, where tableCellAtIndex picks
// it up.
engine::TableViewCell* zoxUITableView::addCell() {
    engine::TableViewCell* cell = engine::TableViewCell::create();
    m_currentCell = cell;
    cell->setIdx(m_currentIndex);
    cell->setContentSize(m_cellSizeFunc ? m_cellSizeFunc(m_tableView, m_currentIndex) : m_cellSize);
    return cell;
}

void zoxUITableView::walkRows(const zoxUIAction& action) {
    if (!action) return;
    engine::RefPtr<zoxUITableView> keepAlive(this);
    for (long index : m_tableView->getIndicesInUse()) {
        // The action may have changed the rows: only those still shown are walked.
        engine::TableViewCell* cell = m_tableView->cellAtIndex(index);
        if (!cell) continue;
        // Set before each fire just as in tableCellAtIndex, so one action can serve both; here the
        // cell is never null.
        m_currentCell = cell;
        m_currentIndex = static_cast<int>(index);
        action.fire(cell);
    }
}

void zoxUITableView::refreshTable() {
    walkRows(CellProcessCallback);
}

void zoxUITableView::onShowTable() {
    walkRows(CellShowCallback);
}

void zoxUITableView::setEnableFrame(bool on, const char* image) {
    if (!on || m_frame) return;
    // A 400 x 300 view with 100 x 80 cells gets a 415 x 312 frame at (200.5, 152), close to the
    // view's middle at (200, 150).
    const engine::Size size(m_viewSize.width + 0.15f * m_cellSize.width,
                            m_viewSize.height + 0.15f * m_cellSize.height);
    m_frame = zoxNodeFrame::create(size, image, nullptr);
    // With no image m_frame stays null, so a later call can try again.
    if (!m_frame) return;
    m_frame->setPosition(0.5f * size.width - 0.07f * m_cellSize.width,
                         0.5f * size.height - 0.05f * m_cellSize.height);
    addChild(m_frame, kTableFrameZOrder);
}

void zoxUITableView::setBounceable(bool bounceable) {
    m_tableView->setBounceable(bounceable);
}

void zoxUITableView::setMoveCheckCallback(MoveCheck check) {
    m_tableView->setMoveCheckCallback(std::move(check));
}

// ---- data source and delegate ----

engine::TableViewCell* zoxUITableView::tableCellAtIndex(engine::TableView* view, long index) {
    if (!CellProcessCallback) {
        engine::logAt(engine::LogLevel::Warning, logtag::kKit,
                      "zoxUITableView: row %ld asked for with no process action", index);
        return nullptr;
    }
    // Null when there is no cell to reuse; the action must then call addCell.
    m_currentCell = view->dequeueCell();
    m_currentIndex = static_cast<int>(index);
    CellProcessCallback.fire(m_currentCell);
    // The member is read again because addCell replaces it while the action runs.
    if (!m_currentCell) {
        engine::logAt(engine::LogLevel::Warning, logtag::kKit,
                      "zoxUITableView: the process action left no cell for row %ld", index);
        return nullptr;
    }
    // A reused cell may still have the size of the row it showed before.
    if (m_cellSizeFunc) m_currentCell->setContentSize(m_cellSizeFunc(view, index));
    return m_currentCell;
}

engine::Size zoxUITableView::tableCellSizeForIndex(engine::TableView* view, long index) {
    if (CellSizeCallback) {
        // The action learns the row from its own tag. It runs before the size is read, so a change
        // it makes to m_cellSize counts for this row unless m_cellSizeFunc is set.
        CellSizeCallback.get()->setTag(static_cast<int>(index));
        CellSizeCallback.execute();
    }
    return m_cellSizeFunc ? m_cellSizeFunc(view, index) : m_cellSize;
}

long zoxUITableView::numberOfCellsInTableView(engine::TableView*) {
    return m_cellCount;
}

engine::Size zoxUITableView::cellSizeForTable(engine::TableView*) {
    return m_cellSize;
}

void zoxUITableView::scrollViewDidScroll(engine::ScrollView* view) {
    if (m_scrollListener) m_scrollListener->scrollViewDidScroll(view);
}

void zoxUITableView::scrollViewDidZoom(engine::ScrollView*) {}

void zoxUITableView::tableCellTouched(engine::TableView*, engine::TableViewCell* cell) {
    // Stored even when there is no touch action; the index follows only when there is one. Both
    // are set before the action fires, so it can read them.
    m_touchedCell = cell;
    if (!CellTouchCallback) return;
    m_touchedIndex = cell->getIdx();
    CellTouchCallback.fire(cell);
}
