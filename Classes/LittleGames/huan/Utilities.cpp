/*
 * Gathers independent helpers: saved audio switches, forwarding of app state changes to layers, a
 * vertical card carousel, a button with attached data and a sprite that circles a centre. In the
 * carousel, a drag moves the scroll content and rescales the cards, and release snaps the nearest
 * card to the middle and then reports the position through a callback. Cards have to be added
 * before startMiddleIndex can choose one. Role follows a similar cycle: startRunAroundCenter sets
 * the path, and each update advances the travelled arc and places the sprite from it.
 */
#include "LittleGames/huan/Utilities.h"

#include <cmath>
#include <cstdlib>

#include "LittleGames/huan/BasicLayer.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/ResetRegistry.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/Touch.h"
#include "engine/scene/Director.h"
#include "engine/scene/NodeExit.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/services/AudioEngine.h"
#include "engine/services/UserDefault.h"

namespace {

constexpr const char* kMusicKey = "music";
constexpr const char* kSoundKey = "sound";
constexpr const char* kRoleFrame = "hero.png";
constexpr float kSnapSeconds = 0.2f;
// Serves two purposes: the largest shift that still counts as no drag, and a margin that keeps an
// index from being cut down when the content rests slightly short of its slot.
constexpr float kSettledSlack = 5.f;
constexpr float kDegreesPerRadian = 57.29578f;

void walkLayers(engine::Node* node, void (BasicLayer::*operation)()) {
    // The loop works on a copy of the list, so an operation that adds or removes children does not
    // disturb it. Each layer is handled before its own children, and a layer below a node that is
    // not a BasicLayer is not reached.
    const engine::Vector<engine::Node*> children = node->getChildren();
    for (engine::Node* child : children) {
        auto* layer = dynamic_cast<BasicLayer*>(child);
        if (!layer) continue;
        (layer->*operation)();
        walkLayers(layer, operation);
    }
}

}  // namespace

// ---- Audio

Audio* Audio::instance_ = nullptr;

Audio::Audio() {
    auto& store = engine::UserDefault::getInstance();
    // Both switches count as on until a value has been saved.
    musicCanPlay_ = store.getBoolForKey(kMusicKey, true);
    soundCanPlay_ = store.getBoolForKey(kSoundKey, true);
}

Audio* Audio::getInstance() {
    if (!instance_) {
        instance_ = new Audio();
        // Registered at each creation, so an instance made after a purge is cleaned up too.
        // Callers should not keep the pointer across a reset.
        engine::ResetRegistry::add("Audio", [] { purgeInstance(); });
    }
    return instance_;
}

void Audio::purgeInstance() {
    delete instance_;
    instance_ = nullptr;
}

// Switching on resumes music only if some was started before; otherwise there is nothing to resume
// and just the flag is set. The choice is saved in either case.
void Audio::setMusicCanPlay(bool on) {
    musicCanPlay_ = on;
    if (!on) {
        engine::AudioEngine::getInstance().pauseBackgroundMusic();
    } else if (musicStarted_) {
        engine::AudioEngine::getInstance().resumeBackgroundMusic();
    } else {
        musicStarted_ = true;
    }
    engine::UserDefault::getInstance().setBoolForKey(kMusicKey, on);
}

// Affects effects requested from now on. Those already playing continue unless stopAllEffects is
// called.
void Audio::setSoundCanPlay(bool on) {
    soundCanPlay_ = on;
    engine::UserDefault::getInstance().setBoolForKey(kSoundKey, on);
}

void Audio::playMusic(const std::string& file, bool loop) {
    // A request made while music is off is dropped, not remembered, so switching music on later
    // does not start this file.
    if (!musicCanPlay_) return;
    musicStarted_ = true;
    engine::AudioEngine::getInstance().pauseBackgroundMusic();
    engine::AudioEngine::getInstance().playBackgroundMusic(file, loop);
}

void Audio::playEffect(const std::string& file, bool loop) {
    if (soundCanPlay_) engine::AudioEngine::getInstance().playEffect(file, loop, 1.f, 0.f, 1.f);
}

void Audio::pauseBackgroundMusic() {
    engine::AudioEngine::getInstance().pauseBackgroundMusic();
}

void Audio::resumeBackgroundMusic() {
    // Resuming respects the player's switch, while pausing needs no such test. Returning to the
    // app therefore cannot bring back music that was turned off.
    if (musicCanPlay_) engine::AudioEngine::getInstance().resumeBackgroundMusic();
}

void Audio::stopAllEffects() {
    engine::AudioEngine::getInstance().stopAllEffects();
}

// ---- BasicScene

void BasicScene::applicationDidEnterBackground() {
    walkLayers(this, &BasicLayer::applicationDidEnterBackground);
}

void BasicScene::applicationWillEnterForeground() {
    walkLayers(this, &BasicLayer::applicationWillEnterForeground);
}

// ---- CoverView

CoverView* CoverView::create(const engine::Rect& box, const engine::Size& layerSize, float disDistance,
                             float disScale) {
    return engine::createBy<CoverView>(
        [&](CoverView* view) { return view->initWith(box, layerSize, disDistance, disScale); });
}

CoverView::~CoverView() = default;

// disDistance is the spacing between card centres and later a divisor, so it must not be zero.
// disScale is the share of size a card loses per spacing away from the middle.
bool CoverView::initWith(const engine::Rect& box, const engine::Size& layerSize, float disDistance,
                         float disScale) {
    if (!engine::Node::init()) return false;
    swBox_ = box;
    setPosition(box.origin);
    swSize_ = box.size;
    slSize_ = layerSize;
    disDistance_ = disDistance;
    disScale_ = disScale;
    cardNum_ = 0;
    // The first card starts in the middle of the window, and the others are stacked upwards from
    // it.
    offsetPosition_ = engine::Vec2(swSize_.width / 2, swSize_.height / 2);
    scrollLayer_ = engine::Layer::create();
    scrollLayer_->setPosition(0, 0);
    scrollLayer_->setAnchorPoint(engine::Vec2(0, 0));
    scrollLayer_->setContentSize(slSize_);
    slayerPosition_ = engine::Vec2();
    isMove_ = true;
    scrollView_ = engine::ScrollView::create(swSize_, scrollLayer_);
    if (!scrollView_) return false;
    scrollView_->setAnchorPoint(engine::Vec2(0, 0));
    scrollView_->setContentOffset(engine::Vec2());
    // The scroll view's own touch handling is off because the listener in onEnter moves the
    // content itself and has to rescale the cards with every step.
    scrollView_->setTouchEnabled(false);
    scrollView_->setDelegate(this);
    scrollView_->setDirection(engine::ScrollView::Direction::Vertical);
    addChild(scrollView_, 1);
    return true;
}

// Signed distance the content must move to bring this card to the middle; positive means up. With
// a height of 600, a content offset of -100 and a card at 350, it is 300 - 250 = 50.
float CoverView::middleGap(const engine::Node* card) const {
    return swSize_.height / 2 - (scrollView_->getContentOffset().y + card->getPositionY());
}

void CoverView::cardScaling() {
    for (auto& card : cards_) {
        const float d = std::fabs(middleGap(card.get()));
        // With disScale 0.2 and disDistance 100, a card 50 from the middle gets scale 0.9 and z
        // order 995, so nearer cards are larger and lie on top.
        card->setScale(1 - disScale_ * d / disDistance_);
        card->setLocalZOrder(static_cast<int>(1000 - 0.1f * d));
    }
}

void CoverView::snap() {
    float best = engine::Director::getInstance()->getWinSize().height;
    for (auto& card : cards_) {
        const float gap = middleGap(card.get());
        // The comparison is strict, so of two equally near cards the one added first wins.
        if (std::fabs(gap) < std::fabs(best)) best = gap;
    }
    for (auto& card : cards_) {
        // Scales are worked out for the state after the move, which shifts every gap by best. Gaps
        // of 30 and -70 with best 30 become 0 and 100, so the first card grows to full size while
        // the content slides.
        const float d = std::fabs(middleGap(card.get()) - best);
        card->runAction(engine::ScaleTo::create(kSnapSeconds, 1 - disScale_ * d / disDistance_));
        card->setLocalZOrder(static_cast<int>(1000 - 0.1f * std::fabs(middleGap(card.get()))));
    }
    scrollView_->getContainer()->runAction(engine::Sequence::create(
        engine::MoveBy::create(kSnapSeconds, engine::Vec2(0, best)), engine::CallFunc::create([this] {
            // The resting position is recorded only once the move has finished, so the next touch
            // is measured from where the cards settled. The callback value uses the same formula
            // as getCurCardIndex.
            slayerPosition_ = scrollLayer_->getPosition();
            isMove_ = true;
            if (callback_)
                callback_(
                    (swSize_.height / 2 - offsetPosition_.y - scrollLayer_->getPositionY() + kSettledSlack) /
                    disDistance_);
        })));
}

void CoverView::onEnter() {
    engine::Node::onEnter();
    listener_ = engine::EventListenerTouchOneByOne::create();
    listener_->setSwallowTouches(true);
    listener_->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
    listener_->onTouchMoved = [this](engine::Touch* touch, engine::Event*) {
        // The box is compared with raw touch locations, so it must be given in the same
        // coordinates as those. It limits dragging only; a touch that starts elsewhere is still
        // claimed and ends in a snap.
        if (!swBox_.containsPoint(touch->getLocation())) return;
        engine::Vec2 offset = scrollView_->getContentOffset();
        offset.y += touch->getLocation().y - touch->getPreviousLocation().y;
        scrollView_->setContentOffset(offset, false);
        cardScaling();
    };
    auto ended = [this](engine::Touch*, engine::Event*) {
        snap();
        // snap has only queued its move, so this still reads the position where the finger let go.
        // Less than 5 from the last rest counts as a tap and clears isMove_ until the snap's end
        // sets it again.
        if (scrollLayer_->getPosition().distance(slayerPosition_) < kSettledSlack) isMove_ = false;
    };
    listener_->onTouchEnded = ended;
    listener_->onTouchCancelled = ended;
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener_.get(), this);
}

void CoverView::onExit() {
    // The snap's closing callback uses this view, so running actions are stopped before it leaves
    // the scene.
    engine::stopActionsAndTimers(this);
    if (listener_) getEventDispatcher()->removeEventListener(listener_.get());
    listener_.reset();
    engine::Node::onExit();
}

void CoverView::addCard(engine::Node* card) {
    // Earlier cards get a higher z order, matching the first card's place in the middle.
    addCard(card, 1000 - cardNum_);
}

void CoverView::addCard(engine::Node* card, int z) {
    addCard(card, z, card->getTag());
}

void CoverView::addCard(engine::Node* card, int z, int tag) {
    const int i = cardNum_;
    card->setPosition(offsetPosition_.x, offsetPosition_.y + disDistance_ * i);
    // Assumes the content has not been scrolled, so card i is i spacings from the middle: with
    // disScale 0.2 the third card gets 0.6. Later scrolling recomputes this in cardScaling.
    card->setScale(1 - disScale_ * i);
    cards_.emplace_back(card);
    scrollLayer_->addChild(card, z, tag);
    ++cardNum_;
}

void CoverView::setOffsetPosition(const engine::Vec2& offset) {
    offsetPosition_ = offset;
    // The counter is reused as the slot number and ends at the number of cards again, so addCard
    // can continue from there.
    cardNum_ = 0;
    for (auto& card : cards_) {
        card->setPosition(offset.x, offset.y + disDistance_ * cardNum_);
        ++cardNum_;
    }
    cardScaling();
}

engine::Node* CoverView::getCardByIndex(int index) const {
    if (index < 0 || index >= static_cast<int>(cards_.size())) return nullptr;
    return cards_[index].get();
}

void CoverView::startMiddleIndex(int index) {
    if (!getCardByIndex(index)) return;
    // The shift is relative to the present offset. With spacing 100 and an offset of 300, index 2
    // lowers the offset to 100, which puts card 2 at 300. Repeated calls add up, so this is meant
    // for a freshly filled view.
    setOffsetPosition(engine::Vec2(offsetPosition_.x, offsetPosition_.y - disDistance_ * index));
}

int CoverView::getCurCardIndex() const {
    // Truncates to a whole index. With height 600, offset 100, spacing 100 and the layer at 0, it
    // is 205 / 100, hence 2; the slack still gives 2 if the layer rests at 4.
    return static_cast<int>(
        (swSize_.height / 2 - offsetPosition_.y - scrollLayer_->getPositionY() + kSettledSlack) /
        disDistance_);
}

// ---- PButton

PButton* PButton::create(const std::string& normal, const std::string& selected, const std::string& disabled,
                         TextureType type) {
    return engine::createBy<PButton>([&](PButton* button) {
        if (!button->init()) return false;
        button->loadTextures(normal, selected, disabled, type);
        return true;
    });
}

void PButton::setCurAndPrePosition(const engine::Vec2& position) {
    setPosition(position);
    perPosition_ = position;
}

engine::Vec2 PButton::getChildPosition(const std::string& name) const {
    auto at = childPositions_.find(name);
    // An unknown name yields the zero vector, which a caller cannot tell from a stored zero
    // position.
    return at == childPositions_.end() ? engine::Vec2() : at->second;
}

void PButton::setExtraNode(engine::Node* node) {
    // Null is ignored, so an attached node can be replaced but not cleared through this method.
    if (node) extraNode_.reset(node);
}

void PButton::setExtranObj(engine::Ref* object) {
    if (object) extraObject_.reset(object);
}

// ---- Role

bool Role::init() {
    engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance().getSpriteFrameByName(kRoleFrame);
    if (!(frame ? initWithSpriteFrame(frame) : engine::Sprite::init())) return false;
    setIsRunInCircle(true);
    return true;
}

void Role::setIsRunInCircle(bool inside) {
    isRunInCircle_ = inside;
    setFlippedY(!inside);
    setAnchorPoint(inside ? engine::Vec2(0.5f, 0.f) : engine::Vec2(0.5f, 0.9f));
}

void Role::startRunAroundCenter(const AroundCircleInfo& info) {
    // Unscheduling first lets a running role be restarted on a new circle without registering its
    // update twice.
    unscheduleUpdate();
    info_ = info;
    perimeter_ = 6.2831855f * info.radius;
    // Progress is kept as arc length, not as an angle: radius 200 with a start of 1.5 radians
    // begins at 300. Placing the sprite at once avoids a frame at its old position.
    moveCircleLength_ = info.radius * info.startRadian;
    place();
    scheduleUpdate();
}

void Role::update(float dt) {
    // Clockwise travel lowers the angle. At speed 100, half a second takes 50 off the arc, which
    // is a quarter radian at radius 200. The length is never wrapped, since sine and cosine repeat
    // by themselves.
    moveCircleLength_ += lineSpeed_ * dt * (info_.clockwise ? -1.f : 1.f);
    place();
}

void Role::place() {
    // Without a positive radius there is no angle to compute, so the role stays where it is.
    if (info_.radius <= 0.f) return;
    const float a = moveCircleLength_ / info_.radius;
    setPosition(info_.centre.x + info_.radius * std::cos(a), info_.centre.y + info_.radius * std::sin(a));
    setRotation(-(a * kDegreesPerRadian + info_.correctAngle));
}
