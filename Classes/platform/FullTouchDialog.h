#pragma once

#include <functional>

#include "engine/scene/Layer.h"

namespace engine {
class EventListenerTouchOneByOne;
}

// An invisible full-screen layer that swallows every touch while it is on the stage. It counts
// down 5 s of frame time on a 0.1 s tick and then runs its timeout callback once; it does not
// remove itself.
class FullTouchDialog : public engine::Layer {
public:
    static constexpr float kTimeoutSeconds = 5.0f;
    static constexpr float kTickSeconds = 0.1f;

    static FullTouchDialog* create();

    FullTouchDialog() = default;
    ~FullTouchDialog() override;

    bool init() override;
    void onEnter() override;
    void onExit() override;

    void setTimeoutCallback(std::function<void(engine::Ref*)> callback) { timeoutCallback = callback; }
    void removeListener();
    float getRemainingSeconds() const { return remainingSeconds; }

private:
    void initView();
    void initListener();
    void tick(float dt);

    engine::EventListenerTouchOneByOne* touchListener = nullptr;  // retained
    float remainingSeconds = kTimeoutSeconds;
    std::function<void(engine::Ref*)> timeoutCallback;
};
