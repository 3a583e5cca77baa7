#pragma once

#include <map>
#include <vector>

#include "LittleGames/TenTen/Cell.h"
#include "engine/base/Types.h"
#include "engine/scene/Node.h"

class TenTenGameLayer;

// The strip below the board with the three pieces on offer: deals them with a weighted draw that
// lets at most one large piece into two deals in a row, carries a picked piece under the finger,
// hands the drop to the board and takes a refused piece back.
class TouchBoard : public engine::Node {
public:
    static constexpr int kSlotCount = 3;
    static constexpr float kMargin = 0.15f;    // of the tray's width
    static constexpr float kRestY = 0.4f;      // of the tray's height
    static constexpr float kLift = 0.35f;      // of the tray's height, above the finger
    static constexpr float kRestScale = 0.5f;  // pieces in the tray, against 1 on the board
    static constexpr float kPickSeconds = 0.1f;
    static constexpr float kDealSeconds = 0.3f;

    struct SlotPlace {
        float rightEdge = 0.f;
        engine::Vec2 rest;
    };

    static TouchBoard* create(const engine::Size& size);

    using engine::Node::init;
    virtual bool init(const engine::Size& size);
    void initData(const engine::Size& size);
    void initListener();
    void initView();

    void setSelectCell(const engine::Vec2& point);
    void placeCell(const engine::Vec2& point);
    void createNextCells(bool firstSingle, bool allSingle);
    void setReviveCell();
    const std::vector<Cell*>& getNextCellsVec() const { return slots_; }
    void selMoveEnd_callBack(engine::Ref* sender);
    void moveEnd_callBack(float dt);
    // One draw of the deal's weighted rule.
    int getNextCellKind() const;
    // Kinds 14 to 18 and 23.
    static bool isLargeKind(int kind);

    virtual bool getIsSelSellMoving() const { return isSelSellMoving; }
    virtual void setIsSelSellMoving(bool value) { isSelSellMoving = value; }

    // Replaces the pieces on offer by these kinds at rest in their slots (-1 leaves a slot
    // empty), without a deal: how tests lay a position.
    void laySlots(const std::vector<int>& kinds);
    Cell* getSelectedCell() const { return selected_; }
    bool getIsDealMoving() const { return isDealMoving_; }
    const std::vector<int>& getLastKinds() const { return lastKinds_; }
    const std::map<int, SlotPlace>& getSlotPlaces() const { return slotPlaces_; }

private:
    TenTenGameLayer* layer() const;
    bool insideTray(const engine::Vec2& point) const;

    bool isSelSellMoving = false;
    std::vector<Cell*> slots_;  // owned by the node tree
    std::vector<int> fileNums_;
    std::vector<int> lastKinds_;
    std::map<int, SlotPlace> slotPlaces_;
    int slotCount_ = kSlotCount;
    Cell* selected_ = nullptr;  // owned by the node tree
    engine::Vec2 lift_;
    bool isDealMoving_ = false;
    engine::Vec2 lastTouch_;
};
