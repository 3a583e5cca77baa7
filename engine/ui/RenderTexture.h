#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/scene/Node.h"
#include "engine/scene/Texture2D.h"

namespace engine {

// An offscreen picture of `width` x `height` pixels (one pixel a point) that nodes are drawn into
// and that can be saved as a PNG in the writable folder. Drawing is done by the rasterizer the
// renderer installs; without one (headless) the picture keeps its clear colour, so saving still
// writes a PNG of the right size.
class RenderTexture : public Node {
public:
    // Draws `node` (and its children) into `rgba` (width x height x 4, rows from the top), with
    // `parentToPicture` mapping the space of the node's parent to picture points (y up from the
    // bottom-left).
    using Rasterizer = std::function<void(Node* node, const AffineTransform& parentToPicture, int width,
                                          int height, std::vector<uint8_t>& rgba)>;
    // The path of the written file.
    using SaveCallback = std::function<void(RenderTexture* texture, const std::string& fullPath)>;

    static void setRasterizer(Rasterizer rasterizer);
    static bool hasRasterizer();

    static RenderTexture* create(int width, int height);
    bool initWithSize(int width, int height);

    int getWidth() const { return width_; }
    int getHeight() const { return height_; }
    void clear(const Color4F& color);
    // Draws the node as if its parent's origin were the picture's bottom-left corner.
    void render(Node* node);
    const std::vector<uint8_t>& getPixels() const { return pixels_; }
    // The picture as a texture (made again after each change).
    Texture2D* getTexture();

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

    // `fileName` is relative to the writable folder (sub-folders are created); absolute names and
    // names with ".." are refused. Without alpha every pixel is written opaque. The callback runs
    // once the file is written; false (logged) and no callback when it could not be.
    bool saveToFile(const std::string& fileName, bool withAlpha = true, SaveCallback callback = {});

protected:
    RenderTexture() = default;

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<uint8_t> pixels_;
    RefPtr<Texture2D> texture_;
};

}  // namespace engine
