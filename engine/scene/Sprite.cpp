/*
 * Shows a rectangle of a texture as a node, keeping texture, rectangle, rotation and trim offset
 * as the state that draw() turns into one quad. The create functions go through make(), which
 * pairs construction with an init step and yields null if that fails. Changes of picture meet in
 * applyFrameGeometry, which also sets the content size. A sprite frame is either the one assigned
 * or one built on request from the current state, so setting a texture or rectangle directly drops
 * the held frame.
 */
#include "engine/scene/Sprite.h"

#include "engine/scene/Renderer.h"

#include "engine/base/Log.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/TextureCache.h"

namespace {
constexpr const char* kLogTag = "Scene";
}  // namespace

namespace engine {
namespace {

// Runs the given init on a new sprite and hands it to the autorelease pool only on success. A
// failed init deletes it at once, so callers get either a ready sprite or null.
template <typename Init>
Sprite* make(Init init) {
    auto* sprite = new (std::nothrow) Sprite();
    if (sprite && init(sprite)) {
        sprite->autorelease();
        return sprite;
    }
    delete sprite;
    return nullptr;
}

}  // namespace

Sprite* Sprite::create() {
    return make([](Sprite* s) { return s->init(); });
}

Sprite* Sprite::create(const std::string& filename) {
    return make([&](Sprite* s) { return s->initWithFile(filename); });
}

Sprite* Sprite::create(const std::string& filename, const Rect& rect) {
    return make([&](Sprite* s) { return s->initWithFile(filename, rect); });
}

Sprite* Sprite::createWithTexture(Texture2D* texture) {
    return make([&](Sprite* s) { return s->initWithTexture(texture); });
}

Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rect, bool rotated) {
    return make([&](Sprite* s) { return s->initWithTexture(texture, rect, rotated); });
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    return make([&](Sprite* s) { return s->initWithSpriteFrame(frame); });
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& name) {
    return make([&](Sprite* s) { return s->initWithSpriteFrameName(name); });
}

// Leaves the sprite without a texture; draw() then returns early until a picture is set.
bool Sprite::init() {
    return initNode();
}

// Not the virtual init(): a subclass's init() commonly calls initWithFile, which must not call back.
bool Sprite::initNode() {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2::anchorMiddle());
    return true;
}

bool Sprite::initWithFile(const std::string& filename) {
    Texture2D* texture = TextureCache::getInstance().addImage(filename);
    if (!texture) {
        logAt(LogLevel::Error, kLogTag, "Sprite: cannot create from %s", filename.c_str());
        return false;
    }
    return initWithTexture(texture);
}

bool Sprite::initWithFile(const std::string& filename, const Rect& rect) {
    Texture2D* texture = TextureCache::getInstance().addImage(filename);
    if (!texture) {
        logAt(LogLevel::Error, kLogTag, "Sprite: cannot create from %s", filename.c_str());
        return false;
    }
    return initWithTexture(texture, rect);
}

// The null check comes first because the texture's own size supplies the rectangle.
bool Sprite::initWithTexture(Texture2D* texture) {
    if (!texture) return false;
    return initWithTexture(texture, Rect(Vec2::zero(), texture->getContentSize()));
}

// Node setup precedes the geometry, which writes the content size. The untrimmed size equals the
// rectangle here, so the picture fills the node with no offset.
bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect, bool rotated) {
    if (!texture || !initNode()) return false;
    texture_ = texture;
    setTextureRect(rect, rotated, rect.size);
    return true;
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
    if (!frame || !initNode()) return false;
    setSpriteFrame(frame);
    return true;
}

bool Sprite::initWithSpriteFrameName(const std::string& name) {
    SpriteFrame* frame = SpriteFrameCache::getInstance().getSpriteFrameByName(name);
    if (!frame) {
        logAt(LogLevel::Warning, kLogTag, "Sprite: no sprite frame named %s", name.c_str());
        return false;
    }
    return initWithSpriteFrame(frame);
}

// Null is accepted: the rectangle becomes empty and nothing is drawn. Otherwise the whole texture
// is shown and the content size follows it, replacing any size set before.
void Sprite::setTexture(Texture2D* texture) {
    texture_ = texture;
    frame_.reset();
    frameOffset_ = Vec2::zero();
    Rect whole = texture ? Rect(Vec2::zero(), texture->getContentSize()) : Rect();
    applyFrameGeometry(whole, false, Vec2::zero(), whole.size);
}

// On a failed load the current picture stays as it was and false is returned.
bool Sprite::setTexture(const std::string& filename) {
    Texture2D* texture = TextureCache::getInstance().addImage(filename);
    if (!texture) {
        logAt(LogLevel::Error, kLogTag, "Sprite: cannot load texture %s", filename.c_str());
        return false;
    }
    setTexture(texture);
    return true;
}

void Sprite::setTextureRect(const Rect& rect) {
    setTextureRect(rect, false, rect.size);
}

void Sprite::setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize) {
    // The held frame describes the old rectangle; getSpriteFrame() builds a new one when asked.
    frame_.reset();
    frameOffset_ = Vec2::zero();
    applyFrameGeometry(rect, rotated, Vec2::zero(), untrimmedSize);
}

// Both sizes are those of the upright picture, even when it is stored rotated. For a 60x40 picture
// trimmed from 100x80 with offset (5, -10), the content size is 100x80 and the picture starts at
// (20 + 5, 20 - 10) = (25, 10).
void Sprite::applyFrameGeometry(const Rect& rect, bool rotated, const Vec2& offset, const Size& original) {
    rect_ = rect;
    rectRotated_ = rotated;
    frameOffset_ = offset;
    setContentSize(original);
    // The trimmed picture is centred in the untrimmed size, then moved by the frame's offset.
    offsetPosition_ = Vec2((original.width - rect.size.width) / 2.f + offset.x,
                           (original.height - rect.size.height) / 2.f + offset.y);
}

// A null frame is ignored and the current picture stays.
void Sprite::setSpriteFrame(SpriteFrame* frame) {
    if (!frame) return;
    // Keeps the frame alive until frame_ holds it: setContentSize is virtual, and an override
    // could drop the last other reference.
    RefPtr<SpriteFrame> keep(frame);
    texture_ = frame->getTexture();
    applyFrameGeometry(frame->getRect(), frame->isRotated(), frame->getOffset(), frame->getOriginalSize());
    frame_ = frame;
}

void Sprite::setSpriteFrame(const std::string& name) {
    SpriteFrame* frame = SpriteFrameCache::getInstance().getSpriteFrameByName(name);
    if (!frame) {
        logAt(LogLevel::Warning, kLogTag, "Sprite: no sprite frame named %s", name.c_str());
        return;
    }
    setSpriteFrame(frame);
}

// After a direct texture or rectangle change the frame is built here from the current state, with
// the content size as its untrimmed size. It is then kept, so repeated calls return the same
// object until the picture changes.
SpriteFrame* Sprite::getSpriteFrame() const {
    if (!frame_) {
        frame_ = SpriteFrame::createWithTexture(texture_.get(), rect_, rectRotated_, frameOffset_,
                                                getContentSize());
    }
    return frame_.get();
}

// Compares by value, so a different frame object with the same texture, rectangle, rotation and
// offset also counts as displayed.
bool Sprite::isFrameDisplayed(SpriteFrame* frame) const {
    if (!frame) return false;
    return frame->getTexture() == texture_.get() && frame->getRect() == rect_ &&
           frame->isRotated() == rectRotated_ && frame->getOffset() == frameOffset_;
}

void Sprite::draw(Renderer& renderer, const AffineTransform& m) {
    Texture2D* texture = getTexture();
    // Also keeps the divisions by the texture size below from dividing by zero.
    if (!texture || texture->getPixelsWide() <= 0 || texture->getPixelsHigh() <= 0) return;
    const Rect pic = getPictureRect();
    if (pic.size.width <= 0.f || pic.size.height <= 0.f) return;
    const Rect& tr = rect_;
    const float tw = float(texture->getPixelsWide()), th = float(texture->getPixelsHigh());
    // s runs left to right and t top to bottom over the picture; flips mirror them.
    auto uvAt = [&](float s, float t) {
        // Flipping before the rotation is undone mirrors the picture as seen on screen, not as
        // stored; the corners stay in place.
        if (flippedX_) s = 1.f - s;
        if (flippedY_) t = 1.f - t;
        float px, py;
        if (rectRotated_) {  // kept turned a quarter clockwise in the sheet
            // Width and height swap roles in the sheet. A 30x50 picture at (10, 20) covers 50
            // across and 30 down: its top-left is read at (60, 20), its top-right at (60, 50) and
            // its bottom-left at (10, 20).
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
    // Same order as the corners, bottom pair first, hence t = 1 before t = 0.
    const Vec2 uvs[4] = {uvAt(0.f, 1.f), uvAt(1.f, 1.f), uvAt(0.f, 0.f), uvAt(1.f, 0.f)};
    renderer.drawQuad(texture, corners, uvs, Renderer::displayedColor(*this));
}

}  // namespace engine
