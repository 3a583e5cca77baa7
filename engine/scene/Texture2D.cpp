/*
 * Holds decoded pixels and keeps a running total of the bytes that live textures use. Both ways of
 * creating a texture lead to initWithData, which checks the buffer and adjusts the total; the
 * destructor takes the texture's share off again. The id and byte counters are atomic because they
 * are shared by all textures.
 */
#include "engine/scene/Texture2D.h"

#include <atomic>

#include "engine/scene/Image.h"

namespace engine {

namespace {
std::atomic<uint64_t> nextTextureId{1};
std::atomic<size_t> liveBytes{0};  // textures may be made on a loader thread
}  // namespace

Texture2D::Texture2D() : id_(nextTextureId++) {}

Texture2D* Texture2D::createWithImage(Image* image) {
    return createWith(&Texture2D::initWithImage, image);
}

Texture2D* Texture2D::createWithData(std::vector<uint8_t> rgba, int pixelsWide, int pixelsHigh) {
    auto* texture = new (std::nothrow) Texture2D();
    if (texture && texture->initWithData(std::move(rgba), pixelsWide, pixelsHigh)) {
        texture->autorelease();
        return texture;
    }
    delete texture;
    return nullptr;
}

bool Texture2D::initWithImage(Image* image) {
    if (!image || image->getWidth() <= 0 || image->getHeight() <= 0) return false;
    return initWithData(image->getData(), image->getWidth(), image->getHeight());
}

bool Texture2D::initWithData(std::vector<uint8_t> rgba, int pixelsWide, int pixelsHigh) {
    // Needs exactly four bytes per pixel, so 2x3 takes 24. The sides are widened to size_t before
    // multiplying to keep large sizes from overflowing int.
    if (pixelsWide <= 0 || pixelsHigh <= 0 || rgba.size() != size_t(pixelsWide) * size_t(pixelsHigh) * 4) {
        return false;
    }
    width_ = pixelsWide;
    height_ = pixelsHigh;
    // Takes off the old pixels first, so a second init does not count the texture twice.
    liveBytes -= pixels_.size();
    pixels_ = std::move(rgba);
    liveBytes += pixels_.size();
    return true;
}

Texture2D::~Texture2D() {
    liveBytes -= pixels_.size();
}

size_t Texture2D::getLiveBytes() {
    return liveBytes;
}

Color4B Texture2D::getPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color4B(0, 0, 0, 0);
    // Row by row, four bytes a pixel: in a texture 4 wide, (1, 2) starts at byte (2 * 4 + 1) * 4 =
    // 36.
    const uint8_t* p = pixels_.data() + (size_t(y) * size_t(width_) + size_t(x)) * 4;
    return Color4B(p[0], p[1], p[2], p[3]);
}

}  // namespace engine
