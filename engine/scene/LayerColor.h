/*
 * Holds rectangles whose colour lives in the node itself and whose size is the content size, so a
 * change through the node's setters shows at the next draw. The gradient adds an end colour, two
 * end opacities and a direction on top. No corner colours are kept: draw works them out from those
 * values each time.
 */
#pragma once

#include "engine/base/Types.h"
#include "engine/scene/Layer.h"

namespace engine {

// A rectangle of one colour, window-sized unless given a size. The colour's alpha is the
// node's opacity.
class LayerColor : public Layer {
public:
    LayerColor() = default;

    // Transparent black.
    static LayerColor* create();
    static LayerColor* create(const Color4B& color);
    static LayerColor* create(const Color4B& color, float width, float height);

    bool init() override;
    bool initWithColor(const Color4B& color);
    bool initWithColor(const Color4B& color, float width, float height);

    // The other side keeps its current length.
    void changeWidth(float width) { setContentSize(Size(width, getContentSize().height)); }
    void changeHeight(float height) { setContentSize(Size(getContentSize().width, height)); }
    void changeWidthAndHeight(float width, float height) { setContentSize(Size(width, height)); }
    Color4B getColor4B() const { return Color4B(getColor(), getOpacity()); }

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;
};

// A rectangle shaded from a start colour to an end colour along a direction (down by default).
class LayerGradient : public LayerColor {
public:
    LayerGradient() = default;

    static LayerGradient* create(const Color4B& start, const Color4B& end);
    static LayerGradient* create(const Color4B& start, const Color4B& end, const Vec2& direction);
    bool initWithColor(const Color4B& start, const Color4B& end, const Vec2& direction);

    // The start colour is the node's own colour, so setColor changes it too.
    void setStartColor(const Color3B& color) { setColor(color); }
    const Color3B& getStartColor() const { return getColor(); }
    void setEndColor(const Color3B& color) { endColor_ = color; }
    const Color3B& getEndColor() const { return endColor_; }
    // Multiplied with the node's displayed opacity when drawn, so 128 here on a node at 128 draws
    // at 64.
    void setStartOpacity(uint8_t opacity) { startOpacity_ = opacity; }
    uint8_t getStartOpacity() const { return startOpacity_; }
    void setEndOpacity(uint8_t opacity) { endOpacity_ = opacity; }
    uint8_t getEndOpacity() const { return endOpacity_; }
    // Any length will do, since draw normalises it; a zero vector counts as downwards.
    void setVector(const Vec2& direction) { direction_ = direction; }
    const Vec2& getVector() const { return direction_; }

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

private:
    Color3B endColor_;
    uint8_t startOpacity_ = 255;
    uint8_t endOpacity_ = 255;
    Vec2 direction_{0.f, -1.f};
};

}  // namespace engine
