#include "engine/backends/sdl/SdlRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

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

namespace engine {

namespace {

// Uploaded textures nobody drew for this many frames are let go (their Texture2D may be gone).
constexpr uint64_t kStaleFrames = 600;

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
    return true;
}

SdlRenderer::~SdlRenderer() {
    for (auto& entry : textures_) SDL_DestroyTexture(entry.second.texture);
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
    if (!view || view->getFrameSize().width <= 0.f || view->getFrameSize().height <= 0.f) {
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
    const AffineTransform toWorld = node->getNodeToParentTransform().then(parentToWorld);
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
    }
}

void SdlRenderer::drawSprite(Node& node, const AffineTransform& m) {
    auto& sprite = static_cast<Sprite&>(node);
    Texture2D* texture = sprite.getTexture();
    if (!texture || texture->getPixelsWide() <= 0 || texture->getPixelsHigh() <= 0) return;
    const Color4B color = displayedColor(node);
    if (color.a == 0) return;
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
        if (base.a == 0) return;
        for (Color4B& c : colors) c = base;
    }
    drawQuad(nullptr, corners, uvs, colors);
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
    SDL_Texture* sdlTexture = texture ? textureFor(texture) : nullptr;
    if (texture && !sdlTexture) return;
    if (sdlTexture != batchTexture_) {
        flush();
        batchTexture_ = sdlTexture;
    }
    count -= count % 3;
    for (size_t i = 0; i < count; ++i) {
        const Vec2 p = designToPixel(vertices[i].position);
        batchXY_.push_back(p.x);
        batchXY_.push_back(p.y);
        batchUV_.push_back(vertices[i].uv.x);
        batchUV_.push_back(vertices[i].uv.y);
        const Color4B& c = vertices[i].color;
        batchColors_.insert(batchColors_.end(), {c.r, c.g, c.b, c.a});
    }
    triangles_ += count / 3;
}

void SdlRenderer::flush() {
    const int n = int(batchXY_.size() / 2);
    if (n > 0) {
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
    FILE* f = std::fopen(path.c_str(), "wb");
    bool ok = f && std::fwrite(png.data(), 1, png.size(), f) == png.size();
    if (f) ok = (std::fclose(f) == 0) && ok;
    if (!ok) log("renderer: screenshot not written to %s", path.c_str());
    return ok;
}

}  // namespace engine
