#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/scene/Node.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/Texture2D.h"

namespace engine {

// A picture cut into nine parts by its cap insets (the centre rectangle, in the picture's own
// pixels from its top-left corner) and stretched to the content size: the corners keep their
// size, the edges stretch along one axis, the centre along both. A content smaller than the caps
// shrinks the caps in proportion. Zero insets take the middle third as the centre.
// The preferred size is the content size. Tint and opacity are the node's colour and opacity.
// A source rectangle reaching outside its texture is clamped to the texture (logged).
// Anchor: the centre.
class NineSliceSprite : public Node {
public:
    // One of the nine parts: texture pixels (y down) drawn onto a node-space rectangle (y up).
    struct Slice {
        Rect textureRect;
        Rect rect;
    };

    static NineSliceSprite* create();
    static NineSliceSprite* create(const std::string& file);
    static NineSliceSprite* create(const std::string& file, const Rect& rect);
    static NineSliceSprite* create(const std::string& file, const Rect& rect, const Rect& capInsets);
    static NineSliceSprite* createWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets = Rect());
    static NineSliceSprite* createWithSpriteFrameName(const std::string& name,
                                                      const Rect& capInsets = Rect());
    // A cached frame of that name when there is one, else the file.
    static NineSliceSprite* createWithName(const std::string& frameOrFile, const Rect& capInsets = Rect());

    bool init() override;
    bool initWithTexture(Texture2D* texture, const Rect& rect, const Rect& capInsets);

    void setPreferredSize(const Size& size) { setContentSize(size); }
    const Size& getPreferredSize() const { return getContentSize(); }
    // Size of the source rectangle.
    const Size& getOriginalSize() const { return sourceRect_.size; }

    void setCapInsets(const Rect& insets);
    const Rect& getCapInsets() const { return capInsets_; }
    float getInsetLeft() const { return centre_.origin.x; }
    float getInsetTop() const { return centre_.origin.y; }
    float getInsetRight() const { return sourceRect_.size.width - centre_.getMaxX(); }
    float getInsetBottom() const { return sourceRect_.size.height - centre_.getMaxY(); }

    // Shows another picture; the content size becomes its size.
    void setSpriteFrame(SpriteFrame* frame, const Rect& capInsets = Rect());

    Texture2D* getTexture() const { return texture_.get(); }
    // In texture pixels, clamped to the texture.
    const Rect& getSourceRect() const { return sourceRect_; }
    // The nine parts for the current size; parts of zero size are left out.
    std::vector<Slice> getSlices() const;

    void setFlippedX(bool flipped) { flippedX_ = flipped; }
    void setFlippedY(bool flipped) { flippedY_ = flipped; }
    bool isFlippedX() const { return flippedX_; }
    bool isFlippedY() const { return flippedY_; }

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

protected:
    NineSliceSprite();

private:
    void updateCentre();

    RefPtr<Texture2D> texture_;
    Rect sourceRect_;
    Rect capInsets_;
    Rect centre_;  // cap insets as used: inside the source, zero replaced by the middle third
    bool flippedX_ = false;
    bool flippedY_ = false;
};

}  // namespace engine
