/*
 * A row of tiles, one of which is the target, drawn in one of two looks that CGameDataMgr selects
 * for all rows: tinting the tiles, or swapping their frames. A tile's tag is its index, and
 * comparing it with targetIndex tells the target from the rest in painting, stacking and touches.
 * randTarget moves the target, at once or with two overlays that pop in and out. A touch is
 * recorded in lastTouched and passed to blockTouchCall, after which touchIsEffective can judge it
 * against another row.
 */
#include "LittleGames/CColorRow.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "LittleGames/CGameBlockColorConfig.h"
#include "LittleGames/CGameDataMgr.h"
#include "LittleGames/LittleGames_GameData.h"
#include "LogTags.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Log.h"
#include "engine/scene/NodeExit.h"
#include "engine/services/Random.h"
#include "engine/services/UserDefault.h"
#include "gui/zoxFunctions.h"
#include "gui/zoxUISpriteEx.h"

namespace {

constexpr int kMinTiles = 2;
constexpr int kDefaultComponent = 42;
constexpr float kPopSmallScale = 0.05f;
constexpr float kPopGrow = 0.2f;
constexpr float kPopLongSeconds = 0.2f;
constexpr float kPopShortSeconds = 0.1f;
constexpr int kCaiseFrames = 4;
constexpr const char* kCaiseTileFrame = "gameBlock_white.png";
constexpr const char* kCaiseTargetFrame = "main_caise%d.png";

bool tintLook() {
    return CGameDataMgr::getInstance()->getIsChangeBlockColor();
}

// The stored block colour as it is, without the once-per-launch re-pick.
engine::Color3B storedBlockColor() {
    auto& store = engine::UserDefault::getInstance();
    // Each component has its own default, and the cast keeps the low 8 bits, so a stored 300 would
    // be read as 44.
    return engine::Color3B(static_cast<uint8_t>(store.getIntegerForKey("gameColorR", kDefaultComponent)),
                           static_cast<uint8_t>(store.getIntegerForKey("gameColorG", kDefaultComponent)),
                           static_cast<uint8_t>(store.getIntegerForKey("gameColorB", kDefaultComponent)));
}

}  // namespace

CColorRow* CColorRow::create(float width, float height, int tileCount, ColorDirection direction) {
    return engine::createBy<CColorRow>(
        [&](CColorRow* row) { return row->initRow(width, height, tileCount, direction); });
}

CColorRow::~CColorRow() {
    blockTouchCall.set(nullptr);
    engine::stopActionsAndTimers(this);
}

zoxUISpriteEx* CColorRow::makeTile(const std::string& frameName) const {
    zoxUISpriteEx* tile = zoxUISpriteEx::create(frameName);
    const engine::Size size = tile->getContentSize();
    // Stretches the frame to fill its cell: a frame 80 wide in a cell of 160 gets scale 2, and an
    // empty frame keeps 1 instead of dividing by zero. The scale is not worked out again when
    // another frame is set later, so the frames swapped in should share one size.
    tile->setScaleX(size.width > 0 ? cellSize.width / size.width : 1.f);
    tile->setScaleY(size.height > 0 ? cellSize.height / size.height : 1.f);
    tile->m_isScaleOnTouch = false;
    return tile;
}

bool CColorRow::initRow(float width, float height, int count, ColorDirection direction) {
    if (!engine::Node::init()) return false;
    if (count < 1) {
        engine::logAt(engine::LogLevel::Warning, logtag::kMiniGames, "CColorRow: a row of %d tiles gets one",
                      count);
        // The count divides the cell size below, so it must not be 0.
        count = 1;
    }
    targetColor = getConfigColor();
    touched = false;
    targetIndex = 0;
    tileCount = count;
    setContentSize(engine::Size(width, height));
    const bool sideBySide = direction == 0;
    // Direction 0 splits the width, any other value the height: 640 by 200 with 4 tiles gives
    // cells of 160 by 200 or of 640 by 50.
    cellSize = sideBySide ? engine::Size(width / count, height) : engine::Size(width, height / count);
    CGameDataMgr* look = CGameDataMgr::getInstance();
    for (int i = 0; i < count; ++i) {
        zoxUISpriteEx* tile = makeTile(look->m_tileFrameName);
        // With the anchor in the corner, tile i simply starts at i times the cell size.
        tile->setAnchorPoint(engine::Vec2(0, 0));
        tile->setBeginTouchCallback(engine::CallFuncN::create([this](engine::Node* n) { _onBlockTouch(n); }));
        tile->setPosition(sideBySide ? engine::Vec2(i * cellSize.width, 0)
                                     : engine::Vec2(0, i * cellSize.height));
        // The tag must equal the index in tiles, since targetIndex and lastTouched are compared
        // with it.
        tile->setTag(i);
        addChild(tile);
        tiles.pushBack(tile);
        if (i == targetIndex) {
            paintTarget(tile);
        } else if (look->getIsChangeBlockColor()) {
            tile->setColor(engine::Color3B::white());
        } else {
            tile->setSpriteFrame(zox_GetSpriteFrame(look->m_tileFrameName));
        }
    }
    // Starting from index 0, this picks a different one, so a new row of two or more tiles does
    // not have its target on tile 0.
    randTarget(false);
    return true;
}

// Unlike setTargetColor, this takes the current target frame as it is and draws no random one.
void CColorRow::paintTarget(zoxUISpriteEx* tile) {
    if (tintLook()) {
        tile->setColor(targetColor);
    } else {
        tile->setSpriteFrame(zox_GetSpriteFrame(CGameDataMgr::getInstance()->m_targetFrameName));
    }
}

zoxUISpriteEx* CColorRow::getTargetNode() const {
    return getItemAtPos(static_cast<unsigned>(targetIndex));
}

zoxUISpriteEx* CColorRow::getItemAtPos(unsigned index) const {
    // A negative index turns into a huge unsigned value in the callers' casts, fails this test and
    // gives null.
    return index < tiles.size() ? tiles.at(index) : nullptr;
}

engine::Vector<zoxUISpriteEx*> CColorRow::getNoTargets() const {
    engine::Vector<zoxUISpriteEx*> others;
    for (zoxUISpriteEx* tile : tiles)
        if (tile->getTag() != targetIndex) others.pushBack(tile);
    return others;
}

void CColorRow::setColorAtIndex(int index, const engine::Color3B& color) {
    if (zoxUISpriteEx* tile = getItemAtPos(static_cast<unsigned>(index))) tile->setColor(color);
}

void CColorRow::setTouchEnable(bool enable) {
    for (zoxUISpriteEx* tile : tiles) tile->setTouchEnable(enable);
}

void CColorRow::randTarget(bool animate) {
    // Reloaded on each call, so a colour given earlier through setTargetColor lasts only until the
    // next pick.
    targetColor = storedBlockColor();
    touched = false;
    const int oldIndex = targetIndex;
    // A row of one tile has nowhere else to put the target.
    if (tileCount >= kMinTiles) {
        do {
            // Drawn again until it differs: with 4 tiles and the old target at 2, a 2 is rejected
            // and 0, 1 or 3 accepted. With two tiles the target simply alternates.
            targetIndex = std::rand() % tileCount;
        } while (targetIndex == oldIndex);
    }
    if (!animate) {
        setNoTargetColor(engine::Color3B::white());
        setTargetColor(targetColor);
        reorderTarget();
        return;
    }
    const std::string& frame = CGameDataMgr::getInstance()->m_targetFrameName;
    zoxUISpriteEx* newTile = getTargetNode();
    zoxUISpriteEx* oldTile = getItemAtPos(static_cast<unsigned>(oldIndex));
    auto overlayAt = [&](zoxUISpriteEx* tile) {
        zoxUISpriteEx* overlay = makeTile(frame);
        // Centred so that it grows and shrinks about the middle of the cell; a tile at x 160 in
        // cells of 160 gets its overlay at 240. The overlay is not put in tiles, so the repainting
        // and stacking loops pass it by.
        overlay->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        overlay->setPosition(tile->getPosition() + engine::Vec2(cellSize.width / 2, cellSize.height / 2));
        if (tintLook()) overlay->setColor(targetColor);
        addChild(overlay, kOverlayZOrder);
        return overlay;
    };
    auto removeCall = [this] {
        return engine::CallFuncN::create([this](engine::Node* n) { _onRemoveBlock(n); });
    };
    if (newTile) {
        const float s = newTile->getScaleX();
        zoxUISpriteEx* popIn = overlayAt(newTile);
        popIn->setScale(kPopSmallScale);
        // The new target tile keeps its former look under this overlay until _onRemoveBlock paints
        // it, 0.2 + 0.1 = 0.3 seconds later.
        popIn->runAction(engine::Sequence::create(engine::ScaleTo::create(kPopLongSeconds, s + kPopGrow),
                                                  engine::ScaleTo::create(kPopShortSeconds, s),
                                                  removeCall()));
    }
    // In a row of one tile both pointers are the same, and only the pop-in runs.
    if (oldTile && oldTile != newTile) {
        const float s = oldTile->getScaleX();
        zoxUISpriteEx* popOut = overlayAt(oldTile);
        popOut->setScale(s);
        popOut->runAction(engine::Sequence::create(engine::ScaleTo::create(kPopShortSeconds, s + kPopGrow),
                                                   engine::ScaleTo::create(kPopLongSeconds, kPopSmallScale),
                                                   removeCall()));
        if (tintLook()) oldTile->setColor(engine::Color3B::white());
    }
    // The new target is skipped here because targetIndex has already moved on; the old one turns
    // plain beneath its shrinking overlay.
    setNoTargetColor(engine::Color3B::white());
    reorderTarget();
}

void CColorRow::_onRemoveBlock(engine::Node* overlay) {
    // The tile is painted before its cover goes, so the plain look does not flash through. Both
    // overlays end here, and the target painted is the current one, even if randTarget has run
    // again since.
    setTargetColor(targetColor);
    reorderTarget();
    if (overlay) overlay->removeFromParent();
}

void CColorRow::setTargetColor(const engine::Color3B& color) {
    zoxUISpriteEx* tile = getTargetNode();
    if (!tile) return;
    if (tintLook()) {
        // Remembered only in the tint look; with frames the colour is ignored and targetColor
        // stays as it was.
        targetColor = color;
        tile->setColor(color);
    } else {
        CGameDataMgr* look = CGameDataMgr::getInstance();
        if (LittleGames_GameData::getInstance()->getColorSuijiCaise()) {
            char name[32];
            // A draw of 3 gives "main_caise3.png". The names are written to the shared manager, so
            // other rows take them up at their next repaint.
            std::snprintf(name, sizeof name, kCaiseTargetFrame, engine::Random::randomInt(1, kCaiseFrames));
            look->m_tileFrameName = kCaiseTileFrame;
            look->m_targetFrameName = name;
        }
        tile->setSpriteFrame(zox_GetSpriteFrame(look->m_targetFrameName));
    }
    // Also undoes the dimming left by a touch.
    tile->setOpacity(255);
}

void CColorRow::setNoTargetColor(const engine::Color3B& color) {
    const bool tint = tintLook();
    const std::string& frame = CGameDataMgr::getInstance()->m_tileFrameName;
    for (zoxUISpriteEx* tile : tiles) {
        if (tile->getTag() == targetIndex) continue;
        if (tint) {
            tile->setColor(color);
        } else {
            tile->setSpriteFrame(zox_GetSpriteFrame(frame));
        }
        tile->setOpacity(255);
    }
}

void CColorRow::setTarget(int index) {
    // tiles holds tileCount entries, so an index that passes this test has a tile and needs no
    // null check below.
    if (index < 0 || index >= tileCount) {
        engine::logAt(engine::LogLevel::Warning, logtag::kMiniGames, "CColorRow: no tile %d in a row of %d",
                      index, tileCount);
        return;
    }
    targetIndex = index;
    zoxUISpriteEx* tile = getTargetNode();
    // Only the new target is painted; the former one keeps its look until setNoTargetColor or
    // restoreTarget repaints it.
    paintTarget(tile);
    tile->setOpacity(255);
    reorderTarget();
}

void CColorRow::restoreTarget() {
    // The target stays on the same tile; only the looks, the opacity and the touched flag go back
    // to the untouched state.
    setNoTargetColor(engine::Color3B::white());
    setTargetColor(targetColor);
    touched = false;
    reorderTarget();
}

void CColorRow::reorderTarget() {
    // The target is drawn above its neighbours, and a former target drops back to 0.
    for (zoxUISpriteEx* tile : tiles) tile->setLocalZOrder(tile->getTag() == targetIndex ? kTargetZOrder : 0);
}

void CColorRow::setEffectiveTarget() {
    if (zoxUISpriteEx* tile = getTargetNode()) tile->setOpacity(kTouchedOpacity);
}

void CColorRow::setUnEffectiveTarget() {
    if (zoxUISpriteEx* tile = getTargetNode()) tile->setOpacity(255);
}

void CColorRow::spalshTarget(float duration, unsigned blinks) {
    if (zoxUISpriteEx* tile = getTargetNode())
        tile->runAction(engine::Blink::create(duration, static_cast<int>(blinks)));
}

int CColorRow::touchIsEffective(CColorRow* previous) const {
    if (!previous) return 3;
    // Steps between the tile touched here and the previous row's target, rows plus columns.
    // lastTouched comes from _onBlockTouch, so a touch must have come first.
    const int d = std::abs(rowNumber - previous->rowNumber) + std::abs(lastTouched - previous->targetIndex);
    // Row 5 touched at column 2 after a target at row 4, column 2 has d = 1 and gives 2. After row
    // 0 only d = 0 does, so row 1 in the same column goes on to the next test.
    if ((d <= 1 && previous->rowNumber != 0) || (d == 0 && previous->rowNumber == 0)) return 2;
    // Touching column 2 of row 5 after a target at row 4, column 0 has d = 3, and gives 0 if
    // column 2 is the target, otherwise 3. A touch in the previous target's own row does not give
    // 0.
    return lastTouched == targetIndex && rowNumber != previous->rowNumber ? 0 : 3;
}

void CColorRow::_onBlockTouch(engine::Node* tile) {
    if (!tile) return;
    // Both fields are set before the callback, which receives the row and not the tile, so that
    // its handler can already call touchIsEffective.
    lastTouched = tile->getTag();
    touched = true;
    // A wrong tile also sets touched and fires the callback, but only the target is dimmed.
    if (tile->getTag() == targetIndex) tile->setOpacity(kTouchedOpacity);
    if (blockTouchCall) blockTouchCall.fire(this);
}
