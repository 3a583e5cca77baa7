// How a ring is dressed with enemies and pickups.
#include <cmath>

#include "LittleGames/LittleGames_GameData.h"
#include "LittleGames/huan/Circle.h"
#include "LittleGames/huan/CircleLayer.h"
#include "LittleGames/huan/CircleManager.h"
#include "LittleGames/huan/Items.h"
#include "LogTags.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Log.h"

namespace {

constexpr float kTwoPi = 6.2831855f;
// A quarter turn, which is the spacing between neighbouring slots when one call places several
// enemies.
constexpr float kHalfPi = 1.5707964f;
constexpr float kDegreesPerRadian = 57.29578f;
// Fixed enemies keep this distance from both points that getPreAndNextPos returns; shields keep
// the smaller one below, and power pickups check neither.
constexpr float kFixClearance = 150.f;
constexpr float kShieldClearance = 100.f;
// A ring crowded with items could refuse every spot; a pickup gives up after this many draws.
constexpr int kMaxSpotDraws = 200;

// The pools belong to the layer, so a ring can only be dressed while it is a direct child of a
// CircleLayer. Before that this returns null and the add methods leave the ring unchanged.
CircleManager* poolsOf(const Circle* ring) {
    auto* layer = dynamic_cast<CircleLayer*>(ring->getParent());
    return layer ? layer->getCircleManager() : nullptr;
}

}  // namespace

// Theta is in radians and the rotation in degrees, so the item turns with the rim: theta 0 gives
// -90, and a quarter turn gives -180.
void Circle::placeItem(engine::Sprite* item, float theta, int zOrder) {
    item->setRotation(-(theta * kDegreesPerRadian + 90.f));
    item->setPosition(rimPoint(theta));
    addChild(item, zOrder);
}

// One draw, b, picks the enemy kind against thresholds that open up as the pass count a grows. The
// order of the tests matters: with a = 13, b = 0.85 gives the three fixed slots, b = 0.7 a moving
// enemy and b = 0.5 a single fixed one. The first ring stays bare.
void Circle::addOthers() {
    if (serialNum_ == 0) return;
    auto* data = LittleGames_GameData::getInstance();
    const int a = data->getCurPassCirclr();
    const float v = data->getHeroSpeed();
    engine::logAt(engine::LogLevel::Debug, logtag::kMiniGames, "curPassNum= %d", a);
    const float b = orbitsRandom();
    if (a > 30 && b > 0.95f) {
        const int e = radiusIndex_ >= 2 ? 3 : 1;
        orbitsRandom();
        // With e = 3 and a draw of 0.5 this is 0.4 * v + 30. The sign added afterwards carries
        // only the direction.
        float s = 0.4f * v + e * orbitsRandom() * 20.f;
        if (orbitsRandom() > 0.5f) s = -s;
        addSpeedEnemy(false, s, e);
    } else if (a > 10 && b > 0.8f) {
        addFixEnemy(orbitsRandom() > 0.6f, 3, -1.f);
    } else if (a > 12 && b > 0.6f) {
        float s = v * (0.77f + 0.2f * orbitsRandom());
        orbitsRandom();
        if (orbitsRandom() > 0.5f) s = -s;
        addSpeedEnemy(false, s, 1);
    } else {
        addFixEnemy(orbitsRandom() > 0.5f, 1, -1.f);
    }
    // addFixEnemy may refuse its slots, so a ring with radiusIndex_ of 2 or more gets a second
    // try. From pass 6 that is a moving enemy, which has no clearance test to fail; earlier passes
    // draw another fixed spot, which can be refused again.
    if (enemies_.empty() && radiusIndex_ >= 2 && !getPreAndNextPos().empty()) {
        const float u1 = orbitsRandom();
        const float u2 = orbitsRandom();
        if (a >= 6) {
            addSpeedEnemy(false, v * (0.77f + 0.2f * u1), 1);
        } else {
            addFixEnemy(u2 > 0.4f, 1, -1.f);
        }
    }
    const float u1 = orbitsRandom();
    const float u2 = orbitsRandom();
    if (a >= 6 && u1 > 0.975f) {
        addGadSprite(u2 > 0.5f);
    } else {
        addStar(orbitsRandom() > 0.3f, static_cast<int>(u2 * (radiusIndex_ + 3) + 3), -1.f);
    }
}

// The sign of speed sets the direction and its size the pace. The enemies start a quarter turn
// apart but do not keep that spacing, because each slot has its own speed.
void Circle::addSpeedEnemy(bool, float speed, int count) {
    CircleManager* pools = poolsOf(this);
    if (!pools) return;
    const float base = kTwoPi * orbitsRandom();
    const bool clockwise = speed >= 0.f;
    for (int k = count; k >= 1; --k) {
        Enemy* enemy = pools->getOrCreateEnemy();
        enemy->setEnemy_Type(ENEMY_SPEED);
        enemy->setIsRunInCircle(true);
        CircleConfig config;
        config.centre = centreLocal();
        config.radius = radius_;
        config.startRadian = k * kHalfPi + base;
        config.correctAngle = 90.f;
        config.clockwise = clockwise;
        config.repeat = true;
        // For count 3 the slots k = 3, 2, 1 run at 2, 1.5 and 1 times the given speed.
        const float lineSpeed = std::fabs(speed) * (1.f + 0.5f * (k - 1));
        enemy->setLineSpeed(lineSpeed);
        // One lap lasts circumference over speed: radius 100 at speed 200 takes about 3.14
        // seconds. The test keeps a zero speed out of the division.
        if (lineSpeed > 0.f) enemy->runAction(CircleAction::create(kTwoPi * radius_ / lineSpeed, config));
        addChild(enemy, kEnemyZOrder);
        enemies_.push_back(enemy);
    }
}

// A negative angle asks for a random base and needs the ring's contact points; without them
// nothing is placed. Otherwise the slots are counted from the given angle, starting a quarter turn
// past it, so angle 0 with count 1 lands at kHalfPi. Fewer than count enemies may result, and
// callers can tell only from enemies_.
void Circle::addFixEnemy(bool side, int count, float angle) {
    CircleManager* pools = poolsOf(this);
    if (!pools) return;
    std::vector<engine::Vec2> clear;
    float base = angle;
    if (angle < 0.f) {
        clear = getPreAndNextPos();
        if (clear.empty()) return;
        base = kTwoPi * orbitsRandom();
    } else {
        // Two zero points fill the list so that the loop can index clear[0] and clear[1] in either
        // case.
        clear = {engine::Vec2(), engine::Vec2()};
    }
    for (int k = count; k >= 1; --k) {
        const float theta = k * kHalfPi + base;
        const engine::Vec2 q = rimPoint(theta);
        if (q.distance(clear[0]) < kFixClearance || q.distance(clear[1]) < kFixClearance) continue;
        Enemy* enemy = pools->getOrCreateEnemy();
        enemy->setEnemy_Type(ENEMY_FIX);
        enemy->setIsRunInCircle(side);
        placeItem(enemy, theta, kEnemyZOrder);
        enemies_.push_back(enemy);
        // The side flips only after a placement, so the enemies actually placed alternate even
        // when a slot between them was skipped.
        side = !side;
    }
}

bool Circle::nearAnyItem(const engine::Vec2& point) const {
    for (Enemy* enemy : enemies_) {
        // A circling enemy's present position says nothing about where it will be later, so it
        // does not block a spot.
        if (enemy->getEnemy_Type() == ENEMY_SPEED) continue;
        // The limit scales with the item already there: one 60 wide refuses points closer than
        // 120.
        if (point.distance(enemy->getPosition()) < 2 * enemy->getContentSize().width) return true;
    }
    for (PowerSprite* power : powers_)
        if (point.distance(power->getPosition()) < 2 * power->getContentSize().width) return true;
    for (GadSprite* shield : shields_)
        if (point.distance(shield->getPosition()) < 2 * shield->getContentSize().width) return true;
    return false;
}

void Circle::addGadSprite(bool side) {
    CircleManager* pools = poolsOf(this);
    if (!pools) return;
    const std::vector<engine::Vec2> contacts = getPreAndNextPos();
    if (contacts.empty()) return;
    // Spots are drawn at random and rejected until one fits. The pool is asked only after all
    // tests pass, so failed draws take nothing from it.
    for (int draw = 0; draw < kMaxSpotDraws; ++draw) {
        const float theta = kTwoPi * orbitsRandom();
        const engine::Vec2 q = rimPoint(theta);
        if (q.distance(contacts[0]) < kShieldClearance || q.distance(contacts[1]) < kShieldClearance)
            continue;
        if (nearAnyItem(q)) continue;
        GadSprite* shield = pools->getOrCreateGadSprite();
        shield->setIsRunInCircle(side);
        placeItem(shield, theta, kItemZOrder);
        shields_.push_back(shield);
        return;
    }
    engine::logAt(engine::LogLevel::Warning, logtag::kMiniGames,
                  "Orbits: no free spot for a shield on ring %d", serialNum_);
}

void Circle::addPowerSprite(bool side) {
    CircleManager* pools = poolsOf(this);
    if (!pools) return;
    for (int draw = 0; draw < kMaxSpotDraws; ++draw) {
        const float theta = kTwoPi * orbitsRandom();
        const engine::Vec2 q = rimPoint(theta);
        if (nearAnyItem(q)) continue;
        PowerSprite* power = pools->getOrCreatePowerSprite();
        power->setIsRunInCircle(side);
        placeItem(power, theta, kItemZOrder);
        powers_.push_back(power);
        return;
    }
    engine::logAt(engine::LogLevel::Warning, logtag::kMiniGames,
                  "Orbits: no free spot for a power on ring %d", serialNum_);
}

void Circle::addStar(bool, int, float) {
    // Stars would stand on the rim, but no ring carries one.
}

void Circle::addStealthEnemy(bool side, float speed) {
    // The add methods return nothing and may place nothing. Comparing sizes keeps back() from
    // turning an older enemy into a stealth one, or from reading an empty list.
    const size_t before = enemies_.size();
    if (std::fabs(speed) > 0.01f) {
        addSpeedEnemy(false, speed, 1);
    } else {
        addFixEnemy(side, 1, -1.f);
    }
    if (enemies_.size() == before) return;
    Enemy* enemy = enemies_.back();
    enemy->setEnemy_Type(ENEMY_STEALTH);
    // The delay is drawn once, when the sequence is built, so shown and hidden spells are equally
    // long: a draw of 0.5 gives 3 seconds each. It runs alongside any circling action.
    enemy->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::DelayTime::create(2.5f + orbitsRandom()), engine::ToggleVisibility::create())));
}
