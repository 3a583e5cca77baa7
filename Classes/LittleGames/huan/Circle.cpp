/*
 * Moves a node round a circle, grows a disc inside a ring and keeps a ring's links, label and
 * items consistent. A ring builds its disc and label as hidden children; once the disc may grow,
 * it climbs each frame from its parent ring to the layer above, measures the gap left for the hero
 * and reports a catch. Rings and items are held by plain pointers, so clearSelfInfo must undo both
 * sides of a link before a ring is used again. Orbit and contact angles are radians, anticlockwise
 * from +x.
 */
#include "LittleGames/huan/Circle.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "LittleGames/Tools.h"
#include "LittleGames/huan/BasicLayer.h"
#include "LittleGames/huan/CircleLayer.h"
#include "LittleGames/huan/Items.h"
#include "engine/scene/NodeExit.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/ui/CharMapLabel.h"

namespace {

constexpr float kTwoPi = 6.2831855f;
constexpr double kTwoPiDouble = 6.283185307179586;
constexpr float kDegreesPerRadian = 57.29578f;
constexpr const char* kRingFrame = "circle_%d.png";
constexpr const char* kDiscFrame = "circle_solid.png";
constexpr const char* kSerialGlyphs = "number.png";
constexpr int kSerialGlyphWidth = 32;
constexpr int kSerialGlyphHeight = 42;
// Glyph cells are counted from this character, so '0' is the third cell of the strip and '9' the
// twelfth.
constexpr char kSerialFirstChar = '.';
const engine::Color4B kDiscColor(247, 151, 70, 255);
const engine::Color3B kSerialBlue(92, 190, 229);
const engine::Color3B kOrange(255, 127, 0);
constexpr float kOutlineHalfWidth = 5.f;
constexpr unsigned int kOutlineSegments = 300;
// The disc catches a runner inside the ring when it comes within this share of the runner's height.
constexpr float kCatchShare = 0.8f;

// Folds atan2's range of -pi to pi into [0, 2 pi): (0, -1) gives -1.571, which becomes 4.712. The
// second test is needed because adding 2 pi to a tiny negative angle can round to exactly 2 pi,
// which must become 0.
float directionAngle(const engine::Vec2& v) {
    float a = std::atan2(v.y, v.x);
    if (a < 0.f) a += kTwoPi;
    if (a >= kTwoPi) a -= kTwoPi;
    return a;
}

// Radius indices count from 0 but the pictures from 1, so index 3 loads circle_4.png. Callers test
// the result for null and then keep the old picture.
engine::SpriteFrame* ringFrame(int radiusIndex) {
    char name[32];
    std::snprintf(name, sizeof name, kRingFrame, radiusIndex + 1);
    return engine::SpriteFrameCache::getInstance().getSpriteFrameByName(name);
}

}  // namespace

float orbitsRandom() {
    return static_cast<float>(std::rand() / 2147483648.0);
}

// ---- CircleAction

CircleAction* CircleAction::create(float duration, const CircleConfig& config) {
    return engine::createBy<CircleAction>(
        [&](CircleAction* action) { return action->initWithDuration(duration, config); });
}

bool CircleAction::initWithDuration(float duration, const CircleConfig& config) {
    if (!engine::ActionInterval::initWithDuration(duration)) return false;
    config_ = config;
    return true;
}

// The share t of a lap becomes an angle added to the start: with start 0, anticlockwise and t =
// 0.25, the node stands at 90 degrees, straight above the centre.
void CircleAction::update(float t) {
    engine::Node* target = getTarget();
    if (!target) return;
    const double sign = config_.clockwise ? -1.0 : 1.0;
    const float a = static_cast<float>(kTwoPiDouble * t * sign + config_.startRadian);
    target->setPosition(config_.centre.x + config_.radius * std::cos(a),
                        config_.centre.y + config_.radius * std::sin(a));
    // CircleLayer::testCollsion inverts this formula to get the orbit angle back from the
    // rotation, so the two must change together. An angle of 90 degrees with a correction of 90
    // gives -180.
    target->setRotation(-(a * kDegreesPerRadian + config_.correctAngle));
}

// A repeating lap restarts here and carries the time beyond its end into the next one, so laps
// don't lose a fraction of a frame: at 2.05 s of a 2 s lap, the new lap begins 0.05 s in.
void CircleAction::step(float dt) {
    engine::ActionInterval::step(dt);
    const float duration = getDuration();
    if (!config_.repeat || getElapsed() < duration || duration <= 0.f) return;
    float overshoot = getElapsed() - duration;
    // A frame longer than a whole lap is cut to the remainder: an overshoot of 3 s on a 2 s lap
    // leaves 1 s. The duration test above keeps zero out of fmod.
    if (overshoot > duration) overshoot = std::fmod(overshoot, duration);
    startWithTarget(getTarget());
    engine::ActionInterval::step(0.f);
    engine::ActionInterval::step(overshoot);
}

engine::Vec2 CircleAction::getPositionByRadian(float a) const {
    return engine::Vec2(config_.centre.x + config_.radius * std::cos(a),
                        config_.centre.y + config_.radius * std::sin(a));
}

// ---- SolidCircle

SolidCircle* SolidCircle::create(float radius) {
    // Storing the radius doesn't scale the picture yet; that waits for the first updateDrawSelf,
    // which Circle::initView triggers through updateDrawColor.
    return engine::createBy<SolidCircle>([radius](SolidCircle* disc) {
        disc->radius_ = radius;
        return disc->init();
    });
}

bool SolidCircle::init() {
    if (!engine::Sprite::init()) return false;
    canUpdateRadius_ = false;
    havePassed_ = false;
    addRadiusOnce_ = kStartGrowth;
    drawNode_ = nullptr;
    initView();
    return true;
}

void SolidCircle::initView() {
    if (engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance().getSpriteFrameByName(kDiscFrame))
        setSpriteFrame(frame);
    const engine::Size size = getContentSize();
    // This size, 2 units less than the picture each way, is the disc's diameter at scale 1. A
    // picture 202 wide counts as 200, so radius 50 gives scale 0.5.
    circleSize_ = engine::Size(size.width - 2, size.height - 2);
    scheduleUpdate();
}

void SolidCircle::setRadius(float radius) {
    radius_ = radius;
    updateDrawSelf();
}

void SolidCircle::updateDrawColor(const engine::Color4B& color) {
    color4B_ = color;
    updateDrawSelf();
}

void SolidCircle::updateDrawSelf() {
    if (drawNode_) {
        drawNode_->clear();
        drawNode_->drawSolidCircleSoft(engine::Vec2(), radius_, 360.f, kOutlineSegments,
                                       engine::Color4F(color4B_));
        return;
    }
    // The sprite takes just red, green and blue; the alpha in color4B_ reaches the screen through
    // the draw node branch alone.
    engine::Sprite::setColor(engine::Color3B(color4B_.r, color4B_.g, color4B_.b));
    // A disc image without width keeps its scale rather than dividing by zero.
    if (circleSize_.width > 0.f) setScale(radius_ / (circleSize_.width * 0.5f));
}

// The disc grows by addRadiusOnce_ units a second while it is allowed to, then compares the gap to
// the rim with the hero's height. Outside a Circle it has no rim to stop at and goes on growing.
void SolidCircle::update(float dt) {
    if (!canUpdateRadius_) return;
    setRadius(radius_ + addRadiusOnce_ * dt);
    auto* ring = dynamic_cast<Circle*>(getParent());
    if (!ring) return;
    if (auto* layer = dynamic_cast<CircleLayer*>(ring->getParent())) {
        Hero* hero = layer->getHero();
        if (hero && !hero->getIsInGadMode()) {
            const float h = hero->getContentSize().height;
            const float ay = hero->getAnchorPoint().y;
            // With a height of 60 and an anchor at 0, the limit is 48, so a ring of radius 150
            // catches the hero once the disc passes 102. In gad mode this test is skipped and the
            // disc grows on towards the rim gap.
            if (ring->getRadius() - radius_ < kCatchShare * h * (1.f - ay)) {
                canUpdateRadius_ = false;
                layer->gameOver(1);
                return;
            }
        }
    }
    // The test follows the growth, so the last step may end slightly inside the gap.
    if (ring->getRadius() - radius_ < kRimGap) canUpdateRadius_ = false;
}

// ---- Circle

Circle* Circle::create(int radiusIndex, float radius) {
    // Both values must be set before init, because initView picks the picture and the content size
    // from them.
    return engine::createBy<Circle>([&](Circle* ring) {
        ring->radiusIndex_ = radiusIndex;
        ring->radius_ = radius;
        return ring->init();
    });
}

Circle::~Circle() {
    engine::stopActionsAndTimers(this);
}

bool Circle::init() {
    if (!engine::Sprite::init()) return false;
    initData();
    initView();
    return true;
}

// Runs at creation and again from clearSelfInfo. The radius, the children and the lists are left
// alone, so a reused ring needs those handled separately.
void Circle::initData() {
    preStartRadian_ = 0.f;
    nextStartRadian_ = 0.f;
    isToUpCell_ = false;
    toBigCircle_ = nullptr;
    serialNum_ = -1;
    // The base version is called on purpose: the override in this class would also repaint the
    // disc, which has its own colour.
    engine::Sprite::setColor(kOrange);
    ringColor_ = engine::Color4B(kOrange.r, kOrange.g, kOrange.b, 255);
    canUpdateSolidCicle_ = true;
    canCreateOtherConnectCircle_ = true;
    circleDrawNode_ = nullptr;
    isActive_ = true;
}

void Circle::initView() {
    if (engine::SpriteFrame* frame = ringFrame(radiusIndex_)) setSpriteFrame(frame);
    // The size is forced to the diameter so that the local centre is (r, r), which getContactPos
    // and the layer's item placement rely on.
    setContentSize(engine::Size(2 * radius_, 2 * radius_));
    solidCircle_ = SolidCircle::create(kStartDiscRadius);
    if (solidCircle_) {
        solidCircle_->setAddRadiusOnce(SolidCircle::kStartGrowth);
        solidCircle_->updateDrawColor(kDiscColor);
        solidCircle_->setPosition(perVec2(0.5f, 0.5f, this));
        solidCircle_->setVisible(false);
        addChild(solidCircle_, 0);
    }
    serialLabel_ = engine::CharMapLabel::create("0", kSerialGlyphs, kSerialGlyphWidth, kSerialGlyphHeight,
                                                kSerialFirstChar);
    if (serialLabel_) {
        serialLabel_->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        serialLabel_->setColor(engine::Color3B(255, 255, 255));
        serialLabel_->setPosition(perVec2(0.5f, 0.5f, this));
        serialLabel_->setVisible(false);
        addChild(serialLabel_, kSerialZOrder);
    }
}

// Prepares a ring for a new place in the chain: the disc and label are hidden again and the label
// loses any blue. If the picture is missing, the new radius is kept but the children stay as they
// were.
void Circle::updateRadius(int radiusIndex, float radius) {
    radiusIndex_ = radiusIndex;
    radius_ = radius;
    engine::SpriteFrame* frame = ringFrame(radiusIndex);
    if (!frame) return;
    setSpriteFrame(frame);
    if (solidCircle_) {
        solidCircle_->setPosition(perVec2(0.5f, 0.5f, this));
        solidCircle_->setVisible(false);
    }
    if (serialLabel_) {
        serialLabel_->setColor(engine::Color3B(255, 255, 255));
        serialLabel_->setPosition(perVec2(0.5f, 0.5f, this));
        serialLabel_->setVisible(false);
    }
}

// Resizes a ring already in play, so unlike updateRadius it leaves the visibility and colour of
// the disc and label alone. The index arrives as a float and is truncated.
void Circle::toNextRadius(float radiusIndex, float radius) {
    radiusIndex_ = static_cast<int>(radiusIndex);
    if (engine::SpriteFrame* frame = ringFrame(radiusIndex_)) setSpriteFrame(frame);
    radius_ = radius;
    if (solidCircle_) solidCircle_->setPosition(perVec2(0.5f, 0.5f, this));
    if (serialLabel_) serialLabel_->setPosition(perVec2(0.5f, 0.5f, this));
    if (circleDrawNode_) updateDrawSelf();
}

// A shown value of 0 means "show the number itself": (5, 0) stores and shows 5, while (0, 37)
// stores 0 and shows 37.
void Circle::setSerialNum(int number, int shown) {
    serialNum_ = number;
    if (serialLabel_) serialLabel_->setString(std::to_string(shown != 0 ? shown : number));
}

void Circle::setSerialLabelVisible(bool visible) {
    if (!serialLabel_) return;
    serialLabel_->setVisible(visible);
    // Placed again on each call, since the radius may have changed since the last one.
    serialLabel_->setPosition(radius_, radius_);
}

void Circle::setSerialNumLabelBlue() {
    if (serialLabel_) serialLabel_->setColor(kSerialBlue);
}

void Circle::setSolidCircleVisible(bool visible) {
    if (solidCircle_) solidCircle_->setVisible(visible);
}

// Recolours the ring and its disc together; updateDrawColor below leaves the sprite's tint and the
// disc alone.
void Circle::setColor(const engine::Color3B& color) {
    engine::Sprite::setColor(color);
    ringColor_ = engine::Color4B(color.r, color.g, color.b, 255);
    if (circleDrawNode_) updateDrawSelf();
    if (solidCircle_) solidCircle_->updateDrawColor(ringColor_);
}

void Circle::updateDrawColor(const engine::Color4B& color) {
    ringColor_ = color;
    updateDrawSelf();
}

void Circle::updateDrawSelf() {
    if (!circleDrawNode_) return;
    circleDrawNode_->clear();
    // The band straddles the radius: 150 gives an outline from 145 to 155.
    circleDrawNode_->drawSolidSector(engine::Vec2(), engine::Vec2(1, 1), radius_ - kOutlineHalfWidth,
                                     radius_ + kOutlineHalfWidth, kTwoPi, kOutlineSegments,
                                     engine::Color4F(ringColor_));
}

void Circle::cononectNext(Circle* ring) {
    nextCircles_.push_back(ring);
}

void Circle::cononectPre(Circle* ring) {
    preCircles_.push_back(ring);
}

// Writes both sides of the link, whereas the two methods above write just this ring's side.
// Duplicates aren't filtered out.
void Circle::connectMutual(Circle* ring) {
    nextCircles_.push_back(ring);
    ring->preCircles_.push_back(this);
}

bool Circle::testHasConnect(const Circle* ring) const {
    if (ring == this) return false;
    return std::find(nextCircles_.begin(), nextCircles_.end(), ring) != nextCircles_.end() ||
           std::find(preCircles_.begin(), preCircles_.end(), ring) != preCircles_.end();
}

// Follows the first next link of each ring, so side branches are ignored. A ring without a next
// link returns itself, and null returns null.
Circle* Circle::getLastNextCircle(Circle* ring) {
    // A chain that loops back would never end; a walk longer than the pool cannot be a chain.
    for (size_t guard = 0; ring && !ring->nextCircles_.empty() && guard < 100000; ++guard)
        ring = ring->nextCircles_.front();
    return ring;
}

// Angle 0 on a ring of radius 100 gives (200, 100), and pi / 2 gives (100, 200).
engine::Vec2 Circle::getContactPos(float a) const {
    return engine::Vec2(radius_ * std::cos(a) + radius_, radius_ * std::sin(a) + radius_);
}

engine::Vec2 Circle::rimPoint(float theta) const {
    return getContactPos(theta);
}

// The direction runs from the other ring back to this one, which is where a hero coming from here
// lands. If the other ring lies straight above, the result is 3 pi / 2, its lowest point.
float Circle::getNextCircleStartRadian(const Circle* other) const {
    return directionAngle(getPosition() - other->getPosition());
}

// Answers just for a ring with exactly one link each way; otherwise the list is empty, so callers
// must check before indexing.
std::vector<engine::Vec2> Circle::getPreAndNextPos() const {
    if (preCircles_.size() != 1 || nextCircles_.size() != 1) return {};
    const float toPre = directionAngle(preCircles_.front()->getPosition() - getPosition());
    const float toNext = directionAngle(nextCircles_.front()->getPosition() - getPosition());
    return {getContactPos(toPre), getContactPos(toNext)};
}

void Circle::clearSelfInfo() {
    auto drop = [this](std::vector<Circle*>& list) {
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
    };
    // The neighbours are visited before this ring's own lists are cleared, as those lists are the
    // way to find them.
    for (Circle* pre : preCircles_) drop(pre->nextCircles_);
    for (Circle* next : nextCircles_) drop(next->preCircles_);
    nextCircles_.clear();
    preCircles_.clear();
    auto release = [](auto& list) {
        // Items are marked inactive and detached, not deleted; the pools still hold them.
        while (!list.empty()) {
            auto* item = list.back();
            item->setIsActive(false);
            item->removeFromParent();
            list.pop_back();
        }
    };
    release(enemies_);
    release(stars_);
    release(powers_);
    release(shields_);
    initData();
    if (solidCircle_) {
        // Resetting the passed mark lets the next visit count as a first one in jumpHero.
        solidCircle_->setRadius(kStartDiscRadius);
        solidCircle_->setCanUpdateRadius(false);
        solidCircle_->setHavePassed(false);
    }
}
