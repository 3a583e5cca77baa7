/*
 * Ties an SDL window to a GLView and keeps their sizes equal in both directions, with a flag that
 * stops a resize from echoing back to the window.
 */
#include "engine/backends/sdl/SdlGLView.h"

#include <SDL.h>

#include "engine/base/Log.h"

namespace {
constexpr const char* kLogTag = "SDL";
}  // namespace

namespace engine {

SdlGLView* SdlGLView::create(const std::string& title, int width, int height) {
    SDL_Window* window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          width, height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) {
        logAt(LogLevel::Warning, kLogTag, "view: no window: %s", SDL_GetError());
        return nullptr;
    }
    auto* view = new SdlGLView();
    view->window_ = window;
    view->initWithTitle(title);
    // The base version is named explicitly: the window already has this size, so only the view
    // needs to record it.
    view->GLView::setFrameSize(float(width), float(height));
    view->autorelease();
    return view;
}

SdlGLView::~SdlGLView() {
    if (window_) SDL_DestroyWindow(window_);
}

void SdlGLView::setFrameSize(float width, float height) {
    GLView::setFrameSize(width, height);
    if (window_ && !resizing_) SDL_SetWindowSize(window_, int(width), int(height));
}

void SdlGLView::windowResized(int width, int height) {
    // While this is set, setFrameSize updates the view but does not resize the window that
    // reported the change.
    resizing_ = true;
    setFrameSize(float(width), float(height));
    resizing_ = false;
}

}  // namespace engine
