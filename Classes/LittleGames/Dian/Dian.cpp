/*
 * Runs a pin-shooting game around a turning wheel. init() lays out the wheel, the start sticks and
 * a queue of four pins; a tap shoots the pin at index score, and onCollisionSp() either turns it
 * into a new stick and refills the queue or calls fail(). Two clocks wait for the first tap, then
 * run down the time and the bar and speed up the wheel. fail() freezes the run behind an overlay
 * and resumeRun() undoes that, so the two must be changed together. Shot pins stay in the queue
 * list, which is why the score can serve as its index.
 */
#include "LittleGames/Dian/Dian.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "GameData.h"
#include "LittleGames/CMusicManager.h"
#include "LittleGames/LittleGames_GameData.h"
#include "MySprite.h"
#include "challenge/ChallengeModel.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/input/Touch.h"
#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/NodeExit.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/services/Random.h"
#include "engine/services/UserDefault.h"
#include "engine/ui/CharMapLabel.h"
#include "engine/ui/NineSliceSprite.h"
#include "gui/zoxFunctions.h"
#include "gui/zoxUIProgressBar.h"
#include "platform/ads/CAdsDelegate.h"
#include "platform/ads/FullAdsHandler.h"

namespace {

// Pictures of the "dian" sheet (720x1280 design).
constexpr const char* kWheelImage = "chazheng_2.png";
constexpr const char* kHeadImage = "chazheng_3.png";
constexpr const char* kStickImage = "chazheng_4.png";
constexpr const char* kPinDigits = "chazheng_7.png";
constexpr const char* kBarImage = "tiao_1.png";
constexpr const char* kBarBackImage = "tiao_2.png";
constexpr const char* kBackImage = "back_light.png";
constexpr const char* kScoreDigits = "img/number/challenge_pinit_score.png";
constexpr int kScoreDigitWidth = 46;
constexpr int kScoreDigitHeight = 64;
constexpr int kPinDigitWidth = 17;
constexpr int kPinDigitHeight = 25;
constexpr float kPinNumberScale = 0.4f;

constexpr float kWideRatio = 0.7f;  // W / H above it: the small layout
constexpr float kSmallScale = 1.05f;
constexpr float kLargeScale = 1.5f;
constexpr float kWheelAbove = 108.f;
constexpr float kStickWidth = 4.f;
constexpr float kStickLength = 200.f;
constexpr float kQueueGap = 50.f;
constexpr float kQueueTopSmall = -150.f;
constexpr float kQueueTopLarge = -225.f;
constexpr float kQueueLastSmall = -350.f;
constexpr float kQueueLastLarge = -425.f;
constexpr float kShotLarge = 105.f;
constexpr float kShotSeconds = 0.1f;
constexpr float kReachMargin = 0.1f;
constexpr int kStartJitter = 14;
constexpr int kLifeMin = 80;  // tenths of a second a shot pin stays on the wheel
constexpr int kLifeMax = 120;
constexpr float kRefill = 2.f;
constexpr float kBarRefill = 40.f;
constexpr float kBarTick = 2.f;
// A time-out at or below this; the small slack keeps a run of 0.1 steps that drifts just above
// 1.0 from waiting another tick.
constexpr float kTimeOut = 1.0f + 1e-3f;
constexpr float kDeadTime = -10.f;
constexpr float kFailureDelay = 1.f;
constexpr float kBarY = 0.95f;
constexpr float kBarScaleY = 1.5f;
constexpr float kBackX = 75.f;
constexpr float kBackTouchScale = 3.f;
constexpr int kWheelZOrder = 100;
constexpr int kFailureZOrder = 99;
constexpr int kBarZOrder = 1000;
constexpr int kBackZOrder = 1;
constexpr int kOverlayZOrder = 1000;
constexpr int kFirstGameHidden = 1;
constexpr int kFirstGameTimed = 2;
constexpr const char* kClockKey = "updateTime";
constexpr const char* kBarClockKey = "updateTime01";
constexpr int kTurnActionTag = 7;

const engine::Color3B kWheelColour(31, 191, 255);
const engine::Color3B kStartStickColour(161, 189, 210);
const engine::Color3B kManyColoursA(11, 11, 11);
const engine::Color3B kManyColoursB(42, 42, 42);

// The player's block colour as the colour pickers store it, (42, 42, 42) until one is chosen.
engine::Color3B storedBlockColour() {
    engine::UserDefault& store = engine::UserDefault::getInstance();
    auto component = [&](const char* key) {
        return static_cast<uint8_t>(std::clamp(store.getIntegerForKey(key, 42), 0, 255));
    };
    return engine::Color3B(component("gameColorR"), component("gameColorG"), component("gameColorB"));
}

std::string numberText(int n) {
    char text[16];
    std::snprintf(text, sizeof text, "%d", n);
    return text;
}

}  // namespace

Dian::~Dian() = default;

engine::Color3B Dian::yanse(int number) {
    switch (number) {
        case 0:
            return engine::Color3B(252, 80, 88);
        case 1:
            return engine::Color3B(240, 83, 236);
        case 2:
            return engine::Color3B(98, 136, 255);
        default:
            return engine::Color3B(49, 191, 95);
    }
}

engine::Vec2 Dian::getWheelCentre() const {
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    return engine::Vec2(window.width / 2, window.height / 2 + kWheelAbove);
}

bool Dian::init() {
    if (!engine::Scene::init()) return false;
    engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile(kSheet);

    firstGameValue = engine::UserDefault::getInstance().getIntegerForKey(kFirstGameKey, 0);
    blockColour = storedBlockColour();
    // These two dark colours, one of them the default, switch the pins to the four colours of
    // yanse(); any other choice paints the pins in the player's colour.
    manyColours = blockColour == kManyColoursA || blockColour == kManyColoursB;

    const engine::Size window = engine::Director::getInstance()->getWinSize();
    // A 720x1280 window has a ratio of 0.5625 and takes 1.5; a 768x1024 one has 0.75 and takes
    // 1.05. Later code tests scaleS == kLargeScale, which works because the value is assigned
    // straight from the constant.
    scaleS = window.width / window.height > kWideRatio ? kSmallScale : kLargeScale;
    elapsed = 0.f;
    rotationPeriod = 5.f;
    timeLeft = kFullTime;
    score = 0;
    arrived = started = dead = false;

    const engine::Vec2 centre(window.width / 2, window.height / 2);
    panel = engine::LayerColor::create(engine::Color4B(255, 255, 255, 255), window.width, window.height);
    panel->setIgnoreAnchorPointForPosition(false);
    panel->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    panel->setPosition(centre);
    addChild(panel);

    wheel = zox_CreateSprite(kWheelImage);
    wheel->setPosition(getWheelCentre());
    wheel->setColor(kWheelColour);
    wheel->setScale(scaleS);
    panel->addChild(wheel, kWheelZOrder);

    scoreLabel =
        engine::CharMapLabel::createWithName("0", kScoreDigits, kScoreDigitWidth, kScoreDigitHeight, '0');
    if (scoreLabel) {
        scoreLabel->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        scoreLabel->setPosition(getWheelCentre());
        panel->addChild(scoreLabel, kWheelZOrder);
    }

    for (int k = 0; k < kStartSticks; ++k) {
        // Slots lie 45 degrees apart and shift by at most 14 either way, so two neighbours stay at
        // least 45 - 28 = 17 degrees apart.
        const float rotation = 45.f * k + engine::Random::randomInt(-kStartJitter, kStartJitter);
        buildStick(rotation, kStartStickColour, kWheelColour, k);
    }

    const float queueTop = scaleS == kLargeScale ? kQueueTopLarge : kQueueTopSmall;
    for (int k = 0; k < 4; ++k) {
        queueColours[k] = engine::Random::randomInt(0, 3);
        engine::Sprite* pin = makePin(queueColours[k], kFirstQueueTag + k, k + 1);
        // In the large layout the four pins sit at -275, -325, -375 and -425 from the middle. The
        // last equals kQueueLastLarge, where onCollisionSp() puts each new pin; the small layout
        // ends at -350 in the same way. Tag and printed number follow the queue index.
        pin->setPosition(centre + engine::Vec2(0, queueTop - kQueueGap * (k + 1)));
        panel->addChild(pin);
        queue.pushBack(pin);
    }

    timeBarBack = zox_CreateSprite(kBarBackImage);
    timeBarBack->setPosition(window.width / 2, window.height * kBarY);
    timeBarBack->setScaleY(kBarScaleY);
    panel->addChild(timeBarBack, kBarZOrder);
    timeBar = zoxUIProgressBar::create(kBarImage, nullptr);
    if (timeBar) {
        timeBar->setPosition(timeBarBack->getPosition());
        timeBar->setScaleY(kBarScaleY);
        timeBar->setPercentage(100.f);
        panel->addChild(timeBar, kBarZOrder);
    }
    // Value 1 hides the bar by making its back transparent and emptying its fill; only value 2
    // lets the time run out, in updateTime().
    if (firstGameValue == kFirstGameHidden) {
        timeBarBack->setOpacity(0);
        if (timeBar) timeBar->setPercentage(0.f);
    }

    MySprite* back = MySprite::createWithSpriteFrameName(
        kBackImage,
        [](engine::Ref*) {
            FullAdsHandler::getInstance()->onPopScene([] { engine::Director::getInstance()->popScene(); });
        },
        CLICK_EFFECT_SHRINK);
    if (back) {
        back->setTouchAreaSizeScale(kBackTouchScale);
        back->setIsOnlyOnceClick(true);
        back->setPosition(kBackX, timeBarBack->getPositionY());
        addChild(back, kBackZOrder);
    }

    touchListener_ = engine::EventListenerTouchOneByOne::create();
    touchListener_->setSwallowTouches(true);
    touchListener_->onTouchBegan = [this](engine::Touch* touch, engine::Event*) {
        return onTouchBegan(touch);
    };
    touchListener_->onTouchEnded = [this](engine::Touch*, engine::Event*) { touchDown = false; };
    touchListener_->onTouchCancelled = [this](engine::Touch*, engine::Event*) { touchDown = false; };
    scheduleClocks();

    revive_ = ReviveFlow(this, reviveParamsOf(ReviveGame::PinIt),
                         {[this] { return score; }, [this] { resumeRun(); },
                          ReviveFlow::resultScreenOnce([this] { return score; })});
    return true;
}

void Dian::onEnter() {
    CSceneEx::onEnter();
    revive_.onEnter();
    // A dead run is replaced before the touch listener is attached and the play counted; the fresh
    // scene does both in its own onEnter().
    if (dead) {
        rebuild();
        return;
    }
    if (touchListener_)
        getEventDispatcher()->addEventListenerWithSceneGraphPriority(touchListener_.get(), this);
    LittleGames_GameData::getInstance()->addPlayTimesOnce(GM_PinIt);
}

void Dian::onExit() {
    revive_.onExit();
    engine::stopActionsAndTimers(this);
    CAdsDelegate::getInstance()->setIsCurrentSceneActive(false);
    if (touchListener_) getEventDispatcher()->removeEventListener(touchListener_.get());
    CSceneEx::onExit();
}

void Dian::rebuild() {
    // A run that was left while a failure was pending starts afresh in a new scene.
    Dian* fresh = engine::createInstance<Dian>();
    if (!fresh) return;
    // The difficulty text has to be handed over explicitly. Popping before pushing lets the fresh
    // scene take this one's place on the stack instead of lying above it.
    fresh->setDifficultyText(difficultyText);
    engine::Director::getInstance()->popScene();
    engine::Director::getInstance()->pushScene(fresh);
}

void Dian::scheduleClocks() {
    schedule([this](float dt) { updateTime(dt); }, kTick, kClockKey);
    schedule([this](float dt) { updateTime01(dt); }, kTick, kBarClockKey);
}

void Dian::turn(engine::Node* stick) {
    // Only the tagged spin is stopped, so the life timer of a shot stick, which runs on the same
    // node, goes on. RotateBy is relative: the stick continues from its present angle, and the
    // gaps between sticks survive a change of speed.
    stick->stopActionByTag(kTurnActionTag);
    auto* spin = engine::RepeatForever::create(engine::RotateBy::create(rotationPeriod, 360.f));
    spin->setTag(kTurnActionTag);
    stick->runAction(spin);
}

engine::Node* Dian::makeStick(engine::Sprite** headOut, const engine::Color3B& stickColour,
                              const engine::Color3B& headColour) {
    engine::NineSliceSprite* stick =
        zox_CreateScale9Sprite(kStickImage, engine::Size(kStickWidth * scaleS, kStickLength * scaleS));
    // The anchor at the top end sits on the wheel centre, so rotation swings the stick around the
    // wheel; at rotation 0 it hangs straight down.
    stick->setAnchorPoint(engine::Vec2(0.5f, 1.f));
    stick->setPosition(getWheelCentre());
    stick->setColor(stickColour);
    engine::Sprite* head = zox_CreateSprite(kHeadImage);
    head->setColor(headColour);
    head->setScale(scaleS);
    head->setCascadeOpacityEnabled(true);
    const engine::Size size = stick->getContentSize();
    // The stick is kStickLength * scaleS tall, so this y comes to 0 and the head sits on the free
    // end.
    head->setPosition(size.width / 2, size.height - kStickLength * scaleS);
    stick->addChild(head);
    *headOut = head;
    return stick;
}

// Sticks made here get no life timer, unlike those from onCollisionSp(), so they stay on the
// wheel. Each stick goes into two lists: sticks serves turning and pausing, heads the collision
// test.
void Dian::buildStick(float rotation, const engine::Color3B& stickColour, const engine::Color3B& headColour,
                      int tag) {
    engine::Sprite* head = nullptr;
    engine::Node* stick = makeStick(&head, stickColour, headColour);
    stick->setRotation(rotation);
    head->setTag(tag);
    panel->addChild(stick, 0);
    turn(stick);
    sticks.pushBack(stick);
    heads.pushBack(head);
}

void Dian::addNumber(engine::Node* pin, int number) {
    engine::CharMapLabel* label = engine::CharMapLabel::createWithName(numberText(number), kPinDigits,
                                                                       kPinDigitWidth, kPinDigitHeight, '0');
    if (!label) return;
    label->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    // The pin is scaled too, so the factors multiply: in the large layout 0.4 * 1.5 = 0.6 here and
    // 0.9 on screen.
    label->setScale(kPinNumberScale * scaleS);
    zox_ToNodeCenter(label, pin);
    pin->addChild(label);
}

engine::Color3B Dian::pinColour(int colourNumber) const {
    return manyColours ? yanse(colourNumber) : blockColour;
}

engine::Sprite* Dian::makePin(int colourNumber, int tag, int number) {
    engine::Sprite* pin = zox_CreateSprite(kHeadImage);
    pin->setScale(scaleS);
    pin->setColor(pinColour(colourNumber));
    pin->setTag(tag);
    // Lets fail() hide the number together with the pin through a single setOpacity().
    pin->setCascadeOpacityEnabled(true);
    addNumber(pin, number);
    return pin;
}

bool Dian::onTouchBegan(engine::Touch*) {
    if (touchDown || dead) return false;
    if (static_cast<size_t>(score) >= queue.size()) return false;
    touchDown = true;
    started = true;
    engine::Sprite* pin = queue.at(score);
    // The shot covers 105 in the large layout and (1.5 - 1.05) * 200 = 90 in the small one. fail()
    // repeats this formula to bring the pin back, so change both together.
    const float rise = scaleS == kLargeScale ? kShotLarge : (kLargeScale - scaleS) * kStickLength;
    // The order matters: onCollisionSp() attaches the pin only while arrived is true, so the flag
    // is set after the move and before the test.
    pin->runAction(engine::Sequence::create(engine::MoveBy::create(kShotSeconds, engine::Vec2(0, rise)),
                                            engine::CallFunc::create([this] { arrived = true; }),
                                            engine::CallFunc::create([this, pin] { onCollisionSp(pin); })));
    CMusicManager::getInstance()->doPlayMusic(true);
    return true;
}

// Compares the pin with the heads in world space, since they hang on rotated sticks. The first
// head too near ends the run. The pin is attached only at the step where the count of clear heads
// reaches the size of the list, and the method returns right after, so the scan never goes on over
// a changed list.
void Dian::onCollisionSp(engine::Sprite* pin) {
    if (!pin || !pin->getParent()) return;
    const engine::Vec2 pinAt = pin->getParent()->convertToWorldSpace(pin->getPosition());
    size_t clear = 0;
    for (size_t i = 0; i < heads.size(); ++i) {
        engine::Sprite* head = heads.at(i);
        const float width = head->getContentSize().width;
        // Centres count as touching within one scaled head width plus a tenth of the unscaled
        // width: a head 20 wide at scale 1.5 gives 30 + 2 = 32.
        const float reach = width * scaleS + width * kReachMargin;
        const engine::Vec2 headAt = head->getParent()->convertToWorldSpace(head->getPosition());
        const float d = headAt.distance(pinAt);
        if (d < reach && head->getTag() != pin->getTag()) {
            if (!dead) fail(pin);
            return;
        }
        if (d < reach) continue;
        ++clear;
        if (clear != heads.size() || !arrived) continue;

        arrived = false;
        const int t = pin->getTag();
        const engine::RefPtr<engine::Sprite> keep(pin);
        pin->removeFromParent();

        // score still has its old value here: the three waiting pins move up one gap, and the new
        // pin takes the freed last place.
        for (int k = score + 1; k <= score + 3 && static_cast<size_t>(k) < queue.size(); ++k)
            queue.at(k)->setPositionY(queue.at(k)->getPositionY() + kQueueGap);

        const int c = engine::Random::randomInt(0, 3);
        const engine::Size window = engine::Director::getInstance()->getWinSize();
        // Tag t + 4 and number score + 5 carry on the sequence: at score 0 the queue holds pins 1
        // to 4, so the new one is pin 5 at index 4.
        engine::Sprite* newPin = makePin(c, t + 4, score + 5);
        newPin->setPosition(window.width / 2,
                            window.height / 2 + (scaleS == kLargeScale ? kQueueLastLarge : kQueueLastSmall));
        panel->addChild(newPin);
        queue.pushBack(newPin);

        engine::Sprite* newHead = nullptr;
        engine::Node* stick = makeStick(&newHead, pinColour(queueColours[0]), pinColour(queueColours[0]));
        newHead->setTag(t);
        panel->addChild(stick, 0);
        turn(stick);
        sticks.pushBack(stick);
        heads.pushBack(newHead);
        // 80 to 120 tenths make a life of 8.0 to 12.0 seconds. Head and stick get separate timers
        // of the same length because each is kept in its own list.
        const float life = engine::Random::randomInt(kLifeMin, kLifeMax) / 10.f;
        newHead->runAction(
            engine::Sequence::create(engine::DelayTime::create(life),
                                     engine::CallFunc::create([this, newHead] { myDefine1(newHead); })));
        stick->runAction(engine::Sequence::create(
            engine::DelayTime::create(life), engine::CallFunc::create([this, stick] { myDefine(stick); })));

        // Slot 0 is the colour of the next pin to shoot. It has just gone to the new stick, so the
        // others move down and the new pin's colour comes in last.
        queueColours[0] = queueColours[1];
        queueColours[1] = queueColours[2];
        queueColours[2] = queueColours[3];
        queueColours[3] = c;

        score += 1;
        addNumber(newHead, score);
        // The time is capped at full. The bar, where timed, gains 40 points, as much as 20 ticks
        // of kBarTick take away.
        timeLeft = std::min(timeLeft + kRefill, kFullTime);
        if (firstGameValue == kFirstGameTimed && timeBar)
            timeBar->setPercentage(timeBar->getPercentage() + kBarRefill);
        if (scoreLabel) scoreLabel->setString(numberText(score));
        // The new head carries the pin's own tag: nothing more to test.
        return;
    }
}

void Dian::myDefine(engine::Node* stick) {
    const engine::RefPtr<engine::Node> keep(stick);
    stick->removeFromParent();
    sticks.eraseObject(stick);
}

void Dian::myDefine1(engine::Node* head) {
    // After a failure the head stays in the list, so the stick keeps its head while the run is
    // frozen.
    if (dead) return;
    const engine::RefPtr<engine::Node> keep(head);
    head->removeFromParent();
    heads.eraseObject(static_cast<engine::Sprite*>(head));
}

void Dian::updateTime(float) {
    if (!started) return;
    timeLeft -= kTick;
    elapsed += kTick;
    // Only firstGameValue 2 can run out of time; for other values timeLeft goes on falling without
    // ending the run.
    if (firstGameValue == kFirstGameTimed && timeLeft <= kTimeOut && !dead) {
        timeLeft = kDeadTime;
        fail(nullptr);
        return;
    }
    struct Step {
        float after;
        float from;
        float to;
    };
    static constexpr Step kSteps[] = {{10.f, 5.f, 4.5f}, {20.f, 4.5f, 4.f}, {30.f, 4.f, 3.5f}};
    for (const Step& s : kSteps) {
        // The exact comparison works because the period only takes the literal values 5, 4.5, 4
        // and 3.5, and it lets each step fire once: just past 10 seconds a turn drops from 5 to
        // 4.5 seconds, and the next tick no longer matches.
        if (elapsed > s.after && rotationPeriod == s.from) {
            rotationPeriod = s.to;
            for (engine::Node* stick : sticks) turn(stick);
        }
    }
}

void Dian::updateTime01(float) {
    if (!started || !timeBar) return;
    timeBar->setPercentage(timeBar->getPercentage() - kBarTick);
}

// Freezes the run after a hit (pin given) or a time-out (null). Score and queue are left alone, so
// the same pin is next when the run resumes.
void Dian::fail(engine::Sprite* pin) {
    dead = true;
    const float rise = scaleS == kLargeScale ? kShotLarge : (kLargeScale - scaleS) * kStickLength;
    if (pin) {
        pin->setOpacity(0);
        // Takes the hidden pin back down by the height of the shot, so resumeRun() only has to
        // make it visible again.
        pin->runAction(engine::MoveBy::create(kShotSeconds, engine::Vec2(0, -rise)));
    } else {
        timeLeft = kDeadTime;
    }
    unschedule(kBarClockKey);
    unschedule(kClockKey);

    const engine::Size window = engine::Director::getInstance()->getWinSize();
    engine::LayerColor* overlay =
        engine::LayerColor::create(engine::Color4B(0, 0, 0, 0), window.width, window.height);
    overlay->setIgnoreAnchorPointForPosition(false);
    overlay->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    overlay->setPosition(window.width / 2, window.height / 2);
    overlay->setName(kOverlayName);
    addChild(overlay, kOverlayZOrder);
    auto* swallow = engine::EventListenerTouchOneByOne::create();
    swallow->setSwallowTouches(true);
    swallow->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(swallow, overlay);

    if (pin) {
        engine::Sprite* head = nullptr;
        // Slot 0 still holds the colour of the pin that hit, since the colours shift only on
        // success. The stick built from it is neither turned nor listed; it shows the failed pin
        // below the wheel until resumeRun() removes it by name.
        const engine::Color3B colour = pinColour(queueColours[0]);
        engine::Node* failure = makeStick(&head, colour, colour);
        failure->setName(kFailureName);
        addNumber(head, score + 1);
        panel->addChild(failure, kFailureZOrder);
    }

    // Pausing holds the life timers of the shot sticks and heads as well as the turning, so no
    // life is lost during the wait.
    for (engine::Node* stick : sticks) stick->pause();
    for (engine::Sprite* head : heads) head->pause();
    CMusicManager::getInstance()->doPlayError();

    engine::Node* waiter = pin ? static_cast<engine::Node*>(overlay) : this;
    waiter->runAction(engine::Sequence::create(engine::DelayTime::create(kFailureDelay),
                                               engine::CallFunc::create([this] { onResurrection(); })));
}

// Reverses fail() but keeps score, elapsed time and wheel speed, so the run goes on at the pace it
// had reached. Time and bar start full again, and the clocks are scheduled anew because fail()
// removed them.
void Dian::resumeRun() {
    panel->removeChildByName(kFailureName);
    if (static_cast<size_t>(score) < queue.size()) queue.at(score)->setOpacity(255);
    timeLeft = kFullTime;
    if (timeBar) timeBar->setPercentage(100.f);
    scheduleClocks();
    for (engine::Node* stick : sticks) stick->resume();
    for (engine::Sprite* head : heads) head->resume();
    if (engine::Node* overlay = getChildByName(kOverlayName)) {
        getEventDispatcher()->removeEventListenersForTarget(overlay);
        overlay->removeFromParent();
    }
    dead = false;
}
