#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

// The platform's native message box. Every box is recorded (tests read the list) and logged;
// the desktop program installs a hook that really shows it.
class MessageBox {
public:
    struct Shown {
        std::string title;
        std::string message;
    };
    using Hook = std::function<void(const std::string& title, const std::string& message)>;

    static void show(const std::string& title, const std::string& message);
    static const std::vector<Shown>& shown();
    static void clear();
    // Returns the previous hook; an empty hook shows nothing.
    static Hook setHook(Hook hook);
    // No boxes recorded, no hook.
    static void reset();
};

}  // namespace engine
