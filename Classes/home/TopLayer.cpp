/*
 * Lays out the top bar and keeps its gold count and level bar current through two notifications.
 * kUpdate rewrites both at once, while kUpdateGold starts a coin flight on the parent node and
 * leaves the count to showScore, which runs after a delay. The observers are added in onEnter and
 * removed in onExit, so a bar that has left the scene does not react. The gold figure is read from
 * GameData each time it is shown.
 */
#include "home/TopLayer.h"

#include <string>

#include "GameData.h"
#include "NotificationNames.h"
#include "OverlayNames.h"
#include "engine/actions/Actions.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/scene/Director.h"
#include "engine/scene/NodeExit.h"
#include "engine/services/NotificationCenter.h"
#include "gui/zoxFunctions.h"
#include "home/GoldAnimationDialog.h"
#include "home/LevelProgressBar.h"
#include "platform/CPlatformDelegate.h"
#include "song/SongManager.h"

namespace {

constexpr const char* kBackground = "img/home_top_bg.png";
constexpr const char* kPanelFrame = "level_progress/back.png";
constexpr const char* kCoinFrame = "home_top_gold.png";
constexpr const char* kGoldDigits = "img/number/home_top_diamond_gold.png";
constexpr float kPanelRight = 0.94f;
constexpr float kLabelRight = 0.888f;
constexpr float kLabelScale = 0.9f;
constexpr float kLevelBarLeft = 0.06f;
// The notched-phone layout lowers everything by this much.
constexpr float kNotchOffset = -60.f;

}  // namespace

TopLayer::~TopLayer() {
    // The observers' lambdas hold a bare this, so none may outlive the node.
    engine::NotificationCenter::getInstance().removeAllObservers(this);
}

bool TopLayer::init() {
    if (!engine::Node::init()) return false;
    initView();
    return true;
}

void TopLayer::initView() {
    using namespace engine;
    // Added to the y of the background, the gold panel and the level bar; the coin and the count
    // move along as children of the panel.
    const float notch = CPlatformDelegate::getInstance()->isDeviceIPhoneX() ? kNotchOffset : 0.f;
    const Size win = Director::getInstance()->getWinSize();
    Sprite* background = zox_CreateSprite(kBackground);
    halfHeight = background->getContentSize().height / 2;
    // The content size ignores the notch shift, so on a notched phone the picture reaches 60 below
    // the node's own box.
    setContentSize(Size(win.width, background->getContentSize().height));
    background->setPosition(win.width / 2, halfHeight + notch);
    addChild(background);

    goldPanel_ = zox_CreateSprite(kPanelFrame);
    const Size panel = goldPanel_->getContentSize();
    goldPanel_->setAnchorPoint(Vec2(1, 0.5f));
    goldPanel_->setPosition(kPanelRight * win.width, notch + halfHeight);
    addChild(goldPanel_);

    goldIcon = zox_CreateSprite(kCoinFrame);
    // At x 0 the coin is centred on the panel's left edge and half of it stands outside.
    goldIcon->setPosition(0, panel.height / 2);
    goldPanel_->addChild(goldIcon);

    goldLabel = CharMapLabel::createWithName(std::to_string(GameData::getInstance()->getGoldNum()),
                                             kGoldDigits, 17, 27, '0');
    if (goldLabel) {
        goldLabel->setColor(Color3B(255, 255, 255));
        // Anchored at its right edge, the number grows to the left when it gains digits.
        goldLabel->setAnchorPoint(Vec2(1, 0.5f));
        goldLabel->setPosition(kLabelRight * panel.width, 0.5f * panel.height);
        goldLabel->setScale(kLabelScale);
        goldPanel_->addChild(goldLabel);
    }

    levelBar = LevelProgressBar::create();
    if (levelBar) {
        levelBar->setAnchorPoint(Vec2(0, 0.5f));
        levelBar->setPosition(kLevelBarLeft * win.width, notch + halfHeight);
        addChild(levelBar);
    }
}

void TopLayer::onEnter() {
    engine::Node::onEnter();
    auto& centre = engine::NotificationCenter::getInstance();
    centre.addObserver(this, notification::kUpdate, [this](engine::Ref*) { updateView(); });
    centre.addObserver(this, notification::kUpdateGold, [this](engine::Ref*) { addGoldAni(50); });
}

void TopLayer::onExit() {
    // This also cancels a showScore still waiting from addGoldAni, since that delay runs as an
    // action on this node.
    engine::stopActionsAndTimers(this);
    engine::Node::onExit();
    engine::NotificationCenter::getInstance().removeObserver(this, notification::kUpdate);
    engine::NotificationCenter::getInstance().removeObserver(this, notification::kUpdateGold);
}

void TopLayer::updateView() {
    if (goldLabel) goldLabel->setString(std::to_string(GameData::getInstance()->getGoldNum()));
    if (levelBar) levelBar->updateView();
}

engine::Vec2 TopLayer::getGoldIconPos() const {
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    // Without an icon a fixed share of the window stands in, about (523, 1249) at 720 by 1280.
    if (!goldIcon) return engine::Vec2(0.726f * win.width, 0.976f * win.height);
    const engine::Size size = goldIcon->getContentSize();
    return goldIcon->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
}

void TopLayer::addGoldAni(int) {
    if (!goldLabel) return;
    SongManager::getInstance()->playEffect("audio/bonus_diamond.mp3");
    engine::Node* parent = getParent();
    // With no parent there is nothing to hang the flight on, so the pop-up and the new count come
    // at once.
    if (!parent) {
        showScore();
        return;
    }
    if (GoldAnimationDialog* flight = GoldAnimationDialog::create()) {
        flight->setName(kFlightName);
        // The flight is a sibling of this bar, so its z order counts among the parent's children.
        parent->addChild(flight, overlay::kOverlayZOrder);
        flight->setGoldIconPos(getGoldIconPos());
    }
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
    // The pop-up starts below the count and rises 20 in one second. With a label 27 high at y 40
    // and a picture 30 high, its lower edge goes from -8.5 to 11.5.
    gift->setPosition(goldLabel->getPosition().x - 10,
                      goldLabel->getPosition().y - labelSize.height / 2 - giftSize.height / 2 - 20);
    gift->runAction(Sequence::create(MoveBy::create(1.f, Vec2(0, 20)), RemoveSelf::create()));
    goldPanel_->addChild(gift, 2);
    goldLabel->setString(std::to_string(GameData::getInstance()->getGoldNum()));
    // The pulse has to end on the value of kLabelScale, 0.9; if only one of them changes, the
    // count stays at a different size after its first pulse.
    goldLabel->runAction(Sequence::create(ScaleTo::create(0.1f, 1.0f), ScaleTo::create(0.1f, 0.9f)));
}
