#pragma once

#include "engine/base/Vector.h"
#include "engine/scene/Node.h"
#include "gui/zoxUIAction.h"

namespace engine {
class ScrollView;
}  // namespace engine

class CColorRow;

// A clipped field of colour rows scrolling down; the row that leaves at the bottom comes back at
// the top with a new target. Two callbacks tell of it: on-cycle (the row left) and
// cycle-finished (it went back up).
class CColorMoveView : public engine::Node {
public:
    static constexpr float kBackSeconds = 0.3f;

    static CColorMoveView* create(int width, int height, int tilesPerRow, int rowCount);
    CColorMoveView() = default;
    ~CColorMoveView() override;

    void starGame();
    void stopGame();
    void setCurrentColor(const engine::Color3B& color);
    // Brings the row that just left back to the bottom edge of the view.
    void doBack();
    void updateOne(float dt);
    void initPosition() {}

    const engine::Vector<CColorRow*>& getAllRows() const { return rows; }
    CColorRow* getCycleTarget() const { return cycleTarget; }
    int getCurRowIndex() const { return nextRowNumber; }
    // The i-th row from the front (the lowest), or null.
    CColorRow* getTargetAtIndex(int index) const;
    void doRandTarget(int index);

    float getSpeed() const { return speed; }
    void setSpeed(float value) { speed = value; }
    bool getIsPauseRecycle() const { return isPauseRecycle; }
    void setIsPauseRecycle(bool paused) { isPauseRecycle = paused; }
    bool getIsRunning() const { return isGameRunning; }
    float getRowHeight() const { return height / static_cast<float>(rowCount); }

    virtual engine::CallFunc* getOnCycleCall() const { return onCycleCall.get(); }
    virtual void setOnCycleCall(engine::CallFunc* action) { onCycleCall.set(action); }
    virtual engine::CallFunc* getOnCycleFinishedCall() const { return onCycleFinishedCall.get(); }
    virtual void setOnCycleFinishedCall(engine::CallFunc* action) { onCycleFinishedCall.set(action); }

private:
    bool initField(int w, int h, int perRow, int count);

    float speed = 100.f;
    bool isPauseRecycle = false;
    zoxUIAction onCycleCall;
    zoxUIAction onCycleFinishedCall;
    float width = 0.f;
    float height = 0.f;
    int tilesPerRow = 4;
    int rowCount = 1;
    engine::Vector<CColorRow*> rows;
    engine::ScrollView* scrollView = nullptr;  // owned by the node tree
    engine::Node* container = nullptr;         // owned by the node tree
    int nextRowNumber = -1;
    CColorRow* cycleTarget = nullptr;
    bool isGameRunning = false;
};
