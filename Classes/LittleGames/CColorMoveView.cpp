/*
 * Keeps a ring of colour rows moving down inside a clipped view. Each update lowers all the rows,
 * and one that has sunk below the view is renumbered, given a new target and put on top, between
 * the two callbacks. The vector runs from the lowest row to the highest, so index 0 is the next to
 * leave; positions and the vector must keep that same order. The origin of the rows lies at the
 * centre of the view.
 */
#include "LittleGames/CColorMoveView.h"

#include "LittleGames/CColorRow.h"
#include "LittleGames/CGameDataMgr.h"
#include "LogTags.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Log.h"
#include "engine/scene/NodeExit.h"
#include "engine/ui/ScrollView.h"
#include "gui/zoxFunctions.h"
#include "gui/zoxUISpriteEx.h"

namespace {

constexpr int kMinTilesPerRow = 4;
// The start row's tiles that turn plain when it first leaves.
constexpr int kStartRowResetTiles = 4;
constexpr int kStartRowNumber = -1;
constexpr const char* kStartRowFrame = "main_yellow.png";
constexpr const char* kPlainFrame = "whiteBlock.png";
constexpr const char* kUpdateKey = "color_rows_update";

}  // namespace

CColorMoveView* CColorMoveView::create(int width, int height, int tilesPerRow, int rowCount) {
    return engine::createBy<CColorMoveView>(
        [&](CColorMoveView* view) { return view->initField(width, height, tilesPerRow, rowCount); });
}

CColorMoveView::~CColorMoveView() {
    onCycleCall.set(nullptr);
    onCycleFinishedCall.set(nullptr);
    engine::stopActionsAndTimers(this);
}

bool CColorMoveView::initField(int w, int h, int perRow, int count) {
    if (!engine::Node::init()) return false;
    if (perRow < kMinTilesPerRow || count < 1) {
        engine::logAt(engine::LogLevel::Warning, logtag::kMiniGames,
                      "CColorMoveView: a field of %d rows of %d tiles is too small", count, perRow);
        // Raised rather than refused; a count of 0 would also make getRowHeight divide by zero.
        if (perRow < kMinTilesPerRow) perRow = kMinTilesPerRow;
        if (count < 1) count = 1;
    }
    width = static_cast<float>(w);
    height = static_cast<float>(h);
    tilesPerRow = perRow;
    rowCount = count;
    scrollView = engine::ScrollView::create(engine::Size(width, height));
    scrollView->setTouchEnabled(false);
    addChild(scrollView);
    container = engine::Node::create();
    container->setContentSize(engine::Size(width, height));
    scrollView->setContainer(container);
    scrollView->setContentSize(engine::Size(width, height));
    nextRowNumber = kStartRowNumber;
    const float rowHeight = getRowHeight();
    // Two rows more than fit, so the view stays covered while one waits above and one sinks below.
    // With height 800 and 4 rows, six rows of 200 start at y -400 to 600, numbered -1 to 4.
    for (int i = 0; i < rowCount + 2; ++i) {
        CColorRow* row = CColorRow::create(width, rowHeight, tilesPerRow, 0);
        row->setPosition(-width / 2, i * rowHeight - height / 2);
        row->setRowNumber(nextRowNumber++);
        if (i == 0) {
            for (zoxUISpriteEx* tile : row->getTiles()) {
                tile->setSpriteFrame(zox_GetSpriteFrame(kStartRowFrame));
                // White leaves the colours of the frame as they are.
                tile->setColor(engine::Color3B::white());
                tile->setTouchEnable(false);
            }
        } else {
            row->randTarget(false);
        }
        container->addChild(row);
        rows.pushBack(row);
    }
    // Moves the container's origin to the middle of the view, which the row positions and the
    // leaving test count on.
    scrollView->setContentOffset(engine::Vec2(width / 2, height / 2), false);
    return true;
}

void CColorMoveView::starGame() {
    // A second start would otherwise schedule the update again. After stopGame the rows stay where
    // they are, and a new start goes on from there.
    if (isGameRunning) return;
    isGameRunning = true;
    schedule([this](float dt) { updateOne(dt); }, kUpdateKey);
}

void CColorMoveView::stopGame() {
    if (!isGameRunning) return;
    unschedule(kUpdateKey);
    isGameRunning = false;
}

void CColorMoveView::setCurrentColor(const engine::Color3B& color) {
    for (CColorRow* row : rows) {
        if (zoxUISpriteEx* target = row->getTargetNode()) {
            // Clears an older tint first; setTargetColor then applies the colour only in the tint
            // look.
            target->setColor(engine::Color3B::white());
            target->setSpriteFrame(zox_GetSpriteFrame(CGameDataMgr::getInstance()->m_targetFrameName));
        }
        row->setTargetColor(color);
    }
}

void CColorMoveView::updateOne(float dt) {
    const float rowHeight = getRowHeight();
    for (CColorRow* row : rows) {
        row->setPositionY(row->getPositionY() - speed * dt);
        // A row's y is its bottom edge, so at height 800 and row height 200 it counts as gone
        // below -600, when its top has passed the view's edge at -400.
        if (row->getPositionY() < -(rowHeight + height / 2)) {
            cycleTarget = row;
            if (row->getRowNumber() == kStartRowNumber) {
                for (int i = 0; i < kStartRowResetTiles; ++i) {
                    if (zoxUISpriteEx* tile = row->getItemAtPos(static_cast<unsigned>(i))) {
                        // In the tint look randTarget changes colours only, so the start frame
                        // would otherwise show again at the top.
                        tile->setSpriteFrame(zox_GetSpriteFrame(kPlainFrame));
                        tile->setColor(engine::Color3B::white());
                    }
                }
            }
        }
    }
    if (!cycleTarget) return;
    engine::RefPtr<CColorMoveView> keep(this);  // a callback may end the field
    onCycleCall.fire(this);
    // Tested after the callback, which may have set isPauseRecycle. A row held back this way stays
    // below the limit, so both callbacks fire again on each further update.
    if (!isPauseRecycle && cycleTarget && !rows.empty() && rows.at(0) == cycleTarget) {
        CColorRow* row = cycleTarget;
        row->setRowNumber(nextRowNumber++);
        row->randTarget(false);
        // Added to the current y, so the overshoot is kept and no gap opens: with six rows of 200,
        // -603 becomes 597, right above the row at 397.
        row->setPositionY(row->getPositionY() + rows.size() * rowHeight);
        engine::RefPtr<CColorRow> moving(row);
        rows.erase(0);
        rows.pushBack(row);
    }
    onCycleFinishedCall.fire(this);
    // getCycleTarget therefore gives a row only during the two callbacks.
    cycleTarget = nullptr;
}

void CColorMoveView::doBack() {
    if (rows.empty()) return;
    CColorRow* front = rows.at(0);
    const float y0 = front->getPositionY();
    const float h0 = front->getContentSize().height;
    for (CColorRow* row : rows)
        row->runAction(engine::MoveBy::create(kBackSeconds, engine::Vec2(0, y0 + 2 * h0 + height / 2)));
}

CColorRow* CColorMoveView::getTargetAtIndex(int index) const {
    return index >= 0 && index < static_cast<int>(rows.size()) ? rows.at(static_cast<size_t>(index))
                                                               : nullptr;
}

void CColorMoveView::doRandTarget(int index) {
    // The index follows the current order, so after a recycle it names a different row.
    if (CColorRow* row = getTargetAtIndex(index)) row->randTarget(true);
}
