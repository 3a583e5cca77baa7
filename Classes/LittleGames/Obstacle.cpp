/*
 * Builds an obstacle out of one or more moving pictures with physics bodies, following the kind
 * given to create. initView picks the layout, and addPart places each picture, gives its body the
 * barrier masks and records it in parts_. The movement is left to endless actions on the parts, so
 * there is no per-frame code here. setHadPassed and resetInitState later walk parts_ to fade the
 * obstacle out and bring it back without rebuilding it.
 */
#include "LittleGames/Obstacle.h"

#include <cstdlib>

#include "LittleGames/BallPhysics.h"
#include "LogTags.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/EaseActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Log.h"
#include "engine/physics/PhysicsShapeCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "gui/zoxFunctions.h"

namespace {

constexpr const char* kBarImage = "flysky/obstacle_one.png";
constexpr const char* kTwinBarImage = "flysky/obstacle_two.png";
constexpr const char* kThreeImage = "flysky/obstacle_three.png";
constexpr const char* kFourImage = "obstacle_4.png";
constexpr const char* kFiveImage = "obstacle_5.png";
constexpr const char* kSevenImage = "obstacle_7.png";
constexpr const char* kEightImage = "obstacle_8.png";
constexpr const char* kNineImage = "obstacle_9.png";
constexpr const char* kTwelveImage = "obstacle_12.png";
constexpr const char* kThirteenImage = "obstacle_13.png";
constexpr const char* kFourteenImage = "obstacle_14.png";
constexpr float kTwinGap = 3.f;
constexpr float kTurn = 360.f;
constexpr float kTwinSpinSeconds = 6.f;
constexpr float kSingleSpinSeconds = 5.f;
constexpr float kSlideSeconds = 1.f;
constexpr float kSlidePause = 0.05f;
constexpr float kSlideInRate = 1.5f;
constexpr float kSlideOutRate = 1.f;
constexpr float kRowOffset = 35.f;
constexpr int kMinBarPercent = 25;
constexpr int kMaxBarPercent = 30;
constexpr float kRowSeconds = 10.f;
constexpr float kRowLegSeconds = 2.5f;
constexpr float kBobOffset = 30.f;
constexpr float kBobTravel = 60.f;

// Whole turns of 360 or -360 degrees end at the angle they started from, so the repeat has no
// visible jump. The sign sets the direction.
engine::ActionInterval* spin(float seconds, float degrees) {
    return engine::RepeatForever::create(engine::RotateBy::create(seconds, degrees));
}

}  // namespace

Obstacle* Obstacle::create(Obstacle_Type kind) {
    return engine::createBy<Obstacle>([&](Obstacle* obstacle) {
        // The kind must be stored before init, because init calls initView, which switches on it.
        obstacle->type_ = kind;
        return obstacle->init();
    });
}

Obstacle::~Obstacle() = default;

bool Obstacle::init() {
    if (!engine::Node::init()) return false;
    active_ = true;
    preAlpha_ = 255;
    initView();
    return true;
}

// Returns the current direction and flips it for the next call, so calls alternate: with isReverse
// false the first gives -360 and the second 360. Call it once for each direction needed, as every
// call changes the state.
float Obstacle::toggleAngle() {
    const float angle = isReverse ? kTurn : -kTurn;
    isReverse = !isReverse;
    return angle;
}

// The box is the picture's size times its scale, so a part has to be scaled before this is called.
// A 100-point picture at scale 3.2 gets a box 320 wide. Rotation by the physics is switched off;
// the turning comes from the parts' actions.
engine::PhysicsBody* Obstacle::boxBody(engine::Sprite* part) const {
    const engine::Size size(part->getContentSize().width * part->getScaleX(),
                            part->getContentSize().height * part->getScaleY());
    engine::PhysicsBody* body = engine::PhysicsBody::createBox(size, ballphysics::material());
    if (body) body->setRotationEnable(false);
    return body;
}

// The name must match a shape already loaded into the shape cache; the part is used only for the
// fallback box.
engine::PhysicsBody* Obstacle::shapeBody(const char* name, engine::Sprite* part) const {
    engine::PhysicsBody* body = engine::PhysicsShapeCache::getInstance().createBodyWithName(name);
    if (body) return body;
    // Without its shape file the part would be a picture the ball flies through.
    engine::logAt(engine::LogLevel::Error, logtag::kMiniGames, "obstacle body %s missing; using its box",
                  name);
    return boxBody(part);
}

// A part with a null body is still shown and recorded, but nothing can collide with it. Parts
// added any other way would be missed by the fade and the reset.
void Obstacle::addPart(engine::Sprite* part, const engine::Vec2& position, engine::PhysicsBody* body) {
    part->setPosition(position);
    addChild(part);
    if (body) {
        ballphysics::setBarrierMasks(body);
        part->setPhysicsBody(body);
    }
    parts_.push_back(part);
}

void Obstacle::initView() {
    const float width = engine::Director::getInstance()->getWinSize().width;
    auto sprite = [](const char* image) {
        engine::Sprite* part = zox_CreateSprite(image);
        if (!part) engine::logAt(engine::LogLevel::Error, logtag::kMiniGames, "no obstacle image %s", image);
        return part;
    };
    // Places two copies of a picture side by side, each turning about its own centre. With a width
    // of 200 the centres are at -103 and 103, which leaves a gap of 6 between them. A null body
    // name selects a plain box. obsHeight_ is half the width, as that is how far a picture reaches
    // up when it stands upright.
    auto twins = [&](const char* image, const char* body, float leftTurn, float rightTurn, float rightAngle) {
        engine::Sprite* left = sprite(image);
        engine::Sprite* right = sprite(image);
        // Both pictures are checked before either is added, so a missing image gives an empty
        // obstacle and not half a pair.
        if (!left || !right) return;
        const float w = left->getContentSize().width;
        right->setRotation(rightAngle);
        addPart(left, engine::Vec2(-w / 2 - kTwinGap, 0.f), body ? shapeBody(body, left) : boxBody(left));
        addPart(right, engine::Vec2(w / 2 + kTwinGap, 0.f), body ? shapeBody(body, right) : boxBody(right));
        left->runAction(spin(kTwinSpinSeconds, leftTurn));
        right->runAction(spin(kTwinSpinSeconds, rightTurn));
        obsHeight_ = w / 2;
    };
    // Adds one turning picture and returns it, so that a case can give it more actions, or null
    // without its image. Each call overwrites obsHeight_, so in cases with two pictures the last
    // one added decides it.
    auto single = [&](const char* image, const char* body, const engine::Vec2& position, float angle,
                      float turn) -> engine::Sprite* {
        engine::Sprite* part = sprite(image);
        if (!part) return nullptr;
        part->setRotation(angle);
        addPart(part, position, shapeBody(body, part));
        part->runAction(spin(kSingleSpinSeconds, turn));
        obsHeight_ = part->getContentSize().width / 2;
        return part;
    };

    switch (type_) {
        case 0: {
            // The two bars close and open like a gate. With a width of 640 each is 320 wide and
            // slides from x = -320 or 320 to -160 or 160, where their inner ends meet at 0. When
            // open, they leave a gap of 320.
            for (int side = -1; side <= 1; side += 2) {
                engine::Sprite* part = sprite(kBarImage);
                if (!part) return;
                // The scale comes before boxBody, which reads it for the size of the box.
                part->setScaleX(0.5f * width / part->getContentSize().width);
                const engine::Vec2 start(side * 0.5f * width, 0.f);
                addPart(part, start, boxBody(part));
                part->runAction(engine::RepeatForever::create(engine::Sequence::create(
                    engine::EaseIn::create(
                        engine::MoveTo::create(kSlideSeconds, engine::Vec2(side * 0.25f * width, 0.f)),
                        kSlideInRate),
                    engine::DelayTime::create(kSlidePause),
                    engine::EaseOut::create(engine::MoveTo::create(kSlideSeconds, start), kSlideOutRate))));
                obsHeight_ = part->getContentSize().height / 2;
            }
            break;
        }
        case 1: {
            // One call serves both twins, so they turn against each other while the pair's
            // direction alternates. A second call would give the same opposite value but also flip
            // isReverse back.
            const float turn = toggleAngle();
            twins(kTwinBarImage, nullptr, turn, -turn, 0.f);
            break;
        }
        case 2:
            // The right copy starts half a turn round, as the counterpart of the left one. Case 13
            // uses the same pair with both directions swapped.
            twins(kThreeImage, "obstacle_three", -kTurn, kTurn, 180.f);
            break;
        case 3:
            twins(kFourImage, "obstacle_4", -kTurn, kTurn, 180.f);
            break;
        case 4: {
            for (int side = -1; side <= 1; side += 2) {
                engine::Sprite* part = sprite(kFiveImage);
                if (!part) return;
                const engine::Vec2 start(side * 0.5f * width, 0.f);
                addPart(part, start, boxBody(part));
                // Each part crosses the full width and returns, so the two pass each other in the
                // middle. The way back is a move to the fixed start point, which stops small
                // errors from adding up over the repeats.
                part->runAction(engine::RepeatForever::create(engine::Sequence::create(
                    engine::MoveBy::create(kSlideSeconds, engine::Vec2(-side * width, 0.f)),
                    engine::DelayTime::create(kSlidePause), engine::MoveTo::create(kSlideSeconds, start))));
                // Runs beside the slide: one action changes the position, the other the angle.
                part->runAction(spin(kSlideSeconds, kTurn));
                obsHeight_ = part->getContentSize().height / 2;
            }
            break;
        }
        case 5: {
            for (int row = 0; row < 2; ++row) {
                // The upper row drifts right, the lower one left.
                const float direction = row == 0 ? 1.f : -1.f;
                const float y = row == 0 ? kRowOffset : -kRowOffset;
                for (int i = 0; i < 4; ++i) {
                    engine::Sprite* part = sprite(kBarImage);
                    if (!part) return;
                    // Gives 25 to 30 percent of the width. Centres are half a width apart, so even
                    // two of the longest bars keep a gap of 20 percent, or 128 at a width of 640.
                    const int percent = kMinBarPercent + std::rand() % (kMaxBarPercent - kMinBarPercent + 1);
                    part->setScaleX(percent / 100.f * width / part->getContentSize().width);
                    // For the upper row and a width of 640 the bars start at -640, -320, 0 and
                    // 320; the lower row is the mirror image.
                    const float startX = direction * (-width + i * 0.5f * width);
                    addPart(part, engine::Vec2(startX, y), boxBody(part));
                    // The number of half-widths left to the far edge. In the upper row bar 1
                    // starts at -320 and moves 3 * 320 to 640 in 7.5 seconds.
                    const float legs = static_cast<float>(4 - i);
                    part->runAction(engine::Sequence::create(
                        engine::MoveBy::create(legs * kRowLegSeconds,
                                               engine::Vec2(direction * legs * 0.5f * width, 0.f)),
                        engine::CallFuncN::create([direction, width, y](engine::Node* bar) {
                            // An endless action cannot be a step of a sequence, so it is started
                            // from this callback after the first trip. It covers two widths in 10
                            // seconds, the same speed as half a width in 2.5, which keeps the bars
                            // evenly spaced after they jump back.
                            bar->runAction(engine::RepeatForever::create(engine::Sequence::create(
                                engine::Place::create(engine::Vec2(-direction * width, y)),
                                engine::MoveBy::create(kRowSeconds,
                                                       engine::Vec2(direction * 2.f * width, 0.f)))));
                        })));
                    // Measured from the middle between the rows to the outer edge of a bar.
                    obsHeight_ = part->getContentSize().height / 2 + kRowOffset;
                }
            }
            break;
        }
        case 6:
            single(kSevenImage, "obstacle_7", engine::Vec2(), 0.f, toggleAngle());
            break;
        case 7:
            single(kNineImage, "obstacle_9", engine::Vec2(), 0.f, toggleAngle());
            break;
        case 8:
            single(kThirteenImage, "obstacle_13", engine::Vec2(), 0.f, toggleAngle());
            break;
        case 9:
            single(kEightImage, "obstacle_8", engine::Vec2(), 0.f, toggleAngle());
            break;
        case 10:
            // Both pictures share a centre and a start angle and turn in opposite directions, so
            // their relative position keeps changing.
            single(kEightImage, "obstacle_8", engine::Vec2(), -30.f, kTurn);
            single(kNineImage, "obstacle_9", engine::Vec2(), -30.f, -kTurn);
            break;
        case 11:
            // The two toggleAngle calls return opposite directions and leave isReverse as it was
            // before.
            single(kTwelveImage, "obstacle_12", engine::Vec2(), -45.f, toggleAngle());
            single(kFourteenImage, "obstacle_14", engine::Vec2(), -45.f, toggleAngle());
            break;
        case 12:
            if (engine::Sprite* part =
                    single(kNineImage, "obstacle_9", engine::Vec2(0.f, -kBobOffset), 0.f, toggleAngle())) {
                // The part starts 30 below the centre, rises 60 to 30 above it and sinks back,
                // while the spin from single goes on.
                part->runAction(engine::RepeatForever::create(engine::Sequence::create(
                    engine::MoveBy::create(kSlideSeconds, engine::Vec2(0.f, kBobTravel)),
                    engine::MoveBy::create(kSlideSeconds, engine::Vec2(0.f, -kBobTravel)))));
            }
            break;
        case 13:
            twins(kThreeImage, "obstacle_three", kTurn, -kTurn, 180.f);
            break;
        default:
            // The obstacle is still created, but it has no parts and nothing to hit.
            engine::logAt(engine::LogLevel::Error, logtag::kMiniGames, "unknown obstacle kind %d", type_);
            break;
    }
}

void Obstacle::setActive(bool active) {
    active_ = active;
    setVisible(active);
}

// Without fade only the flag is stored and the look stays the same. With it the parts vanish at
// once; their bodies stay attached and just get another contact-test mask.
void Obstacle::setHadPassed(bool passed, bool fade) {
    hadPassed_ = passed;
    if (!fade) return;
    for (engine::Sprite* part : parts_) {
        if (part->getOpacity() == 0) continue;
        if (engine::PhysicsBody* body = part->getPhysicsBody())
            body->setContactTestBitmask(ballphysics::kFadedContactTest);
        part->setOpacity(0);
    }
}

// Undoes the fade so that the same node can be used again. The parts' actions are not restarted;
// they go on from where they are.
void Obstacle::resetInitState() {
    active_ = true;
    for (engine::Sprite* part : parts_) {
        if (engine::PhysicsBody* body = part->getPhysicsBody())
            body->setContactTestBitmask(ballphysics::kBarrierContactTest);
        part->setOpacity(255);
    }
    setVisible(true);
}

// Colours the node and everything below it by calling itself for each child. The alpha is only
// remembered in preAlpha_ and not applied to any node; with a null node that is all that happens.
void Obstacle::setColor4B(const engine::Color4B& color, engine::Node* node) {
    preAlpha_ = color.a;
    if (!node) return;
    node->setColor(engine::Color3B(color.r, color.g, color.b));
    for (engine::Node* child : node->getChildren()) setColor4B(color, child);
}

// The box is moved right by half the node's width, so a node 100 wide gets its box centre 50 to
// the right. The body is not dynamic, so hits and gravity do not move it. Unlike boxBody, this
// takes the content size without the scale.
void Obstacle::createPhysicsBodyForOBThree(engine::Node* node) {
    if (!node) return;
    const engine::Size size = node->getContentSize();
    engine::PhysicsBody* body =
        engine::PhysicsBody::createBox(size, ballphysics::material(), engine::Vec2(size.width / 2, 0.f));
    if (!body) return;
    body->setDynamic(false);
    ballphysics::setBarrierMasks(body);
    node->setPhysicsBody(body);
}
