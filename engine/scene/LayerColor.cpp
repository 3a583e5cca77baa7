/*
 * Draws untextured rectangles in one colour or shaded between two. Both kinds keep their first
 * colour in the node's own colour, so tinting and fading inherited through the node tree reach
 * draw as the displayed colour. A layer's size is taken from the window or the caller when it is
 * set up, and both draw methods send their four corner colours through drawRectangle.
 */
#include "engine/scene/LayerColor.h"

#include <cmath>

#include "engine/scene/Renderer.h"

#include "engine/scene/Director.h"

namespace engine {

LayerColor* LayerColor::create() {
    return create(Color4B(0, 0, 0, 0));
}

LayerColor* LayerColor::create(const Color4B& color) {
    auto* layer = new (std::nothrow) LayerColor();
    if (layer && layer->initWithColor(color)) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
    auto* layer = new (std::nothrow) LayerColor();
    if (layer && layer->initWithColor(color, width, height)) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

bool LayerColor::init() {
    return initWithColor(Color4B(0, 0, 0, 0));
}

bool LayerColor::initWithColor(const Color4B& color) {
    Size window = Director::getInstance()->getWinSize();
    return initWithColor(color, window.width, window.height);
}

bool LayerColor::initWithColor(const Color4B& color, float width, float height) {
    // The qualified call matters: the virtual init() leads back here through initWithColor and
    // would recurse without end.
    if (!Layer::init()) return false;
    setColor(Color3B(color.r, color.g, color.b));
    setOpacity(color.a);
    // Comes after Layer::init(), which sets the window size and would overwrite this one.
    setContentSize(Size(width, height));
    return true;
}

LayerGradient* LayerGradient::create(const Color4B& start, const Color4B& end) {
    return create(start, end, Vec2(0.f, -1.f));
}

LayerGradient* LayerGradient::create(const Color4B& start, const Color4B& end, const Vec2& direction) {
    auto* layer = new (std::nothrow) LayerGradient();
    if (layer && layer->initWithColor(start, end, direction)) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

bool LayerGradient::initWithColor(const Color4B& start, const Color4B& end, const Vec2& direction) {
    // The node's opacity starts at 255 and start.a is kept apart, so that fading the node scales
    // both ends.
    if (!LayerColor::initWithColor(Color4B(start.r, start.g, start.b, 255))) return false;
    endColor_ = Color3B(end.r, end.g, end.b);
    startOpacity_ = start.a;
    endOpacity_ = end.a;
    direction_ = direction;
    return true;
}

namespace {

// Corners run bottom left, bottom right, top left, top right, and colors must follow the same
// order.
void drawRectangle(Renderer& renderer, const Size& size, const AffineTransform& m, const Color4B colors[4]) {
    if (size.width <= 0.f || size.height <= 0.f) return;
    const Vec2 corners[4] = {m.apply(Vec2(0.f, 0.f)), m.apply(Vec2(size.width, 0.f)),
                             m.apply(Vec2(0.f, size.height)), m.apply(Vec2(size.width, size.height))};
    const Vec2 uvs[4];
    renderer.drawQuad(nullptr, corners, uvs, colors);
}

}  // namespace

void LayerColor::draw(Renderer& renderer, const AffineTransform& m) {
    const Color4B c = Renderer::displayedColor(*this);
    const Color4B colors[4] = {c, c, c, c};
    drawRectangle(renderer, getContentSize(), m, colors);
}

void LayerGradient::draw(Renderer& renderer, const AffineTransform& m) {
    // Start colour on the side the vector points away from, end colour on the side it points to.
    const Color4B base = Renderer::displayedColor(*this);
    // Adding 127 rounds to nearest: 200 * 200 gives 157, where plain division would give 156.
    auto mul8 = [](uint8_t a, uint8_t b) { return uint8_t((int(a) * int(b) + 127) / 255); };
    const Color4B start(base.r, base.g, base.b, mul8(startOpacity_, base.a));
    const Color4B end(endColor_.r, endColor_.g, endColor_.b, mul8(endOpacity_, base.a));
    Vec2 v = direction_;
    const float len = std::sqrt(v.x * v.x + v.y * v.y);
    // A zero vector cannot be normalised, so it falls back to downwards.
    v = len > 0.f ? Vec2(v.x / len, v.y / len) : Vec2(0.f, -1.f);
    // The farthest corner's distance from the centre along v, so t spans 0 to 1 over the corners.
    // For the downward default reach is 0.5: the top corners get d = -0.5 and t = 0, the bottom
    // ones t = 1.
    const float reach = (std::fabs(v.x) + std::fabs(v.y)) / 2.f;
    const Vec2 unit[4] = {{0.f, 0.f}, {1.f, 0.f}, {0.f, 1.f}, {1.f, 1.f}};
    Color4B colors[4];
    for (int i = 0; i < 4; ++i) {
        const float d = (unit[i].x - 0.5f) * v.x + (unit[i].y - 0.5f) * v.y;
        const float t = reach > 0.f ? 0.5f + 0.5f * d / reach : 0.5f;
        auto lerp = [t](uint8_t a, uint8_t b) { return uint8_t(std::lround(a + (float(b) - a) * t)); };
        colors[i] =
            Color4B(lerp(start.r, end.r), lerp(start.g, end.g), lerp(start.b, end.b), lerp(start.a, end.a));
    }
    drawRectangle(renderer, getContentSize(), m, colors);
}

}  // namespace engine
