#pragma once

#include <cstdint>
#include <functional>

#include "engine/base/Types.h"
#include "engine/scene/Node.h"
#include "engine/ui/NineSliceSprite.h"
#include "engine/ui/TableView.h"
#include "gui/zoxUIAction.h"

// A node with a nine-slice background (z -10) and an optional nine-slice foreground (z 100), both
// centred on the node's origin; children added with a z between the two lie between them.
class zoxNodeFrame : public engine::Node {
public:
    // Null without a background image name; a missing image gives an empty slice (logged).
    static zoxNodeFrame* create(const engine::Size& size, const char* bgImage, const char* fgImage = nullptr);

    engine::NineSliceSprite* getFrameBg() const { return m_frameBg; }
    engine::NineSliceSprite* getFrameFg() const { return m_frameFg; }

protected:
    engine::NineSliceSprite* m_frameBg = nullptr;
    engine::NineSliceSprite* m_frameFg = nullptr;
};

// The engine's table view filled through callback actions:
// 1. create, set the process action (and usually the touch action), add the table;
// 2. write the row count into m_cellCount and call reloadData;
// 3. for every row the table needs the process action fires with the reused cell (or null) as
//    target; it reads getCurrentCell() and m_currentIndex, calls addCell() when there is no cell
//    and builds the row into it, else updates the reused one;
// 4. a tap on a row fires the touch action with its cell as target.
// The wrapper's anchor is its centre; the table view fills it from its origin.
class zoxUITableView : public engine::Node,
                       public engine::TableViewDelegate,
                       public engine::TableViewDataSource {
public:
    using CellSizeFunc = std::function<engine::Size(engine::TableView*, long)>;
    using MoveCheck = engine::ScrollView::MoveCheck;

    // Vertical when `vertical`, else horizontal.
    static zoxUITableView* create(const engine::Size& viewSize, const engine::Size& cellSize, bool vertical);
    using engine::Node::init;
    bool init(const engine::Size& viewSize, const engine::Size& cellSize, bool vertical);
    ~zoxUITableView() override;

    // Horizontal when `horizontal`: the opposite sense to create's flag.
    void setDirection(bool horizontal);
    void reloadData();
    // Ignored for an index at or above m_cellCount.
    void updateCellAtIndex(long index);
    // One row fewer, then a reload. Ignored (logged) for an index outside the rows.
    void removeCellAtIndex(long index);
    // A new cell for the row being filled: it becomes the current cell.
    engine::TableViewCell* addCell();
    engine::TableViewCell* getCurrentCell() const { return m_currentCell; }
    engine::TableView* getTableView() const { return m_tableView; }
    // The process action again for every row that has a cell now, in ascending order.
    void refreshTable();
    // The same walk with the show action.
    void onShowTable();
    // A frame around the view, once; later calls do nothing.
    void setEnableFrame(bool on, const char* image);
    zoxNodeFrame* getFrame() const { return m_frame; }
    void setBounceable(bool bounceable);
    // Asked before every single-touch move with the scroll view and the vertical distance; false
    // ignores the move.
    void setMoveCheckCallback(MoveCheck check);
    void setTabelViewNonFixCellSizeCallback(CellSizeFunc function) { m_cellSizeFunc = std::move(function); }
    // Told of every scroll; not retained.
    void setScrollListener(engine::ScrollViewDelegate* listener) { m_scrollListener = listener; }

    // ---- data source and delegate ----
    engine::TableViewCell* tableCellAtIndex(engine::TableView* view, long index) override;
    engine::Size tableCellSizeForIndex(engine::TableView* view, long index) override;
    long numberOfCellsInTableView(engine::TableView* view) override;
    void scrollViewDidScroll(engine::ScrollView* view) override;
    void scrollViewDidZoom(engine::ScrollView* view) override;
    void tableCellTouched(engine::TableView* view, engine::TableViewCell* cell) override;
    engine::Size cellSizeForTable(engine::TableView* view) override;

    virtual engine::CallFunc* getCellTouchCallback() const { return CellTouchCallback.get(); }
    virtual void setCellTouchCallback(engine::CallFunc* action) { CellTouchCallback.set(action); }
    virtual engine::CallFunc* getCellProcessCallback() const { return CellProcessCallback.get(); }
    virtual void setCellProcessCallback(engine::CallFunc* action) { CellProcessCallback.set(action); }
    // Run at every row-size request with the row index as its tag.
    virtual engine::CallFunc* getCellSizeCallback() const { return CellSizeCallback.get(); }
    virtual void setCellSizeCallback(engine::CallFunc* action) { CellSizeCallback.set(action); }
    virtual engine::CallFunc* getCellShowCallback() const { return CellShowCallback.get(); }
    virtual void setCellShowCallback(engine::CallFunc* action) { CellShowCallback.set(action); }
    // Kept for the screen; the table never reads it.
    virtual const engine::Vec2& getOriginContentOffset() const { return m_originContentOffset; }
    virtual void setOriginContentOffset(const engine::Vec2& offset) { m_originContentOffset = offset; }

    // Screens write the count and read the index directly.
    int m_cellCount = 0;
    int m_currentIndex = 0;
    engine::Size m_cellSize;
    engine::Size m_viewSize;
    engine::TableViewCell* m_touchedCell = nullptr;
    int64_t m_touchedIndex = -1;

protected:
    void walkRows(const zoxUIAction& action);

    zoxUIAction CellTouchCallback;
    zoxUIAction CellProcessCallback;
    zoxUIAction CellSizeCallback;
    zoxUIAction CellShowCallback;
    engine::Vec2 m_originContentOffset;
    engine::TableView* m_tableView = nullptr;
    engine::TableViewCell* m_currentCell = nullptr;
    zoxNodeFrame* m_frame = nullptr;
    engine::ScrollViewDelegate* m_scrollListener = nullptr;
    CellSizeFunc m_cellSizeFunc;
};
