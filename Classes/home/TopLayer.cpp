#include "home/TopLayer.h"

#include <cstdint>
#include <string>

#include "GameData.h"
#include "NotificationNames.h"
#include "OverlayNames.h"
#include "engine/actions/Actions.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/NodeExit.h"
#include "engine/services/NotificationCenter.h"
#include "gui/zoxFunctions.h"
#include "song/SongManager.h"

namespace {

constexpr int kCoinCount = 10;
constexpr float kCoinsPerSecond = 15.f;  // coins set off one after another
constexpr float kCoinFlightSeconds = 7 / 15.f;
constexpr float kCoinEndScale = 0.4f;
constexpr int kCoinZOrder = 100;
constexpr uint8_t kVeilAlpha = 100;
constexpr float kVeilFadeDelay = 17 / 15.f;
constexpr float kVeilFadeSeconds = 2 / 15.f;
// The gold panel, as fractions of the window width and of the panel.
constexpr float kGoldPanelX = 0.94f;
constexpr float kGoldLabelX = 0.888f;
constexpr float kGoldLabelScale = 0.9f;
// Where the coins fly when there is no icon, as fractions of the window.
const engine::Vec2 kGoldIconFallback{0.726f, 0.976f};
// The "+50" pop-up: points left of and below the count, and how far it rises.
constexpr float kGiftOffsetX = 10;
constexpr float kGiftGapY = 20;
constexpr float kGiftRise = 20;
constexpr float kGiftRiseSeconds = 1.f;
// Where the coins start, as fractions of the window.
const engine::Vec2 kCoinStarts[kCoinCount] = {
    {410 / 720.f, 798 / 1280.f}, {300 / 720.f, 780 / 1280.f}, {404 / 720.f, 706 / 1280.f},
    {284 / 720.f, 700 / 1280.f}, {512 / 720.f, 640 / 1280.f}, {410 / 720.f, 628 / 1280.f},
    {218 / 720.f, 632 / 1280.f}, {328 / 720.f, 576 / 1280.f}, {482 / 720.f, 554 / 1280.f},
    {360 / 720.f, 498 / 1280.f},
};

// Ten coins flying to `target` over a dark veil that swallows touches; removes itself.
engine::Node* createCoinFlight(const engine::Vec2& target) {
    using namespace engine;
    LayerColor* veil = LayerColor::create(Color4B(0, 0, 0, kVeilAlpha));
    auto* listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [](Touch*, Event*) { return true; };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, veil);
    const Size win = Director::getInstance()->getWinSize();
    for (int i = 0; i < kCoinCount; ++i) {
        Sprite* coin = zox_CreateSprite("jinbi.png");
        coin->setPosition(kCoinStarts[i].x * win.width, kCoinStarts[i].y * win.height);
        coin->runAction(Sequence::create(DelayTime::create(i / kCoinsPerSecond),
                                         Spawn::create(MoveTo::create(kCoinFlightSeconds, target),
                                                       ScaleTo::create(kCoinFlightSeconds, kCoinEndScale)),
                                         RemoveSelf::create()));
        veil->addChild(coin, kCoinZOrder);
    }
    veil->runAction(Sequence::create(DelayTime::create(kVeilFadeDelay), FadeOut::create(kVeilFadeSeconds),
                                     RemoveSelf::create()));
    return veil;
}

}  // namespace

TopLayer::~TopLayer() {
    engine::NotificationCenter::getInstance().removeAllObservers(this);
}

bool TopLayer::init() {
    if (!engine::Node::init()) return false;
    initView();
    return true;
}

void TopLayer::initView() {
    using namespace engine;
    const Size win = Director::getInstance()->getWinSize();
    goldPanel = zox_CreateSprite("level_progress/back.png");
    const Size panel = goldPanel->getContentSize();
    halfHeight = panel.height / 2;
    setContentSize(Size(win.width, panel.height));
    goldPanel->setAnchorPoint(Vec2(1, 0.5f));
    goldPanel->setPosition(kGoldPanelX * win.width, halfHeight);
    addChild(goldPanel);

    goldIcon = zox_CreateSprite("home_top_gold.png");
    goldIcon->setPosition(0, panel.height / 2);
    goldPanel->addChild(goldIcon);

    goldLabel = CharMapLabel::createWithName(std::to_string(GameData::getInstance()->getGoldNum()),
                                             "img/number/home_top_diamond_gold.png", 17, 27, '0');
    if (goldLabel) {
        goldLabel->setColor(Color3B(255, 255, 255));
        goldLabel->setAnchorPoint(Vec2(1, 0.5f));
        goldLabel->setPosition(kGoldLabelX * panel.width, 0.5f * panel.height);
        goldLabel->setScale(kGoldLabelScale);
        goldPanel->addChild(goldLabel);
    }
}

void TopLayer::onEnter() {
    engine::Node::onEnter();
    engine::NotificationCenter::getInstance().addObserver(this, notification::kUpdateGold,
                                                          [this](engine::Ref*) { addGoldAni(50); });
}

void TopLayer::onExit() {
    engine::stopActionsAndTimers(this);
    engine::Node::onExit();
    engine::NotificationCenter::getInstance().removeObserver(this, notification::kUpdateGold);
}

void TopLayer::updateView() {
    if (goldLabel) goldLabel->setString(std::to_string(GameData::getInstance()->getGoldNum()));
}

engine::Vec2 TopLayer::getGoldIconPos() const {
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    if (!goldIcon) return engine::Vec2(kGoldIconFallback.x * win.width, kGoldIconFallback.y * win.height);
    const engine::Size size = goldIcon->getContentSize();
    return goldIcon->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
}

void TopLayer::addGoldAni(int) {
    if (!goldLabel) return;
    SongManager::getInstance()->playEffect("audio/bonus_diamond.mp3");
    engine::Node* parent = getParent();
    if (!parent) {
        showScore();
        return;
    }
    engine::Node* flight = createCoinFlight(parent->convertToNodeSpace(getGoldIconPos()));
    flight->setName(kFlightName);
    parent->addChild(flight, overlay::kOverlayZOrder);
    // Each flight ends in its own pop-up, so a timer per call rather than one shared key.
    runAction(engine::Sequence::create(engine::DelayTime::create(kShowScoreDelay),
                                       engine::CallFunc::create([this] { showScore(); })));
}

void TopLayer::showScore() {
    using namespace engine;
    if (!goldLabel) return;
    Sprite* gift = zox_CreateSprite("jinbi50.png");
    const Size giftSize = gift->getContentSize();
    const Size labelSize = goldLabel->getContentSize();
    gift->setAnchorPoint(Vec2(1, 0));
    gift->setPosition(goldLabel->getPosition().x - kGiftOffsetX,
                      goldLabel->getPosition().y - labelSize.height / 2 - giftSize.height / 2 - kGiftGapY);
    gift->runAction(
        Sequence::create(MoveBy::create(kGiftRiseSeconds, Vec2(0, kGiftRise)), RemoveSelf::create()));
    goldPanel->addChild(gift, 2);
    goldLabel->setString(std::to_string(GameData::getInstance()->getGoldNum()));
    goldLabel->runAction(Sequence::create(ScaleTo::create(0.1f, 1.0f), ScaleTo::create(0.1f, 0.9f)));
}
