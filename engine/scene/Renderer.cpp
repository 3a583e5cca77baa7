/*
 * Reduces quads and texture rectangles to the six vertices that the virtual drawTriangles takes,
 * so a backend needs no separate quad path. drawTextureRect maps its corners to world space and
 * passes one colour on to drawQuad. The colour helpers combine 8-bit channels with what a node
 * displays, ready for use as vertex colours.
 */
#include "engine/scene/Renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Node.h"
#include "engine/scene/Texture2D.h"

namespace engine {

const Vec2 Renderer::kWholeTexture[4] = {Vec2(0.f, 1.f), Vec2(1.f, 1.f), Vec2(0.f, 0.f), Vec2(1.f, 0.f)};

void Renderer::drawQuad(Texture2D* texture, const Vec2 corners[4], const Vec2 uvs[4],
                        const Color4B colors[4]) {
    // Corners 1 and 2 are the shared diagonal; both triangles wind the same way.
    static constexpr int kOrder[6] = {0, 1, 2, 2, 1, 3};
    Vertex v[6];
    for (int i = 0; i < 6; ++i) v[i] = Vertex{corners[kOrder[i]], colors[kOrder[i]], uvs[kOrder[i]]};
    drawTriangles(texture, v, 6);
}

void Renderer::drawQuad(Texture2D* texture, const Vec2 corners[4], const Vec2 uvs[4], const Color4B& color) {
    const Color4B colors[4] = {color, color, color, color};
    drawQuad(texture, corners, uvs, colors);
}

void Renderer::drawTextureRect(Texture2D* texture, const Rect& tr, const Rect& rect, const AffineTransform& m,
                               const Color4B& color) {
    if (!texture || rect.size.width <= 0.f || rect.size.height <= 0.f) return;
    const float tw = float(texture->getPixelsWide()), th = float(texture->getPixelsHigh());
    if (tw <= 0.f || th <= 0.f) return;
    const float u0 = tr.getMinX() / tw, u1 = tr.getMaxX() / tw, v0 = tr.getMinY() / th,
                v1 = tr.getMaxY() / th;
    const float x0 = rect.getMinX(), x1 = rect.getMaxX(), y0 = rect.getMinY(), y1 = rect.getMaxY();
    const Vec2 corners[4] = {m.apply(Vec2(x0, y0)), m.apply(Vec2(x1, y0)), m.apply(Vec2(x0, y1)),
                             m.apply(Vec2(x1, y1))};
    // Texture y runs down and node y up, so the bottom corners take v1, the rectangle's lower
    // edge.
    const Vec2 uvs[4] = {Vec2(u0, v1), Vec2(u1, v1), Vec2(u0, v0), Vec2(u1, v0)};
    drawQuad(texture, corners, uvs, color);
}

Color4B Renderer::displayedColor(const Node& node) {
    const Color3B& c = node.getDisplayedColor();
    return Color4B(c.r, c.g, c.b, node.getDisplayedOpacity());
}

Color4B Renderer::multiply(const Color4B& a, const Color4B& b) {
    // Adding 127 rounds to nearest: 128 * 127 gives 16383 / 255 = 64, and 255 leaves the other
    // factor unchanged.
    auto mul = [](uint8_t x, uint8_t y) { return uint8_t((int(x) * int(y) + 127) / 255); };
    return Color4B(mul(a.r, b.r), mul(a.g, b.g), mul(a.b, b.b), mul(a.a, b.a));
}

Color4B Renderer::tinted(const Color4F& c, const Node& node) {
    // Clamped before narrowing, since 1.2 would become 306 and wrap to 50.
    auto to8 = [](float v) { return uint8_t(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); };
    return multiply(Color4B(to8(c.r), to8(c.g), to8(c.b), to8(c.a)), displayedColor(node));
}

}  // namespace engine
