#pragma once

#include <functional>
#include <utility>

#include "engine/base/Ref.h"
#include "engine/scene/Layer.h"

namespace engine {
class EventListenerTouchOneByOne;
}

// What the ad overlays share: a full-screen layer that swallows every touch while it is on the
// stage, and a countdown on a 0.1 s tick that runs the timeout callback once when it has run out.
class TouchBlockerLayer : public engine::Layer {
public:
    static constexpr float kTickSeconds = 0.1f;

    ~TouchBlockerLayer() override;

    void setTimeoutCallback(std::function<void(engine::Ref*)> callback) { timeoutCallback = callback; }
    void removeListener();
    float getRemainingSeconds() const { return remainingSeconds; }

protected:
    // `removeOnTimeout`: the layer takes itself off its parent once the timeout callback has run.
    TouchBlockerLayer(float remainingSeconds, bool removeOnTimeout)
        : remainingSeconds(remainingSeconds), removeOnTimeout(removeOnTimeout) {}

    // Registers the swallowing listener, once.
    void initListener();
    // Runs `tick` every 0.1 s, 1000 times at the most, while the layer is on the stage.
    void scheduleTick(std::function<void(float)> tick);
    void unscheduleTick();
    // One tick of the countdown: takes dt off the remaining time, or, once none is left, stops the
    // tick and runs the timeout callback.
    void countDown(float dt);

    float remainingSeconds;

private:
    const bool removeOnTimeout;
    engine::EventListenerTouchOneByOne* touchListener = nullptr;  // retained
    std::function<void(engine::Ref*)> timeoutCallback;
};

// Takes the overlay `held` points at off whatever it is on, and forgets it.
template <typename T>
void takeDownOverlay(engine::RefPtr<T>& held) {
    engine::RefPtr<T> overlay = std::move(held);
    held.reset();
    if (overlay && overlay->getParent()) overlay->removeFromParent();
}
