#include "engine/backends/sdl/SdlRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "engine/scene/Image.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Texture2D.h"
#include "engine/services/FileUtils.h"
#include "engine/ui/CharMapLabel.h"
#include "engine/ui/ClippingNode.h"
#include "engine/ui/DrawNode.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/Label.h"
#include "engine/ui/NineSliceSprite.h"
#include "engine/ui/ParticleSystem.h"
#include "engine/ui/ProgressTimer.h"
#include "engine/ui/RenderTexture.h"

namespace engine {

namespace {

// Uploaded textures nobody drew for this many frames are let go (their Texture2D may be gone).
constexpr uint64_t kStaleFrames = 600;
constexpr int kGlyphAtlasSize = 1024;

Color4B fromColor4F(const Color4F& c, uint8_t opacity) {
    auto to8 = [](float v) { return uint8_t(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); };
    return Color4B(to8(c.r), to8(c.g), to8(c.b), uint8_t((int(to8(c.a)) * opacity + 127) / 255));
}

Color4B displayedColor(const Node& node) {
    const Color3B& c = node.getDisplayedColor();
    return Color4B(c.r, c.g, c.b, node.getDisplayedOpacity());
}

uint8_t mul8(uint8_t a, uint8_t b) {
    return uint8_t((int(a) * int(b) + 127) / 255);
}

}  // namespace

std::unique_ptr<SdlRenderer> SdlRenderer::createForWindow(SDL_Window* window, bool vsync) {
    Uint32 flags = SDL_RENDERER_ACCELERATED | (vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    SDL_Renderer* r = SDL_CreateRenderer(window, -1, flags);
    if (!r) r = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!r) {
        log("renderer: no SDL renderer for the window: %s", SDL_GetError());
        return nullptr;
    }
    std::unique_ptr<SdlRenderer> out(new SdlRenderer());
    if (!out->initRenderer(r, nullptr)) return nullptr;
    return out;
}

std::unique_ptr<SdlRenderer> SdlRenderer::createOffscreen(int width, int height) {
    if (width <= 0 || height <= 0 || width > 8192 || height > 8192) {
        log("renderer: refused offscreen size %dx%d", width, height);
        return nullptr;
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        log("renderer: no offscreen surface: %s", SDL_GetError());
        return nullptr;
    }
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(surface);
    if (!r) {
        log("renderer: no software renderer: %s", SDL_GetError());
        SDL_FreeSurface(surface);
        return nullptr;
    }
    std::unique_ptr<SdlRenderer> out(new SdlRenderer());
    if (!out->initRenderer(r, surface)) return nullptr;
    return out;
}

bool SdlRenderer::initRenderer(SDL_Renderer* renderer, SDL_Surface* surface) {
    renderer_ = renderer;
    surface_ = surface;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    // SDL's software renderer blits axis-aligned quads with their own rounding of start and size,
    // which leaves one-pixel seams between neighbours (nine-slice parts, tiles); whole-pixel corners
    // round the same way everywhere.
    SDL_RendererInfo info;
    snapToPixels_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
    return true;
}

SdlRenderer::~SdlRenderer() {
    for (auto& entry : textures_) SDL_DestroyTexture(entry.second.texture);
    if (glyphs_.texture) SDL_DestroyTexture(glyphs_.texture);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

int SdlRenderer::getOutputWidth() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return w;
}

int SdlRenderer::getOutputHeight() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return h;
}

void SdlRenderer::setOverlay(Node* overlay) {
    overlay_.reset(overlay);
}

void SdlRenderer::endFrame() {
    drawFrame(Director::getInstance()->getRunningScene());
}

void SdlRenderer::computeMapping() {
    const float outW = float(getOutputWidth());
    const float outH = float(getOutputHeight());
    GLView* view = Director::getInstance()->getOpenGLView();
    if (pictureMapping_ || !view || view->getFrameSize().width <= 0.f || view->getFrameSize().height <= 0.f) {
        originX_ = 0.f, originY_ = outH, scaleX_ = scaleY_ = 1.f;
        viewportPixels_ = Rect(0.f, 0.f, outW, outH);
        return;
    }
    const Size frame = view->getFrameSize();
    const float kx = outW / frame.width;
    const float ky = outH / frame.height;
    const Rect& vp = view->getViewport();
    scaleX_ = view->getScaleX() * kx;
    scaleY_ = view->getScaleY() * ky;
    originX_ = vp.origin.x * kx;
    originY_ = outH - vp.origin.y * ky;
    // The design's rectangle on the output, cut to the output: everything else stays black.
    float x0 = std::max(0.f, originX_), x1 = std::min(outW, originX_ + vp.size.width * kx);
    float y0 = std::max(0.f, originY_ - vp.size.height * ky), y1 = std::min(outH, originY_);
    viewportPixels_ = Rect(x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0));
}

Vec2 SdlRenderer::designToPixel(const Vec2& p) const {
    return Vec2(originX_ + p.x * scaleX_, originY_ - p.y * scaleY_);
}

void SdlRenderer::drawFrame(Node* root) {
    ++frame_;
    triangles_ = batches_ = 0;
    computeMapping();
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    clipStack_.assign(1, viewportPixels_);
    applyClip();
    if (root) visitNode(root, AffineTransform::identity());
    if (overlay_) visitNode(overlay_.get(), AffineTransform::identity());
    flush();
    clipStack_.clear();
    SDL_RenderSetClipRect(renderer_, nullptr);
    if (afterDraw_) afterDraw_(*this);
    SDL_RenderPresent(renderer_);
    lastTriangles_ = triangles_;
    lastBatches_ = batches_;
    dropStaleTextures();
}

void SdlRenderer::visitNode(Node* node, const AffineTransform& parentToWorld) {
    if (!node->isVisible()) return;
    visitWithTransform(node, node->getNodeToParentTransform().then(parentToWorld));
}

void SdlRenderer::visitWithTransform(Node* node, const AffineTransform& toWorld) {
    if (!node->isVisible()) return;
    if (dynamic_cast<ClippingNode*>(node)) {
        drawClipped(*node, toWorld);
        return;
    }
    bool handledChildren = false;
    for (const NodeDrawer& drawer : drawers_) {
        if (drawer(*this, *node, toWorld, handledChildren)) {
            if (handledChildren) return;
            // Children still drawn in their order around the node, as below.
            const auto& children = node->getChildren();
            for (size_t i = 0; i < children.size(); ++i) visitNode(children.at(i), toWorld);
            return;
        }
    }
    const auto& children = node->getChildren();
    size_t i = 0;
    for (; i < children.size() && children.at(i)->getLocalZOrder() < 0; ++i)
        visitNode(children.at(i), toWorld);
    drawNode(*node, toWorld);
    for (; i < children.size(); ++i) visitNode(children.at(i), toWorld);
}

void SdlRenderer::drawNode(Node& node, const AffineTransform& nodeToWorld) {
    if (dynamic_cast<Sprite*>(&node)) {
        drawSprite(node, nodeToWorld);
    } else if (dynamic_cast<LayerColor*>(&node)) {
        drawLayerColor(node, nodeToWorld);
    } else if (dynamic_cast<Label*>(&node)) {
        drawLabel(node, nodeToWorld);
    } else if (dynamic_cast<CharMapLabel*>(&node)) {
        drawCharMap(node, nodeToWorld);
    } else if (dynamic_cast<NineSliceSprite*>(&node)) {
        drawNineSlice(node, nodeToWorld);
    } else if (dynamic_cast<ProgressTimer*>(&node)) {
        drawProgressTimer(node, nodeToWorld);
    } else if (dynamic_cast<DrawNode*>(&node)) {
        drawDrawNode(node, nodeToWorld);
    } else if (dynamic_cast<ParticleSystem*>(&node)) {
        drawParticles(node, nodeToWorld);
    } else if (dynamic_cast<RenderTexture*>(&node)) {
        drawRenderTexture(node, nodeToWorld);
    }
}

void SdlRenderer::drawSprite(Node& node, const AffineTransform& m) {
    auto& sprite = static_cast<Sprite&>(node);
    Texture2D* texture = sprite.getTexture();
    if (!texture || texture->getPixelsWide() <= 0 || texture->getPixelsHigh() <= 0) return;
    const Color4B color = displayedColor(node);
    if (color.a == 0 && !solidShapes_) return;
    const Rect pic = sprite.getPictureRect();
    if (pic.size.width <= 0.f || pic.size.height <= 0.f) return;
    const Rect& tr = sprite.getTextureRect();
    const float tw = float(texture->getPixelsWide()), th = float(texture->getPixelsHigh());
    const bool rotated = sprite.isTextureRectRotated();
    // s runs left to right and t top to bottom over the picture; flips mirror them.
    auto uvAt = [&](float s, float t) {
        if (sprite.isFlippedX()) s = 1.f - s;
        if (sprite.isFlippedY()) t = 1.f - t;
        float px, py;
        if (rotated) {  // kept turned a quarter clockwise in the sheet
            px = tr.origin.x + (1.f - t) * tr.size.height;
            py = tr.origin.y + s * tr.size.width;
        } else {
            px = tr.origin.x + s * tr.size.width;
            py = tr.origin.y + t * tr.size.height;
        }
        return Vec2(px / tw, py / th);
    };
    const float x0 = pic.getMinX(), x1 = pic.getMaxX(), y0 = pic.getMinY(), y1 = pic.getMaxY();
    const Vec2 corners[4] = {m.apply(Vec2(x0, y0)), m.apply(Vec2(x1, y0)), m.apply(Vec2(x0, y1)),
                             m.apply(Vec2(x1, y1))};
    const Vec2 uvs[4] = {uvAt(0.f, 1.f), uvAt(1.f, 1.f), uvAt(0.f, 0.f), uvAt(1.f, 0.f)};
    const Color4B colors[4] = {color, color, color, color};
    drawQuad(texture, corners, uvs, colors);
}

void SdlRenderer::drawLayerColor(Node& node, const AffineTransform& m) {
    const Size size = node.getContentSize();
    if (size.width <= 0.f || size.height <= 0.f) return;
    const Vec2 corners[4] = {m.apply(Vec2(0.f, 0.f)), m.apply(Vec2(size.width, 0.f)),
                             m.apply(Vec2(0.f, size.height)), m.apply(Vec2(size.width, size.height))};
    const Vec2 uvs[4];
    Color4B colors[4];
    const Color4B base = displayedColor(node);
    if (auto* gradient = dynamic_cast<LayerGradient*>(&node)) {
        // Start colour on the side the vector points away from, end colour on the side it points to.
        const Color3B& end3 = gradient->getEndColor();
        const Color4B start(base.r, base.g, base.b, mul8(gradient->getStartOpacity(), base.a));
        const Color4B end(end3.r, end3.g, end3.b, mul8(gradient->getEndOpacity(), base.a));
        Vec2 v = gradient->getVector();
        const float len = std::sqrt(v.x * v.x + v.y * v.y);
        v = len > 0.f ? Vec2(v.x / len, v.y / len) : Vec2(0.f, -1.f);
        const float reach = (std::fabs(v.x) + std::fabs(v.y)) / 2.f;
        const Vec2 unit[4] = {{0.f, 0.f}, {1.f, 0.f}, {0.f, 1.f}, {1.f, 1.f}};
        for (int i = 0; i < 4; ++i) {
            const float d = (unit[i].x - 0.5f) * v.x + (unit[i].y - 0.5f) * v.y;
            const float t = reach > 0.f ? 0.5f + 0.5f * d / reach : 0.5f;
            auto lerp = [t](uint8_t a, uint8_t b) { return uint8_t(std::lround(a + (float(b) - a) * t)); };
            colors[i] = Color4B(lerp(start.r, end.r), lerp(start.g, end.g), lerp(start.b, end.b),
                                lerp(start.a, end.a));
        }
    } else {
        if (base.a == 0 && !solidShapes_) return;
        for (Color4B& c : colors) c = base;
    }
    drawQuad(nullptr, corners, uvs, colors);
}

void SdlRenderer::drawTextureRect(Texture2D* texture, const Rect& tr, const Rect& rect,
                                  const AffineTransform& m, const Color4B& color, bool flipX, bool flipY) {
    if (!texture || rect.size.width <= 0.f || rect.size.height <= 0.f) return;
    const float tw = float(texture->getPixelsWide()), th = float(texture->getPixelsHigh());
    if (tw <= 0.f || th <= 0.f) return;
    float u0 = tr.getMinX() / tw, u1 = tr.getMaxX() / tw, v0 = tr.getMinY() / th, v1 = tr.getMaxY() / th;
    if (flipX) std::swap(u0, u1);
    if (flipY) std::swap(v0, v1);
    const float x0 = rect.getMinX(), x1 = rect.getMaxX(), y0 = rect.getMinY(), y1 = rect.getMaxY();
    const Vec2 corners[4] = {m.apply(Vec2(x0, y0)), m.apply(Vec2(x1, y0)), m.apply(Vec2(x0, y1)),
                             m.apply(Vec2(x1, y1))};
    const Vec2 uvs[4] = {Vec2(u0, v1), Vec2(u1, v1), Vec2(u0, v0), Vec2(u1, v0)};
    const Color4B colors[4] = {color, color, color, color};
    drawQuad(texture, corners, uvs, colors);
}

bool SdlRenderer::glyphInAtlas(const std::shared_ptr<const GlyphBitmap>& bitmap, Rect& where) {
    auto it = glyphs_.entries.find(bitmap.get());
    if (it != glyphs_.entries.end()) {
        where = it->second.first;
        return true;
    }
    const int w = bitmap->width, h = bitmap->height;
    if (w <= 0 || h <= 0 || w + 2 > kGlyphAtlasSize || h + 2 > kGlyphAtlasSize) return false;
    if (bitmap->alpha.size() < size_t(w) * size_t(h)) return false;
    if (!glyphs_.texture) {
        glyphs_.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                            kGlyphAtlasSize, kGlyphAtlasSize);
        if (!glyphs_.texture) return false;
        SDL_SetTextureBlendMode(glyphs_.texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(glyphs_.texture, SDL_ScaleModeLinear);
    }
    if (glyphs_.penX + w + 1 > kGlyphAtlasSize) {
        glyphs_.penX = 0;
        glyphs_.penY += glyphs_.rowHeight + 1;
        glyphs_.rowHeight = 0;
    }
    if (glyphs_.penY + h + 1 > kGlyphAtlasSize) {
        // Full: start again (what is queued still uses the old pictures, so draw it first).
        if (batchTexture_ == glyphs_.texture) flush();
        glyphs_.entries.clear();
        glyphs_.penX = glyphs_.penY = glyphs_.rowHeight = 0;
    }
    std::vector<uint8_t> rgba(size_t(w) * size_t(h) * 4, 255);
    for (size_t i = 0; i < size_t(w) * size_t(h); ++i) rgba[i * 4 + 3] = bitmap->alpha[i];
    const SDL_Rect dst{glyphs_.penX, glyphs_.penY, w, h};
    SDL_UpdateTexture(glyphs_.texture, &dst, rgba.data(), w * 4);
    where = Rect(float(dst.x), float(dst.y), float(w), float(h));
    glyphs_.entries[bitmap.get()] = {where, bitmap};
    glyphs_.penX += w + 1;
    glyphs_.rowHeight = std::max(glyphs_.rowHeight, h);
    return true;
}

void SdlRenderer::drawLabel(Node& node, const AffineTransform& m) {
    auto& label = static_cast<Label&>(node);
    const Color4B text = label.getTextColor();
    const Color4B shown = displayedColor(node);
    const Color4B color(mul8(text.r, shown.r), mul8(text.g, shown.g), mul8(text.b, shown.b),
                        mul8(text.a, shown.a));
    if (color.a == 0 && !solidShapes_) return;
    const float size = float(kGlyphAtlasSize);
    for (const Label::Glyph& glyph : label.getGlyphs()) {
        Rect where;
        if (!glyph.bitmap || !glyphInAtlas(glyph.bitmap, where)) continue;
        const Rect& r = glyph.rect;
        const Vec2 corners[4] = {
            m.apply(Vec2(r.getMinX(), r.getMinY())), m.apply(Vec2(r.getMaxX(), r.getMinY())),
            m.apply(Vec2(r.getMinX(), r.getMaxY())), m.apply(Vec2(r.getMaxX(), r.getMaxY()))};
        const float u0 = where.getMinX() / size, u1 = where.getMaxX() / size;
        const float v0 = where.getMinY() / size, v1 = where.getMaxY() / size;
        static constexpr int order[6] = {0, 1, 2, 2, 1, 3};
        const Vec2 uvs[4] = {Vec2(u0, v1), Vec2(u1, v1), Vec2(u0, v0), Vec2(u1, v0)};
        Vertex v[6];
        for (int i = 0; i < 6; ++i) v[i] = Vertex{corners[order[i]], color, uvs[order[i]]};
        drawSdlTriangles(glyphs_.texture, v, 6);
    }
}

void SdlRenderer::drawCharMap(Node& node, const AffineTransform& m) {
    auto& label = static_cast<CharMapLabel&>(node);
    const Color4B color = displayedColor(node);
    if (color.a == 0 && !solidShapes_) return;
    for (const CharMapLabel::Cell& cell : label.getCells())
        if (cell.drawn) drawTextureRect(label.getTexture(), cell.textureRect, cell.rect, m, color);
}

void SdlRenderer::drawNineSlice(Node& node, const AffineTransform& m) {
    auto& nine = static_cast<NineSliceSprite&>(node);
    const Color4B color = displayedColor(node);
    if (color.a == 0 && !solidShapes_) return;
    const Size size = node.getContentSize();
    // A flip mirrors the whole stretched picture inside the content rectangle.
    AffineTransform mirror;
    if (nine.isFlippedX()) mirror.a = -1.f, mirror.tx = size.width;
    if (nine.isFlippedY()) mirror.d = -1.f, mirror.ty = size.height;
    const AffineTransform toWorld = mirror.then(m);
    for (const NineSliceSprite::Slice& slice : nine.getSlices())
        drawTextureRect(nine.getTexture(), slice.textureRect, slice.rect, toWorld, color);
}

void SdlRenderer::drawProgressTimer(Node& node, const AffineTransform& m) {
    auto& timer = static_cast<ProgressTimer&>(node);
    Sprite* sprite = timer.getSprite();
    Texture2D* texture = sprite ? sprite->getTexture() : nullptr;
    if (!texture || texture->getPixelsWide() <= 0 || texture->getPixelsHigh() <= 0) return;
    const Color4B color = displayedColor(node);
    if (color.a == 0 && !solidShapes_) return;
    const std::vector<Vec2> shape = timer.getShape();
    if (shape.size() < 3) return;
    const float tw = float(texture->getPixelsWide()), th = float(texture->getPixelsHigh());
    auto vertex = [&](const Vec2& f) {
        const Vec2 px = timer.toTexturePixels(f);
        return Vertex{m.apply(timer.toNodeSpace(f)), color, Vec2(px.x / tw, px.y / th)};
    };
    std::vector<Vertex> v;
    if (timer.getType() == ProgressTimer::Type::Bar) {
        // bottom-left, bottom-right, top-right, top-left
        const Vertex a = vertex(shape[0]), b = vertex(shape[1]), c = vertex(shape[2]),
                     d = vertex(shape[3 % shape.size()]);
        v = {a, b, d, d, b, c};
    } else {
        const Vertex centre = vertex(shape[0]);
        for (size_t i = 1; i + 1 < shape.size(); ++i) {
            v.push_back(centre);
            v.push_back(vertex(shape[i]));
            v.push_back(vertex(shape[i + 1]));
        }
    }
    drawTriangles(texture, v.data(), v.size());
}

void SdlRenderer::drawDrawNode(Node& node, const AffineTransform& m) {
    auto& shapes = static_cast<DrawNode&>(node);
    const uint8_t opacity = node.getDisplayedOpacity();
    const Color3B& tint = node.getDisplayedColor();
    auto colour = [&](const Color4F& c) {
        Color4B out = fromColor4F(c, opacity);
        return Color4B(mul8(out.r, tint.r), mul8(out.g, tint.g), mul8(out.b, tint.b), out.a);
    };
    std::vector<Vertex> v;
    v.reserve(shapes.getTriangles().size() * 3 + shapes.getLines().size() * 6);
    for (const DrawNode::Triangle& t : shapes.getTriangles())
        for (const DrawNode::Vertex& p : t) v.push_back(Vertex{m.apply(p.position), colour(p.color), Vec2()});
    for (const DrawNode::Line& line : shapes.getLines()) {
        // A band of the line's width, at least one output pixel wide.
        const Vec2 a = m.apply(line.from.position), b = m.apply(line.to.position);
        Vec2 d(b.x - a.x, b.y - a.y);
        const float len = std::sqrt(d.x * d.x + d.y * d.y);
        if (len <= 0.f) continue;
        const float minWidth = 1.f / std::max(1e-6f, std::min(scaleX_, scaleY_));
        const float half = std::max(line.width, minWidth) / 2.f;
        const Vec2 n(-d.y / len * half, d.x / len * half);
        const Color4B ca = colour(line.from.color), cb = colour(line.to.color);
        const Vertex p0{Vec2(a.x + n.x, a.y + n.y), ca, Vec2()}, p1{Vec2(a.x - n.x, a.y - n.y), ca, Vec2()};
        const Vertex p2{Vec2(b.x + n.x, b.y + n.y), cb, Vec2()}, p3{Vec2(b.x - n.x, b.y - n.y), cb, Vec2()};
        v.insert(v.end(), {p0, p1, p2, p2, p1, p3});
    }
    drawSdlTriangles(nullptr, v.data(), v.size());
}

void SdlRenderer::drawClipped(Node& node, const AffineTransform& toWorld) {
    auto& clip = static_cast<ClippingNode&>(node);
    const auto& children = node.getChildren();
    auto drawChildren = [&] {
        for (size_t i = 0; i < children.size(); ++i) visitNode(children.at(i), toWorld);
    };
    Node* stencil = clip.getStencil();
    if (!stencil) {
        drawChildren();
        return;
    }
    if (children.empty()) return;
    flush();
    // The children and the stencil are drawn apart into pictures of the clipped region, then the
    // stencil's coverage decides which of the children's pixels come through.
    Rect region = clipStack_.empty() ? viewportPixels_ : clipStack_.back();
    if (!clip.isInverted() && stencil->getChildrenCount() == 0) {
        // A lone stencil covers no more than its own rectangle: only that part is worked on.
        Rect local(Vec2(), stencil->getContentSize());
        if (auto* shapes = dynamic_cast<DrawNode*>(stencil)) local = shapes->getDrawnBounds();
        const Rect world = stencil->getNodeToParentTransform().then(toWorld).apply(local);
        const Vec2 a = designToPixel(world.origin), b = designToPixel(Vec2(world.getMaxX(), world.getMaxY()));
        const float x0 = std::max(region.getMinX(), std::min(a.x, b.x) - 1.f);
        const float x1 = std::min(region.getMaxX(), std::max(a.x, b.x) + 1.f);
        const float y0 = std::max(region.getMinY(), std::min(a.y, b.y) - 1.f);
        const float y1 = std::min(region.getMaxY(), std::max(a.y, b.y) + 1.f);
        region = Rect(x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0));
    }
    const int bx = int(std::floor(region.getMinX())), by = int(std::floor(region.getMinY()));
    const int bw = int(std::ceil(region.getMaxX())) - bx, bh = int(std::ceil(region.getMaxY())) - by;
    if (bw <= 0 || bh <= 0) return;
    SDL_Texture* work =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, bw, bh);
    if (!work) {
        log("renderer: clipping skipped: %s", SDL_GetError());
        drawChildren();
        return;
    }
    SDL_SetTextureBlendMode(work, SDL_BLENDMODE_BLEND);
    SDL_Texture* previousTarget = SDL_GetRenderTarget(renderer_);
    const float savedX = originX_, savedY = originY_;
    std::vector<Rect> savedClips;
    savedClips.swap(clipStack_);
    originX_ -= float(bx);
    originY_ -= float(by);
    clipStack_.assign(1, Rect(0.f, 0.f, float(bw), float(bh)));
    SDL_SetRenderTarget(renderer_, work);
    applyClip();

    auto drawAndRead = [&](const std::function<void()>& draw) {
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
        SDL_RenderClear(renderer_);
        draw();
        flush();
        std::vector<uint8_t> pixels(size_t(bw) * size_t(bh) * 4);
        if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(), bw * 4) != 0)
            pixels.clear();
        return pixels;
    };
    const float threshold = clip.getAlphaThreshold();
    const bool savedSolid = solidShapes_;
    solidShapes_ = threshold >= 1.f;
    const std::vector<uint8_t> mask = drawAndRead([&] { visitNode(stencil, toWorld); });
    solidShapes_ = savedSolid;
    std::vector<uint8_t> content = drawAndRead(drawChildren);

    SDL_SetRenderTarget(renderer_, previousTarget);
    SDL_DestroyTexture(work);
    originX_ = savedX, originY_ = savedY;
    clipStack_.swap(savedClips);
    applyClip();
    if (mask.empty() || content.size() != mask.size()) return;

    const int cut = threshold >= 1.f ? 0 : int(std::floor(std::max(0.f, threshold) * 255.f));
    const bool inverted = clip.isInverted();
    for (size_t i = 0; i < content.size(); i += 4) {
        const bool inside = mask[i + 3] > cut;
        uint8_t* p = &content[i];
        if (inside == inverted || p[3] == 0) {
            p[0] = p[1] = p[2] = p[3] = 0;
            continue;
        }
        // Drawn over transparent black, the colours came out multiplied by their alpha.
        for (int c = 0; c < 3; ++c) p[c] = uint8_t(std::min(255, (int(p[c]) * 255 + p[3] / 2) / p[3]));
    }
    SDL_Texture* result =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, bw, bh);
    if (!result) return;
    SDL_UpdateTexture(result, nullptr, content.data(), bw * 4);
    SDL_SetTextureBlendMode(result, SDL_BLENDMODE_BLEND);
    const SDL_Rect dst{bx, by, bw, bh};
    SDL_RenderCopy(renderer_, result, nullptr, &dst);
    SDL_DestroyTexture(result);
}

void SdlRenderer::drawParticles(Node& node, const AffineTransform& m) {
    auto& system = static_cast<ParticleSystem&>(node);
    Texture2D* texture = system.getTexture();
    const auto& particles = system.getParticles();
    if (particles.empty()) return;
    SDL_Texture* sdlTexture = texture && !solidShapes_ ? textureFor(texture) : nullptr;
    if (texture && !solidShapes_ && !sdlTexture) return;
    Rect tr = system.getTextureRect();
    const float tw = texture ? float(texture->getPixelsWide()) : 1.f,
                th = texture ? float(texture->getPixelsHigh()) : 1.f;
    if (tr.size.width <= 0.f || tr.size.height <= 0.f) tr = Rect(0.f, 0.f, tw, th);
    const float u0 = tr.getMinX() / tw, u1 = tr.getMaxX() / tw, v0 = tr.getMinY() / th,
                v1 = tr.getMaxY() / th;
    const uint8_t opacity = node.getDisplayedOpacity();
    const Color3B& tint = node.getDisplayedColor();
    std::vector<Vertex> v;
    v.reserve(particles.size() * 6);
    for (const ParticleSystem::Particle& p : particles) {
        if (p.size <= 0.f) continue;
        Color4B c = fromColor4F(p.color, opacity);
        c = Color4B(mul8(c.r, tint.r), mul8(c.g, tint.g), mul8(c.b, tint.b), c.a);
        if (c.a == 0) continue;
        const float half = p.size / 2.f;
        // Clockwise degrees, as nodes turn.
        const float rad = -p.rotation * 3.14159265f / 180.f;
        const float cs = std::cos(rad) * half, sn = std::sin(rad) * half;
        auto at = [&](float x, float y) {
            return m.apply(Vec2(p.position.x + x * cs - y * sn, p.position.y + x * sn + y * cs));
        };
        const Vertex bl{at(-1, -1), c, Vec2(u0, v1)}, br{at(1, -1), c, Vec2(u1, v1)};
        const Vertex tl{at(-1, 1), c, Vec2(u0, v0)}, tr2{at(1, 1), c, Vec2(u1, v0)};
        v.insert(v.end(), {bl, br, tl, tl, br, tr2});
    }
    drawSdlTriangles(sdlTexture, v.data(), v.size(), system.isBlendAdditive());
}

void SdlRenderer::drawRenderTexture(Node& node, const AffineTransform& m) {
    auto& picture = static_cast<RenderTexture&>(node);
    Texture2D* texture = picture.getTexture();
    if (!texture) return;
    const Color4B color = displayedColor(node);
    if (color.a == 0 && !solidShapes_) return;
    const Rect all(0.f, 0.f, float(picture.getWidth()), float(picture.getHeight()));
    drawTextureRect(texture, all, all, m, color);
}

void SdlRenderer::installRenderTextureRasterizer() {
    RenderTexture::setRasterizer([](Node* node, const AffineTransform& nodeToPicture, int width, int height,
                                    std::vector<uint8_t>& rgba) {
        if (!node || rgba.size() < size_t(width) * size_t(height) * 4) return;
        std::unique_ptr<SdlRenderer> r = createOffscreen(width, height);
        if (!r) return;
        r->pictureMapping_ = true;
        r->computeMapping();
        // Drawn over what the picture already holds.
        SDL_LockSurface(r->surface_);
        for (int y = 0; y < height; ++y)
            std::memcpy(static_cast<uint8_t*>(r->surface_->pixels) + y * r->surface_->pitch,
                        &rgba[size_t(y) * size_t(width) * 4], size_t(width) * 4);
        SDL_UnlockSurface(r->surface_);
        r->clipStack_.assign(1, r->viewportPixels_);
        r->applyClip();
        r->visitWithTransform(node, nodeToPicture);
        r->flush();
        if (SDL_RenderReadPixels(r->renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(), width * 4) != 0)
            log("renderer: render texture not read back: %s", SDL_GetError());
    });
}

void SdlRenderer::drawQuad(Texture2D* texture, const Vec2 corners[4], const Vec2 uvs[4],
                           const Color4B colors[4]) {
    static constexpr int order[6] = {0, 1, 2, 2, 1, 3};
    Vertex v[6];
    for (int i = 0; i < 6; ++i) v[i] = Vertex{corners[order[i]], colors[order[i]], uvs[order[i]]};
    drawTriangles(texture, v, 6);
}

void SdlRenderer::drawTriangles(Texture2D* texture, const Vertex* vertices, size_t count) {
    if (count < 3) return;
    SDL_Texture* sdlTexture = texture && !solidShapes_ ? textureFor(texture) : nullptr;
    if (texture && !solidShapes_ && !sdlTexture) return;
    drawSdlTriangles(sdlTexture, vertices, count);
}

void SdlRenderer::drawSdlTriangles(SDL_Texture* sdlTexture, const Vertex* vertices, size_t count,
                                   bool additive) {
    if (solidShapes_) sdlTexture = nullptr, additive = false;
    if (sdlTexture != batchTexture_ || additive != batchAdditive_) {
        flush();
        batchTexture_ = sdlTexture;
        batchAdditive_ = additive;
    }
    count -= count % 3;
    for (size_t i = 0; i < count; ++i) {
        const Vec2 p = designToPixel(vertices[i].position);
        batchXY_.push_back(snapToPixels_ ? std::round(p.x) : p.x);
        batchXY_.push_back(snapToPixels_ ? std::round(p.y) : p.y);
        batchUV_.push_back(vertices[i].uv.x);
        batchUV_.push_back(vertices[i].uv.y);
        const Color4B c = solidShapes_ ? Color4B(255, 255, 255, 255) : vertices[i].color;
        batchColors_.insert(batchColors_.end(), {c.r, c.g, c.b, c.a});
    }
    triangles_ += count / 3;
}

void SdlRenderer::flush() {
    const int n = int(batchXY_.size() / 2);
    if (n > 0) {
        const SDL_BlendMode blend = batchAdditive_ ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
        if (batchTexture_)
            SDL_SetTextureBlendMode(batchTexture_, blend);
        else
            SDL_SetRenderDrawBlendMode(renderer_, blend);
        SDL_RenderGeometryRaw(renderer_, batchTexture_, batchXY_.data(), int(2 * sizeof(float)),
                              reinterpret_cast<const SDL_Color*>(batchColors_.data()), 4,
                              batchTexture_ ? batchUV_.data() : nullptr, int(2 * sizeof(float)), n, nullptr,
                              0, 0);
        ++batches_;
    }
    batchXY_.clear();
    batchUV_.clear();
    batchColors_.clear();
}

SDL_Texture* SdlRenderer::textureFor(Texture2D* texture) {
    Uploaded& up = textures_[texture->getId()];
    const void* pixels = texture->getPixels().data();
    if (up.texture && up.pixels != pixels) {
        if (up.texture == batchTexture_) flush();
        SDL_DestroyTexture(up.texture);
        up.texture = nullptr;
    }
    if (!up.texture) {
        const int w = texture->getPixelsWide(), h = texture->getPixelsHigh();
        if (texture->getPixels().size() < size_t(w) * size_t(h) * 4) return nullptr;
        up.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, w, h);
        if (!up.texture) {
            log("renderer: texture %dx%d not made: %s", w, h, SDL_GetError());
            textures_.erase(texture->getId());
            return nullptr;
        }
        SDL_UpdateTexture(up.texture, nullptr, pixels, w * 4);
        SDL_SetTextureBlendMode(up.texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(up.texture, SDL_ScaleModeLinear);
        up.pixels = pixels;
    }
    up.lastUsedFrame = frame_;
    return up.texture;
}

void SdlRenderer::dropStaleTextures() {
    if (frame_ % 60 != 0) return;
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (frame_ - it->second.lastUsedFrame > kStaleFrames) {
            SDL_DestroyTexture(it->second.texture);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

void SdlRenderer::pushClipRect(const Rect& designRect) {
    flush();
    const Vec2 a = designToPixel(designRect.origin);
    const Vec2 b = designToPixel(Vec2(designRect.getMaxX(), designRect.getMaxY()));
    Rect px(std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y));
    const Rect& top = clipStack_.empty() ? viewportPixels_ : clipStack_.back();
    const float x0 = std::max(px.getMinX(), top.getMinX()), x1 = std::min(px.getMaxX(), top.getMaxX());
    const float y0 = std::max(px.getMinY(), top.getMinY()), y1 = std::min(px.getMaxY(), top.getMaxY());
    clipStack_.push_back(Rect(x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)));
    applyClip();
}

void SdlRenderer::popClipRect() {
    flush();
    if (clipStack_.size() > 1) clipStack_.pop_back();
    applyClip();
}

void SdlRenderer::applyClip() {
    if (clipStack_.empty()) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    const Rect& r = clipStack_.back();
    SDL_Rect rect{int(std::lround(r.getMinX())), int(std::lround(r.getMinY())), 0, 0};
    rect.w = std::max(0, int(std::lround(r.getMaxX())) - rect.x);
    rect.h = std::max(0, int(std::lround(r.getMaxY())) - rect.y);
    // SDL treats an empty rectangle as "no clipping"; a one-pixel rectangle off the output
    // clips everything instead.
    if (rect.w == 0 || rect.h == 0) rect = SDL_Rect{-2, -2, 1, 1};
    SDL_RenderSetClipRect(renderer_, &rect);
}

std::vector<uint8_t> SdlRenderer::readPixels() const {
    const int w = getOutputWidth(), h = getOutputHeight();
    std::vector<uint8_t> out(size_t(w) * size_t(h) * 4);
    if (out.empty()) return out;
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, out.data(), w * 4) != 0) {
        log("renderer: reading the frame failed: %s", SDL_GetError());
        out.clear();
    }
    for (size_t i = 3; i < out.size(); i += 4) out[i] = 255;  // a screenshot is opaque
    return out;
}

bool SdlRenderer::saveScreenshot(const std::string& path) const {
    const std::vector<uint8_t> rgba = readPixels();
    if (rgba.empty()) return false;
    const std::vector<uint8_t> png = Image::encodePng(rgba.data(), getOutputWidth(), getOutputHeight());
    if (png.empty()) {
        log("renderer: screenshot not encoded");
        return false;
    }
    // Through the file service: a link planted at the name is replaced, never followed.
    const bool ok = FileUtils::getInstance().writeDataToFile(png, path);
    if (!ok) log("renderer: screenshot not written to %s", path.c_str());
    return ok;
}

}  // namespace engine
