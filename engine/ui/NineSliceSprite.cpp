/*
 * Draws a texture rectangle cut into a three by three grid, so that it can be stretched while its
 * corners keep their size. The create functions find a texture and end in initWithTexture(), which
 * fixes the source rectangle, while updateCentre() turns the cap insets into the middle cell.
 * getSlices() then pairs each source cell with a destination from the current content size on
 * every call, so resizing needs no update step. Source rectangles count pixels from the top, while
 * destinations lie in node space with y up.
 */
#include "engine/ui/NineSliceSprite.h"

#include "engine/scene/Renderer.h"

#include <algorithm>
#include <new>
#include <vector>

#include "engine/base/Log.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/TextureCache.h"

namespace {
constexpr const char* kLogTag = "UI";
}  // namespace

namespace engine {
namespace {

// Common end of the create functions: on success the sprite goes to the autorelease pool,
// otherwise it is deleted. A null s is allowed, which is why callers test s before they call an
// init on it.
NineSliceSprite* finish(NineSliceSprite* s, bool ok) {
    if (s && ok) {
        s->autorelease();
        return s;
    }
    delete s;
    return nullptr;
}

}  // namespace

NineSliceSprite::NineSliceSprite() {
    setAnchorPoint(Vec2::anchorMiddle());
}

bool NineSliceSprite::init() {
    return Node::init();
}

NineSliceSprite* NineSliceSprite::create() {
    auto* s = new (std::nothrow) NineSliceSprite();
    return finish(s, s && s->init());
}

NineSliceSprite* NineSliceSprite::create(const std::string& file) {
    Texture2D* texture = TextureCache::getInstance().addImage(file);
    if (!texture) {
        logAt(LogLevel::Error, kLogTag, "NineSliceSprite: cannot load %s", file.c_str());
        return nullptr;
    }
    auto* s = new (std::nothrow) NineSliceSprite();
    Rect whole(0, 0, float(texture->getPixelsWide()), float(texture->getPixelsHigh()));
    // Empty insets make updateCentre() cut the texture into thirds.
    return finish(s, s && s->initWithTexture(texture, whole, Rect()));
}

NineSliceSprite* NineSliceSprite::create(const std::string& file, const Rect& rect) {
    return create(file, rect, Rect());
}

NineSliceSprite* NineSliceSprite::create(const std::string& file, const Rect& rect, const Rect& capInsets) {
    Texture2D* texture = TextureCache::getInstance().addImage(file);
    if (!texture) {
        logAt(LogLevel::Error, kLogTag, "NineSliceSprite: cannot load %s", file.c_str());
        return nullptr;
    }
    auto* s = new (std::nothrow) NineSliceSprite();
    return finish(s, s && s->initWithTexture(texture, rect, capInsets));
}

NineSliceSprite* NineSliceSprite::createWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets) {
    // A frame without a texture fails here without a log line; the lookups by name or file log
    // their own failures.
    if (!frame || !frame->getTexture()) return nullptr;
    auto* s = new (std::nothrow) NineSliceSprite();
    return finish(s, s && s->initWithTexture(frame->getTexture(), frame->getRect(), capInsets));
}

NineSliceSprite* NineSliceSprite::createWithSpriteFrameName(const std::string& name, const Rect& capInsets) {
    SpriteFrame* frame = SpriteFrameCache::getInstance().getSpriteFrameByName(name);
    if (!frame) {
        logAt(LogLevel::Warning, kLogTag, "NineSliceSprite: no sprite frame %s", name.c_str());
        return nullptr;
    }
    return createWithSpriteFrame(frame, capInsets);
}

NineSliceSprite* NineSliceSprite::createWithName(const std::string& frameOrFile, const Rect& capInsets) {
    // Sprite frames are tried first, so a frame hides an image file of the same name.
    if (SpriteFrame* frame = SpriteFrameCache::getInstance().getSpriteFrameByName(frameOrFile)) {
        return createWithSpriteFrame(frame, capInsets);
    }
    Texture2D* texture = TextureCache::getInstance().addImage(frameOrFile);
    if (!texture) {
        logAt(LogLevel::Error, kLogTag, "NineSliceSprite: cannot load %s", frameOrFile.c_str());
        return nullptr;
    }
    auto* s = new (std::nothrow) NineSliceSprite();
    Rect whole(0, 0, float(texture->getPixelsWide()), float(texture->getPixelsHigh()));
    return finish(s, s && s->initWithTexture(texture, whole, capInsets));
}

bool NineSliceSprite::initWithTexture(Texture2D* texture, const Rect& rect, const Rect& capInsets) {
    // Nothing of the sprite's own fields has changed yet when this fails.
    if (!Node::init() || !texture) return false;
    texture_ = texture;
    const float tw = float(texture->getPixelsWide()), th = float(texture->getPixelsHigh());
    float x0 = std::clamp(rect.getMinX(), 0.f, tw), y0 = std::clamp(rect.getMinY(), 0.f, th);
    // The far edges are clamped from the near ones, so a size cannot turn negative. In a texture
    // 64 wide, x 50 with width 30 ends at 64 and leaves a width of 14.
    float x1 = std::clamp(rect.getMaxX(), x0, tw), y1 = std::clamp(rect.getMaxY(), y0, th);
    sourceRect_ = Rect(x0, y0, x1 - x0, y1 - y0);
    if (sourceRect_ != rect) {
        logAt(LogLevel::Warning, kLogTag,
              "NineSliceSprite: rectangle (%g, %g, %g, %g) reaches outside its %gx%g texture, clamped",
              rect.origin.x, rect.origin.y, rect.size.width, rect.size.height, tw, th);
    }
    capInsets_ = capInsets;
    updateCentre();
    // The sprite starts at its unstretched size. setSpriteFrame() passes here too, so a stretched
    // size has to be set again after a frame change.
    Node::setContentSize(sourceRect_.size);
    return true;
}

void NineSliceSprite::setSpriteFrame(SpriteFrame* frame, const Rect& capInsets) {
    if (!frame || !frame->getTexture()) return;
    // Holds the frame while initWithTexture() replaces the texture and reads the rectangle that
    // came from the frame.
    RefPtr<SpriteFrame> keep(frame);
    initWithTexture(frame->getTexture(), frame->getRect(), capInsets);
}

void NineSliceSprite::setCapInsets(const Rect& insets) {
    capInsets_ = insets;
    updateCentre();
}

void NineSliceSprite::updateCentre() {
    const float w = sourceRect_.size.width, h = sourceRect_.size.height;
    // Only insets with no size and no origin count as unset: a source 30 wide then gets its middle
    // from 10 to 20. An origin alone is honoured and gives an empty middle, whose row and column
    // getSlices() leaves out.
    if (capInsets_.size.width <= 0.f && capInsets_.size.height <= 0.f && capInsets_.origin == Vec2()) {
        centre_ = Rect(w / 3.f, h / 3.f, w / 3.f, h / 3.f);
        return;
    }
    // Insets are relative to the source rectangle, not the texture. With a width of 30, insets
    // from 10 to 50 end at 30, so the right cap has no width and is not drawn.
    float x0 = std::clamp(capInsets_.getMinX(), 0.f, w), y0 = std::clamp(capInsets_.getMinY(), 0.f, h);
    float x1 = std::clamp(capInsets_.getMaxX(), x0, w), y1 = std::clamp(capInsets_.getMaxY(), y0, h);
    centre_ = Rect(x0, y0, x1 - x0, y1 - y0);
}

std::vector<NineSliceSprite::Slice> NineSliceSprite::getSlices() const {
    std::vector<Slice> slices;
    if (!texture_) return slices;
    const Size& size = getContentSize();
    // Source columns and rows (pixels from the top-left of the source rectangle).
    const float sx[4] = {0.f, centre_.getMinX(), centre_.getMaxX(), sourceRect_.size.width};
    const float sy[4] = {0.f, centre_.getMinY(), centre_.getMaxY(), sourceRect_.size.height};
    // Destination: caps keep their size unless the content is too small for them.
    auto split = [](float left, float right, float total) {
        float caps = left + right;
        // Caps of 10 and 10 in a width of 100 give edges 0, 10, 90, 100. In a width of 12 they
        // shrink by 0.6 to 0, 6, 6, 12 and the middle vanishes; testing caps above zero also
        // avoids a division by zero.
        float k = caps > total && caps > 0.f ? total / caps : 1.f;
        return std::array<float, 4>{0.f, left * k, total - right * k, total};
    };
    const auto dx = split(sx[1], sx[3] - sx[2], size.width);
    const auto dyTop = split(sy[1], sy[3] - sy[2], size.height);  // measured from the top
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            Rect tex(sourceRect_.origin.x + sx[col], sourceRect_.origin.y + sy[row], sx[col + 1] - sx[col],
                     sy[row + 1] - sy[row]);
            // Rows are counted from the top, so they are turned over here: with a height of 100
            // and a top cap of 10, row 0 covers y 90 to 100.
            float top = size.height - dyTop[row], bottom = size.height - dyTop[row + 1];
            Rect dst(dx[col], bottom, dx[col + 1] - dx[col], top - bottom);
            if (tex.size.width <= 0.f || tex.size.height <= 0.f || dst.size.width <= 0.f ||
                dst.size.height <= 0.f)
                continue;
            slices.push_back({tex, dst});
        }
    }
    return slices;
}

void NineSliceSprite::draw(Renderer& renderer, const AffineTransform& m) {
    const Size size = getContentSize();
    // A flip mirrors the whole stretched picture inside the content rectangle.
    AffineTransform mirror;
    // x becomes width - x, so in a width of 100 the point 10 lands on 90 and the left cap shows at
    // the right.
    if (flippedX_) mirror.a = -1.f, mirror.tx = size.width;
    if (flippedY_) mirror.d = -1.f, mirror.ty = size.height;
    // The mirror works in node space, so it has to come before the node's own transform.
    const AffineTransform toWorld = mirror.then(m);
    const Color4B color = Renderer::displayedColor(*this);
    // Without a texture there are no slices, so the renderer is not called for a sprite from the
    // plain create().
    for (const Slice& slice : getSlices())
        renderer.drawTextureRect(texture_.get(), slice.textureRect, slice.rect, toWorld, color);
}

}  // namespace engine
