/*
 * Drains SDL's event queue and turns each event it knows into an engine touch, a key event or a
 * background or foreground call. Pointer positions are brought to frame pixels first; touch() then
 * converts them to world points, offers them to the intercept hook and passes the rest to the
 * director's TouchInput. mouseDown_ and fingers_ record which touches are open, and events that
 * don't fit that record are ignored. Going to the background cancels and forgets those touches
 * before the application's hook runs.
 */
#include "engine/backends/sdl/SdlInput.h"

#include <SDL.h>

#include "engine/backends/sdl/SdlGLView.h"
#include "engine/input/Event.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/TouchInput.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"

namespace engine {

KeyCode SdlInput::keyCodeFor(int key) {
    switch (key) {
        case SDLK_ESCAPE:
        case SDLK_BACKSPACE:
        case SDLK_AC_BACK:
            return KeyCode::Back;
        case SDLK_F1:
        case SDLK_MENU:
        case SDLK_APPLICATION:
            return KeyCode::Menu;
        default:
            break;
    }
    // SDL's letter keys have consecutive codes, so a letter is found by its distance from SDLK_a:
    // SDLK_c is 2 away and gives 'c'.
    if (key >= SDLK_a && key <= SDLK_z) return keyCodeForLetter(char('a' + (key - SDLK_a)));
    return KeyCode::None;
}

void SdlInput::poll() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) handleEvent(event);
}

// Scales by frame size over window size: in an 800 x 600 window with a 1600 x 1200 frame, (400,
// 300) becomes (800, 600). If the id finds no window, the size stays 0 and the point comes back
// unscaled instead of being divided by zero.
Vec2 SdlInput::windowToFrame(uint32_t windowId, float x, float y) const {
    GLView* view = Director::getInstance()->getOpenGLView();
    if (!view) return Vec2(x, y);
    int w = 0, h = 0;
    if (SDL_Window* window = SDL_GetWindowFromID(windowId)) SDL_GetWindowSize(window, &w, &h);
    const Size frame = view->getFrameSize();
    if (w <= 0 || h <= 0) return Vec2(x, y);
    return Vec2(x * frame.width / float(w), y * frame.height / float(h));
}

bool SdlInput::handleEvent(const SDL_Event& e) {
    GLView* view = Director::getInstance()->getOpenGLView();
    switch (e.type) {
        case SDL_QUIT:
            if (hooks_.quit) hooks_.quit();
            return true;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Touches arrive as finger events too; their mouse copies are dropped.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return false;
            // Drops a second press while the button is held and a release without a recorded
            // press, so touch 0 can't begin twice or end unbegun. Such a release comes when
            // enterBackground cleared mouseDown_ with the button still down.
            if ((e.type == SDL_MOUSEBUTTONDOWN) == mouseDown_) return false;
            mouseDown_ = e.type == SDL_MOUSEBUTTONDOWN;
            touch(mouseDown_ ? Phase::Began : Phase::Ended, 0,
                  windowToFrame(e.button.windowID, float(e.button.x), float(e.button.y)));
            return true;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) return false;
            touch(Phase::Moved, 0, windowToFrame(e.motion.windowID, float(e.motion.x), float(e.motion.y)));
            return true;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            if (!view) return false;
            const Size frame = view->getFrameSize();
            // SDL reports fingers as fractions of the window, so they skip windowToFrame: 0.5 of a
            // 1600-pixel-wide frame is 800.
            const Vec2 pixel(e.tfinger.x * frame.width, e.tfinger.y * frame.height);
            auto it = fingers_.find(e.tfinger.fingerId);
            if (e.type == SDL_FINGERDOWN) {
                if (it != fingers_.end()) return false;
                // Takes the lowest id from 1 up that no open finger holds: with 1 and 3 in use,
                // the new finger gets 2.
                int id = 1;
                for (bool taken = true; taken; ++id) {
                    taken = false;
                    for (const auto& f : fingers_) taken = taken || f.second == id;
                    if (!taken) break;
                }
                fingers_[e.tfinger.fingerId] = id;
                touch(Phase::Began, id, pixel);
            } else {
                if (it == fingers_.end()) return false;
                // Copied out first, because erase() invalidates the iterator.
                const int id = it->second;
                if (e.type == SDL_FINGERUP) fingers_.erase(it);
                touch(e.type == SDL_FINGERUP ? Phase::Ended : Phase::Moved, id, pixel);
            }
            return true;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            if (e.key.repeat) return false;
            const KeyCode code = keyCodeFor(e.key.keysym.sym);
            if (code == KeyCode::None) return false;
            EventKeyboard event(code, e.type == SDL_KEYDOWN);
            Director::getInstance()->getEventDispatcher()->dispatchEvent(&event);
            return true;
        }
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_FOCUS_LOST:
                case SDL_WINDOWEVENT_MINIMIZED:
                    enterBackground();
                    return true;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                case SDL_WINDOWEVENT_RESTORED:
                    enterForeground();
                    return true;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    // The design is fitted into the new size (and touches follow).
                    if (auto* sdlView = dynamic_cast<SdlGLView*>(view)) {
                        sdlView->windowResized(e.window.data1, e.window.data2);
                        return true;
                    }
                    return false;
                default:
                    return false;
            }
        default:
            return false;
    }
}

void SdlInput::touch(Phase phase, int id, const Vec2& framePixel) {
    GLView* view = Director::getInstance()->getOpenGLView();
    const Vec2 point = view ? view->convertFramePointToWorld(framePixel) : framePixel;
    if (hooks_.interceptTouch && hooks_.interceptTouch(phase, id, point)) return;
    TouchInput* input = Director::getInstance()->getTouchInput();
    const std::vector<TouchInput::Point> points{{id, point}};
    switch (phase) {
        case Phase::Began:
            input->touchesBegan(points);
            break;
        case Phase::Moved:
            input->touchesMoved(points);
            break;
        case Phase::Ended:
            input->touchesEnded(points);
            break;
        case Phase::Cancelled:
            input->touchesCancelled(points);
            break;
    }
}

void SdlInput::enterBackground() {
    // Focus loss and minimizing can both arrive for one departure; the flag lets only the first
    // through, so the hook runs once.
    if (background_) return;
    background_ = true;
    // A finger down when the app leaves is never lifted for the game.
    Director::getInstance()->getTouchInput()->cancelAll();
    // Later movements and releases of these touches now count as unknown, and handleEvent ignores
    // them until a new press.
    mouseDown_ = false;
    fingers_.clear();
    if (hooks_.didEnterBackground) hooks_.didEnterBackground();
}

void SdlInput::enterForeground() {
    if (!background_) return;
    background_ = false;
    if (hooks_.willEnterForeground) hooks_.willEnterForeground();
}

}  // namespace engine
