/*
 * Shows part of a sprite's picture by percentage, as a wedge or a rectangle, and animates that
 * percentage. getShape describes the visible part as fractions of the sprite, taking a bar from
 * getBarRect and working out a wedge itself. draw maps each of those points both to node space and
 * to texture pixels, so the picture is uncovered rather than squeezed. The sprite itself is never
 * drawn here; it supplies the texture, its rectangle and the content size. The two actions change
 * the timer only through setPercentage, whose clamping therefore covers them too.
 */
#include "engine/ui/ProgressTimer.h"

#include "engine/scene/Renderer.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "engine/actions/ActionCreate.h"

namespace engine {
namespace {

constexpr float kTwoPi = 6.28318530718f;

// Clockwise angle from straight up, in [0, 2 pi).
float angleFromUp(const Vec2& v) {
    // The arguments are swapped on purpose: atan2(x, y) measures clockwise from up, so (1, 0)
    // gives a quarter turn. The left half comes out negative and is shifted by a full turn: (-1,
    // 0) gives three quarters.
    float a = std::atan2(v.x, v.y);
    return a < 0.f ? a + kTwoPi : a;
}

// Where the ray from `m` (inside the unit square) at clockwise angle `a` leaves the square.
Vec2 exitPoint(const Vec2& m, float a) {
    // The nearest side in the ray's direction decides: from (0.5, 0.5) at a quarter turn, t is 0.5
    // and the exit is (1, 0.5). Components close to zero are skipped, as that pair of sides is
    // never reached and the division would blow up. The final clamp takes off rounding errors.
    Vec2 d(std::sin(a), std::cos(a));
    float t = 1e30f;
    if (d.x > 1e-6f) t = std::min(t, (1.f - m.x) / d.x);
    if (d.x < -1e-6f) t = std::min(t, -m.x / d.x);
    if (d.y > 1e-6f) t = std::min(t, (1.f - m.y) / d.y);
    if (d.y < -1e-6f) t = std::min(t, -m.y / d.y);
    Vec2 p = m + d * t;
    return Vec2(std::clamp(p.x, 0.f, 1.f), std::clamp(p.y, 0.f, 1.f));
}

}  // namespace

ProgressTimer::ProgressTimer() {
    setAnchorPoint(Vec2::anchorMiddle());
}

ProgressTimer* ProgressTimer::create(Sprite* sprite) {
    auto* timer = new (std::nothrow) ProgressTimer();
    if (timer && timer->initWithSprite(sprite)) {
        timer->autorelease();
        return timer;
    }
    delete timer;
    return nullptr;
}

bool ProgressTimer::initWithSprite(Sprite* sprite) {
    if (!Node::init()) return false;
    setSprite(sprite);
    return true;
}

void ProgressTimer::setSprite(Sprite* sprite) {
    sprite_.reset(sprite);
    // The size is taken once, here; a later change of the sprite's size does not reach the timer.
    // Without a sprite the size is zero.
    setContentSize(sprite ? sprite->getContentSize() : Size());
    if (sprite) {
        // The timer's colour and opacity replace the sprite's own, as they do later in setColor
        // and setOpacity.
        sprite->setColor(getColor());
        sprite->setOpacity(getOpacity());
    }
}

void ProgressTimer::setPercentage(float percentage) {
    // std::clamp would let NaN through, since every comparison with it is false, so the old value
    // is kept instead.
    if (std::isnan(percentage)) return;
    percentage_ = std::clamp(percentage, 0.f, 100.f);
}

// exitPoint relies on a midpoint inside the unit square.
void ProgressTimer::setMidpoint(const Vec2& midpoint) {
    midpoint_ = Vec2(std::clamp(midpoint.x, 0.f, 1.f), std::clamp(midpoint.y, 0.f, 1.f));
}

void ProgressTimer::setBarChangeRate(const Vec2& rate) {
    barChangeRate_ = Vec2(std::clamp(rate.x, 0.f, 1.f), std::clamp(rate.y, 0.f, 1.f));
}

void ProgressTimer::setColor(const Color3B& color) {
    Node::setColor(color);
    if (sprite_) sprite_->setColor(color);
}

void ProgressTimer::setOpacity(uint8_t opacity) {
    Node::setOpacity(opacity);
    if (sprite_) sprite_->setOpacity(opacity);
}

std::vector<Vec2> ProgressTimer::getShape() const {
    std::vector<Vec2> shape;
    const float alpha = percentage_ / 100.f;
    if (!sprite_ || alpha <= 0.f) return shape;
    if (type_ == Type::Bar) {
        Rect r = getBarRect();
        const Size& s = getContentSize();
        // An empty bar gives no shape, and a zero content size must not reach the divisions below.
        if (r.size.width <= 0.f || r.size.height <= 0.f || s.width <= 0.f || s.height <= 0.f) return shape;
        float x0 = r.getMinX() / s.width, x1 = r.getMaxX() / s.width;
        float y0 = r.getMinY() / s.height, y1 = r.getMaxY() / s.height;
        return {Vec2(x0, y0), Vec2(x1, y0), Vec2(x1, y1), Vec2(x0, y1)};
    }
    // Reversed runs counter-clockwise: clockwise on the picture mirrored left to right.
    auto flip = [this](const Vec2& p) { return reverse_ ? Vec2(1.f - p.x, p.y) : p; };
    // For the reversed direction the midpoint is mirrored, the wedge is built clockwise as usual,
    // and each point is mirrored back on its way into the shape.
    const Vec2 m = flip(midpoint_);
    const float sweep = std::min(alpha, 1.f) * kTwoPi;
    std::vector<std::pair<float, Vec2>> corners;
    const Vec2 box[4] = {{1, 1}, {1, 0}, {0, 0}, {0, 1}};
    for (const Vec2& c : box) {
        if (c == m) continue;
        float a = angleFromUp(c - m);
        // Only corners strictly inside the sweep are added: one at angle 0 is already the start
        // point, and one at the sweep's end is already the exit point. From the centre at 25
        // percent, (1, 1) at an eighth of a turn counts and (1, 0) at three eighths does not.
        if (a > 0.f && a < sweep) corners.emplace_back(a, c);
    }
    // The fan joins neighbouring points, so the corners must follow the sweep.
    std::sort(corners.begin(), corners.end(), [](const auto& l, const auto& r) { return l.first < r.first; });
    shape.push_back(flip(m));
    shape.push_back(flip(Vec2(m.x, 1.f)));
    for (const auto& c : corners) shape.push_back(flip(c.second));
    // At 25 percent from the centre the shape is (0.5, 0.5), (0.5, 1), (1, 1), (1, 0.5). At 100
    // percent the exit point falls back on the start point and closes the outline.
    shape.push_back(flip(exitPoint(m, sweep)));
    return shape;
}

Rect ProgressTimer::getBarRect() const {
    const Size& s = getContentSize();
    const float alpha = percentage_ / 100.f;
    if (alpha <= 0.f) return Rect(midpoint_.x * s.width, midpoint_.y * s.height, 0, 0);
    // Along an axis with rate r the shown length is 1 - r (1 - alpha); it grows out of the midpoint.
    float ex = 1.f - barChangeRate_.x * (1.f - alpha);
    float ey = 1.f - barChangeRate_.y * (1.f - alpha);
    // The hidden length is split in the midpoint's ratio. At 25 percent with rate (1, 0) on a
    // width of 200, ex is 0.25: midpoint x of 0 shows 0 to 50, 0.5 shows 75 to 125, and 1 shows
    // 150 to 200. Rate 0 on y leaves the full height.
    float x0 = midpoint_.x * (1.f - ex), y0 = midpoint_.y * (1.f - ey);
    return Rect(x0 * s.width, y0 * s.height, ex * s.width, ey * s.height);
}

Vec2 ProgressTimer::toNodeSpace(const Vec2& fraction) const {
    const Size& s = getContentSize();
    return Vec2(fraction.x * s.width, fraction.y * s.height);
}

Vec2 ProgressTimer::toTexturePixels(const Vec2& fraction) const {
    if (!sprite_) return Vec2();
    const Rect& r = sprite_->getTextureRect();
    // Fractions count y from the bottom and texture pixels from the top, hence 1 - y: fraction (0,
    // 1) is the rectangle's origin.
    return Vec2(r.origin.x + fraction.x * r.size.width, r.origin.y + (1.f - fraction.y) * r.size.height);
}

// ---- actions ----

ProgressTo* ProgressTo::create(float duration, float to) {
    return detail::createAction<ProgressTo>(duration, to);
}

bool ProgressTo::init(float duration, float to) {
    if (!initWithDuration(duration)) return false;
    to_ = to;
    return true;
}

// Only the target percentage is copied; the clone reads its own start value when it is started.
ProgressTo* ProgressTo::clone() const {
    return create(getDuration(), to_);
}

void ProgressTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Read at the start, not at creation, so in a sequence it continues from wherever the earlier
    // action left the timer. A target that is not a ProgressTimer is ignored here and in update.
    if (auto* timer = dynamic_cast<ProgressTimer*>(target)) from_ = timer->getPercentage();
}

// Linear in t: from 20 to 100, t = 0.5 sets 60.
void ProgressTo::update(float t) {
    if (auto* timer = dynamic_cast<ProgressTimer*>(getTarget()))
        timer->setPercentage(from_ + (to_ - from_) * t);
}

ProgressFromTo* ProgressFromTo::create(float duration, float from, float to) {
    return detail::createAction<ProgressFromTo>(duration, from, to);
}

bool ProgressFromTo::init(float duration, float from, float to) {
    if (!initWithDuration(duration)) return false;
    from_ = from;
    to_ = to;
    return true;
}

ProgressFromTo* ProgressFromTo::clone() const {
    return create(getDuration(), from_, to_);
}
// Possible because both ends are known from creation, unlike in ProgressTo, where the start
// depends on the target.
ProgressFromTo* ProgressFromTo::reverse() const {
    return create(getDuration(), to_, from_);
}

void ProgressFromTo::update(float t) {
    if (auto* timer = dynamic_cast<ProgressTimer*>(getTarget()))
        timer->setPercentage(from_ + (to_ - from_) * t);
}

void ProgressTimer::draw(Renderer& renderer, const AffineTransform& m) {
    Texture2D* texture = sprite_ ? sprite_->getTexture() : nullptr;
    if (!texture || texture->getPixelsWide() <= 0 || texture->getPixelsHigh() <= 0) return;
    const std::vector<Vec2> shape = getShape();
    if (shape.size() < 3) return;
    const Color4B color = Renderer::displayedColor(*this);
    const float tw = float(texture->getPixelsWide()), th = float(texture->getPixelsHigh());
    auto vertex = [&](const Vec2& f) {
        const Vec2 px = toTexturePixels(f);
        return Renderer::Vertex{m.apply(toNodeSpace(f)), color, Vec2(px.x / tw, px.y / th)};
    };
    std::vector<Renderer::Vertex> v;
    if (type_ == Type::Bar) {
        // bottom-left, bottom-right, top-right, top-left
        const Renderer::Vertex a = vertex(shape[0]), b = vertex(shape[1]), c = vertex(shape[2]),
                               d = vertex(shape[3 % shape.size()]);
        // Two triangles that share the diagonal from bottom-right to top-left.
        v = {a, b, d, d, b, c};
    } else {
        const Renderer::Vertex centre = vertex(shape[0]);
        // Each triangle joins the midpoint to two neighbouring outline points, so n points give n
        // - 2 triangles.
        for (size_t i = 1; i + 1 < shape.size(); ++i) {
            v.push_back(centre);
            v.push_back(vertex(shape[i]));
            v.push_back(vertex(shape[i + 1]));
        }
    }
    renderer.drawTriangles(texture, v.data(), v.size());
}

}  // namespace engine
