#pragma once

#include <vector>

#include "engine/actions/Action.h"
#include "engine/base/Ref.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

namespace engine {

// Shows part of a sprite by a percentage (0 to 100, clamped):
// - Radial: a wedge about the midpoint, from twelve o'clock clockwise (counter-clockwise when
//   reversed).
// - Bar: a rectangle that grows from the midpoint along the axes whose bar change rate is 1
//   (midpoint (0, 0) with rate (1, 0) fills from the left edge, (1, 0) from the right edge).
// The content size is the sprite's; anchor the centre; colour and opacity also tint the sprite.
class ProgressTimer : public Node {
public:
    enum class Type { Radial = 0, Bar = 1 };

    static ProgressTimer* create(Sprite* sprite);
    bool initWithSprite(Sprite* sprite);

    void setSprite(Sprite* sprite);
    Sprite* getSprite() const { return sprite_.get(); }

    void setType(Type type) { type_ = type; }
    Type getType() const { return type_; }
    void setPercentage(float percentage);
    float getPercentage() const { return percentage_; }
    // Fractions of the content size.
    void setMidpoint(const Vec2& midpoint);
    const Vec2& getMidpoint() const { return midpoint_; }
    // Per axis, 0 = the whole length always shows, 1 = the length follows the percentage.
    void setBarChangeRate(const Vec2& rate);
    const Vec2& getBarChangeRate() const { return barChangeRate_; }
    void setReverseDirection(bool reverse) { reverse_ = reverse; }
    bool isReverseDirection() const { return reverse_; }

    void setColor(const Color3B& color) override;
    void setOpacity(uint8_t opacity) override;

    // The part shown, as fractions of the sprite (x right, y up): for Radial a triangle fan whose
    // first point is the midpoint, for Bar the four corners of the rectangle (bottom-left,
    // bottom-right, top-right, top-left). Empty when nothing shows.
    std::vector<Vec2> getShape() const;
    // A point of the shape in node space and in texture pixels (y down).
    Vec2 toNodeSpace(const Vec2& fraction) const;
    Vec2 toTexturePixels(const Vec2& fraction) const;
    // Bar only: the rectangle shown in node space (zero size when nothing shows).
    Rect getBarRect() const;

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

protected:
    ProgressTimer();

private:
    RefPtr<Sprite> sprite_;
    Type type_ = Type::Radial;
    float percentage_ = 0.f;
    Vec2 midpoint_{0.5f, 0.5f};
    Vec2 barChangeRate_{1.f, 1.f};
    bool reverse_ = false;
};

// Runs a progress timer from its percentage when the action starts to `to`.
class ProgressTo : public ActionInterval {
public:
    static ProgressTo* create(float duration, float to);
    bool init(float duration, float to);

    ProgressTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    float from_ = 0.f;
    float to_ = 0.f;
};

// Runs a progress timer from `from` to `to`.
class ProgressFromTo : public ActionInterval {
public:
    static ProgressFromTo* create(float duration, float from, float to);
    bool init(float duration, float from, float to);

    ProgressFromTo* clone() const override;
    ProgressFromTo* reverse() const override;
    void update(float t) override;

private:
    float from_ = 0.f;
    float to_ = 0.f;
};

}  // namespace engine
