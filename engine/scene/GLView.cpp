/*
 * Maps a frame measured in pixels onto a design space measured in points. Both size setters record
 * their input and hand over to applyPolicy, which derives the design size, the scales and the
 * viewport together; the visible-area getters and the point conversion only read those results.
 * Frame and design may therefore be set in either order.
 */
#include "engine/scene/GLView.h"

#include <algorithm>
#include <new>

namespace engine {

GLView* GLView::create(const std::string& title) {
    GLView* view = new (std::nothrow) GLView();
    if (view && view->initWithTitle(title)) {
        view->autorelease();
        return view;
    }
    delete view;
    return nullptr;
}

bool GLView::initWithTitle(const std::string& title) {
    title_ = title;
    return true;
}

void GLView::setFrameSize(float width, float height) {
    frameSize_ = Size(width, height);
    applyPolicy();
}

void GLView::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
    if (width <= 0.f || height <= 0.f) return;
    requestedDesign_ = Size(width, height);
    policy_ = policy;
    hasDesign_ = true;
    applyPolicy();
}

Size GLView::getDesignResolutionSize() const {
    return hasDesign_ ? design_ : frameSize_;
}

void GLView::applyPolicy() {
    const Size frame = frameSize_;
    // Unit scales here keep the divisions in the getters and the point conversion defined until
    // both sizes are known.
    if (!hasDesign_ || frame.width <= 0.f || frame.height <= 0.f) {
        design_ = hasDesign_ ? requestedDesign_ : frame;
        scaleX_ = scaleY_ = 1.f;
        viewport_ = Rect(Vec2(), frame);
        return;
    }
    // Starts again from the requested size, so a width or height adjusted by an earlier call does
    // not build up.
    design_ = requestedDesign_;
    float sx = frame.width / design_.width;
    float sy = frame.height / design_.height;
    switch (policy_) {
        case ResolutionPolicy::ExactFit:
            break;
        case ResolutionPolicy::NoBorder:
            // A 960x640 design in a 1920x1080 frame gives ratios 2 and 1.6875; taking 2 draws
            // 1920x1280, so the viewport starts at y = -100 and 960x540 points stay visible from
            // (0, 50).
            sx = sy = std::max(sx, sy);
            break;
        case ResolutionPolicy::ShowAll:
            sx = sy = std::min(sx, sy);
            break;
        case ResolutionPolicy::FixedHeight:
            sx = sy;
            design_.width = frame.width / sx;
            break;
        case ResolutionPolicy::FixedWidth:
            sy = sx;
            design_.height = frame.height / sy;
            break;
    }
    scaleX_ = sx;
    scaleY_ = sy;
    const Size drawn(design_.width * sx, design_.height * sy);
    viewport_ = Rect((frame.width - drawn.width) / 2.f, (frame.height - drawn.height) / 2.f, drawn.width,
                     drawn.height);
}

Size GLView::getVisibleSize() const {
    if (hasDesign_ && policy_ == ResolutionPolicy::NoBorder) {
        return Size(frameSize_.width / scaleX_, frameSize_.height / scaleY_);
    }
    return getDesignResolutionSize();
}

Vec2 GLView::getVisibleOrigin() const {
    if (hasDesign_ && policy_ == ResolutionPolicy::NoBorder) {
        const Size visible = getVisibleSize();
        return Vec2((design_.width - visible.width) / 2.f, (design_.height - visible.height) / 2.f);
    }
    return Vec2();
}

Vec2 GLView::convertFramePointToWorld(const Vec2& pixel) const {
    const float fromBottom = frameSize_.height - pixel.y;
    return Vec2((pixel.x - viewport_.origin.x) / scaleX_, (fromBottom - viewport_.origin.y) / scaleY_);
}

}  // namespace engine
