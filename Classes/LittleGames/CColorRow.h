#pragma once

#include "engine/base/Types.h"
#include "engine/base/Vector.h"
#include "engine/scene/Node.h"
#include "gui/zoxUIAction.h"

class zoxUISpriteEx;

// 0 lays the tiles side by side along x; any other value stacks them along y.
using ColorDirection = int;

// One row of equal tiles, exactly one of them the target. A touch on a tile marks the row as
// touched and runs the block-touch callback with the row.
class CColorRow : public engine::Node {
public:
    static constexpr int kTargetZOrder = 10;
    static constexpr int kOverlayZOrder = 50;
    static constexpr uint8_t kTouchedOpacity = 80;

    static CColorRow* create(float width, float height, int tileCount, ColorDirection direction);
    CColorRow() = default;
    ~CColorRow() override;

    // Moves the target to another tile, with a pop-out / pop-in when animated.
    void randTarget(bool animate);
    void setTargetColor(const engine::Color3B& color);
    void setNoTargetColor(const engine::Color3B& color);
    // The previous target keeps its look.
    void setTarget(int index);
    void restoreTarget();
    void reorderTarget();
    void setEffectiveTarget();
    void setUnEffectiveTarget();
    void spalshTarget(float duration, unsigned blinks);
    // 3 with no previous row; 2 for a touch next to the previous row's target; 0 for this row's
    // target in another row; else 3.
    int touchIsEffective(CColorRow* previous) const;

    int getTargetPos() const { return targetIndex; }
    zoxUISpriteEx* getTargetNode() const;
    // Null for an index at or past the tile count.
    zoxUISpriteEx* getItemAtPos(unsigned index) const;
    // A new list of every tile but the target.
    engine::Vector<zoxUISpriteEx*> getNoTargets() const;
    void setColorAtIndex(int index, const engine::Color3B& color);
    void setTouchEnable(bool enable);

    virtual engine::CallFunc* getBlockTouchCall() const { return blockTouchCall.get(); }
    virtual void setBlockTouchCall(engine::CallFunc* action) { blockTouchCall.set(action); }

    int getRowNumber() const { return rowNumber; }
    void setRowNumber(int number) { rowNumber = number; }
    int getLastTouched() const { return lastTouched; }
    bool getIsTouched() const { return touched; }
    int getTileCount() const { return tileCount; }
    const engine::Color3B& getTargetColor() const { return targetColor; }
    const engine::Vector<zoxUISpriteEx*>& getTiles() const { return tiles; }

private:
    bool initRow(float width, float height, int count, ColorDirection direction);
    zoxUISpriteEx* makeTile(const std::string& frameName) const;
    void paintTarget(zoxUISpriteEx* tile);
    void _onBlockTouch(engine::Node* tile);
    void _onRemoveBlock(engine::Node* overlay);

    int rowNumber = 0;
    int lastTouched = 0;
    bool touched = false;
    zoxUIAction blockTouchCall;
    engine::Vector<zoxUISpriteEx*> tiles;
    engine::Color3B targetColor;
    int targetIndex = 0;
    int tileCount = 2;
    engine::Size cellSize;
};
