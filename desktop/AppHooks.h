#pragma once

#include <functional>

namespace desktop {

// What the program needs from the game's application object. The runner calls `launch` once
// (it sets up the screen and runs the first scene; false ends the program) and the other two
// when the window loses and regains focus.
struct AppHooks {
    std::function<bool()> launch;
    std::function<void()> didEnterBackground;
    std::function<void()> willEnterForeground;
};

}  // namespace desktop
