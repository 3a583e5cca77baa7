/*
 * Runs a round game in which holding a touch grows a stick and letting go tips it toward the next
 * column, with model choosing one of three rule sets. The plain and double models lay the stick
 * flat and walk the hero along it, while the bubble model sweeps it past bubbles and lets the hero
 * jump across. Steps are chained by actions and keyed timers: a successful crossing goes through
 * _onBallMoveEnd, _updateRoundEnd and _onGameRoundEnd, which arms input again. A failure goes
 * through afterFall to either the revive flow or the final result. The chain relies on
 * walkDistance being set before the scroll, on firstColumn being the one the hero stands on, and
 * on isInputArmed staying false while a step is running.
 */
#include "LittleGames/JinGuBang/CJinGuBang.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "GameConfig.h"
#include "GameData.h"
#include "LittleGames/CGameBlockColorConfig.h"
#include "LittleGames/CMusicManager.h"
#include "LittleGames/LittleGames_GameData.h"
#include "LittleGames/Tools.h"
#include "LogTags.h"
#include "MySprite.h"
#include "engine/actions/Animate.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Log.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/NodeExit.h"
#include "engine/scene/Sprite.h"
#include "engine/services/Random.h"
#include "engine/ui/CharMapLabel.h"
#include "engine/ui/ParticleSystem.h"
#include "gui/zoxFunctions.h"
#include "platform/ads/CAdsDelegate.h"
#include "platform/ads/FullAdsHandler.h"
#include "platform/ads/VideoAdsHandler.h"

namespace {

constexpr int kStickBridgeMode = 4;
constexpr int kPlainModel = 0;
constexpr int kDoubleModel = 1;
constexpr int kBubbleModel = 2;

constexpr const char* kPlainBackground = "img/challenge/stick_hero_bg.png";
constexpr const char* kBackground = "jingubang.jpg";
constexpr const char* kPlainHero = "stickhero/ball.png";
constexpr const char* kPlainHeroShadow = "stickhero/ball_shadow.png";
constexpr const char* kHero = "ball_7.png";
constexpr const char* kWalkPrefix = "ball_";
constexpr int kWalkFirst = 1;
constexpr int kWalkFrames = 6;
constexpr float kWalkFrameSeconds = 1.f / 24;
// Divides the walk time to get the number of animation repeats in _onBangRotateEnd; it is set
// apart from the frame count and frame time above, so changing those does not change it.
constexpr float kWalkCycleSeconds = 0.2916667f;
constexpr const char* kRollPrefix = "ball";
constexpr int kRollFrames = 7;
constexpr float kRollFrameSeconds = 0.075f;
constexpr const char* kParticle = "jingubangParticle.plist";
constexpr float kParticleRise = 150.f;
constexpr float kParticleScale = 0.75f;
constexpr const char* kDoubleImage = "double.png";
constexpr const char* kDoubleName = "double";
constexpr const char* kCoinImage = "gold.png";
constexpr const char* kAddOneImage = "add1.png";
constexpr const char* kHintBack = "ts_bg_1.png";
constexpr const char* kHintText = "tsn_t_6.png";
constexpr const char* kGoldPlate = "goldbg.png";
constexpr const char* kScoreDigits = "img/number/challenge_score_num_2.png";
constexpr const char* kGoldDigits = "img/number/home_top_diamond_gold.png";
constexpr const char* kBackFrame = "back_light.png";
constexpr const char* kBubbleImage = "bubble%d.png";
constexpr const char* kBurstParticle = "particle_texture.plist";

constexpr float kTopRowY = 0.93f;  // of 1280
constexpr float kBackX = 75.f;
constexpr float kBackTouchScale = 3.f;
constexpr int kScoreZOrder = 10;
constexpr int kBackZOrder = 1;
constexpr int kScoreDigitWidth = 54;
constexpr int kScoreDigitHeight = 68;
constexpr int kGoldDigitWidth = 17;
constexpr int kGoldDigitHeight = 27;
constexpr int kGoldLabelZOrder = 10;
const engine::Vec2 kGoldPlatePos(0.95f, 0.95f);  // of 720x1280
const engine::Vec2 kGoldIconPos(0.925f, 0.5f);   // of the plate
const engine::Vec2 kGoldLabelPos(0.55f, 0.5f);   // of the plate
constexpr float kHintY = 0.83f;                  // of 1280, less kHintDrop
constexpr float kHintDrop = 150.f;
constexpr float kHintScale = 1.5f;

const engine::Color3B kWhite(255, 255, 255);
const engine::Color3B kWhiteColumnColor(200, 0, 0);
constexpr float kSecondColumnX = 240.f;
constexpr float kColumnHeight = 0.375f;      // of 1280
constexpr float kBubbleColumnHeight = 0.3f;  // of 1280, plus up to 299
constexpr int kBubbleColumnExtra = 300;
constexpr float kBubbleColumnWidth = 45.f;
// Each range and minimum pair feeds rand() % range + min, so the top value is range + min - 1: the
// first column is 90 to 209 wide, the second 45 to 144, and later ones 45 to 194.
constexpr int kFirstWidthRange = 120;
constexpr int kFirstWidthMin = 90;
constexpr int kSecondWidthRange = 100;
constexpr int kSecondWidthMin = 45;
constexpr int kNextWidthRange = 150;
constexpr int kNextWidthMin = 45;
constexpr int kNextSlideRange = 300;
constexpr float kNextSlideSeconds = 0.1f;
constexpr float kHeroInset = 4.f;
constexpr float kStickWidth = 4.f;
constexpr float kLayRotation = 90.f;
constexpr float kLaySeconds = 0.25f;
constexpr float kDoubleLayWait = 0.2f;
constexpr float kDoubleLieWait = 0.3f;
// Walk time in the plain model whatever the distance; the double model divides the distance by
// kWalkSpeed instead.
constexpr float kOtherWalkSeconds = 0.5f;
constexpr float kAddOneLead = 0.2f;
constexpr float kAddOneOffset = 30.f;
constexpr float kAddOneRise = 50.f;
constexpr float kAddOneSeconds = 0.5f;
constexpr float kScrollSeconds = 0.2f;
constexpr int kCoinGapStep = 50;
constexpr int kMaxCoinSlots = 3;
// Percentage of coins left unrotated, above the stick; the others are turned by 180 degrees and
// can be met by a hanging hero.
constexpr int kUprightCoinChance = 35;
// The negative y puts the anchor a quarter of the coin's height below its lower edge, so turning
// the coin by 180 degrees moves it to the other side of the stick.
const engine::Vec2 kCoinAnchor(0.5f, -0.25f);
// How far below standHeight the hero may be on reaching the second column before it counts as
// hanging.
constexpr float kHangSlack = 10.f;
constexpr float kDropRotation = 180.f;
constexpr float kDropSeconds = 0.17f;
constexpr float kFallSeconds = 0.2f;
constexpr float kCrashBlinkSeconds = 0.5f;
constexpr int kCrashBlinks = 2;
// Longer than either fall: the crash takes 0.5 s of blinking plus 0.2 s of falling, so the result
// appears after the hero has dropped.
constexpr float kOfferDelay = 1.f;

// The draw must reach this value for a second bubble to appear, so 85 means 15 percent, not 85.
constexpr int kSecondBubbleChance = 85;
constexpr int kBigBubbleChance = 50;
constexpr float kLaterBubbleShrink = 20.f;
constexpr int kNearBoundSlack = 100;
constexpr int kFarBoundSlack = 150;
constexpr int kBubbleDyTop = 100;
constexpr int kMaxBubbleDraws = 1000;
// The sweep runs fast to 135 degrees and then slowly to 160, measured from the upright stick; 90
// is flat.
constexpr float kSweepFirstAngle = 135.f;
constexpr float kSweepFirstSeconds = 0.2f;
constexpr float kSweepLastAngle = 160.f;
constexpr float kSweepLastSeconds = 0.5f;
constexpr float kRadToDeg = 180.f / 3.14f;
constexpr float kHopHeight = 200.f;
constexpr float kCrossHopHeight = 150.f;
constexpr float kHopSeconds = 0.5f;
constexpr float kHopTurn = 1080.f;
constexpr float kCollisionDelay = 0.5f;

// Timer keys: a timer must be stopped with the same key it was started with.
constexpr const char* kGrowKey = "bridge_grow";
constexpr const char* kWalkKey = "bridge_walk";
constexpr const char* kSweepKey = "bridge_sweep";
constexpr const char* kAddOneKey = "bridge_add_one";
constexpr const char* kAfterFallKey = "bridge_after_fall";
constexpr const char* kCollisionKey = "bridge_collision";

engine::Size window() {
    return engine::Director::getInstance()->getWinSize();
}

// Columns are positioned by their left edge, so the right edge is position plus width.
float rightOf(const engine::Node* column) {
    return column->getPositionX() + column->getContentSize().width;
}

float heightOf(const engine::Node* column) {
    return column->getContentSize().height;
}

float length(const engine::Vec2& v) {
    return std::sqrt(v.x * v.x + v.y * v.y);
}

}  // namespace

CJinGuBang::CJinGuBang() = default;

CJinGuBang::~CJinGuBang() = default;

// The revive flow is rebuilt on each entry, with callbacks for reading the score, resuming play
// and ending the run. The guard is cleared here and not in onRestart, so onFaild reports one
// result per entry.
void CJinGuBang::onEnter() {
    revive_ =
        ReviveFlow(this, reviveParamsOf(ReviveGame::StickBridge, model),
                   {[this] { return m_score; }, [this] { onDelayGameResume(0); }, [this] { onFaild(0); }});
    revive_.onEnter();
    isGameOverGuard = false;
    CGameBase::onEnter();
}

// Input is cut first and timers and actions are stopped before the pointers are cleared, because
// their callbacks use the columns, stick and hero. scoreLabel and backButton keep their values,
// since onRestart needs them to remove the old nodes.
void CJinGuBang::onExit() {
    onExitTransitionDidStart();
    revive_.onExit();
    engine::stopActionsAndTimers(this);
    CAdsDelegate::getInstance()->setIsCurrentSceneActive(false);
    CGameBase::onExit();
    firstColumn = secondColumn = stick = nullptr;
    hero = hint = nullptr;
    goldPlate = nullptr;
    goldLabel = nullptr;
}

// Also called from onExit and onRestart; resetting the pointer makes repeated calls harmless.
void CJinGuBang::onExitTransitionDidStart() {
    if (touchListener_) getEventDispatcher()->removeEventListener(touchListener_.get());
    touchListener_.reset();
}

// Distance from the right edge of the first column to the left edge of the second, which is the
// length a flat stick must exceed. Gives 0 while there are no columns.
float CJinGuBang::getGap() const {
    if (!firstColumn || !secondColumn) return 0.f;
    return secondColumn->getPositionX() - rightOf(firstColumn);
}

// The hero's centre x when its right side is kHeroInset short of the column's edge: with an edge
// at 150 and a hero 60 wide, 150 - 30 - 4 = 116. The walk and jump distances use the same inset,
// so each crossing ends at this spot on the next column.
float CJinGuBang::heroStandX() const {
    return rightOf(firstColumn) - 0.5f * hero->getContentSize().width - kHeroInset;
}

// Builds everything for a new run. Emptying the game layer drops the nodes of the previous run, so
// the columns, hero, stick, hint and gold plate must all be created again below. Order matters:
// columns get their sizes before the hero, bubbles and coins are placed, as those read the
// columns' edges and heights.
void CJinGuBang::onRestart() {
    const engine::Size win = window();
    m_gameLayer->removeAllChildren();
    isDead = false;
    isWalking = false;
    isDoubleHit = false;
    coinsCollected = 0;
    bubbleTries = kBubbleTries;
    bubblesAlive = 0;
    bubblesPlaced = 0;
    std::fill(std::begin(sweepAngles), std::end(sweepAngles), kNoAngle);

    m_background->setSpriteFrame(zox_GetSpriteFrame(model == kPlainModel ? kPlainBackground : kBackground));
    m_background->setScale(GameConfig::getInstance()->getBgScale());
    m_background->setAnchorPoint(engine::Vec2(0, 0));
    m_background->setPosition(0, 0);
    m_background->setVisible(true);
    // The base class's plate stays hidden because this scene shows the score in its own
    // scoreLabel.
    m_scorePlate->setVisible(false);
    m_score = 0;

    // Scene children outlive the game layer: a second entry replaces them.
    if (scoreLabel) scoreLabel->removeFromParent();
    scoreLabel = engine::CharMapLabel::create("0", kScoreDigits, kScoreDigitWidth, kScoreDigitHeight, '0');
    if (scoreLabel) {
        scoreLabel->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        scoreLabel->setPosition(win.width / 2, kTopRowY * win.height);
        addChild(scoreLabel, kScoreZOrder);
    }
    if (backButton) backButton->removeFromParent();
    backButton = MySprite::createWithSpriteFrameName(
        kBackFrame,
        [](engine::Ref*) {
            FullAdsHandler::getInstance()->onPopScene([] { engine::Director::getInstance()->popScene(); });
        },
        CLICK_EFFECT_SHRINK);
    if (backButton) {
        backButton->setTouchAreaSizeScale(kBackTouchScale);
        backButton->setPosition(kBackX, kTopRowY * win.height);
        backButton->setIsOnlyOnceClick(true);
        addChild(backButton, kBackZOrder);
    }

    // Drops a listener left from an earlier build, so one touch is not handled twice.
    onExitTransitionDidStart();
    touchListener_ = engine::EventListenerTouchOneByOne::create();
    touchListener_->setSwallowTouches(true);
    touchListener_->onTouchBegan = [this](engine::Touch* t, engine::Event* e) { return TouchBegin(t, e); };
    touchListener_->onTouchEnded = [this](engine::Touch* t, engine::Event* e) { TouchEnded(t, e); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(touchListener_.get(), this);

    firstColumn = engine::LayerColor::create(engine::Color4B(0, 0, 0, 255));
    secondColumn = engine::LayerColor::create(engine::Color4B(0, 0, 0, 255));
    if (model == kPlainModel) {
        const std::vector<engine::Color3B>& top = CGameBlockColorConfig::getInstance()->getTopColors();
        // Without a packaged list the columns stay black.
        if (!top.empty()) {
            // The empty check above also protects this modulo from dividing by zero. Both columns
            // share one colour.
            engine::Color3B color = top[static_cast<size_t>(std::rand()) % top.size()];
            if (color == kWhite) color = kWhiteColumnColor;
            firstColumn->setColor(color);
            secondColumn->setColor(color);
        } else {
            engine::logAt(engine::LogLevel::Warning, logtag::kMiniGames,
                          "CJinGuBang: no top colours, the columns stay black");
        }
    }
    firstColumn->setPosition(0, 0);
    secondColumn->setPosition(kSecondColumnX, 0);
    m_gameLayer->addChild(firstColumn);
    m_gameLayer->addChild(secondColumn);
    if (model == kBubbleModel) {
        // Bubble columns get random heights of 384 to 683 on a 1280 high window. The first is then
        // moved right by its own width, so it spans 45 to 90 and the gap to the second at 240 is
        // 150.
        firstColumn->changeWidthAndHeight(
            kBubbleColumnWidth, kBubbleColumnHeight * win.height + std::rand() % kBubbleColumnExtra);
        secondColumn->changeWidthAndHeight(
            kBubbleColumnWidth, kBubbleColumnHeight * win.height + std::rand() % kBubbleColumnExtra);
        firstColumn->setPositionX(firstColumn->getPositionX() + kBubbleColumnWidth);
    } else {
        const float firstWidth = static_cast<float>(std::rand() % kFirstWidthRange + kFirstWidthMin);
        const float secondWidth = static_cast<float>(std::rand() % kSecondWidthRange + kSecondWidthMin);
        // Both columns are equally high here, so a stick laid at 90 degrees from the first can
        // reach the top of the second.
        firstColumn->changeWidthAndHeight(firstWidth, kColumnHeight * win.height);
        secondColumn->changeWidthAndHeight(secondWidth, kColumnHeight * win.height);
    }

    hero = zox_CreateSprite(model == kPlainModel ? kPlainHero : kHero);
    const engine::Size heroSize = hero->getContentSize();
    hero->setPosition(heroStandX(),
                      firstColumn->getPositionY() + heightOf(firstColumn) + 0.5f * heroSize.height);
    m_gameLayer->addChild(hero);
    if (model == kPlainModel) {
        engine::Sprite* shadow = zox_CreateSprite(kPlainHeroShadow);
        shadow->setPosition(0.5f * heroSize.width, 0.4f * heroSize.height);
        hero->addChild(shadow);
    }
    // Reference height for the double model: TouchBegin compares the hero's y with it exactly and
    // _onUpdate uses it to tell standing from hanging.
    standHeight = hero->getPositionY();

    if (model == kBubbleModel) addBubble();
    if (model == kDoubleModel) {
        for (engine::LayerColor* column : {firstColumn, secondColumn}) {
            engine::Sprite* mark = zox_CreateSprite(kDoubleImage);
            mark->setName(kDoubleName);
            mark->setAnchorPoint(engine::Vec2(0.5f, 1));
            mark->setPosition(0.5f * column->getContentSize().width, heightOf(column));
            column->addChild(mark);
            // Exactly one mark is visible at a time, the one on the target column; _updateRoundEnd
            // toggles both and depends on this starting state.
            if (column == firstColumn) mark->setVisible(false);
            // Half the mark's width, cut to a whole number, is the tolerance on each side of the
            // column's middle for a double hit.
            doubleHalfWidth = static_cast<int>(mark->getContentSize().width / 2);
        }
        placeCoins();
    }

    stick = engine::LayerColor::create(engine::Color4B(0, 0, 0, 255));
    stick->changeWidthAndHeight(2, 1);
    // Replaces the width of 2 just set, leaving a stick 4 wide and 1 high.
    stick->changeWidth(kStickWidth);
    // The anchor at the bottom centre makes the stick turn around its foot when it is laid or
    // swept.
    stick->setAnchorPoint(engine::Vec2(0.5f, 0));
    stick->setVisible(false);
    m_gameLayer->addChild(stick);
    isInputArmed = true;

    if (model == kPlainModel) {
        if (engine::ParticleSystem* particle = engine::ParticleSystem::create(kParticle)) {
            particle->setPositionY(win.height + kParticleRise);
            particle->setScale(kParticleScale);
            particle->setAutoRemoveOnFinish(true);
            m_gameLayer->addChild(particle);
        }
    }

    hint = zox_CreateSprite(kHintBack);
    hint->setPosition(win.width / 2, kHintY * win.height - kHintDrop);
    hint->setScale(kHintScale);
    engine::Sprite* hintText = zox_CreateSprite(kHintText);
    zox_ToNodeCenter(hintText, hint);
    hint->addChild(hintText);
    m_gameLayer->addChild(hint);

    goldPlate = zox_CreateSprite(kGoldPlate);
    goldPlate->setPosition(kGoldPlatePos.x * win.width, kGoldPlatePos.y * win.height);
    goldPlate->setAnchorPoint(engine::Vec2(1, 1));
    m_gameLayer->addChild(goldPlate);
    engine::Sprite* coin = zox_CreateSprite(kCoinImage);
    coin->setAnchorPoint(engine::Vec2(1, 0.5f));
    coin->setPosition(perVec2(kGoldIconPos.x, kGoldIconPos.y, goldPlate));
    goldPlate->addChild(coin);
    goldLabel = engine::CharMapLabel::create(std::to_string(GameData::getInstance()->getGoldNum()),
                                             kGoldDigits, kGoldDigitWidth, kGoldDigitHeight, '0');
    if (goldLabel) {
        goldLabel->setAnchorPoint(engine::Vec2(1, 0.5f));
        goldLabel->setPosition(perVec2(kGoldLabelPos.x, kGoldLabelPos.y, goldPlate));
        goldPlate->addChild(goldLabel, kGoldLabelZOrder);
    }
    if (model == kPlainModel) goldPlate->setVisible(false);

    // Counts each build as one play; a revival goes through onDelayGameResume and is not counted.
    LittleGames_GameData::getInstance()->addPlayTimesOnce(kStickBridgeMode);
}

// An armed touch starts a new stick and returns true, which is what makes TouchEnded follow. A
// touch during a double-model walk flips the hero and returns false, so its release cannot tip the
// stick a second time.
bool CJinGuBang::TouchBegin(engine::Touch*, engine::Event*) {
    if (isDead || !stick || !hero) return false;
    if (hint) hint->setVisible(false);
    if (isInputArmed) {
        // Disarmed at once, so a second finger cannot restart the stick while it grows, falls or
        // is being walked on.
        isInputArmed = false;
        // The stick's foot goes to the edge of the first column, one unit above its top; length
        // and rotation are reset because the same node serves every round.
        stick->setPosition(rightOf(firstColumn) - 0.5f * stick->getContentSize().width,
                           heightOf(firstColumn) + 1);
        stick->changeWidthAndHeight(2, 1);
        stick->changeWidth(kStickWidth);
        stick->setRotation(0);
        stick->setVisible(true);
        schedule([this](float dt) { _changeBangLength(dt); }, kGrowKey);
        return true;
    }
    // Flipping stops once the hero's centre passes the left edge of the second column, since a
    // hanging hero would be inside the column there.
    if (model == kDoubleModel && isWalking && hero->getPositionX() <= secondColumn->getPositionX()) {
        // The exact float comparison works because both flips assign values derived from
        // standHeight and the walk moves the hero along x only.
        const bool upright = !hero->isFlippedY() && hero->getPositionY() == standHeight;
        if (upright) {
            hero->setFlippedY(true);
            // Moving down by the full height puts the hero's top where its foot was: with a column
            // of 480 and a hero 60 high, the centre goes from 510 to 450.
            hero->setPositionY(standHeight - hero->getContentSize().height);
        } else {
            hero->setFlippedY(false);
            hero->setPositionY(standHeight);
        }
    }
    return false;
}

// Growth is scaled by dt, so the length depends on how long the touch is held and not on the frame
// rate.
void CJinGuBang::_changeBangLength(float dt) {
    if (stick) stick->changeHeight(stick->getContentSize().height + kGrowSpeed * dt);
}

// Stops the growth and starts the model's movement. Plain lays the stick in 0.25 s and walks at
// once; double adds waits of 0.2 s before and 0.3 s after, so the walk begins 0.75 s after
// release.
void CJinGuBang::TouchEnded(engine::Touch*, engine::Event*) {
    unschedule(kGrowKey);
    if (!stick) return;
    if (model == kBubbleModel) {
        // The contact angles must be known before the sweep timer starts, since blowBubble
        // compares the rotation with them on each tick.
        blowBubbleOnce();
        stick->runAction(
            engine::Sequence::create(engine::RotateTo::create(kSweepFirstSeconds, kSweepFirstAngle),
                                     engine::RotateTo::create(kSweepLastSeconds, kSweepLastAngle),
                                     engine::CallFunc::create([this] { blowComplete(); })));
        schedule([this](float dt) { blowBubble(dt); }, kSweepKey);
    } else if (model == kDoubleModel) {
        stick->runAction(engine::Sequence::create(engine::DelayTime::create(kDoubleLayWait),
                                                  engine::RotateTo::create(kLaySeconds, kLayRotation),
                                                  engine::DelayTime::create(kDoubleLieWait),
                                                  engine::CallFunc::create([this] { _onBangRotateEnd(); })));
    } else {
        stick->runAction(engine::Sequence::create(engine::RotateTo::create(kLaySeconds, kLayRotation),
                                                  engine::CallFunc::create([this] { _onBangRotateEnd(); })));
    }
}

// Decides the round in the plain and double models by comparing stick length with the gap, then
// starts the walk. With a first column ending at 150 and a second spanning 240 to 340, the gap is
// 90 and lengths strictly between 90 and 190 succeed.
void CJinGuBang::_onBangRotateEnd() {
    const float stickLength = stick->getContentSize().height;
    const float gap = getGap();
    const float w2 = secondColumn->getContentSize().width;
    if (model == kDoubleModel) {
        isWalking = true;
        isDoubleHit = false;
        // This timer collects coins and detects a hanging hero while the move action below carries
        // the hero.
        schedule([this](float dt) { _onUpdate(dt); }, kWalkKey);
    }
    float walkTime = kOtherWalkSeconds;
    engine::FiniteTimeAction* then = nullptr;
    if (gap < stickLength && stickLength < gap + w2) {
        // Ends the walk at the standing spot on the second column. From the standing spot on the
        // first this equals the distance between the two right edges, 340 - 150 = 190 in the
        // example above, and _onBallMoveEnd scrolls back by it.
        walkDistance = secondColumn->getPositionX() + w2 - 0.5f * hero->getContentSize().width - kHeroInset -
                       hero->getPositionX();
        if (model == kDoubleModel) {
            walkTime = walkDistance / kWalkSpeed;
            const float middle = gap + w2 / 2;
            const float h = static_cast<float>(doubleHalfWidth);
            // A double hit needs the tip within the mark: with a gap of 90, a width of 100 and a
            // half mark of 10, lengths between 130 and 150 count.
            if (middle - h < stickLength && stickLength < middle + h) {
                isDoubleHit = true;
                // The +1 appears 0.2 s before the walk ends; the clamp keeps the delay from going
                // negative on a very short walk.
                scheduleOnce([this](float) { onAdd1(); }, std::max(walkTime - kAddOneLead, 0.f), kAddOneKey);
            }
        }
        then = engine::CallFunc::create([this] { _onBallMoveEnd(); });
    } else {
        // Too short or too long, the hero still walks the stick's length and then falls. An exact
        // match with either limit counts as a failure too.
        walkDistance = stickLength;
        if (model == kDoubleModel) walkTime = stickLength / kWalkSpeed;
        then = engine::CallFunc::create([this] { _onFaild(); });
    }
    hero->runAction(
        engine::Sequence::create(engine::MoveBy::create(walkTime, engine::Vec2(walkDistance, 0)), then));
    if (model != kPlainModel) {
        if (engine::Animate* walk =
                zox_CreateAni(kWalkPrefix, kWalkFirst, kWalkFrames, kWalkFrameSeconds, false)) {
            // Whole cycles plus one, so even a short walk gets one repeat: a walk of 1 s gives
            // floor(3.43) + 1 = 4.
            const auto times = static_cast<unsigned>(std::floor(walkTime / kWalkCycleSeconds)) + 1;
            hero->runAction(engine::Repeat::create(walk, times));
        }
    }
}

void CJinGuBang::onAdd1() {
    if (!secondColumn) return;
    engine::Sprite* plus = zox_CreateSprite(kAddOneImage);
    plus->setPosition(
        secondColumn->getPositionX() + 0.5f * secondColumn->getContentSize().width + kAddOneOffset,
        secondColumn->getPositionY() + heightOf(secondColumn) + kAddOneOffset);
    m_gameLayer->addChild(plus);
    plus->runAction(engine::Sequence::create(
        engine::MoveBy::create(kAddOneSeconds, engine::Vec2(0, kAddOneRise)), engine::RemoveSelf::create()));
}

// Completes a crossing in every model: scores it, pays out coins and scrolls the scene back. A
// double hit is worth 2 points instead of 1. Collected coins are added to the stored gold here and
// not when touched, so a walk that fails pays nothing at that moment.
void CJinGuBang::_onBallMoveEnd() {
    m_score += 1;
    if (model == kDoubleModel) {
        isWalking = false;
        if (isDoubleHit) m_score += 1;
    }
    // Coins that were not collected have to go before the next round, because placeCoins uses the
    // same tags again.
    for (int i = 0; i < kCoinTags; ++i) m_gameLayer->removeChildByTag(kFirstCoinTag + i);
    if (coinsCollected > 0) {
        GameData* data = GameData::getInstance();
        const int gold = data->getGoldNum() + coinsCollected;
        if (goldLabel) goldLabel->setString(std::to_string(gold));
        data->setGoldNum(gold);
        coinsCollected = 0;
    }
    CMusicManager::getInstance()->doPlayMusic();
    if (scoreLabel) scoreLabel->setString(std::to_string(m_score));
    // Scrolling by the walked distance returns the hero to its old x and puts the second column's
    // right edge where the first one's was, so the standing spot never drifts over the rounds.
    const engine::Vec2 back(-walkDistance, 0);
    for (engine::Node* node : {static_cast<engine::Node*>(firstColumn), static_cast<engine::Node*>(stick),
                               static_cast<engine::Node*>(secondColumn)})
        node->runAction(engine::MoveBy::create(kScrollSeconds, back));
    // Only the hero's sequence carries the callback, so the round end runs once although four
    // nodes move.
    hero->runAction(engine::Sequence::create(engine::MoveBy::create(kScrollSeconds, back),
                                             engine::CallFunc::create([this] { _updateRoundEnd(); })));
}

// Reuses the two column nodes: the one just reached becomes the first, and the one left behind
// gets a new size and slides in from the right as the next target.
void CJinGuBang::_updateRoundEnd() {
    const engine::Size win = window();
    stick->setVisible(false);
    std::swap(firstColumn, secondColumn);
    if (model == kBubbleModel) {
        secondColumn->changeWidthAndHeight(
            kBubbleColumnWidth, kBubbleColumnHeight * win.height + std::rand() % kBubbleColumnExtra);
    } else {
        secondColumn->changeWidth(static_cast<float>(std::rand() % kNextWidthRange + kNextWidthMin));
    }
    const float width = secondColumn->getContentSize().width;
    secondColumn->setPositionX(win.width);
    // The slide needs the new width set above. On a 720 wide window a column 100 wide stops with
    // its left edge between 321 and 620, fully on screen.
    const float slideTo = win.width - width - static_cast<float>(std::rand() % kNextSlideRange);
    secondColumn->runAction(engine::Sequence::create(
        engine::MoveTo::create(kNextSlideSeconds, engine::Vec2(slideTo, secondColumn->getPositionY())),
        engine::CallFunc::create([this] { _onGameRoundEnd(); })));
    if (model == kDoubleModel) {
        for (engine::LayerColor* column : {firstColumn, secondColumn}) {
            engine::Node* mark = column->getChildByName(kDoubleName);
            if (!mark) continue;
            // After the swap the visible mark is on the column under the hero and the hidden one
            // on the new target, so toggling both moves the mark to the target, centred on its new
            // width.
            if (mark->isVisible()) {
                mark->setVisible(false);
            } else {
                mark->setVisible(true);
                mark->setPosition(0.5f * column->getContentSize().width, heightOf(column));
            }
        }
    }
}

// Runs after the slide has finished, because bubbles and coins are placed from the second column's
// final position, and a stick drawn earlier would aim at a moving target.
void CJinGuBang::_onGameRoundEnd() {
    isInputArmed = true;
    if (model == kBubbleModel) addBubble();
    if (model == kDoubleModel) placeCoins();
}

// Spreads coins evenly over the gap. A gap under 50 gets none; otherwise there is one slot per 50
// units, at most 3, and the count is drawn below the slot number, so 0 to 2 coins appear. With a
// gap of 160 and 2 coins the spacing is 80, and they sit 40 and 120 past the edge.
void CJinGuBang::placeCoins() {
    const int c = static_cast<int>(getGap());
    if (c < kCoinGapStep) return;
    const int slots = std::min(c / kCoinGapStep, kMaxCoinSlots);
    const int k = std::rand() % slots;
    for (int i = 0; i < k; ++i) {
        // Dividing by k cannot hit zero, because the loop body does not run when k is 0.
        const unsigned spacing = static_cast<unsigned>(c) / static_cast<unsigned>(k);
        engine::Sprite* coin = zox_CreateSprite(kCoinImage);
        coin->setPosition(rightOf(firstColumn) + (static_cast<float>(i) + 0.5f) * static_cast<float>(spacing),
                          heightOf(firstColumn));
        coin->setTag(kFirstCoinTag + i);
        coin->setAnchorPoint(kCoinAnchor);
        coin->setRotation(std::rand() % 100 < kUprightCoinChance ? 0.f : 180.f);
        m_gameLayer->addChild(coin);
    }
}

// Ticks during a double-model walk. Until the hero's centre reaches the second column it picks up
// coins whose boxes overlap the hero's; at the column it stops itself and turns a hanging hero
// into a crash.
void CJinGuBang::_onUpdate(float) {
    if (!hero || !secondColumn) return;
    if (hero->getPositionX() >= secondColumn->getPositionX()) {
        unschedule(kWalkKey);
        if (hero->getPositionY() < standHeight - kHangSlack) _onGameOver();
        return;
    }
    const engine::Rect heroBox = hero->getBoundingBox();
    for (int i = 0; i < kCoinTags; ++i) {
        engine::Node* coin = m_gameLayer->getChildByTag(kFirstCoinTag + i);
        if (coin && coin->getBoundingBox().intersectsRect(heroBox)) {
            coin->removeFromParent();
            coinsCollected += 1;
        }
    }
}

// Ends a run by falling: the stick swings on to hang straight down and the hero drops. Used after
// a stick of the wrong length and when the bubble tries are used up.
void CJinGuBang::_onFaild() {
    isDead = true;
    stick->runAction(engine::RotateTo::create(kDropSeconds, kDropRotation));
    // Column height plus hero height takes a standing hero from half its height above the column
    // to half its height below the bottom edge, just out of view.
    hero->runAction(engine::MoveBy::create(
        kFallSeconds, engine::Vec2(0, -(heightOf(firstColumn) + hero->getContentSize().height))));
    CMusicManager::getInstance()->doPlayError("");
    afterFall();
}

// The hero hits the second column while hanging. Stopping its actions first also discards the
// pending _onBallMoveEnd, which would otherwise score the crossing and start the next round.
void CJinGuBang::_onGameOver() {
    isDead = true;
    hero->stopAllActions();
    hero->runAction(engine::Sequence::create(
        engine::Blink::create(kCrashBlinkSeconds, kCrashBlinks),
        engine::MoveBy::create(kFallSeconds,
                               engine::Vec2(0, -(heightOf(firstColumn) + hero->getContentSize().height)))));
    CMusicManager::getInstance()->doPlayError("");
    afterFall();
}

// Offers a revival only when there is a score to keep; a run with 0 points goes straight to the
// final result.
void CJinGuBang::afterFall() {
    scheduleOnce(
        [this](float dt) {
            if (m_score > 0) {
                gameOver(dt);
            } else {
                onFaild(dt);
            }
        },
        kOfferDelay, kAfterFallKey);
}

void CJinGuBang::_onBallAnimation() {
    if (model == kPlainModel || !hero) return;
    if (engine::Animate* roll = zox_CreateAni(kRollPrefix, 1, kRollFrames, kRollFrameSeconds, false))
        hero->runAction(roll);
}

void CJinGuBang::gameOver(float) {
    revive_.onResurrection();
}

// Resume callback of the revive flow: puts the hero back on the first column with fresh bubble
// tries and input armed. Score and columns stay as they are, so the player repeats the same gap.
void CJinGuBang::onDelayGameResume(float) {
    bubbleTries = kBubbleTries;
    isDead = false;
    isInputArmed = true;
    if (goldLabel) goldLabel->setString(std::to_string(GameData::getInstance()->getGoldNum()));
    if (stick && hero) {
        stick->setVisible(false);
        // Actions must stop before the position is set, or one still running would move the hero
        // away again.
        hero->stopAllActions();
        hero->setFlippedY(false);
        hero->setRotation(0);
        hero->setPosition(heroStandX(), firstColumn->getPositionY() + heightOf(firstColumn) +
                                            0.5f * hero->getContentSize().height);
    }
}

void CJinGuBang::onDelayGameOver(float) {
    revive_.onDelayGameOver();
}

// Reached from afterFall with no score and from the revive flow's final callback; the guard lets
// only the first call show the result.
void CJinGuBang::onFaild(float) {
    if (isGameOverGuard) return;
    isGameOverGuard = true;
    GameData::getInstance()->showChallengeGameOverFull(m_score, 0, false);
}

void CJinGuBang::onGameFinished(float) {}

// ---- the bubble model ----

void CJinGuBang::addBubble() {
    bubbleTries = kBubbleTries;
    const int count = bubblesPlaced == 0 ? 1 : (std::rand() % 100 >= kSecondBubbleChance ? 2 : 1);
    for (int i = 0; i < count; ++i) {
        bubblesAlive += 1;
        const bool firstOfRun = bubblesPlaced == 0;
        const engine::Vec2 p0(rightOf(firstColumn), firstColumn->getPositionY() + heightOf(firstColumn));
        // Uses the first column's height for both points, so with columns on the same base d is
        // the horizontal gap, less 20 after the first round.
        const engine::Vec2 q(secondColumn->getPositionX(),
                             secondColumn->getPositionY() + heightOf(firstColumn));
        const float d = length(p0 - q) - (firstOfRun ? 0.f : kLaterBubbleShrink);
        char name[32];
        std::snprintf(name, sizeof name, kBubbleImage, std::rand() % 100 >= kBigBubbleChance ? 2 : 1);
        engine::Sprite* bubble = zox_CreateSprite(name);
        bubble->setTag(kFirstBubbleTag + i);
        // Position means the left middle of the bubble, so code that needs its centre adds half
        // the width.
        bubble->setAnchorPoint(engine::Vec2(0, 0.5f));
        m_gameLayer->addChild(bubble);

        const int e = static_cast<int>(d);
        // a is the larger of roughly 0.75 d and d - 100, and b below the larger of 0.5 d and d -
        // 150. For d = 380 this gives a = 285, b = 230 and e = 380, so the first bubble is drawn
        // at 285 to 380 past the edge and the second nearer, at 230 to 285.
        const int a = d - static_cast<int>(3 * (0.25f * d)) > kNearBoundSlack ? e - kNearBoundSlack
                                                                              : static_cast<int>(0.75f * d);
        const int b =
            d - static_cast<int>(0.5f * d) > kFarBoundSlack ? e - kFarBoundSlack : static_cast<int>(0.5f * d);
        engine::Vec2 offset;
        if (firstOfRun) {
            // The opening bubble is not random: it is centred in the gap and a quarter of the gap
            // above the first column, 37.5 for a gap of 150.
            offset = engine::Vec2(0.5f * d - 0.5f * bubble->getContentSize().width, 0.25f * d);
        } else {
            const float h = heightOf(i == 0 ? secondColumn : firstColumn);
            // A gap too narrow for any draw keeps the last one.
            for (int draw = 0; draw < kMaxBubbleDraws; ++draw) {
                const int dx = i == 0 ? engine::Random::randomInt(a, e) : engine::Random::randomInt(b, a);
                const int dy = engine::Random::randomInt(static_cast<int>(-0.5f * h), kBubbleDyTop);
                offset = engine::Vec2(static_cast<float>(dx), static_cast<float>(dy));
                // Redraws until the point lies within d of the column's corner: for d = 380 an
                // offset of (380, 50) is about 383 long and is rejected.
                if (length(offset) <= d) break;
            }
        }
        bubble->setPosition(p0 + offset);
        bubblesPlaced += 1;
    }
}

// Works out, before the sweep, the rotations at which the stick will first touch each bubble and
// the second column. Slots 0 and 1 hold the bubbles and slot 2 the column. What is out of reach
// keeps kNoAngle, which must lie above the sweep's final 160 degrees for the comparisons in burst
// and blowBubble to hold.
void CJinGuBang::blowBubbleOnce() {
    std::fill(std::begin(sweepAngles), std::end(sweepAngles), kNoAngle);
    const engine::Vec2 p = stick->getPosition();
    const float l = stick->getContentSize().height;
    // A square around the foot with the stick's length on each side serves as a cheap first test
    // before the exact distances.
    const engine::Rect reach(p.x - l, p.y - l, 2 * l, 2 * l);
    for (int i = 0; i < 2; ++i) {
        engine::Node* bubble = m_gameLayer->getChildByTag(kFirstBubbleTag + i);
        if (!bubble || !bubble->getBoundingBox().intersectsRect(reach)) continue;
        const float width = bubble->getContentSize().width;
        const engine::Vec2 c(bubble->getPositionX() + 0.5f * width, bubble->getPositionY());
        const float k = std::floor(0.5f * width);
        const float r = 0.5f * width;
        const float d = length(c - p);
        // Skips a bubble whose near side lies beyond the tip; a distance of 0 is also skipped, as
        // it is a divisor below.
        if (d - k > l || d <= 0.f) continue;
        const float q = std::sqrt(std::max(d * d - r * r, 0.f));
        // Direction to the centre, measured clockwise from upright, minus the angle between centre
        // and tangent line. A centre 100 right and 100 up with radius 50 gives 45 - 20.7, so
        // contact comes at about 24.3 degrees.
        sweepAngles[i] = (std::atan2(c.x - p.x, c.y - p.y) - std::acos(q / d)) * kRadToDeg;
    }
    if (!secondColumn->getBoundingBox().intersectsRect(reach)) return;
    const float o = heightOf(firstColumn);
    const float t = heightOf(secondColumn);
    const float g = getGap();
    const engine::Vec2 second = secondColumn->getPosition();
    // The second column is higher and the stick cannot reach over its top corner, so the tip meets
    // its side. With heights 400 and 500, a gap of 300 and a length of 310, the corner is 316 away
    // and the tip lands about 78 above the first column, at roughly 76 degrees.
    if (t > o && l <= std::sqrt((t - o) * (t - o) + g * g)) {
        const float y1 = o + std::sqrt(std::max(l * l - g * g, 0.f)) + second.y;
        sweepAngles[2] = std::atan2(second.x - p.x, y1 - p.y) * kRadToDeg;
        return;
    }
    const engine::Vec2 corner(second.x, second.y + t);
    const float toCorner = length(corner - p);
    // The stick passes the column without touching it, so slot 2 stays empty and the sweep can
    // finish.
    if (toCorner > l) return;
    float v = 0.f;
    if (t < o) {
        const float e = std::floor(l - toCorner);
        const float width = secondColumn->getContentSize().width;
        // On a lower column the stick comes down from above and meets the farthest reachable point
        // of its top first. A stick of 350 with the near corner 318 away touches 31 further in; if
        // it reaches past the column, the far corner is used.
        v = width < e ? width : std::max(e, 0.f);
    }
    sweepAngles[2] = std::atan2(second.x + v - p.x, second.y + t - p.y) * kRadToDeg;
}

// Pops a bubble once the rotation a has reached its contact angle. Clearing the angle through the
// reference makes each bubble pop once per sweep, and hiding the node instead of removing it lets
// _onCollision bring it back.
void CJinGuBang::burst(int tag, float& angle, float a) {
    if (angle > a) return;
    angle = kNoAngle;
    engine::Node* bubble = m_gameLayer->getChildByTag(tag);
    if (!bubble || !bubble->isVisible()) return;
    bubblesAlive -= 1;
    bubble->setVisible(false);
    if (engine::ParticleSystem* pop = engine::ParticleSystem::create(kBurstParticle)) {
        pop->setPosition(bubble->getPositionX() + 0.5f * bubble->getContentSize().width,
                         bubble->getPositionY());
        pop->setAutoRemoveOnFinish(true);
        m_gameLayer->addChild(pop);
    }
}

// Checks the sweep on each tick. Bubbles come before the column, so one reached in the same tick
// still pops before the collision is handled.
void CJinGuBang::blowBubble(float) {
    const float a = stick->getRotation();
    burst(kFirstBubbleTag, sweepAngles[0], a);
    burst(kSecondBubbleTag, sweepAngles[1], a);
    if (a >= sweepAngles[2]) {
        unschedule(kSweepKey);
        // Also drops the pending blowComplete, so a sweep ends either in completion or in a
        // collision, not both.
        stick->stopAllActions();
        // A tick can overshoot the contact angle, so the stick is set back to the exact point of
        // touch.
        stick->setRotation(sweepAngles[2]);
        sweepAngles[2] = kNoAngle;
        scheduleOnce([this](float dt) { _onCollision(dt); }, kCollisionDelay, kCollisionKey);
    }
}

// Three full turns, 1080 degrees, bring the hero back to the rotation it started with.
void CJinGuBang::hopInPlace() {
    hero->runAction(
        engine::Spawn::create(engine::JumpBy::create(kHopSeconds, engine::Vec2(0, 0), kHopHeight, 1),
                              engine::RotateBy::create(kHopSeconds, kHopTurn)));
}

// Runs when the hero lands after an unsuccessful try: input is armed while tries remain, otherwise
// the run ends in a fall.
void CJinGuBang::armOrFall() {
    if (bubbleTries <= 0) {
        _onFaild();
    } else {
        isInputArmed = true;
    }
}

// Runs when the sweep reaches its end without touching the second column. The try is used up
// either way; the hero crosses if no bubble is left and hops in place otherwise. Bubbles already
// popped stay popped for the next try.
void CJinGuBang::blowComplete() {
    bubbleTries -= 1;
    stick->setVisible(false);
    unschedule(kSweepKey);
    if (bubblesAlive > 0) {
        hopInPlace();
        // A second action runs beside the hop and waits the same 0.5 s, so the follow-up comes as
        // the hero lands.
        hero->runAction(engine::Sequence::create(engine::DelayTime::create(kHopSeconds),
                                                 engine::CallFunc::create([this] { armOrFall(); })));
        return;
    }
    // Popped bubbles are merely hidden, so they must be removed here before addBubble uses their
    // tags again.
    m_gameLayer->removeChildByTag(kFirstBubbleTag);
    m_gameLayer->removeChildByTag(kSecondBubbleTag);
    // The same distance as for a walk, kept in walkDistance for the scroll in _onBallMoveEnd; the
    // jump adds the height difference, as bubble columns differ in height.
    walkDistance =
        rightOf(secondColumn) - 0.5f * hero->getContentSize().width - kHeroInset - hero->getPositionX();
    hero->runAction(engine::Spawn::create(
        engine::JumpBy::create(kHopSeconds,
                               engine::Vec2(walkDistance, heightOf(secondColumn) - heightOf(firstColumn)),
                               kCrossHopHeight, 1),
        engine::RotateBy::create(kHopSeconds, kHopTurn)));
    hero->runAction(engine::Sequence::create(engine::DelayTime::create(kHopSeconds),
                                             engine::CallFunc::create([this] { _onBallMoveEnd(); })));
}

// Follows a stick that hit the second column: it costs a try and brings back all hidden bubbles,
// including those popped in earlier tries of this round, raising bubblesAlive to match.
void CJinGuBang::_onCollision(float) {
    bubbleTries -= 1;
    for (int tag : {kFirstBubbleTag, kSecondBubbleTag}) {
        engine::Node* bubble = m_gameLayer->getChildByTag(tag);
        if (bubble && !bubble->isVisible()) {
            bubble->setVisible(true);
            bubblesAlive += 1;
        }
    }
    stick->setVisible(false);
    stick->changeWidth(kStickWidth);
    stick->setRotation(0);
    hopInPlace();
    hero->runAction(engine::Sequence::create(engine::DelayTime::create(kHopSeconds),
                                             engine::CallFunc::create([this] { armOrFall(); })));
}
