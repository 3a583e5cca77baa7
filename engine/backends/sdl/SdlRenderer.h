#pragma once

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
class Texture2D;
struct GlyphBitmap;

// Draws the node tree with SDL2's renderer, into a window or into an image in memory (SDL's
// software renderer on a surface, so no display is needed). Every node type the engine holds as
// data is drawn from that data; pictures go out as textured triangles, which carry any affine
// transform. The design resolution is fitted into the output the way the view says (show-all
// leaves black bars).
class SdlRenderer : public Renderer {
public:
    // Null (logged) when SDL cannot make a renderer for the window.
    static std::unique_ptr<SdlRenderer> createForWindow(SDL_Window* window, bool vsync);
    // Draws into a width x height RGBA image; null (logged) on failure.
    static std::unique_ptr<SdlRenderer> createOffscreen(int width, int height);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    // Called by the director around its visit: the frame is drawn from the running scene at
    // endFrame (the tree is walked here, so nodes need no draw code of their own).
    void beginFrame() override {}
    void endFrame() override;

    // Clears, draws `root` (and the overlay) and presents. Null root draws only the bars.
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

    // ---- drawing calls for node kinds, also usable by extensions ----
    struct Vertex {
        Vec2 position;  // design space
        Color4B color;
        Vec2 uv;  // 0..1 over the texture
    };
    // Triangles (three vertices each); null texture fills with the vertex colours.
    void drawTriangles(Texture2D* texture, const Vertex* vertices, size_t count);
    // A quad given by its four corners in design space: bottom-left, bottom-right, top-left,
    // top-right.
    void drawQuad(Texture2D* texture, const Vec2 corners[4], const Vec2 uvs[4], const Color4B colors[4]);
    // Restricts drawing to a rectangle of design space (intersected with the current one).
    void pushClipRect(const Rect& designRect);
    void popClipRect();

    // Lets a node kind the renderer does not know draw itself. The drawer answers true when it
    // drew the node (the walker still visits the children unless `handledChildren` is set).
    using NodeDrawer = std::function<bool(SdlRenderer& renderer, Node& node,
                                          const AffineTransform& nodeToWorld, bool& handledChildren)>;
    void addNodeDrawer(NodeDrawer drawer) { drawers_.push_back(std::move(drawer)); }

    // Walks a subtree as the frame does (used by nodes that draw their children themselves).
    void visitNode(Node* node, const AffineTransform& parentToWorld);

    // Makes render textures draw with SDL's software renderer (until the engine is reset).
    static void installRenderTextureRasterizer();

private:
    SdlRenderer() = default;
    bool initRenderer(SDL_Renderer* renderer, SDL_Surface* surface);
    void computeMapping();
    void drawNode(Node& node, const AffineTransform& nodeToWorld);
    void drawSprite(Node& node, const AffineTransform& nodeToWorld);
    void drawLayerColor(Node& node, const AffineTransform& nodeToWorld);
    void drawLabel(Node& node, const AffineTransform& nodeToWorld);
    void drawCharMap(Node& node, const AffineTransform& nodeToWorld);
    void drawNineSlice(Node& node, const AffineTransform& nodeToWorld);
    void drawProgressTimer(Node& node, const AffineTransform& nodeToWorld);
    void drawDrawNode(Node& node, const AffineTransform& nodeToWorld);
    void drawClipped(Node& node, const AffineTransform& nodeToWorld);
    // A texture rectangle (pixels, y down) onto a node-space rectangle (y up).
    void drawTextureRect(Texture2D* texture, const Rect& textureRect, const Rect& rect,
                         const AffineTransform& m, const Color4B& color, bool flipX = false,
                         bool flipY = false);
    void drawParticles(Node& node, const AffineTransform& nodeToWorld);
    void drawRenderTexture(Node& node, const AffineTransform& nodeToWorld);
    void drawSdlTriangles(SDL_Texture* texture, const Vertex* vertices, size_t count, bool additive = false);
    // The node drawn with this transform (its own already applied), then its children.
    void visitWithTransform(Node* node, const AffineTransform& toWorld);
    SDL_Texture* textureFor(Texture2D* texture);
    // Where a glyph's coverage sits in the glyph atlas (pixels); false when it cannot be placed.
    bool glyphInAtlas(const std::shared_ptr<const GlyphBitmap>& bitmap, Rect& where);
    void flush();
    void applyClip();
    void dropStaleTextures();

    struct Uploaded {
        SDL_Texture* texture = nullptr;
        const void* pixels = nullptr;
        uint64_t lastUsedFrame = 0;
    };

    SDL_Renderer* renderer_ = nullptr;
    SDL_Surface* surface_ = nullptr;  // offscreen target, owned
    RefPtr<Node> overlay_;
    std::unordered_map<uint64_t, Uploaded> textures_;
    std::vector<NodeDrawer> drawers_;
    std::function<void(SdlRenderer&)> afterDraw_;
    std::vector<Rect> clipStack_;  // output pixels
    // Stencils of clipping nodes are drawn as solid shapes when their whole shape counts.
    bool solidShapes_ = false;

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
