#pragma once

#include "platform/dialogs/TouchBlockerLayer.h"

namespace engine {
class Sprite;
}

// A full-screen layer that dims the scene and swallows every touch while it is on the stage. In
// spinner mode it turns "circle_progress.png" on a 0.1 s tick and, when its timeout has run out,
// runs the timeout callback and removes itself. In touch-blocker mode the spinner is hidden and
// nothing is counted: it stays until someone removes it.
class ProgressTouchDialog : public TouchBlockerLayer {
public:
    static constexpr float kSpinDegrees = 20.f;
    static constexpr const char* kSpinnerImage = "circle_progress.png";

    static ProgressTouchDialog* create();

    ProgressTouchDialog() : TouchBlockerLayer(0.f, true) {}

    bool init() override;
    void onEnter() override;
    void onExit() override;

    virtual int getTimeoutSeconds() const { return timeoutSeconds; }
    virtual void setTimeoutSeconds(int seconds) { timeoutSeconds = seconds; }
    virtual bool getmBanLayer() const { return mBanLayer; }
    virtual void setmBanLayer(bool banLayer) { mBanLayer = banLayer; }

    engine::Sprite* getSpinner() const { return spinner; }

private:
    void initView();
    void tick(float dt);

    int timeoutSeconds = 10;
    bool mBanLayer = false;
    engine::Sprite* spinner = nullptr;  // a child, or null without the image
};
