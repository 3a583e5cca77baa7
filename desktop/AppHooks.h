#pragma once

#include <functional>

namespace engine {
class Application;
}

namespace desktop {

// What the program needs from the game's application object. The runner calls
// `initGLContextAttrs` before it makes the view, `launch` once (it sets up the screen and runs
// the first scene; false ends the program) and the other two when the window loses and regains
// focus.
struct AppHooks {
    std::function<void()> initGLContextAttrs;
    std::function<bool()> launch;
    std::function<void()> didEnterBackground;
    std::function<void()> willEnterForeground;
};

// The hooks of an engine application object (not owned; it must outlive the run).
AppHooks hooksFor(engine::Application& app);

}  // namespace desktop
