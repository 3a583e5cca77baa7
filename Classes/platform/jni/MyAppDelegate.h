#pragma once

#include <functional>

#include "engine/base/Ref.h"

// The platform's exit dialog.
class MyAppDelegate : public engine::Ref {
public:
    static MyAppDelegate* getInstance();

    void showExitDialog();
    void setExitCompletedCallback(std::function<void()> slot) { exitCompletedSlot = std::move(slot); }
    // Runs the exit-completed slot if set.
    void onExitCompleted();

private:
    MyAppDelegate() = default;

    static MyAppDelegate* _instance;
    std::function<void()> exitCompletedSlot;
};
