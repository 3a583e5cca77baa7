/*
 * Runs one round of the game: it builds the first ring and the hero, turns taps into jumps or side
 * changes, and checks for hits and pickups each frame. heroCircle_ is the centre of it all, since
 * orbits, camera, collisions and revival work from the ring the hero is on. A death sets dead_,
 * which blocks taps and checks, and after a delay leads to the revive flow, whose callbacks either
 * put the hero back or end the round. The manager must exist before any ring is made, and the hero
 * before his orbit starts.
 */
#include "LittleGames/huan/CircleLayer.h"

#include <cmath>

#include "LittleGames/CMusicManager.h"
#include "LittleGames/LittleGames_GameData.h"
#include "LittleGames/Tools.h"
#include "LittleGames/huan/Circle.h"
#include "LittleGames/huan/CircleManager.h"
#include "LittleGames/huan/GameLayer.h"
#include "LittleGames/huan/Items.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/EaseActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/scene/Director.h"
#include "engine/scene/NodeExit.h"
#include "engine/ui/ParticleSystem.h"

namespace {

constexpr float kPi = 3.1415927f;
constexpr float kTwoPi = 6.2831855f;
constexpr int kStartRadiusIndex = 3;
constexpr int kManagerZOrder = 2;
constexpr int kHeroZOrder = 99;
constexpr float kTapTipX = 0.5f;  // of 720 x 1280
constexpr float kTapTipY = 0.2f;
// The first ring's disc is set this much smaller than the ring: a radius of 200 gives a disc of
// 150.
constexpr float kStartDiscGap = 50.f;
constexpr float kPickupFade = 0.05f;
// Stars are collected from 1.2 times their width, other pickups from half of theirs: at 40 wide,
// that is 48 against 20.
constexpr float kStarReach = 1.2f;
constexpr float kStarEffectSeconds = 0.1f;
constexpr float kShieldPickupSeconds = 8.f;
constexpr const char* kTapTipFrame = "#youxijiemian_4.png";
constexpr const char* kTapTipName = "tapTip";
constexpr const char* kExplosion = "particle/particle_explode.plist";
constexpr const char* kExplosionName = "waterPatricle";

template <typename T>
void dropItem(std::vector<T*>& list, T* item) {
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (*it == item) {
            list.erase(it);
            return;
        }
    }
}

// Callers have already marked the item inactive and take it out of the ring's list in the same
// pass, so it can't be collected again while it fades.
void fadeAndPark(engine::Sprite* item) {
    item->runAction(engine::Sequence::create(
        engine::FadeOut::create(kPickupFade),
        engine::CallFuncN::create([](engine::Node* node) { node->removeFromParent(); })));
}

}  // namespace

CircleLayer::~CircleLayer() = default;

bool CircleLayer::init() {
    if (!BasicLayer::init()) return false;
    cameraMoving_ = false;
    dead_ = false;
    canTestHelpColision_ = false;
    starEffectReady_ = true;
    cameraTarget_ = engine::Vec2();
    gameOverGuard_ = false;
    LittleGames_GameData::getInstance()->setReviveNums(0);
    ObjectManager::getInstance()->removeCircleParent();

    auto* data = LittleGames_GameData::getInstance();
    // The start angle of -pi / 2 puts the hero at the bottom of the ring.
    hero_ = Hero::create(data->getHeroSpeed(), -kPi / 2, false);
    if (!hero_) return false;
    hero_->setIsRunInCircle(true);

    circleManager_ = CircleManager::create(this);
    if (!circleManager_) return false;
    addChild(circleManager_, kManagerZOrder);
    heroCircle_ = circleManager_->createNextCircle(nullptr, kStartRadiusIndex, 1, 1);
    if (!heroCircle_) return false;

    circleManager_->createRandomCircles(heroCircle_, 1);
    if (SolidCircle* disc = heroCircle_->getSolidCircle()) {
        disc->setRadius(heroCircle_->getRadius() - kStartDiscGap);
        // The first ring counts as passed from the outset, so jumping back to it earns no number.
        disc->setHavePassed(true);
    }
    // The ring's own number is 0, but the label shows the best count so far; with no record yet it
    // shows 0 as well.
    heroCircle_->setSerialNum(0, data->getMaxPassCircle());
    // Without this, coming back to the first ring would set its disc growing.
    heroCircle_->setCanUpdateSolidCicle(false);
    heroCircle_->setSerialLabelVisible(true);
    heroCircle_->setSolidCircleVisible(false);
    heroCircle_->setSerialNumLabelBlue();
    tapTip_ = createSp(kTapTipFrame);
    tapTip_->setName(kTapTipName);
    tapTip_->setPosition(perVec2(kTapTipX, kTapTipY, nullptr));
    addChild(tapTip_, 1);
    scheduleUpdate();

    // Needs heroCircle_ and hero_ in place, as the ring gives the centre and the hero his speed,
    // direction and correction.
    runOrbit(heroCircle_, hero_->getStartRadian());
    addChild(hero_, kHeroZOrder);

    return true;
}

void CircleLayer::onEnter() {
    BasicLayer::onEnter();
    if (reviveReady_) return;
    // The dialog goes on the scene, known only once the layer is in it; a second entry keeps the run.
    reviveReady_ = true;
    // The callbacks supply the count of rings passed, put the hero back into play and end the
    // round.
    revive_ = ReviveFlow(getParent() ? getParent() : this, reviveParamsOf(ReviveGame::Orbits),
                         {[] { return LittleGames_GameData::getInstance()->getCurPassCirclr(); },
                          [this] { reviveGame(); }, [this] { GameOver(); }});
}

void CircleLayer::onExit() {
    revive_.onExit();
    BasicLayer::onExit();
}

// The lap time is the circumference over the speed, so the hero covers ground equally fast on any
// ring: at speed 400, radius 200 takes 3.14 s and radius 100 takes 1.57 s. The speed must not be
// zero, and a change to it shows from the next orbit on.
void CircleLayer::runOrbit(Circle* ring, float startRadian) {
    const float r = ring->getRadius();
    CircleConfig config;
    config.centre = ring->getPosition();
    config.radius = r;
    config.startRadian = startRadian;
    config.correctAngle = hero_->getCorrectAngel();
    config.clockwise = hero_->getIsMoveByClockwise();
    config.repeat = true;
    hero_->runAction(CircleAction::create(kTwoPi * r / hero_->getMoveSpeed(), config));
}

void CircleLayer::update(float) {
    testCollsion();
}

// A tap has two outcomes: with a linked ring in reach the hero moves over to it, otherwise he
// changes between the inside and outside of his own ring. The tip goes on the first tap.
void CircleLayer::jumpHero() {
    if (tapTip_) {
        tapTip_->removeFromParent();
        tapTip_ = nullptr;
    }
    if (dead_) return;
    if (Circle* ring = jumpToNextCircle()) {
        // Must be worked out before heroCircle_ changes, as the angle points from the new ring
        // back to the old one.
        const float radian = heroCircle_->getNextCircleStartRadian(ring);
        Circle* old = heroCircle_;
        heroCircle_ = ring;
        // An orbit never ends by itself, so without this the old one would go on setting the
        // position against the new one.
        hero_->stopAllActions();
        // Neighbouring rings turn like gears: moving up at the right edge of an anticlockwise ring
        // continues upwards at the left edge of the next one only if that is run clockwise.
        hero_->setIsMoveByClockwise(!hero_->getIsMoveByClockwise());
        CircleConfig config;
        config.centre = ring->getPosition();
        config.radius = ring->getRadius();
        config.startRadian = radian;
        config.correctAngle = 90.f;
        config.clockwise = hero_->getIsMoveByClockwise();
        config.repeat = true;
        hero_->runAction(CircleAction::create(kTwoPi * ring->getRadius() / hero_->getMoveSpeed(), config));
        moveHeroCircleToCeneter();
        // Looks ahead to the end of the chain and adds rings there, so the supply grows as the
        // hero advances.
        Circle* last = Circle::getLastNextCircle(heroCircle_);
        if (last && last->getCanCreateOtherConnectCircle()) circleManager_->createRandomCircles(last, 1);
        SolidCircle* disc = heroCircle_->getSolidCircle();
        // The first visit alone earns a number: with 6 as the highest so far, the ring gets 7, the
        // count of passed rings becomes 7, and label and disc appear.
        if (disc && !disc->getHavePassed()) {
            const int n = circleManager_->getMaxCircleSerialNum() + 1;
            circleManager_->setMaxCircleSerialNum(n);
            LittleGames_GameData::getInstance()->setCurPassCirclr(n);
            heroCircle_->setSerialNum(n, 0);
            disc->setHavePassed(true);
            heroCircle_->setSerialLabelVisible(true);
            heroCircle_->setSolidCircleVisible(true);
        }
        if (disc && heroCircle_->getCanUpdateSolidCicle()) disc->setCanUpdateRadius(true);
        // The disc left behind stops but keeps its size, so it goes on from there when the hero
        // returns.
        if (old->getSolidCircle()) old->getSolidCircle()->setCanUpdateRadius(false);
        circleManager_->updateCirclesColor(heroCircle_);
    } else {
        // Reached from the outside too, because jumpToNextCircle gives null there; a hero outside
        // must first come in before he can change rings.
        hero_->setIsRunInCircle(!hero_->getIsRunInCircle());
    }
    CMusicManager::getInstance()->doPlayMusic(true);
}

// Measures from the hero to the neighbour's rim: 215 from the centre of a ring of radius 200 is a
// distance of 15. Next links are tried before previous ones, so going forward wins when both are
// in reach.
Circle* CircleLayer::jumpToNextCircle() {
    if (!hero_->getIsRunInCircle()) return nullptr;
    const engine::Vec2 p = hero_->getPosition();
    for (Circle* ring : heroCircle_->getNextCircles()) {
        if (p.distance(ring->getPosition()) - ring->getRadius() < kReach) {
            ring->setIsToUpCell(true);
            return ring;
        }
    }
    for (Circle* ring : heroCircle_->getPreCircles()) {
        if (p.distance(ring->getPosition()) - ring->getRadius() < kReach) {
            ring->setIsToUpCell(false);
            return ring;
        }
    }
    return nullptr;
}

// Moves the layer, not the ring, until the hero's ring stands in the middle of the window. If the
// middle is at (360, 640) in layer space and the ring at (360, 940), the layer shifts by (0,
// -300).
void CircleLayer::moveHeroCircleToCeneter() {
    // A camera move still running is dropped along with its callback, which would otherwise clear
    // the flag during the new move.
    if (cameraMoving_) stopAllActions();
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    const engine::Vec2 target = convertToNodeSpace(engine::Vec2(window.width / 2, window.height / 2));
    const engine::Vec2 offset = target - heroCircle_->getPosition();
    cameraTarget_ = getPosition() + offset;
    // The time follows from the distance, so longer moves take longer at the same average speed.
    const float seconds = target.distance(heroCircle_->getPosition()) / kCameraSpeed;
    runAction(
        engine::Sequence::create(engine::EaseOut::create(engine::MoveTo::create(seconds, cameraTarget_), 2.f),
                                 engine::CallFunc::create([this] { cameraMoving_ = false; })));
    cameraMoving_ = true;
}

// Item positions count from the ring's lower left corner, while the ring's own position is its
// centre. For r = 100, a ring at (300, 500) and an item at (200, 100), the result is (400, 500),
// the right edge.
engine::Vec2 CircleLayer::placeInLayer(const engine::Node* item, const Circle* ring) const {
    const float r = ring->getRadius();
    return item->getPosition() + ring->getPosition() - engine::Vec2(r, r);
}

// True when both are inside or both outside; an item across the line can't be touched.
bool CircleLayer::onSide(bool itemInside) const {
    return itemInside == hero_->getIsRunInCircle();
}

// Deadly contacts are tested before pickups, and hitting an enemy ends the pass, so nothing is
// collected in that frame.
void CircleLayer::testCollsion() {
    if (dead_ || !heroCircle_) return;
    const float h = hero_->getContentSize().height;
    const float a = hero_->getAnchorPoint().y;
    // Read once for the whole pass, so a shield collected below protects from the next frame on.
    const bool shielded = hero_->getIsInGadMode();
    if (!hero_->getIsRunInCircle() && !shielded) {
        const float r = heroCircle_->getRadius();
        // Undoes the rotation set by CircleAction::update: -180 with a correction of 90 gives 180
        // - 90 = 90 degrees on the orbit.
        const float t = (-hero_->getRotation() - hero_->getCorrectAngel()) * kPi / 180.f;
        // The share of the hero's height beyond the anchor, which swaps when the picture is
        // flipped. With anchor 0.2, height 50 and r = 200, the tip lies 240 from the centre, or
        // 210 when flipped.
        const float k = hero_->isFlippedY() ? a : 1.f - a;
        const engine::Vec2 tip =
            heroCircle_->getPosition() + engine::Vec2(std::cos(t), std::sin(t)) * (r + k * h);
        // Copies: a death can change the lists' owners.
        std::vector<Circle*> linked = heroCircle_->getNextCircles();
        linked.insert(linked.end(), heroCircle_->getPreCircles().begin(), heroCircle_->getPreCircles().end());
        for (Circle* ring : linked)
            if (ring->getPosition().distance(tip) < ring->getRadius()) gameOver(3);
    }
    if (!shielded) {
        auto& enemies = heroCircle_->getEnemies();
        for (auto it = enemies.rbegin(); it != enemies.rend(); ++it) {
            Enemy* enemy = *it;
            // A hidden enemy does no harm until it is visible again.
            if (!onSide(enemy->getIsRunInCircle()) || !enemy->isVisible()) continue;
            if (placeInLayer(enemy, heroCircle_).distance(hero_->getPosition()) <
                enemy->getContentSize().width * 0.5f) {
                gameOver(2);
                return;
            }
        }
    }
    Circle* ring = heroCircle_;
    const engine::Vec2 p = hero_->getPosition();
    auto& stars = ring->getStars();
    // Goes from back to front, so that erasing an entry doesn't shift those still to be visited.
    for (int i = static_cast<int>(stars.size()) - 1; i >= 0; --i) {
        AwardStar* star = stars[i];
        if (!onSide(star->getIsRunInCircle())) continue;
        if (placeInLayer(star, ring).distance(p) >= star->getContentSize().width * kStarReach) continue;
        star->setIsActive(false);
        fadeAndPark(star);
        stars.erase(stars.begin() + i);
        // Stars within the same tenth of a second are all collected, but the timer is started
        // once.
        if (starEffectReady_) {
            starEffectReady_ = false;
            scheduleOnce([this](float dt) { testCoinEffectEnd(dt); }, kStarEffectSeconds, "starEffect");
        }
    }
    auto& shields = ring->getShields();
    for (int i = static_cast<int>(shields.size()) - 1; i >= 0; --i) {
        GadSprite* shield = shields[i];
        if (!onSide(shield->getIsRunInCircle())) continue;
        if (placeInLayer(shield, ring).distance(p) >= shield->getContentSize().width * 0.5f) continue;
        shield->setIsActive(false);
        fadeAndPark(shield);
        shields.erase(shields.begin() + i);
        hero_->setIsInGadMode(true, kShieldPickupSeconds);
    }
    auto& powers = ring->getPowers();
    for (int i = static_cast<int>(powers.size()) - 1; i >= 0; --i) {
        PowerSprite* power = powers[i];
        if (!onSide(power->getIsRunInCircle())) continue;
        if (placeInLayer(power, ring).distance(p) >= power->getContentSize().width * 0.5f) continue;
        power->setIsActive(false);
        fadeAndPark(power);
        powers.erase(powers.begin() + i);
        Circle* hub = ring->getToBigCircle();
        const auto& table = circleManager_->getRadiusTable();
        // The item is used up even if nothing can grow. With five radii, a hub at index 3 goes to
        // 4, and one at 4 stays.
        if (!hub || hub->getRadiusIndex() + 1 >= static_cast<int>(table.size())) continue;
        const int next = hub->getRadiusIndex() + 1;
        hub->toNextRadius(static_cast<float>(next), table[next]);
        if (auto* scene = dynamic_cast<GameLayer*>(getParent())) {
            if (ItemLayer* items = scene->getItemLayer()) {
                const int n = items->getPowerSpNum() + 1;
                items->setPowerSpNum(n);
                // A table of five radii allows four steps, so the background goes at the fourth
                // item.
                if (n == static_cast<int>(table.size()) - 1) items->hidePowerBg();
                items->updateCurPowerLabel();
            }
        }
    }
}

void CircleLayer::testCoinEffectEnd(float) {
    starEffectReady_ = true;
    unschedule("starEffect");
}

// The argument tells the cause, 1 for the disc, 2 for an enemy and 3 for a linked ring, but has no
// effect here. Several causes may arrive in one frame; dead_ lets the first through.
void CircleLayer::gameOver(int) {
    if (dead_) return;
    dead_ = true;
    if (auto* particle = engine::ParticleSystem::create(kExplosion)) {
        particle->setName(kExplosionName);
        particle->setAutoRemoveOnFinish(true);
        particle->setPosition(hero_->getPosition());
        if (engine::SpriteFrame* frame = hero_->getSpriteFrame())
            particle->setTextureWithRect(frame->getTexture(), frame->getRect());
        addChild(particle, -1);
    }
    // Paused rather than stopped, so reviveGame can resume the same orbit where it broke off.
    operateAllSchedulerAndActions(hero_, OPERATE_PAUSE);
    hero_->setVisible(false);
    CMusicManager::getInstance()->doPlayError("");
    // The timer belongs to the layer, so pausing the hero doesn't hold it up.
    scheduleOnce([this](float dt) { onDelayResurrection(dt); }, kDeathDelay, "resurrection");
}

void CircleLayer::onDelayResurrection(float) {
    onResurrection();
}

// Puts the hero back on the ring where he died, after clearing its enemies and its disc so that
// neither kills him again at once.
void CircleLayer::reviveGame() {
    if (!heroCircle_) return;
    auto& enemies = heroCircle_->getEnemies();
    while (!enemies.empty()) {
        Enemy* enemy = enemies.back();
        enemy->setIsActive(false);
        enemy->removeFromParent();
        enemies.pop_back();
    }
    // A ring already without permission, such as the first one, is skipped. Elsewhere the
    // withdrawal lasts until the ring is reset, so later visits don't restart the disc.
    if (heroCircle_->getCanUpdateSolidCicle()) {
        heroCircle_->setSolidCircleVisible(false);
        if (SolidCircle* disc = heroCircle_->getSolidCircle()) disc->setCanUpdateRadius(false);
        heroCircle_->setCanUpdateSolidCicle(false);
    }
    heroCircle_->setSerialNumLabelBlue();
    hero_->setIsRunInCircle(true);
    hero_->setIsInGadMode(true, kReviveShieldSeconds);
    operateAllSchedulerAndActions(hero_, OPERATE_RESUME);
    hero_->setVisible(true);
    // Lets taps and collision checks through again.
    dead_ = false;
}

// Ends the round for good by telling the scene, unlike gameOver(int), which begins a death that
// may still be revived. The guard passes one call per init.
void CircleLayer::GameOver() {
    if (gameOverGuard_) return;
    gameOverGuard_ = true;
    if (auto* scene = dynamic_cast<GameLayer*>(getParent())) scene->gameOver();
}
