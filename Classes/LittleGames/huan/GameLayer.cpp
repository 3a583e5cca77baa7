/*
 * Builds the game scene with its heads-up and touch layers, and carries taps and the end of a run
 * between them and the rest of the app. GameLayer first resets the shared counters and loads the
 * sprite sheets, then creates the layers, which look their pictures up by frame name. A tap
 * travels from TouchLayer's listener to its parent scene and on to the hero in the circle layer.
 * ItemLayer holds the power count, but storing a count does not redraw it: updateCurPowerLabel has
 * to follow.
 */
#include "LittleGames/huan/GameLayer.h"

#include <string>

#include "GameData.h"
#include "LittleGames/CMusicManager.h"
#include "LittleGames/LittleGames_GameData.h"
#include "LittleGames/Tools.h"
#include "LittleGames/huan/CircleLayer.h"
#include "MySprite.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/NodeExit.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/ui/CharMapLabel.h"
#include "engine/ui/NineSliceSprite.h"
#include "platform/ads/CAdsDelegate.h"
#include "platform/ads/FullAdsHandler.h"
#include "platform/ads/VideoAdsHandler.h"

namespace {

constexpr const char* kSheets[] = {"huan/items.plist", "huan/roles.plist", "huan/circles.plist"};
constexpr const char* kBackFrame = "back_light.png";
constexpr const char* kPanelFrame = "shouye_heitiao.png";
constexpr const char* kStarIcon = "#youxijiemian_3.png";
constexpr const char* kPowerIcon = "#youxijiemian_2_2.png";
constexpr const char* kDigits = "img/shuzi.png";
constexpr int kDigitWidth = 20;
constexpr int kDigitHeight = 33;
// In ASCII the colon comes ten places after '0', directly behind '9', so one strip starting at '0'
// can hold the digits and the separator of the power label.
constexpr char kDigitFirst = '0';
const engine::Rect kPanelInsets(30, 5, 105, 42);
constexpr float kPanelHeight = 52.f;
// Positions as fractions of 720 x 1280.
constexpr float kStarPanelX = 0.02f;
constexpr float kStarPanelY = 0.95f;
constexpr float kPowerPanelX = 0.42f;
constexpr float kPowerPanelY = 1.1f;  // above the window's top edge, as designed
// An absolute x, unlike its neighbours; kBackY is a fraction of the window height, 1177.6 for a
// height of 1280.
constexpr float kBackX = 75.f;
constexpr float kBackY = 0.92f;
// The window size is divided by this, so a smaller value means a larger backdrop: 720 becomes
// about 1028.6, which leaves some 154 to spare on each side.
constexpr float kBackdropGrowth = 0.7f;
constexpr int kCircleZOrder = 0;
// The touch layer lies above the rings and below the back button. With scene-graph priority the
// nodes in front are offered a touch first, so the button must stay above the layer that swallows
// every tap.
constexpr int kTouchZOrder = 50;
constexpr int kItemZOrder = 100;
// The back button sits just above the heads-up layer.
constexpr int kBackZOrder = kItemZOrder + 1;

}  // namespace

// ---- ItemLayer

bool ItemLayer::init() {
    if (!BasicLayer::init()) return false;
    powerSpNum_ = 0;
    auto* data = LittleGames_GameData::getInstance();

    starPanel_ = engine::NineSliceSprite::createWithName(kPanelFrame, kPanelInsets);
    if (starPanel_) {
        starPanel_->setAnchorPoint(engine::Vec2(0.f, 0.5f));
        starPanel_->setPosition(perVec2(kStarPanelX, kStarPanelY, nullptr));
        engine::Sprite* icon = createSp(kStarIcon);
        icon->setAnchorPoint(engine::Vec2(0.f, 0.5f));
        starPanel_->addChild(icon);
        // This runs after GameLayer::initData has set the count to 0, so once the panel exists the
        // current count starts at the stored maximum.
        data->setCurStarNum(data->getMaxStarNum());
        starLabel_ = engine::CharMapLabel::create(std::to_string(data->getMaxStarNum()), kDigits, kDigitWidth,
                                                  kDigitHeight, kDigitFirst);
        // A label that could not be created counts as zero width, so the panel is still sized
        // around its icon.
        const float labelWidth = starLabel_ ? starLabel_->getContentSize().width : 0.f;
        icon->setPosition(perVec2(0.07f, 0.5f, starPanel_.get()));
        if (starLabel_) {
            starLabel_->setAnchorPoint(engine::Vec2(0.f, 0.5f));
            starLabel_->setPosition(icon->getPosition() + engine::Vec2(icon->getContentSize().width + 5, 0));
        }
        starPanel_->setPreferredSize(
            engine::Size(icon->getContentSize().width + labelWidth + 35, kPanelHeight));
        if (starLabel_) starPanel_->addChild(starLabel_);
    }

    powerPanel_ = engine::NineSliceSprite::createWithName(kPanelFrame, kPanelInsets);
    if (powerPanel_) {
        powerPanel_->setAnchorPoint(engine::Vec2(0.f, 0.5f));
        powerPanel_->setPosition(perVec2(kPowerPanelX, kPowerPanelY, nullptr));
        // The panel joins the tree hidden and waits for showPowerBg. Being in the tree keeps it
        // alive, as the member is a plain pointer.
        powerPanel_->setVisible(false);
        addChild(powerPanel_, 0);
        engine::Sprite* icon = createSp(kPowerIcon);
        icon->setAnchorPoint(engine::Vec2(0.f, 0.5f));
        powerPanel_->addChild(icon);
        // This text is there to be measured; updateCurPowerLabel replaces it below. The panel's
        // width is fixed from these three characters and does not follow later changes.
        powerLabel_ = engine::CharMapLabel::create("0:4", kDigits, kDigitWidth, kDigitHeight, kDigitFirst);
        const float labelWidth = powerLabel_ ? powerLabel_->getContentSize().width : 0.f;
        icon->setPosition(perVec2(0.07f, 0.5f, powerPanel_));
        if (powerLabel_) {
            powerLabel_->setAnchorPoint(engine::Vec2(0.f, 0.5f));
            powerLabel_->setPosition(icon->getPosition() +
                                     engine::Vec2(icon->getContentSize().width + 10, 0));
        }
        // An icon 40 wide with a label 60 wide gives a panel 140 wide; the extra 40 covers the gap
        // and the margins.
        powerPanel_->setPreferredSize(
            engine::Size(icon->getContentSize().width + labelWidth + 40, kPanelHeight));
        if (powerLabel_) powerPanel_->addChild(powerLabel_);
        updateCurPowerLabel();
    }
    return true;
}

// Both settings are needed, since the sequence in hidePowerBg leaves the panel faded out as well
// as hidden.
void ItemLayer::showPowerBg() {
    if (!powerPanel_) return;
    powerPanel_->setVisible(true);
    powerPanel_->setOpacity(255);
}

// The count drops to zero at once, while the panel lingers for half a second and fades for another
// half. The label is not redrawn here, so the old count stays readable during the fade, and
// updateCurPowerLabel is due before the next showing.
void ItemLayer::hidePowerBg() {
    if (powerPanel_)
        powerPanel_->runAction(engine::Sequence::create(
            engine::DelayTime::create(0.5f), engine::FadeOut::create(0.5f), engine::Hide::create()));
    powerSpNum_ = 0;
}

void ItemLayer::updateCurPowerLabel() {
    if (powerLabel_) powerLabel_->setString(std::to_string(powerSpNum_) + ":" + std::to_string(kPowerTarget));
}

// ---- TouchLayer

bool TouchLayer::init() {
    return BasicLayer::init();
}

// Listeners are made on each entry and dropped on each exit, so the two methods must stay a pair.
void TouchLayer::onEnter() {
    BasicLayer::onEnter();
    touchListener_ = engine::EventListenerTouchOneByOne::create();
    touchListener_->setSwallowTouches(true);
    // Returning true claims the touch; without it onTouchEnded would not be called. The hero jumps
    // on release, not on press.
    touchListener_->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
    touchListener_->onTouchEnded = [this](engine::Touch*, engine::Event*) {
        // The scene is found through the parent, so the layer must be a direct child of a
        // GameLayer. Under another parent a tap is swallowed without effect.
        auto* scene = dynamic_cast<GameLayer*>(getParent());
        if (scene && scene->getCircleLayer()) scene->getCircleLayer()->jumpHero();
    };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(touchListener_.get(), this);
    // The game registers a tilt listener but gives tilt no meaning.
    accelerationListener_ =
        engine::EventListenerAcceleration::create([](const engine::Acceleration&, engine::Event*) {});
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(accelerationListener_.get(), this);
}

void TouchLayer::onExit() {
    // The touch callback holds a bare this, so the listener has to leave the dispatcher before the
    // layer can go away. Resetting the pointers afterwards makes a repeated exit harmless.
    if (touchListener_) getEventDispatcher()->removeEventListener(touchListener_.get());
    if (accelerationListener_) getEventDispatcher()->removeEventListener(accelerationListener_.get());
    touchListener_.reset();
    accelerationListener_.reset();
    BasicLayer::onExit();
}

// ---- GameLayer

GameLayer::~GameLayer() = default;

bool GameLayer::init() {
    if (!engine::Scene::init()) return false;
    // Data comes before view: initData clears the layer pointers that initView fills, and loads
    // the frames its sprites need. Swapped, the scene would lose track of its own layers.
    initData();
    initView();
    return true;
}

void GameLayer::initData() {
    gameOverGuard_ = false;
    circleLayer_ = nullptr;
    itemLayer_ = nullptr;
    auto* data = LittleGames_GameData::getInstance();
    data->setCurStarNum(0);
    data->setCurPassCirclr(0);
    for (const char* sheet : kSheets) engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile(sheet);
}

void GameLayer::initView() {
    // The tree owns the layers and these members only point at them. Creation may fail, so each is
    // tested before it is added, and users of getCircleLayer must expect null.
    circleLayer_ = CircleLayer::create();
    if (circleLayer_) addChild(circleLayer_, kCircleZOrder);
    if (TouchLayer* touch = TouchLayer::create()) addChild(touch, kTouchZOrder);
    itemLayer_ = ItemLayer::create();
    if (itemLayer_) addChild(itemLayer_, kItemZOrder);

    const engine::Size window = engine::Director::getInstance()->getWinSize();
    auto* backdrop = engine::LayerColor::create(
        engine::Color4B(255, 255, 255, 255), window.width / kBackdropGrowth, window.height / kBackdropGrowth);
    // With the anchor point honoured, the position names the backdrop's centre, so the surplus
    // size spreads evenly beyond all four edges.
    backdrop->setIgnoreAnchorPointForPosition(false);
    backdrop->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    backdrop->setPosition(perVec2(0.5f, 0.5f, nullptr));
    addChild(backdrop, -1);

    MySprite* back = MySprite::createWithSpriteFrameName(
        kBackFrame,
        [](engine::Ref*) {
            // The scene is popped from inside the callback, so the ads handler decides when the
            // player actually leaves.
            FullAdsHandler::getInstance()->onPopScene([] { engine::Director::getInstance()->popScene(); });
        },
        CLICK_EFFECT_SHRINK);
    if (back) {
        back->setTouchAreaSizeScale(3.f);
        back->setPosition(kBackX, window.height * kBackY);
        // A second pop would also remove the scene underneath, so the button accepts a single
        // click.
        back->setIsOnlyOnceClick(true);
        addChild(back, kBackZOrder);
    }
}

// Plays are counted on entry rather than in init, so entering the same scene object again counts
// again.
void GameLayer::onEnter() {
    CSceneEx::onEnter();
    LittleGames_GameData::getInstance()->addPlayTimesOnce(kPlayMode);
}

void GameLayer::onExit() {
    // Video callbacks are dropped before the scene's own teardown, so that none is left pointing
    // at a scene that has gone.
    VideoAdsHandler::getInstance()->cleanVideoCallbacks();
    CAdsDelegate::getInstance()->setIsCurrentSceneActive(false);
    engine::stopActionsAndTimers(this);
    CSceneEx::onExit();
}

// Several collisions may report the end of one run; only the first gets through. The guard is
// cleared in initData alone, so a scene instance ends once per init. Calling onDelayGameOver
// directly bypasses it.
void GameLayer::gameOver() {
    if (gameOverGuard_) return;
    gameOverGuard_ = true;
    onDelayGameOver(0.f);
}

void GameLayer::onDelayGameOver(float) {
    CMusicManager::getInstance()->doPlayError("");
    // The run's result is the pass count kept in the shared game data, not a value held by this
    // scene, so it must still be intact at this point.
    GameData::getInstance()->showChallengeGameOverFull(
        LittleGames_GameData::getInstance()->getCurPassCirclr(), 0, false);
}

// Only the circle layer is resumed or paused. Actions on the heads-up layer, such as the power
// panel's fade, run on during a pause.
void GameLayer::resumeGame() {
    operateAllSchedulerAndActions(circleLayer_, OPERATE_RESUME);
}

void GameLayer::pauseGame() {
    operateAllSchedulerAndActions(circleLayer_, OPERATE_PAUSE);
}
