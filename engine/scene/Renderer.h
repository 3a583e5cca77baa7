#pragma once

#include <cstddef>
#include <memory>

#include "engine/base/Types.h"

namespace engine {

class Node;
class Texture2D;
struct GlyphBitmap;

// Where a frame is drawn. The director visits the running scene with it once per frame, and each
// node's draw() hands it primitives in world (design) space: triangles and quads, plain or from a
// texture, glyphs of text, clip rectangles and stencils. A backend batches and submits them without
// knowing which node kind asked; this base takes everything and draws nothing (headless).
//
// A node of the game draws itself by overriding draw():
//
//     void Tile::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
//         const float w = getContentSize().width, h = getContentSize().height;
//         const Vec2 corners[4] = {nodeToWorld.apply({0, 0}), nodeToWorld.apply({w, 0}),
//                                  nodeToWorld.apply({0, h}), nodeToWorld.apply({w, h})};
//         renderer.drawQuad(nullptr, corners, Renderer::kWholeTexture, Renderer::displayedColor(*this));
//     }
//
// Children are visited around it by Node::visit (z < 0 before, the rest after).
class Renderer {
public:
    struct Vertex {
        Vec2 position;  // world (design) space
        Color4B color;
        Vec2 uv;  // 0..1 over the texture, v from the top
    };
    enum class Blend { Alpha, Additive };
    // Texture coordinates of a quad that shows the whole texture upright.
    static const Vec2 kWholeTexture[4];

    virtual ~Renderer() = default;
    virtual void beginFrame() {}
    virtual void endFrame() {}

    // Triangles, three vertices each; a null texture fills with the vertex colours. Triangles whose
    // colours are all transparent may be dropped.
    virtual void drawTriangles(Texture2D* /*texture*/, const Vertex* /*vertices*/, size_t /*count*/,
                               Blend /*blend*/ = Blend::Alpha) {}
    // A glyph's coverage (alpha only) over a quad, in `color`. Corners as for drawQuad.
    virtual void drawGlyph(const std::shared_ptr<const GlyphBitmap>& /*glyph*/, const Vec2 /*corners*/[4],
                           const Color4B& /*color*/) {}

    // Restricts what follows to a rectangle of world space (intersected with the current one),
    // until the matching pop.
    virtual void pushClipRect(const Rect& /*worldRect*/) {}
    virtual void popClipRect() {}

    // Clipping by a drawn shape. What is drawn after beginStencil is the stencil, after
    // beginStencilContent the content; at endStencil the content shows only where the stencil's
    // alpha is above `alphaThreshold` (at 1: wherever it drew at all), or, inverted, only where it
    // is not. `stencilBounds` (world space, may be null) holds everything the stencil can cover.
    virtual void beginStencil(const Rect* /*stencilBounds*/, float /*alphaThreshold*/, bool /*inverted*/) {}
    virtual void beginStencilContent() {}
    virtual void endStencil() {}

    // Output pixels per world point (lines are kept at least one pixel wide).
    virtual float getPixelsPerPoint() const { return 1.f; }

    // ---- helpers over drawTriangles ----
    // Corners: bottom-left, bottom-right, top-left, top-right; uvs and colours in the same order.
    void drawQuad(Texture2D* texture, const Vec2 corners[4], const Vec2 uvs[4], const Color4B colors[4]);
    void drawQuad(Texture2D* texture, const Vec2 corners[4], const Vec2 uvs[4], const Color4B& color);
    // A texture rectangle (pixels, y down) onto a node-space rectangle (y up).
    void drawTextureRect(Texture2D* texture, const Rect& textureRect, const Rect& rect,
                         const AffineTransform& nodeToWorld, const Color4B& color);

    // The node's displayed colour with its displayed opacity.
    static Color4B displayedColor(const Node& node);
    // A colour of the node's own (a shape's vertex, a particle) under its displayed colour and
    // opacity.
    static Color4B tinted(const Color4F& color, const Node& node);
    static Color4B multiply(const Color4B& a, const Color4B& b);
};

}  // namespace engine
