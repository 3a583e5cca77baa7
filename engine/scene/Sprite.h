#pragma once

#include <string>

#include "engine/base/Ref.h"
#include "engine/scene/Node.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/Texture2D.h"

namespace engine {

// A picture: a texture, or a rectangle of one (a sprite frame). The content size is the picture's
// untrimmed size as read from the image; the anchor is the centre. Creation from a missing file or
// frame fails (null, logged).
class Sprite : public Node {
public:
    Sprite() = default;

    // Empty: no texture, zero size.
    static Sprite* create();
    static Sprite* create(const std::string& filename);
    static Sprite* create(const std::string& filename, const Rect& rect);
    static Sprite* createWithTexture(Texture2D* texture);
    static Sprite* createWithTexture(Texture2D* texture, const Rect& rect, bool rotated = false);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    // From SpriteFrameCache.
    static Sprite* createWithSpriteFrameName(const std::string& name);

    bool init() override;
    bool initWithFile(const std::string& filename);
    bool initWithFile(const std::string& filename, const Rect& rect);
    bool initWithTexture(Texture2D* texture);
    bool initWithTexture(Texture2D* texture, const Rect& rect, bool rotated = false);
    bool initWithSpriteFrame(SpriteFrame* frame);
    bool initWithSpriteFrameName(const std::string& name);

    // Shows the whole texture; the content size follows. Null empties the sprite.
    virtual void setTexture(Texture2D* texture);
    // False (logged, sprite unchanged) when the file cannot be loaded.
    bool setTexture(const std::string& filename);
    Texture2D* getTexture() const { return texture_.get(); }

    // The part of the texture shown; the content size becomes the rectangle's size.
    virtual void setTextureRect(const Rect& rect);
    virtual void setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize);
    const Rect& getTextureRect() const { return rect_; }
    bool isTextureRectRotated() const { return rectRotated_; }

    virtual void setSpriteFrame(SpriteFrame* frame);
    // From SpriteFrameCache; a missing name is logged and leaves the sprite as it is.
    void setSpriteFrame(const std::string& name);
    // The frame shown (made from texture and rectangle when the sprite was not given one; an
    // empty sprite gives an empty frame).
    SpriteFrame* getSpriteFrame() const;
    bool isFrameDisplayed(SpriteFrame* frame) const;

    void setFlippedX(bool flipped) { flippedX_ = flipped; }
    void setFlippedY(bool flipped) { flippedY_ = flipped; }
    bool isFlippedX() const { return flippedX_; }
    bool isFlippedY() const { return flippedY_; }

    // Where the trimmed picture sits inside the content rectangle (node space, y up).
    const Vec2& getOffsetPosition() const { return offsetPosition_; }
    // The rectangle the picture covers in node space.
    Rect getPictureRect() const { return Rect(offsetPosition_, rect_.size); }

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

private:
    bool initNode();
    void applyFrameGeometry(const Rect& rect, bool rotated, const Vec2& offset, const Size& original);

    RefPtr<Texture2D> texture_;
    mutable RefPtr<SpriteFrame> frame_;
    Rect rect_;
    bool rectRotated_ = false;
    Vec2 frameOffset_;
    Vec2 offsetPosition_;
    bool flippedX_ = false;
    bool flippedY_ = false;
};

}  // namespace engine
