#pragma once

#include <cstdint>
#include <functional>
#include <map>

#include "engine/base/Types.h"
#include "engine/input/KeyCode.h"

union SDL_Event;

namespace engine {

// Turns SDL's mouse, finger, key and window events into the engine's touches, keys and the
// application's background/foreground calls. Mouse button 1 is touch 0; fingers get ids from 1 up
// (several at once where the device reports them). Escape, Backspace and the Android back key
// are the back key, F1 and Menu the menu key, letters their own codes.
class SdlInput {
public:
    enum class Phase { Began, Moved, Ended, Cancelled };
    struct Hooks {
        std::function<void()> didEnterBackground;
        std::function<void()> willEnterForeground;
        std::function<void()> quit;
        // Asked first with every touch (design point); true keeps it from the game (used by
        // whatever is drawn over the scene, such as a playing ad).
        std::function<bool(Phase phase, int id, const Vec2& point)> interceptTouch;
    };

    void setHooks(Hooks hooks) { hooks_ = std::move(hooks); }

    // Reads every pending SDL event (the director's input poller).
    void poll();
    // One event; true when it meant something here.
    bool handleEvent(const SDL_Event& event);

    // The key code of an SDL key, None when the game has no code for it.
    static KeyCode keyCodeFor(int sdlKey);

    bool isInBackground() const { return background_; }

private:
    void touch(Phase phase, int id, const Vec2& framePixel);
    void enterBackground();
    void enterForeground();
    // Window units -> the view's frame pixels.
    Vec2 windowToFrame(uint32_t windowId, float x, float y) const;

    Hooks hooks_;
    bool mouseDown_ = false;
    std::map<int64_t, int> fingers_;  // SDL finger id -> touch id
    bool background_ = false;
};

}  // namespace engine
