#pragma once

#include <string>

#include "engine/scene/GLView.h"

struct SDL_Window;

namespace engine {

// A view backed by an SDL window. The frame size is the window's size in SDL's window units; a
// resized window resizes the frame (the design resolution is fitted again).
class SdlGLView : public GLView {
public:
    // Opens a resizable window of the given size; null (logged) when no window can be made.
    static SdlGLView* create(const std::string& title, int width, int height);
    ~SdlGLView() override;

    SDL_Window* getWindow() const { return window_; }
    void setFrameSize(float width, float height) override;
    // The window changed size under us (the user dragged it).
    void windowResized(int width, int height);
    bool isHeadless() const override { return false; }

private:
    SdlGLView() = default;
    SDL_Window* window_ = nullptr;
    bool resizing_ = false;
};

}  // namespace engine
