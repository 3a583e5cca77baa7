/*
 * Sets up a layer with two transparent colour layers behind its content, one of them a centred
 * area of fixed size, and lets such a colour layer carry a backdrop sprite and block touches. It
 * also gives a draw node rings, sectors and discs with soft edges. The sector shapes go through
 * one routine that cuts a ring into triangles and blends from an inner to an outer colour, so they
 * differ mainly in which edge is transparent.
 */
#include "LittleGames/huan/BasicLayer.h"

#include <cmath>
#include <vector>

#include "GameConfig.h"
#include "LittleGames/Tools.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/scene/Director.h"
#include "engine/scene/NodeExit.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/TextureCache.h"

namespace {

constexpr float kResolutionWidth = 320.f;
constexpr float kResolutionHeight = 480.f;
constexpr int kResolutionZOrder = -1;
constexpr int kBackgroundZOrder = -2;
constexpr int kBgSpriteZOrder = -100;
constexpr float kFullTurn = 6.2831855f;

engine::Color4F faded(engine::Color4F color) {
    color.a = 0.f;
    return color;
}

}  // namespace

BackgroundLayer* BackgroundLayer::create() {
    return engine::createInstance<BackgroundLayer>();
}

bool BackgroundLayer::init() {
    return initWithColor(engine::Color4B(0, 0, 0, 0));
}

// Alpha goes in separately as opacity, because the colour setter takes only the three colour
// channels.
void BackgroundLayer::setColor4B(const engine::Color4B& color) {
    setColor(engine::Color3B(color.r, color.g, color.b));
    setOpacity(color.a);
}

void BackgroundLayer::setBgSprite(const std::string& frameOrFile) {
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    if (!bgSprite_) {
        bgSprite_ = createSp(frameOrFile);
        // The top right corner is the anchor and sits on the window's top right, so scaling leaves
        // that corner in place and the picture grows or shrinks to the left and down.
        bgSprite_->setAnchorPoint(engine::Vec2(1.f, 1.f));
        bgSprite_->setPosition(window.width, window.height);
        // The very low order keeps the picture behind other children of this layer.
        addChild(bgSprite_, kBgSpriteZOrder);
    } else if (engine::Texture2D* texture = engine::TextureCache::getInstance().addImage(frameOrFile)) {
        // The size is read before the swap, so the new texture is shown through a rectangle as
        // large as the previous picture.
        const engine::Size size = bgSprite_->getContentSize();
        bgSprite_->setTexture(texture);
        bgSprite_->setTextureRect(engine::Rect(0, 0, size.width, size.height));
    } else if (engine::SpriteFrame* frame =
                   engine::SpriteFrameCache::getInstance().getSpriteFrameByName(frameOrFile)) {
        bgSprite_->setSpriteFrame(frame);
    }
    // Runs on every call, so a scale set through setBgSpriteScale lasts only until the next
    // picture is chosen.
    bgSprite_->setScale(GameConfig::getInstance()->getBgScale());
}

void BackgroundLayer::setBgSprite(engine::Sprite* sprite) {
    if (!sprite || !bgSprite_) return;
    bgSprite_->setSpriteFrame(sprite->getSpriteFrame());
    bgSprite_ = sprite;
    bgSprite_->setScale(GameConfig::getInstance()->getBgScale());
}

void BackgroundLayer::setBgSpriteScale(float scale) {
    if (bgSprite_) bgSprite_->setScale(scale);
}

void BackgroundLayer::addSwallowTouches() {
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    // Returning true claims the touch; together with swallowing, this keeps it from listeners that
    // come later in the scene order.
    listener->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
}

void BackgroundLayer::removeSwallowTouches() {
    // Removes every listener registered for this layer, not just the swallowing one, so other
    // listeners tied to it must be added again.
    getEventDispatcher()->removeEventListenersForTarget(this);
}

BasicLayer::~BasicLayer() = default;

bool BasicLayer::init() {
    if (!engine::Layer::init()) return false;
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    backgroundLayer_ = engine::createBy<BackgroundLayer>(
        [](BackgroundLayer* layer) { return layer->initWithColor(engine::Color4B(0, 0, 0, 0)); });
    resolutionLayer_ = engine::createBy<BackgroundLayer>(
        [](BackgroundLayer* layer) { return layer->initWithColor(engine::Color4B(0, 0, 0, 0)); });
    if (!backgroundLayer_ || !resolutionLayer_) return false;
    resolutionLayer_->setContentSize(engine::Size(kResolutionWidth, kResolutionHeight));
    resolutionLayer_->setColor(engine::Color3B(100, 100, 100));
    resolutionLayer_->setOpacity(0);
    // Centres the fixed area: a window of 480 by 800 puts its corner at (80, 160). In a window
    // smaller than 320 by 480 the offset turns negative and the area overhangs evenly.
    resolutionLayer_->setPosition((window.width - kResolutionWidth) / 2,
                                  (window.height - kResolutionHeight) / 2);
    addChild(resolutionLayer_, kResolutionZOrder);
    // Both orders are negative, so children added at the default order draw in front, with the
    // background layer rearmost.
    addChild(backgroundLayer_, kBackgroundZOrder);
    return true;
}

MyDrawNode* MyDrawNode::create() {
    return engine::createBy<MyDrawNode>([](MyDrawNode* node) { return node->initWithLineWidth(1.f); });
}

// Angles run from the positive y axis towards positive x, which is why x uses the sine and y the
// cosine. The band begins at the given direction and extends by the sweep in radians, rather than
// being centred on it.
void MyDrawNode::band(const engine::Vec2& centre, const engine::Vec2& direction, float inner, float outer,
                      float sweep, unsigned int segments, const engine::Color4F& innerColor,
                      const engine::Color4F& outerColor) {
    if (segments == 0) return;
    // A zero y would divide by zero, so it is handled apart: a quarter turn to either side, with a
    // zero vector counting as pointing right.
    float start = direction.y == 0.f ? (direction.x >= 0.f ? kFullTurn / 4 : -kFullTurn / 4)
                                     : std::atan(direction.x / direction.y);
    // The arctangent covers only the upper half, so downward directions need half a turn more. For
    // (1, -1) it gives -0.785, and adding 3.142 makes 2.356, which points down and right.
    if (direction.y < 0.f) start += kFullTurn / 2;
    // One more point than segments, since both ends are needed: 4 segments use 5 points per edge
    // and yield 8 triangles.
    std::vector<engine::Vec2> in(segments + 1);
    std::vector<engine::Vec2> out(segments + 1);
    for (unsigned int i = 0; i <= segments; ++i) {
        const float phi = start + sweep * static_cast<float>(i) / static_cast<float>(segments);
        in[i] = engine::Vec2(centre.x + inner * std::sin(phi), centre.y + inner * std::cos(phi));
        out[i] = engine::Vec2(centre.x + outer * std::sin(phi), centre.y + outer * std::cos(phi));
    }
    for (unsigned int i = 0; i < segments; ++i) {
        addTriangle({in[i], innerColor}, {out[i], outerColor}, {out[i + 1], outerColor});
        addTriangle({in[i], innerColor}, {in[i + 1], innerColor}, {out[i + 1], outerColor});
    }
}

void MyDrawNode::drawOutSolidSector(const engine::Vec2& centre, const engine::Vec2& direction, float inner,
                                    float outer, float sweep, unsigned int segments,
                                    const engine::Color4F& color) {
    band(centre, direction, inner, outer, sweep, segments, color, faded(color));
}

void MyDrawNode::drawInSolidSector(const engine::Vec2& centre, const engine::Vec2& direction, float inner,
                                   float outer, float sweep, unsigned int segments,
                                   const engine::Color4F& color) {
    band(centre, direction, inner, outer, sweep, segments, faded(color), color);
}

void MyDrawNode::drawSolidSector(const engine::Vec2& centre, const engine::Vec2& direction, float inner,
                                 float outer, float sweep, unsigned int segments,
                                 const engine::Color4F& color) {
    // The colour is full at this radius and fades out towards both edges. Radii 10 and 15 give 12,
    // as the middle is rounded down.
    const float middle = std::floor((inner + outer) / 2);
    drawInSolidSector(centre, direction, inner, middle, sweep, segments, color);
    drawOutSolidSector(centre, direction, middle, outer, sweep, segments, color);
}

void MyDrawNode::drawOldSolidSector(const engine::Vec2& centre, const engine::Vec2& direction, float inner,
                                    float outer, float sweep, unsigned int segments,
                                    const engine::Color4F& color) {
    band(centre, direction, inner, outer, sweep, segments, color, color);
}

void MyDrawNode::drawSolidCircleSoft(const engine::Vec2& centre, float radius, float angle,
                                     unsigned int segments, const engine::Color4F& color) {
    // The outer 2 units become a fading rim and the solid disc shrinks to meet it: radius 20 gives
    // a disc of 18 and a rim from 18 to 20. A radius of 5 or less keeps a hard edge.
    if (radius > 5.f) {
        // With a full turn the direction only decides where the ring's seam lies.
        drawOutSolidSector(centre, engine::Vec2(1, 1), radius - 2, radius, kFullTurn, segments, color);
        radius -= 2;
    }
    drawSolidCircle(centre, radius, angle, segments, color);
}

void MyDrawNode::drawTriangle(const engine::Vec2& a, const engine::Vec2& b, const engine::Vec2& c,
                              const engine::Color4F& colorA, const engine::Color4F& colorB,
                              const engine::Color4F& colorC) {
    addTriangle({a, colorA}, {b, colorB}, {c, colorC});
}
