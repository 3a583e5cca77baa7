#pragma once

#include <functional>
#include <utility>

#include "engine/base/GameThread.h"

// Runs a callback slot from a copy: the function it holds may empty or refill the very slot.
template <typename Slot, typename... Args>
void runSlot(const Slot& slot, Args&&... args) {
    Slot copy = slot;
    if (copy) copy(std::forward<Args>(args)...);
}

// The Java side may report from any of its threads; the game sees the report in its own thread.
inline void onGameThread(std::function<void()> task) {
    engine::GameThread::post(std::move(task));
}
