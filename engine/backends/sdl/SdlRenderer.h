#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/Types.h"
#include "engine/scene/Renderer.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Window;

namespace engine {

class Node;

// Draws frames with SDL2's renderer, into a window or into an image in memory (SDL's software
// renderer on a surface, so no display is needed). The nodes hand it their primitives in the one
// scene walk; it only gathers them into batches (one per texture and blend) and submits them.
// Pictures go out as textured triangles, which carry any affine transform. The design resolution
// is fitted into the output the way the view says (show-all leaves black bars).
class SdlRenderer : public Renderer {
public:
    // Null (logged) when SDL cannot make a renderer for the window.
    static std::unique_ptr<SdlRenderer> createForWindow(SDL_Window* window, bool vsync);
    // Draws into a width x height RGBA image; null (logged) on failure.
    static std::unique_ptr<SdlRenderer> createOffscreen(int width, int height);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    // Around the director's visit: beginFrame clears, endFrame draws the overlay and presents.
    void beginFrame() override;
    void endFrame() override;
    // One whole frame of `root` (and the overlay), as the director's frame draws it. Null root
    // draws only the bars.
    void drawFrame(Node* root);
    // Runs after each frame is drawn and before it is presented (screenshots of a window are
    // read here, while the frame is still in the back buffer).
    void setAfterDraw(std::function<void(SdlRenderer&)> hook) { afterDraw_ = std::move(hook); }

    // Drawn above the scene every frame, in design space (ad stand-ins, banner strip). Not owned
    // by the scene; retained here.
    void setOverlay(Node* overlay);
    Node* getOverlay() const { return overlay_.get(); }

    int getOutputWidth() const;
    int getOutputHeight() const;
    // The frame drawn last (for a window: only inside the after-draw hook), RGBA rows from the top.
    std::vector<uint8_t> readPixels() const;
    // Writes the last drawn frame as PNG; false (logged) on failure.
    bool saveScreenshot(const std::string& path) const;

    // Design point (y up) to output pixel (y down), as drawn.
    Vec2 designToPixel(const Vec2& point) const;

    // Triangles sent in the last frame, and how many batches they took (benchmark, tests).
    size_t getLastTriangleCount() const { return lastTriangles_; }
    size_t getLastBatchCount() const { return lastBatches_; }

    // ---- primitives ----
    void drawTriangles(Texture2D* texture, const Vertex* vertices, size_t count,
                       Blend blend = Blend::Alpha) override;
    void drawGlyph(const std::shared_ptr<const GlyphBitmap>& glyph, const Vec2 corners[4],
                   const Color4B& color) override;
    void pushClipRect(const Rect& worldRect) override;
    void popClipRect() override;
    void beginStencil(const Rect* stencilBounds, float alphaThreshold, bool inverted) override;
    void beginStencilContent() override;
    void endStencil() override;
    float getPixelsPerPoint() const override { return std::min(scaleX_, scaleY_); }

    // Makes render textures draw with SDL's software renderer (until the engine is reset).
    static void installRenderTextureRasterizer();

private:
    SdlRenderer() = default;
    bool initRenderer(SDL_Renderer* renderer, SDL_Surface* surface);
    void computeMapping();
    void drawSdlTriangles(SDL_Texture* texture, const Vertex* vertices, size_t count, bool additive = false);
    SDL_Texture* textureFor(Texture2D* texture);
    // Where a glyph's coverage sits in the glyph atlas (pixels); false when it cannot be placed.
    bool glyphInAtlas(const std::shared_ptr<const GlyphBitmap>& bitmap, Rect& where);
    void flush();
    void applyClip();
    void dropStaleTextures();
    // The current target (a stencil's work picture), read back; empty on failure.
    std::vector<uint8_t> readTarget(int width, int height) const;

    struct Uploaded {
        SDL_Texture* texture = nullptr;
        const void* pixels = nullptr;
        uint64_t lastUsedFrame = 0;
    };

    // A stencil being drawn: the stencil and then the content go into a work picture of the
    // clipped region; the stencil's coverage then decides which content pixels come through.
    struct Stencil {
        enum class Mode { Masked, Unclipped, Dropped } mode = Mode::Dropped;
        bool savedDrop = false;
        bool savedSolid = false;
        float threshold = 1.f;
        bool inverted = false;
        SDL_Texture* work = nullptr;
        SDL_Texture* previousTarget = nullptr;
        float savedOriginX = 0.f, savedOriginY = 0.f;
        std::vector<Rect> savedClips;
        int x = 0, y = 0, width = 0, height = 0;  // output pixels
        std::vector<uint8_t> mask;
    };

    SDL_Renderer* renderer_ = nullptr;
    SDL_Surface* surface_ = nullptr;  // offscreen target, owned
    RefPtr<Node> overlay_;
    std::unordered_map<uint64_t, Uploaded> textures_;
    std::function<void(SdlRenderer&)> afterDraw_;
    std::vector<Rect> clipStack_;  // output pixels
    std::vector<Stencil> stencils_;
    // Stencils of clipping nodes are drawn as solid shapes when their whole shape counts.
    bool solidShapes_ = false;
    // Inside a stencil that has nowhere to draw: primitives are let go.
    bool dropDraws_ = false;

    struct GlyphAtlas {
        SDL_Texture* texture = nullptr;
        int penX = 0, penY = 0, rowHeight = 0;
        std::unordered_map<const void*, std::pair<Rect, std::shared_ptr<const void>>> entries;
    } glyphs_;

    // design -> output pixels: px = originX + x * scaleX, py = originY - y * scaleY
    float originX_ = 0.f, originY_ = 0.f, scaleX_ = 1.f, scaleY_ = 1.f;
    Rect viewportPixels_;

    // the batch being gathered
    SDL_Texture* batchTexture_ = nullptr;
    bool batchAdditive_ = false;
    // Picture points map one to one onto output pixels (render textures), not through the view.
    bool pictureMapping_ = false;
    bool snapToPixels_ = false;
    std::vector<float> batchXY_;
    std::vector<uint8_t> batchColors_;  // RGBA per vertex
    std::vector<float> batchUV_;
    size_t triangles_ = 0, batches_ = 0, lastTriangles_ = 0, lastBatches_ = 0;
    uint64_t frame_ = 0;
};

}  // namespace engine
