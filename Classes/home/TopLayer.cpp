#include "home/TopLayer.h"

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
    LayerColor* veil = LayerColor::create(Color4B(0, 0, 0, 100));
    auto* listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [](Touch*, Event*) { return true; };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, veil);
    const Size win = Director::getInstance()->getWinSize();
    for (int i = 0; i < kCoinCount; ++i) {
        Sprite* coin = zox_CreateSprite("jinbi.png");
        coin->setPosition(kCoinStarts[i].x * win.width, kCoinStarts[i].y * win.height);
        coin->runAction(
            Sequence::create(DelayTime::create(i / 15.f),
                             Spawn::create(MoveTo::create(7 / 15.f, target), ScaleTo::create(7 / 15.f, 0.4f)),
                             RemoveSelf::create()));
        veil->addChild(coin, 100);
    }
    veil->runAction(
        Sequence::create(DelayTime::create(17 / 15.f), FadeOut::create(2 / 15.f), RemoveSelf::create()));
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
    goldPanel->setPosition(0.94f * win.width, halfHeight);
    addChild(goldPanel);

    goldIcon = zox_CreateSprite("home_top_gold.png");
    goldIcon->setPosition(0, panel.height / 2);
    goldPanel->addChild(goldIcon);

    goldLabel = CharMapLabel::createWithName(std::to_string(GameData::getInstance()->getGoldNum()),
                                             "img/number/home_top_diamond_gold.png", 17, 27, '0');
    if (goldLabel) {
        goldLabel->setColor(Color3B(255, 255, 255));
        goldLabel->setAnchorPoint(Vec2(1, 0.5f));
        goldLabel->setPosition(0.888f * panel.width, 0.5f * panel.height);
        goldLabel->setScale(0.9f);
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
    if (!goldIcon) return engine::Vec2(0.726f * win.width, 0.976f * win.height);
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
    gift->setPosition(goldLabel->getPosition().x - 10,
                      goldLabel->getPosition().y - labelSize.height / 2 - giftSize.height / 2 - 20);
    gift->runAction(Sequence::create(MoveBy::create(1.f, Vec2(0, 20)), RemoveSelf::create()));
    goldPanel->addChild(gift, 2);
    goldLabel->setString(std::to_string(GameData::getInstance()->getGoldNum()));
    goldLabel->runAction(Sequence::create(ScaleTo::create(0.1f, 1.0f), ScaleTo::create(0.1f, 0.9f)));
}
