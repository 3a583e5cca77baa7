/*
 * Holds a picture as an RGBA buffer in memory, lets the installed rasterizer draw nodes into it,
 * and shows it in the scene or saves it as a PNG. pixels_ is the master copy and texture_ a cache
 * built from it on demand. Changing the pixels through clear() or render() drops the cache, and
 * the next getTexture(), which draw() calls, rebuilds it. One rasterizer serves all pictures and
 * must be installed before render() has an effect.
 */
#include "engine/ui/RenderTexture.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "engine/base/Log.h"
#include "engine/base/ResetRegistry.h"
#include "engine/scene/Image.h"
#include "engine/scene/Renderer.h"
#include "engine/services/FileUtils.h"

namespace {
constexpr const char* kLogTag = "UI";
}  // namespace

namespace engine {
namespace {

// Larger pictures than the screen are never asked for; a bad size must not allocate gigabytes.
constexpr int kMaxSide = Image::kMaxSide;

// A function-local static exists from its first use, whatever the order of static initialisation.
// The hook that empties it is registered once, in that same first call.
RenderTexture::Rasterizer& rasterizer() {
    static RenderTexture::Rasterizer installed;
    static bool registered = (ResetRegistry::add("RenderTexture", [] { installed = nullptr; }), true);
    (void)registered;
    return installed;
}

// Clamping before the cast keeps out-of-range colours from wrapping: 1.2 gives 255, and 0.5 gives
// 127.5, rounded to 128.
uint8_t toByte(float v) {
    return uint8_t(std::lround(std::clamp(v, 0.f, 1.f) * 255.f));
}

}  // namespace

void RenderTexture::setRasterizer(Rasterizer r) {
    rasterizer() = std::move(r);
}
bool RenderTexture::hasRasterizer() {
    return bool(rasterizer());
}

RenderTexture* RenderTexture::create(int width, int height) {
    auto* texture = new (std::nothrow) RenderTexture();
    if (texture && texture->initWithSize(width, height)) {
        texture->autorelease();
        return texture;
    }
    delete texture;
    return nullptr;
}

bool RenderTexture::initWithSize(int width, int height) {
    if (!Node::init()) return false;
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) {
        logAt(LogLevel::Warning, kLogTag, "RenderTexture: size %dx%d refused", width, height);
        return false;
    }
    width_ = width;
    height_ = height;
    // Multiplied as size_t, not int, at 4 bytes a pixel: 100 x 50 takes 20000 bytes. All zeros,
    // alpha included, is fully transparent.
    pixels_.assign(size_t(width) * size_t(height) * 4, 0);
    setContentSize(Size(float(width), float(height)));
    return true;
}

void RenderTexture::clear(const Color4F& color) {
    const uint8_t c[4] = {toByte(color.r), toByte(color.g), toByte(color.b), toByte(color.a)};
    for (size_t i = 0; i < pixels_.size(); i += 4) std::copy(c, c + 4, pixels_.begin() + long(i));
    texture_.reset();
}

void RenderTexture::render(Node* node) {
    if (!node) return;
    // Draws over what the buffer already holds; call clear() first for a fresh picture.
    if (Rasterizer& draw = rasterizer()) {
        draw(node, AffineTransform::identity(), width_, height_, pixels_);
        texture_.reset();
    }
}

Texture2D* RenderTexture::getTexture() {
    // The picture owns the texture and lets go of it at the next change, so a caller that keeps
    // the pointer must retain it.
    if (!texture_) texture_ = Texture2D::createWithData(pixels_, width_, height_);
    return texture_.get();
}

bool RenderTexture::saveToFile(const std::string& fileName, bool withAlpha, SaveCallback callback) {
    if (fileName.empty() || !FileUtils::isSafeRelativePath(fileName)) {
        logAt(LogLevel::Warning, kLogTag, "RenderTexture: file name \"%s\" refused", fileName.c_str());
        return false;
    }
    FileUtils& files = FileUtils::getInstance();
    const std::string full = files.getWritablePath() + fileName;
    size_t slash = full.find_last_of('/');
    if (slash != std::string::npos && !files.createDirectory(full.substr(0, slash))) {
        logAt(LogLevel::Error, kLogTag, "RenderTexture: cannot create the folder of %s", full.c_str());
        return false;
    }
    // A copy, so that forcing alpha to 255 leaves the live picture as it was.
    std::vector<uint8_t> rgba = pixels_;
    if (!withAlpha) {
        for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
    }
    std::vector<uint8_t> png = Image::encodePng(rgba.data(), width_, height_);
    if (png.empty() || !files.writeDataToFile(png, full)) {
        logAt(LogLevel::Error, kLogTag, "RenderTexture: cannot write %s", full.c_str());
        return false;
    }
    if (callback) {
        // The callback may release the last other reference to this picture.
        RefPtr<RenderTexture> keep(this);
        callback(this, full);
    }
    return true;
}

void RenderTexture::draw(Renderer& renderer, const AffineTransform& m) {
    const Rect all(0.f, 0.f, float(width_), float(height_));
    renderer.drawTextureRect(getTexture(), all, all, m, Renderer::displayedColor(*this));
}

}  // namespace engine
