#pragma once

#include <string>

#include "engine/base/Ref.h"
#include "engine/base/Types.h"

namespace engine {

// How the design resolution is fitted into the frame (the numbers are the ones saved settings use).
enum class ResolutionPolicy {
    // Both axes stretched to fill the frame.
    ExactFit = 0,
    // Uniform scale that fills the frame; the design is cut along one axis.
    NoBorder = 1,
    // Uniform scale that shows the whole design; borders along one axis.
    ShowAll = 2,
    // The design height is kept; the width follows the frame's aspect ratio.
    FixedHeight = 3,
    // The design width is kept; the height follows the frame's aspect ratio.
    FixedWidth = 4,
};

// What a backend asks of the GL context it creates (bits per channel, buffers, samples).
struct GLContextAttrs {
    int redBits = 8;
    int greenBits = 8;
    int blueBits = 8;
    int alphaBits = 8;
    int depthBits = 24;
    int stencilBits = 8;
    int multisamplingCount = 0;
};

// The window: frame size in pixels and the design resolution the game lays out in. This one is
// headless; a backend derives from it to open a real window.
class GLView : public Ref {
public:
    static GLView* create(const std::string& title);
    // Set by the application before its view is made; read by backends that open one.
    static void setGLContextAttrs(const GLContextAttrs& attrs) { contextAttrs_ = attrs; }
    static const GLContextAttrs& getGLContextAttrs() { return contextAttrs_; }
    bool initWithTitle(const std::string& title);

    const std::string& getTitle() const { return title_; }

    virtual void setFrameSize(float width, float height);
    const Size& getFrameSize() const { return frameSize_; }

    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    // The design size after the policy (fixed-width and fixed-height adjust one axis). Before a
    // design resolution is set, the frame size.
    Size getDesignResolutionSize() const;
    ResolutionPolicy getResolutionPolicy() const { return policy_; }

    // The part of the design that is on screen, in design points.
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    // Where the design is drawn inside the frame, in pixels from the bottom left.
    const Rect& getViewport() const { return viewport_; }

    // A frame pixel (top-left origin, y down) to design points (y up).
    Vec2 convertFramePointToWorld(const Vec2& pixel) const;

    // Presents the drawn frame; the headless view has nothing to show.
    virtual void swapBuffers() {}
    virtual bool isHeadless() const { return true; }

protected:
    GLView() = default;
    void applyPolicy();

private:
    std::string title_;
    Size frameSize_;
    Size requestedDesign_;
    Size design_;
    ResolutionPolicy policy_ = ResolutionPolicy::ShowAll;
    bool hasDesign_ = false;
    float scaleX_ = 1.f;
    float scaleY_ = 1.f;
    Rect viewport_;
    static inline GLContextAttrs contextAttrs_{};
};

}  // namespace engine
