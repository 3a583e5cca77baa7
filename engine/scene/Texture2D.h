#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/Types.h"

namespace engine {

class Image;

// A decoded picture kept in memory (8-bit RGBA, rows from the top) for the renderer to upload.
// One texture pixel is one point.
class Texture2D : public Ref {
public:
    static Texture2D* createWithImage(Image* image);
    static Texture2D* createWithData(std::vector<uint8_t> rgba, int pixelsWide, int pixelsHigh);

    bool initWithImage(Image* image);
    bool initWithData(std::vector<uint8_t> rgba, int pixelsWide, int pixelsHigh);

    int getPixelsWide() const { return width_; }
    int getPixelsHigh() const { return height_; }
    Size getContentSize() const { return Size(float(width_), float(height_)); }
    const std::vector<uint8_t>& getPixels() const { return pixels_; }
    // RGBA of one pixel, (0, 0) the top-left; transparent black outside.
    Color4B getPixel(int x, int y) const;

    // The key the texture cache holds it under (the file's full path), "" when not cached.
    const std::string& getName() const { return name_; }
    void setName(const std::string& name) { name_ = name; }
    // Unique per texture, so a renderer can key uploads by it.
    uint64_t getId() const { return id_; }

    Texture2D();
    ~Texture2D() override;

    // Pixel bytes held by all textures alive.
    static size_t getLiveBytes();

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<uint8_t> pixels_;
    std::string name_;
    uint64_t id_;
};

}  // namespace engine
