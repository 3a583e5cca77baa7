/*
 * Builds the sprites that live on a ring and runs the hero's shield countdown. Enemies and pickups
 * share one setup that takes a frame name and falls back to an empty sprite if the frame is not
 * loaded, so the sprite sheets must be in the cache first. Hero keeps its own version of the
 * inside and outside handling because a shield child has to follow it. The shield is started by
 * setIsInGadMode, timed in update, and given a blinking warning by god2End shortly before update
 * removes it.
 */
#include "LittleGames/huan/Items.h"

#include <cstdio>
#include <string>

#include "LittleGames/CMusicManager.h"
#include "LittleGames/LittleGames_GameData.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/scene/SpriteFrameCache.h"

namespace {

// Inside the ring the bottom edge stands on the rim point. Outside, the picture is flipped and its
// foot is near the top, so the anchor moves up there. At 0.9 an item 60 high overlaps the line by
// 6, and at 0.95 a hero of that height overlaps it by 3.
const engine::Vec2 kInsideAnchor(0.5f, 0.f);
const engine::Vec2 kOutsideAnchor(0.5f, 0.9f);
const engine::Vec2 kHeroOutsideAnchor(0.5f, 0.95f);
constexpr const char* kEnemyFrame = "youxijiemian_1.png";
constexpr const char* kShieldFrame = "youxijiemian_5_2.png";
constexpr const char* kPowerFrame = "youxijiemian_2.png";
constexpr const char* kStarFrame = "youxijiemian_3_1.png";
constexpr const char* kHeroShieldFrame = "youxijiemian_7.png";
constexpr const char* kHeroFrame = "goumai_%d_%d.png";
constexpr int kHeroPose = 4;
// Slightly shorter than Hero::kWarningSeconds, so the blinking can finish before the shield goes.
constexpr float kBlinkSeconds = 1.4f;
constexpr int kBlinks = 4;

void playTap() {
    CMusicManager::getInstance()->doPlayMusic(true);
}

}  // namespace

// Flip and anchor change together so that the item stays on the same rim point when it switches
// sides; the position itself is not touched.
void RingItem::setIsRunInCircle(bool inside) {
    isRunInCircle_ = inside;
    setFlippedY(!inside);
    setAnchorPoint(inside ? kInsideAnchor : kOutsideAnchor);
}

// Resets the fields only. Flip and anchor keep their state, so an item being reused also needs
// setIsRunInCircle.
void RingItem::initData() {
    isRunInCircle_ = true;
    isActive_ = true;
}

bool RingItem::initItem(const char* frame, bool setAnchor) {
    engine::SpriteFrame* picture = engine::SpriteFrameCache::getInstance().getSpriteFrameByName(frame);
    // A missing frame is not a failure: the item then starts as an empty sprite. False means that
    // the sprite's own init failed.
    if (!(picture ? initWithSpriteFrame(picture) : engine::Sprite::init())) return false;
    initData();
    if (setAnchor) setAnchorPoint(kInsideAnchor);
    return true;
}

Enemy* Enemy::create(Enemy_Type type) {
    return engine::createBy<Enemy>([type](Enemy* enemy) {
        // The type is set ahead of init, which leaves it alone; changing it later through the
        // setter does not change the picture.
        enemy->type_ = type;
        return enemy->init();
    });
}

bool Enemy::init() {
    lineSpeed_ = 0.f;
    return initItem(kEnemyFrame);
}

bool GadSprite::init() {
    return initItem(kShieldFrame);
}

bool PowerSprite::init() {
    return initItem(kPowerFrame);
}

bool AwardStar::init() {
    value_ = 1;
    return initItem(kStarFrame, false);
}

Hero* Hero::create(float speed, float startRadian, bool clockwise) {
    Hero* hero = engine::createBy<Hero>([](Hero* runner) {
        if (!runner->engine::Sprite::init()) return false;
        runner->initData();
        runner->initView();
        return true;
    });
    if (!hero) return nullptr;
    // These values are applied after creation because initData resets all three. Set any earlier,
    // they would fall back to clockwise, 5 and 0.
    hero->setIsMoveByClockwise(clockwise);
    hero->setMoveSpeed(speed);
    hero->setStartRadian(startRadian);
    return hero;
}

bool Hero::init() {
    if (!engine::Sprite::init()) return false;
    initData();
    initView();
    return true;
}

void Hero::initData() {
    isMoveByClockwise_ = true;
    moveSpeed_ = 5.f;
    startRadian_ = 0.f;
    isRunInCircle_ = true;
    correctAngel_ = 90.f;
    shieldTime_ = kShieldSeconds;
    shieldElapsed_ = 0.f;
    isInGadMode_ = false;
    warningStarted_ = false;
}

void Hero::initView() {
    char name[32];
    // The stored kind counts from 0 and the frame names from 1, so kind 0 loads goumai_1_4.png.
    std::snprintf(name, sizeof name, kHeroFrame, LittleGames_GameData::getInstance()->getSelHeroKind() + 1,
                  kHeroPose);
    if (engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance().getSpriteFrameByName(name))
        setSpriteFrame(frame);
    shield_ = engine::Sprite::createWithSpriteFrameName(kHeroShieldFrame);
    // An empty sprite stands in for a missing frame, because the shield methods below use shield_
    // without testing it.
    if (!shield_) shield_ = engine::Sprite::create();
    shield_->setAnchorPoint(engine::Vec2(0.5f, 0.f));
    shield_->setPosition(getContentSize().width * 0.5f, 0.f);
    shield_->setVisible(false);
    addChild(shield_, -1);
    scheduleUpdate();
}

// Starts, restarts or ends the shield. A new start replaces the remaining time instead of adding
// to it: 5 seconds into an 8 second shield, another 8 leaves 8, not 11. Old actions are stopped
// before visibility is set, or a running warning could hide the new shield.
void Hero::setIsInGadMode(bool on, float seconds) {
    isInGadMode_ = on;
    shieldTime_ = seconds;
    shieldElapsed_ = 0.f;
    shield_->stopAllActions();
    shield_->setVisible(on);
    warningStarted_ = false;
}

void Hero::setIsMoveByClockwise(bool clockwise) {
    isMoveByClockwise_ = clockwise;
    setFlippedX(clockwise);
}

void Hero::setIsRunInCircle(bool inside) {
    isRunInCircle_ = inside;
    setFlippedY(!inside);
    setAnchorPoint(inside ? kInsideAnchor : kHeroOutsideAnchor);
    const engine::Size size = getContentSize();
    if (!shield_) return;
    shield_->setFlippedY(!inside);
    // The shield sits in the hero's own coordinates, at the height of the hero's anchor: 0 inside,
    // and 95 for a hero 100 high outside. That keeps both on the same rim point.
    shield_->setPosition(size.width * 0.5f, inside ? 0.f : size.height * 0.95f);
    shield_->setAnchorPoint(inside ? engine::Vec2(0.5f, 0.05f) : engine::Vec2(0.5f, 0.95f));
}

void Hero::update(float dt) {
    if (!isInGadMode_) return;
    shieldElapsed_ += dt;
    // With 8 seconds the warning starts once more than 6.5 have passed; a shield shorter than the
    // warning time starts it on the first update. The flag keeps later frames from starting it
    // again.
    if (shieldTime_ - shieldElapsed_ < kWarningSeconds && !warningStarted_) god2End();
    if (shieldElapsed_ > shieldTime_) {
        isInGadMode_ = false;
        shieldTime_ = kShieldSeconds;
        shieldElapsed_ = 0.f;
        shield_->stopAllActions();
        shield_->setVisible(false);
        warningStarted_ = false;
    }
}

void Hero::god2End() {
    warningStarted_ = true;
    shield_->runAction(engine::Blink::create(kBlinkSeconds, kBlinks));
    // Runs beside the blink, with sounds at 0, 0.5 and 1.5 seconds. The closing Hide is due at 3
    // seconds, but normally update has stopped these actions by then.
    shield_->runAction(engine::Sequence::create(
        engine::CallFunc::create(playTap), engine::DelayTime::create(0.5f), engine::CallFunc::create(playTap),
        engine::DelayTime::create(1.f), engine::CallFunc::create(playTap), engine::DelayTime::create(1.5f),
        engine::Hide::create()));
}
