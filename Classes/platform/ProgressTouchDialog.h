#pragma once

#include <functional>

#include "engine/scene/Layer.h"

namespace engine {
class EventListenerTouchOneByOne;
class Sprite;
}  // namespace engine

// A full-screen layer that dims the scene and swallows every touch while it is on the stage. In
// spinner mode it turns "circle_progress.png" on a 0.1 s tick and, when its timeout has run out,
// runs the timeout callback and removes itself. In touch-blocker mode the spinner is hidden and
// nothing is counted: it stays until someone removes it.
class ProgressTouchDialog : public engine::Layer {
public:
    static constexpr float kTickSeconds = 0.1f;
    static constexpr float kSpinDegrees = 20.f;
    static constexpr const char* kSpinnerImage = "circle_progress.png";

    static ProgressTouchDialog* create();

    ProgressTouchDialog() = default;
    ~ProgressTouchDialog() override;

    bool init() override;
    void onEnter() override;
    void onExit() override;

    virtual int getTimeoutSeconds() const { return timeoutSeconds; }
    virtual void setTimeoutSeconds(int seconds) { timeoutSeconds = seconds; }
    virtual bool getmBanLayer() const { return mBanLayer; }
    virtual void setmBanLayer(bool banLayer) { mBanLayer = banLayer; }

    void setTimeoutCallback(std::function<void(engine::Ref*)> callback) { timeoutCallback = callback; }
    void removeListener();
    engine::Sprite* getSpinner() const { return spinner; }

private:
    void initView();
    void initListener();
    void tick(float dt);

    int timeoutSeconds = 10;
    bool mBanLayer = false;
    engine::EventListenerTouchOneByOne* touchListener = nullptr;  // retained
    engine::Sprite* spinner = nullptr;                            // a child, or null without the image
    float remainingSeconds = 0.f;
    std::function<void(engine::Ref*)> timeoutCallback;
};
