/*
 * Gathers triangles in output pixels and submits them to SDL whenever the texture, blend, clip or
 * target has to change. beginFrame computes the design-to-pixel mapping and the base clip, the
 * node visit fills the batch, and endFrame closes what is open, draws the overlay and presents.
 * Textures and glyphs are uploaded on first use and cached. Stencils redirect drawing into a work
 * texture, read it back and mask it on the CPU. The batch holds finished pixel positions and a raw
 * texture pointer, so code that changes shared drawing state has to flush first.
 */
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
#include "engine/scene/Node.h"
#include "engine/scene/Texture2D.h"
#include "engine/services/FileUtils.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/RenderTexture.h"

namespace {
constexpr const char* kLogTag = "SDL";
}  // namespace

namespace engine {

namespace {

// Uploaded textures nobody drew for this many frames are let go (their Texture2D may be gone).
constexpr uint64_t kStaleFrames = 600;
// Side of the square atlas texture in pixels; drawGlyph also divides by it to get texture
// coordinates.
constexpr int kGlyphAtlasSize = 1024;

bool allTransparent(const Renderer::Vertex* vertices, size_t count) {
    for (size_t i = 0; i < count; ++i)
        if (vertices[i].color.a != 0) return false;
    return true;
}

}  // namespace

std::unique_ptr<SdlRenderer> SdlRenderer::createForWindow(SDL_Window* window, bool vsync) {
    Uint32 flags = SDL_RENDERER_ACCELERATED | (vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    SDL_Renderer* r = SDL_CreateRenderer(window, -1, flags);
    // Falls back to SDL's software renderer when no accelerated one can be made; vsync is not
    // requested there.
    if (!r) r = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!r) {
        logAt(LogLevel::Warning, kLogTag, "renderer: no SDL renderer for the window: %s", SDL_GetError());
        return nullptr;
    }
    std::unique_ptr<SdlRenderer> out(new SdlRenderer());
    if (!out->initRenderer(r, nullptr)) return nullptr;
    return out;
}

std::unique_ptr<SdlRenderer> SdlRenderer::createOffscreen(int width, int height) {
    if (width <= 0 || height <= 0 || width > 8192 || height > 8192) {
        logAt(LogLevel::Warning, kLogTag, "renderer: refused offscreen size %dx%d", width, height);
        return nullptr;
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        logAt(LogLevel::Warning, kLogTag, "renderer: no offscreen surface: %s", SDL_GetError());
        return nullptr;
    }
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(surface);
    if (!r) {
        logAt(LogLevel::Warning, kLogTag, "renderer: no software renderer: %s", SDL_GetError());
        // No SdlRenderer owns the surface yet, so it is freed here; once initRenderer has stored
        // it, the destructor does that.
        SDL_FreeSurface(surface);
        return nullptr;
    }
    std::unique_ptr<SdlRenderer> out(new SdlRenderer());
    if (!out->initRenderer(r, surface)) return nullptr;
    return out;
}

// Takes ownership of the renderer and of the surface, which is null for a window.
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

// Textures belong to the renderer and go before it, since SDL_DestroyRenderer frees the ones still
// left. The surface goes last because the software renderer draws into it.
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

void SdlRenderer::computeMapping() {
    const float outW = float(getOutputWidth());
    const float outH = float(getOutputHeight());
    GLView* view = Director::getInstance()->getOpenGLView();
    if (pictureMapping_ || !view || view->getFrameSize().width <= 0.f || view->getFrameSize().height <= 0.f) {
        // One unit is one pixel with y still flipped: on a 600-pixel-high output, design (0, 0)
        // lands on pixel (0, 600), the bottom left corner.
        originX_ = 0.f, originY_ = outH, scaleX_ = scaleY_ = 1.f;
        viewportPixels_ = Rect(0.f, 0.f, outW, outH);
        return;
    }
    const Size frame = view->getFrameSize();
    // The output can have more pixels than the frame has units, so the view's numbers are scaled
    // by their ratio. With an 800 x 600 frame on a 1600 x 1200 output both factors are 2; a
    // viewport at (100, 0) with view scale 0.5 gives originX_ 200, originY_ 1200 and scale 1, so
    // design (10, 20) is drawn at pixel (210, 1180).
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

void SdlRenderer::beginFrame() {
    ++frame_;
    triangles_ = batches_ = 0;
    computeMapping();
    // The clear covers the whole output in black, then the clip narrows to the viewport. That
    // keeps the bars black, as scene drawing can't reach them.
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    // This first entry is the base clip, which popClipRect never removes.
    clipStack_.assign(1, viewportPixels_);
    applyClip();
}

// The order matters: stencils left open are closed first, so the overlay goes to the real target
// and not into a work texture. The hook runs after the last flush and with no clip set, but before
// presenting, because the back buffer's contents are undefined afterwards.
void SdlRenderer::endFrame() {
    while (!stencils_.empty()) endStencil();
    if (overlay_) overlay_->visit(*this, AffineTransform::identity());
    flush();
    clipStack_.clear();
    SDL_RenderSetClipRect(renderer_, nullptr);
    if (afterDraw_) afterDraw_(*this);
    SDL_RenderPresent(renderer_);
    lastTriangles_ = triangles_;
    lastBatches_ = batches_;
    dropStaleTextures();
}

void SdlRenderer::drawFrame(Node* root) {
    beginFrame();
    if (root) root->visit(*this, AffineTransform::identity());
    endFrame();
}

// Finds the glyph's place or uploads it at the pen, filling the atlas in rows from left to right.
// Glyphs are keyed by bitmap address; the entry also keeps a shared pointer, so that address can't
// be reused by another bitmap while it is listed. The bitmap must not be null, which drawGlyph
// checks.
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
    // Starts a new row when the glyph and its one-pixel gap don't fit: at penX 1000 a
    // 30-pixel-wide glyph would need 1031 of 1024. The gap keeps linear filtering from picking up
    // a neighbour's edge.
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
    // White pixels with the coverage as alpha, so the vertex colour alone tints the glyph and one
    // upload serves every colour.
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

void SdlRenderer::drawGlyph(const std::shared_ptr<const GlyphBitmap>& glyph, const Vec2 corners[4],
                            const Color4B& color) {
    if (dropDraws_ || (color.a == 0 && !solidShapes_)) return;
    Rect where;
    if (!glyph || !glyphInAtlas(glyph, where)) return;
    const float size = float(kGlyphAtlasSize);
    const float u0 = where.getMinX() / size, u1 = where.getMaxX() / size;
    const float v0 = where.getMinY() / size, v1 = where.getMaxY() / size;
    // Corners run bottom left, bottom right, top left, top right. The two triangles 0-1-2 and
    // 2-1-3 share the diagonal from 1 to 2. The bottom corners take v1 because atlas rows count
    // downwards.
    static constexpr int kOrder[6] = {0, 1, 2, 2, 1, 3};
    const Vec2 uvs[4] = {Vec2(u0, v1), Vec2(u1, v1), Vec2(u0, v0), Vec2(u1, v0)};
    Vertex v[6];
    for (int i = 0; i < 6; ++i) v[i] = Vertex{corners[kOrder[i]], color, uvs[kOrder[i]]};
    drawSdlTriangles(glyphs_.texture, v, 6);
}

// Redirects drawing into a transparent work texture covering the stencil's region, until
// endStencil puts the result back. Each call pushes a layer, even when nothing can be drawn, so
// the matching endStencil pops the right one. Calls nest: an inner layer remembers the outer work
// texture as its previous target.
void SdlRenderer::beginStencil(const Rect* bounds, float threshold, bool inverted) {
    Stencil layer;
    layer.savedDrop = dropDraws_;
    layer.threshold = threshold;
    layer.inverted = inverted;
    if (dropDraws_) {
        stencils_.push_back(std::move(layer));
        return;
    }
    // What is queued belongs to the old target and clip, so it has to go out before either
    // changes.
    flush();
    Rect region = clipStack_.empty() ? viewportPixels_ : clipStack_.back();
    if (bounds) {
        const Vec2 a = designToPixel(bounds->origin),
                   b = designToPixel(Vec2(bounds->getMaxX(), bounds->getMaxY()));
        // The y flip makes the design origin the larger pixel y, hence min and max. One extra
        // pixel on each side keeps softened or rounded edges inside the region.
        const float x0 = std::max(region.getMinX(), std::min(a.x, b.x) - 1.f);
        const float x1 = std::min(region.getMaxX(), std::max(a.x, b.x) + 1.f);
        const float y0 = std::max(region.getMinY(), std::min(a.y, b.y) - 1.f);
        const float y1 = std::min(region.getMaxY(), std::max(a.y, b.y) + 1.f);
        region = Rect(x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0));
    }
    // Rounds outwards to whole pixels: a region from 10.4 to 20.2 gives x 10 and width 11.
    layer.x = int(std::floor(region.getMinX())), layer.y = int(std::floor(region.getMinY()));
    layer.width = int(std::ceil(region.getMaxX())) - layer.x;
    layer.height = int(std::ceil(region.getMaxY())) - layer.y;
    dropDraws_ = true;  // until the content, or for good when there is no work picture
    if (layer.width > 0 && layer.height > 0) {
        layer.work = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET,
                                       layer.width, layer.height);
        if (!layer.work) {
            logAt(LogLevel::Warning, kLogTag, "renderer: clipping skipped: %s", SDL_GetError());
            layer.mode = Stencil::Mode::Unclipped;
        }
    }
    if (!layer.work) {
        stencils_.push_back(std::move(layer));
        return;
    }
    layer.mode = Stencil::Mode::Masked;
    SDL_SetTextureBlendMode(layer.work, SDL_BLENDMODE_BLEND);
    layer.previousTarget = SDL_GetRenderTarget(renderer_);
    layer.savedOriginX = originX_, layer.savedOriginY = originY_;
    // The outer clips are set aside whole, as their output coordinates mean nothing in the work
    // texture. Moving the origin by the layer's corner makes design points land at the right place
    // there.
    layer.savedClips.swap(clipStack_);
    layer.savedSolid = solidShapes_;
    originX_ -= float(layer.x);
    originY_ -= float(layer.y);
    clipStack_.assign(1, Rect(0.f, 0.f, float(layer.width), float(layer.height)));
    SDL_SetRenderTarget(renderer_, layer.work);
    applyClip();
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    SDL_RenderClear(renderer_);
    // At a threshold of 1 or more the whole shape counts, whatever its alpha, so it is drawn as
    // opaque white without textures.
    solidShapes_ = threshold >= 1.f;
    dropDraws_ = false;
    stencils_.push_back(std::move(layer));
}

// Ends the stencil phase. A masked layer keeps its drawn shape as the mask and clears the same
// work texture for the content. An unclipped layer starts drawing straight to the outer target,
// while a dropped one goes on discarding.
void SdlRenderer::beginStencilContent() {
    if (stencils_.empty()) return;
    Stencil& layer = stencils_.back();
    if (layer.mode == Stencil::Mode::Unclipped) {
        dropDraws_ = layer.savedDrop;
    } else if (layer.mode == Stencil::Mode::Masked) {
        // Has to come before solidShapes_ is restored and the mask is read, or the last shapes
        // would be missing from the mask.
        flush();
        layer.mask = readTarget(layer.width, layer.height);
        solidShapes_ = layer.savedSolid;
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
        SDL_RenderClear(renderer_);
    }
}

void SdlRenderer::endStencil() {
    if (stencils_.empty()) return;
    Stencil layer = std::move(stencils_.back());
    stencils_.pop_back();
    dropDraws_ = layer.savedDrop;
    if (layer.mode != Stencil::Mode::Masked) return;
    flush();
    std::vector<uint8_t> content = readTarget(layer.width, layer.height);
    // Target, origin and clips all return to the outer state before compositing, so the final copy
    // lands in the output or in the enclosing stencil's work texture. The target is switched back
    // before the work texture is destroyed.
    solidShapes_ = layer.savedSolid;
    SDL_SetRenderTarget(renderer_, layer.previousTarget);
    SDL_DestroyTexture(layer.work);
    originX_ = layer.savedOriginX, originY_ = layer.savedOriginY;
    clipStack_.swap(layer.savedClips);
    applyClip();
    const std::vector<uint8_t>& mask = layer.mask;
    // If either read-back failed there is nothing to mask with, and the content is left out.
    if (mask.empty() || content.size() != mask.size()) return;

    // Turns the threshold into an alpha that must be exceeded: 0.5 gives 127, so coverage from 128
    // up is inside. Solid shapes use 0, where any coverage counts.
    const int cut = layer.threshold >= 1.f ? 0 : int(std::floor(std::max(0.f, layer.threshold) * 255.f));
    for (size_t i = 0; i < content.size(); i += 4) {
        const bool inside = mask[i + 3] > cut;
        uint8_t* p = &content[i];
        // Without inversion, pixels outside the shape are cleared; with it, those inside. Fully
        // transparent pixels are caught here too, so the division below never sees a zero alpha.
        if (inside == layer.inverted || p[3] == 0) {
            p[0] = p[1] = p[2] = p[3] = 0;
            continue;
        }
        // Drawn over transparent black, the colours came out multiplied by their alpha.
        for (int c = 0; c < 3; ++c) p[c] = uint8_t(std::min(255, (int(p[c]) * 255 + p[3] / 2) / p[3]));
    }
    // The content goes back with normal alpha blending, which multiplies by alpha again. That is
    // why the colours were divided first: a red of 200 at alpha 128 was stored as 100 and comes
    // back as 199.
    SDL_Texture* result = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                            layer.width, layer.height);
    if (!result) return;
    SDL_UpdateTexture(result, nullptr, content.data(), layer.width * 4);
    SDL_SetTextureBlendMode(result, SDL_BLENDMODE_BLEND);
    const SDL_Rect dst{layer.x, layer.y, layer.width, layer.height};
    SDL_RenderCopy(renderer_, result, nullptr, &dst);
    SDL_DestroyTexture(result);
}

std::vector<uint8_t> SdlRenderer::readTarget(int width, int height) const {
    std::vector<uint8_t> pixels(size_t(width) * size_t(height) * 4);
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(), width * 4) != 0)
        pixels.clear();
    return pixels;
}

// Each call builds a temporary offscreen renderer, copies the picture in, draws the node over it
// and reads it back into rgba. beginFrame is not used, since it would clear the picture, so
// mapping and clip are set up by hand. If no renderer can be made, rgba stays as it was.
void SdlRenderer::installRenderTextureRasterizer() {
    RenderTexture::setRasterizer([](Node* node, const AffineTransform& parentToPicture, int width, int height,
                                    std::vector<uint8_t>& rgba) {
        if (!node || rgba.size() < size_t(width) * size_t(height) * 4) return;
        std::unique_ptr<SdlRenderer> r = createOffscreen(width, height);
        if (!r) return;
        r->pictureMapping_ = true;
        r->computeMapping();
        // Drawn over what the picture already holds.
        SDL_LockSurface(r->surface_);
        // Copied row by row because the surface's pitch may be longer than width * 4 bytes.
        for (int y = 0; y < height; ++y)
            std::memcpy(static_cast<uint8_t*>(r->surface_->pixels) + y * r->surface_->pitch,
                        &rgba[size_t(y) * size_t(width) * 4], size_t(width) * 4);
        SDL_UnlockSurface(r->surface_);
        r->clipStack_.assign(1, r->viewportPixels_);
        r->applyClip();
        node->visit(*r, parentToPicture);
        r->flush();
        if (SDL_RenderReadPixels(r->renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(), width * 4) != 0)
            logAt(LogLevel::Warning, kLogTag, "renderer: render texture not read back: %s", SDL_GetError());
    });
}

void SdlRenderer::drawTriangles(Texture2D* texture, const Vertex* vertices, size_t count, Blend blend) {
    if (count < 3 || dropDraws_) return;
    // Invisible triangles are skipped, except for solid shapes, where coverage counts and the
    // vertex alpha doesn't.
    if (!solidShapes_ && allTransparent(vertices, count)) return;
    SDL_Texture* sdlTexture = texture && !solidShapes_ ? textureFor(texture) : nullptr;
    // A texture that couldn't be uploaded draws nothing, rather than a plain coloured shape.
    if (texture && !solidShapes_ && !sdlTexture) return;
    drawSdlTriangles(sdlTexture, vertices, count, blend == Blend::Additive);
}

void SdlRenderer::drawSdlTriangles(SDL_Texture* sdlTexture, const Vertex* vertices, size_t count,
                                   bool additive) {
    if (solidShapes_) sdlTexture = nullptr, additive = false;
    // The batch can go on only while texture and blend stay the same. Flushing before they are
    // replaced submits the old vertices with their own state, which also keeps the drawing order.
    if (sdlTexture != batchTexture_ || additive != batchAdditive_) {
        flush();
        batchTexture_ = sdlTexture;
        batchAdditive_ = additive;
    }
    // Drops an incomplete last triangle: 7 vertices become 6.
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

// Submits the gathered vertices as one SDL call, three in a row per triangle and without indices,
// and empties the arrays. batchTexture_ and batchAdditive_ stay set, so later triangles of the
// same kind carry on with them. An empty batch costs no call and isn't counted.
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

// Returns the uploaded copy of a texture, making it on first use. A changed pixel buffer is
// recognised by its address, and the old copy is then replaced. Null means the pixel data is too
// short for its size or SDL couldn't make the texture.
SDL_Texture* SdlRenderer::textureFor(Texture2D* texture) {
    Uploaded& up = textures_[texture->getId()];
    const void* pixels = texture->getPixels().data();
    if (up.texture && up.pixels != pixels) {
        // Queued triangles still point at this texture, so they are drawn before it is destroyed.
        if (up.texture == batchTexture_) flush();
        SDL_DestroyTexture(up.texture);
        up.texture = nullptr;
    }
    if (!up.texture) {
        const int w = texture->getPixelsWide(), h = texture->getPixelsHigh();
        if (texture->getPixels().size() < size_t(w) * size_t(h) * 4) return nullptr;
        up.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, w, h);
        if (!up.texture) {
            logAt(LogLevel::Warning, kLogTag, "renderer: texture %dx%d not made: %s", w, h, SDL_GetError());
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
    // Looks only every 60th frame. A texture last used in frame 60 is exactly 600 frames old at
    // frame 660 and stays; it goes at frame 720.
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

// Each new clip is cut to the one below it, so a nested clip can only shrink: 100 to 300 inside
// 200 to 400 leaves 200 to 300. Rectangles that don't meet give zero width or height, which
// applyClip turns into clipping everything.
void SdlRenderer::pushClipRect(const Rect& designRect) {
    flush();
    const Vec2 a = designToPixel(designRect.origin);
    const Vec2 b = designToPixel(Vec2(designRect.getMaxX(), designRect.getMaxY()));
    Rect px(std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y));
    const Rect& top = clipStack_.empty() ? viewportPixels_ : clipStack_.back();
    const float x0 = std::max(px.getMinX(), top.getMinX()), x1 = std::min(px.getMaxX(), top.getMaxX());
    const float y0 = std::max(px.getMinY(), top.getMinY()), y1 = std::min(px.getMaxY(), top.getMaxY());
    // top refers into clipStack_ and may dangle after this push, so it is read only before it.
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
    // Both edges are rounded and the size is taken from their difference, so clips that share an
    // edge meet without a gap: 10.4 to 20.6 becomes 10 to 21, a width of 11.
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
        logAt(LogLevel::Error, kLogTag, "renderer: reading the frame failed: %s", SDL_GetError());
        out.clear();
    }
    for (size_t i = 3; i < out.size(); i += 4) out[i] = 255;  // a screenshot is opaque
    return out;
}

bool SdlRenderer::saveScreenshot(const std::string& path) const {
    const std::vector<uint8_t> rgba = readPixels();
    // Empty covers both a failed read and an output without pixels.
    if (rgba.empty()) return false;
    const std::vector<uint8_t> png = Image::encodePng(rgba.data(), getOutputWidth(), getOutputHeight());
    if (png.empty()) {
        logAt(LogLevel::Warning, kLogTag, "renderer: screenshot not encoded");
        return false;
    }
    // Through the file service: a link planted at the name is replaced, never followed.
    const bool ok = FileUtils::getInstance().writeDataToFile(png, path);
    if (!ok) logAt(LogLevel::Error, kLogTag, "renderer: screenshot not written to %s", path.c_str());
    return ok;
}

}  // namespace engine
