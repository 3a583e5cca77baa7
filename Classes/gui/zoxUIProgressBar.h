#pragma once

#include "engine/actions/InstantActions.h"
#include "engine/base/Types.h"
#include "engine/scene/Node.h"
#include "engine/ui/ProgressTimer.h"

// Fill direction of a kit progress bar.
enum eProgressDirection {
    PROGRESS_FROM_LEFT = 0,
    PROGRESS_FROM_RIGHT = 1,
    PROGRESS_FROM_TOP = 2,
    PROGRESS_FROM_BOTTOM = 3,
};

// A bar drawn by a progress timer (z 1) over a background timer (z 0) that shows the whole
// background image. The node's size is the background's; both timers sit at the node's origin.
// Without a bar image the bar operations do nothing.
class zoxUIProgressBar : public engine::Node {
public:
    // The bar's timer is of the bar type. A missing image leaves its timer out (logged).
    static zoxUIProgressBar* create(const char* barImage, const char* bgImage);

    // Replace the timer; a null name only removes the old one.
    void setProgressBg(const char* image);
    void setProgress(const char* image);
    // Engine timer type: 0 radial, 1 bar.
    void setProgressType(int type);
    // 0 from the left, 1 from the right, 2 from the top, 3 from the bottom; above 3 as 2.
    void setDirection(int direction);
    int getDirection() const { return m_direction; }
    void setPercentage(float percentage);
    // 0 without a bar.
    float getPercentage() const;
    // From the bar's percentage to `to`, then the action (when given). Stops every action first.
    void animToVal(float duration, float to, engine::CallFunc* action = nullptr);
    void animToVal(float duration, float to, engine::CallFuncN* action);
    void animFromValToVal(float duration, float from, float to, engine::CallFunc* action = nullptr);
    // The node's, the bar's and the background's actions.
    void stopAllActions();
    // The anchor of both timers; the node's own anchor stays.
    void setAnchorPoint(const engine::Vec2& anchor) override;
    void setProgressColor(const engine::Color3B& color);

    engine::ProgressTimer* getProgressBg() const { return m_progressBg; }
    engine::ProgressTimer* getProgress() const { return m_progress; }

protected:
    engine::ProgressTimer* makeTimer(const char* image, int z);
    void runOnBar(engine::FiniteTimeAction* progress, engine::CallFunc* action);

    engine::ProgressTimer* m_progressBg = nullptr;
    engine::ProgressTimer* m_progress = nullptr;
    int m_direction = PROGRESS_FROM_LEFT;
};
