/*
 * Schedules the complete animation in advance as delayed actions. init lays the veil and blocks
 * touches; setGoldIconPos needs that veil and starts the coins, the flashes made by setGuang, the
 * fade and the removal. Nothing counts arriving coins, so the end depends on the timing constants
 * agreeing with each other.
 */
#include "home/GoldAnimationDialog.h"

#include <vector>

#include "engine/actions/Actions.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/scene/Director.h"
#include "gui/zoxFunctions.h"

namespace {

// In launch order, as design pixels over 720x1280. On a 1080x1920 window the first coin starts at
// (615, 1197).
const engine::Vec2 kCoinStarts[GoldAnimationDialog::kCoinCount] = {
    {410 / 720.f, 798 / 1280.f}, {300 / 720.f, 780 / 1280.f}, {404 / 720.f, 706 / 1280.f},
    {284 / 720.f, 700 / 1280.f}, {512 / 720.f, 640 / 1280.f}, {410 / 720.f, 628 / 1280.f},
    {218 / 720.f, 632 / 1280.f}, {328 / 720.f, 576 / 1280.f}, {482 / 720.f, 554 / 1280.f},
    {360 / 720.f, 498 / 1280.f},
};
constexpr uint8_t kVeilAlpha = 100;
constexpr int kCoinZOrder = 100;
constexpr float kCoinStep = 1 / 15.f;
constexpr float kFlightTime = 7 / 15.f;
constexpr float kArrivedScale = 0.4f;
constexpr float kVeilDelay = 17 / 15.f;
constexpr float kFadeTime = 2 / 15.f;
constexpr float kFlashTime = 2 / 15.f;
constexpr uint8_t kFlashOpacity = 150;
constexpr float kRingStartScale = 0.7f;
constexpr float kRingEndScale = 1.1f;

}  // namespace

GoldAnimationDialog::GoldAnimationDialog() {
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    // A starting value, about (523, 1249) on a 720x1280 window, until setGoldIconPos replaces it.
    goldIconPos = engine::Vec2(0.726f * win.width, 0.976f * win.height);
}

engine::Vec2 GoldAnimationDialog::coinStart(int index) {
    // The index must lie between 0 and kCoinCount - 1.
    return kCoinStarts[index];
}

bool GoldAnimationDialog::init() {
    using namespace engine;
    if (!Layer::init()) return false;
    veil_ = LayerColor::create(Color4B(0, 0, 0, kVeilAlpha));
    addChild(veil_);
    auto* listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    // Claiming each touch is what lets the swallowing listener keep it from the nodes below.
    listener->onTouchBegan = [](Touch*, Event*) { return true; };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, veil_);
    return true;
}

void GoldAnimationDialog::setGoldIconPos(const engine::Vec2& target) {
    using namespace engine;
    goldIconPos = target;
    const Size win = Director::getInstance()->getWinSize();
    // The coins are children of the veil, so the world target has to be converted into its space.
    const Vec2 local = veil_->convertToNodeSpace(target);
    for (int i = 0; i < kCoinCount; ++i) {
        Sprite* coin = zox_CreateSprite("jinbi.png");
        coin->setPosition(kCoinStarts[i].x * win.width, kCoinStarts[i].y * win.height);
        std::vector<FiniteTimeAction*> steps;
        // Coin i leaves at i/15 s and lands 7/15 s later; the last one, index 9, lands at 16/15 s.
        steps.push_back(DelayTime::create(i * kCoinStep));
        steps.push_back(
            Spawn::create(MoveTo::create(kFlightTime, local), ScaleTo::create(kFlightTime, kArrivedScale)));
        // Every other coin flashes, so the arrivals read as a rhythm rather than a blur.
        if (i % 2 == 0) steps.push_back(CallFunc::create([this, local] { setGuang(local); }));
        steps.push_back(RemoveSelf::create());
        coin->runAction(Sequence::createWithVector(steps));
        veil_->addChild(coin, kCoinZOrder);
    }
    veil_->runAction(Sequence::create(DelayTime::create(kVeilDelay), FadeOut::create(kFadeTime)));
    // The veil fades from 17/15 s, after the last landing, and the layer goes at 19/15 s.
    // kLifetime states that sum separately and must change with these constants.
    runAction(Sequence::create(DelayTime::create(kVeilDelay + kFadeTime), RemoveSelf::create()));
}

void GoldAnimationDialog::setGuang(const engine::Vec2& point) {
    using namespace engine;
    // Flash and ring last 2/15 s each. The last pair comes from coin 8 at 15/15 s and is gone at
    // 17/15 s, just as the veil begins to fade.
    Sprite* flash = zox_CreateSprite("gaoguang.png");
    flash->setPosition(point);
    flash->runAction(Sequence::create(FadeTo::create(kFlashTime, kFlashOpacity), RemoveSelf::create()));
    veil_->addChild(flash, kCoinZOrder);
    Sprite* ring = zox_CreateSprite("guangquan.png");
    ring->setPosition(point);
    ring->setScale(kRingStartScale);
    ring->runAction(Sequence::create(
        Spawn::create(FadeTo::create(kFlashTime, kFlashOpacity), ScaleTo::create(kFlashTime, kRingEndScale)),
        RemoveSelf::create()));
    veil_->addChild(ring, kCoinZOrder);
}
