/*
 * Runs a one-tap stacking game on a world layer that scrolls down as the tower grows. initView
 * places the desk and the first sliding slab. Each tap goes through onTap to separatePlatorm,
 * which snaps, trims or topples the moving slab, then makes it the new top and asks
 * getNextPlatformSp for another. The next slab takes its size and height from topSp, and
 * topLeftEdge holds the left edge the next drop is measured against, so both must be current
 * before that drop. A miss sets dead at once, and the result screen follows when the fall ends.
 */
#include "LittleGames/Pyramid/PyrmidMode.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "GameConfig.h"
#include "GameData.h"
#include "LittleGames/CMusicManager.h"
#include "LittleGames/LittleGames_GameData.h"
#include "LittleGames/Pyramid/PlatformSp.h"
#include "MySprite.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/NodeExit.h"
#include "engine/scene/Sprite.h"
#include "engine/services/Random.h"
#include "engine/ui/CharMapLabel.h"
#include "gui/zoxFunctions.h"
#include "platform/ads/FullAdsHandler.h"

namespace {

constexpr int kPyramidMode = 11;
constexpr const char* kBackground = "img/challenge/pyramid_bg.jpg";
constexpr const char* kDeskImage = "img/challenge/pyramid_desk.png";
constexpr const char* kPerfectImage = "bk_t_1110.png";
constexpr const char* kScoreDigits = "img/number/challenge_score_num_2.png";
constexpr const char* kBackFrame = "back_light.png";
constexpr int kDigitWidth = 54;
constexpr int kDigitHeight = 68;
constexpr float kTopRowY = 0.93f;  // of 1280
constexpr float kBackX = 75.f;
constexpr float kBackTouchScale = 3.f;
constexpr int kTopZOrder = 10;
constexpr float kDeskWidth = 0.65f;     // of 720
constexpr float kSlabHeight = 0.0468f;  // of 1280
constexpr float kSlabGap = 2.f;
constexpr float kFirstLegSeconds = 1.8f;
constexpr float kLegStep = 0.02f;
constexpr float kShortestLeg = 0.8f;
constexpr int kMinAlpha = 180;
constexpr int kMaxAlpha = 230;
constexpr int kPerfectZOrder = 100;
constexpr float kPerfectRise = 0.3f;  // of 1280
constexpr float kPerfectSeconds = 0.7f;
constexpr float kFallSeconds = 0.5f;
constexpr float kFallAngle = 45.f;
constexpr float kFallDrop = -30.f;
constexpr int kPieceZOrder = 100;
constexpr float kScrollLine = 0.75f;  // of 1280
constexpr float kScrollSeconds = 0.3f;

const engine::Color3B kPyramidColors[PyrmidMode::kColorCount] = {
    {245, 239, 177}, {245, 238, 120}, {240, 191, 50},  {251, 189, 153}, {243, 243, 209},
    {237, 235, 223}, {193, 182, 164}, {136, 101, 92},  {237, 216, 232}, {171, 162, 190},
    {144, 172, 222}, {147, 123, 176}, {0, 234, 174},   {0, 229, 229},   {0, 207, 212},
    {55, 200, 255},  {255, 168, 178}, {255, 128, 146}, {233, 120, 156}, {235, 99, 168},
};

engine::Size window() {
    return engine::Director::getInstance()->getWinSize();
}

// Turns, fades and sinks over the fall time; `then` runs once it has turned.
void fallAway(engine::Node* node, float angle, engine::FiniteTimeAction* then) {
    // Both actions last equally long, so `then` comes as the fade and the sinking end.
    node->runAction(engine::Sequence::create(engine::RotateTo::create(kFallSeconds, angle), then));
    node->runAction(engine::Spawn::create(engine::FadeOut::create(kFallSeconds),
                                          engine::MoveBy::create(kFallSeconds, engine::Vec2(0, kFallDrop))));
}

}  // namespace

engine::Color3B PyrmidMode::pyramidColor(int index) {
    // The second modulo keeps negative indices in range: -1 gives -1, then 19, the last colour.
    return kPyramidColors[((index % kColorCount) + kColorCount) % kColorCount];
}

float PyrmidMode::legSeconds(int n) {
    // Each point takes 0.02 s off the leg: 1.8 s at score 0, 1.4 s at 20, and from 50 on it stays
    // at 0.8 s.
    return std::max(kFirstLegSeconds - kLegStep * static_cast<float>(n), kShortestLeg);
}

bool PyrmidMode::init() {
    if (!engine::Scene::init()) return false;
    // Must come before initView, which puts the real desk edge and the first slab into the fields
    // reset here.
    initData();
    initListener();
    initView();
    return true;
}

void PyrmidMode::initData() {
    dead = false;
    score = 0;
    topSp = nullptr;
    moveSp = nullptr;
    topLeftEdge = 100.f;
    colorIndex = 0;
}

void PyrmidMode::initListener() {
    touchListener_ = engine::EventListenerTouchOneByOne::create();
    touchListener_->setSwallowTouches(true);
    touchListener_->onTouchBegan = [this](engine::Touch*, engine::Event*) { return onTap(); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(touchListener_.get(), this);
}

void PyrmidMode::initView() {
    const engine::Size win = window();
    engine::Sprite* background = engine::Sprite::create(kBackground);
    if (background) {
        background->setScale(GameConfig::getInstance()->getBgScale());
        background->setPosition(win.width / 2, win.height / 2);
        addChild(background, -1);
    }

    scoreLabel = engine::CharMapLabel::create("0", kScoreDigits, kDigitWidth, kDigitHeight, '0');
    if (scoreLabel) {
        scoreLabel->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        scoreLabel->setPosition(win.width / 2, kTopRowY * win.height);
        addChild(scoreLabel, kTopZOrder);
    }

    MySprite* back = MySprite::createWithSpriteFrameName(
        kBackFrame,
        [](engine::Ref*) {
            // The scene is popped from the callback given to the ads handler, not directly by the
            // click.
            FullAdsHandler::getInstance()->onPopScene([] { engine::Director::getInstance()->popScene(); });
        },
        CLICK_EFFECT_SHRINK);
    if (back) {
        back->setTouchAreaSizeScale(kBackTouchScale);
        back->setPosition(kBackX, kTopRowY * win.height);
        back->setIsOnlyOnceClick(true);
        addChild(back, kTopZOrder);
    }

    worldLayer = engine::Layer::create();
    addChild(worldLayer);

    desk = zox_CreateSprite(kDeskImage);
    const float deskWidth = desk->getContentSize().width;
    // Scales the desk to 65% of the window width. In a 720 wide window that is 468, so a picture
    // 936 wide gets 0.5. A picture without width keeps scale 1, which avoids a division by zero.
    deskScale = deskWidth > 0 ? kDeskWidth * win.width / deskWidth : 1.f;
    desk->setScale(deskScale);
    desk->setAnchorPoint(engine::Vec2(0.5f, 0));
    desk->setPosition(win.width / 2, 0);
    worldLayer->addChild(desk);
    // For the first drop the desk plays the part of the slab below: 360 - 234 = 126 in a 720 wide
    // window.
    topLeftEdge = win.width / 2 - deskWidth * deskScale / 2;

    // topSp is still null here, which makes the slab take the desk's width and sit on the desk.
    PlatformSp* first = getNextPlatformSp();
    if (first) worldLayer->addChild(first);
    // Until the first drop, topSp and moveSp are the same slab. separatePlatorm allows for this by
    // checking for score 0.
    topSp = first;
    moveSp = first;
}

void PyrmidMode::onEnter() {
    CSceneEx::onEnter();
    if (dead) {
        // A finished run seen again starts over.
        if (PyrmidMode* fresh =
                engine::createBy<PyrmidMode>([](PyrmidMode* scene) { return scene->init(); })) {
            engine::Director::getInstance()->popScene();
            engine::Director::getInstance()->pushScene(fresh);
        }
        // Returns before the play is counted, so seeing a finished run again adds no play for this
        // scene.
        return;
    }
    // The exit drops the listener; a tower that was covered plays on when uncovered.
    if (!touchListener_) initListener();
    LittleGames_GameData::getInstance()->addPlayTimesOnce(kPyramidMode);
}

void PyrmidMode::onExit() {
    engine::stopActionsAndTimers(this);
    if (touchListener_) getEventDispatcher()->removeEventListener(touchListener_.get());
    // The null pointer tells onEnter to register a new listener.
    touchListener_.reset();
    CSceneEx::onExit();
}

void PyrmidMode::onKeyReleased(engine::KeyCode, engine::Event*) {}

engine::Size PyrmidMode::getNextPlatromSize() const {
    // Copying the top slab's current size passes each cut on to the next slab. It also keeps the
    // two widths equal, which the overhang calculation in separatePlatorm relies on.
    if (topSp) return topSp->getContentSize();
    const float deskWidth = desk ? desk->getContentSize().width * deskScale : kDeskWidth * window().width;
    return engine::Size(deskWidth, kSlabHeight * window().height);
}

engine::Color4B PyrmidMode::getRandomColor4B() {
    const engine::Color3B rgb = pyramidColor(colorIndex);
    const int alpha = engine::Random::randomInt(kMinAlpha, kMaxAlpha);
    // Colours go round the list in order and only the alpha is random, so neighbouring slabs get
    // different list entries.
    colorIndex = (colorIndex + 1) % kColorCount;
    return engine::Color4B(rgb, static_cast<uint8_t>(alpha));
}

PlatformSp* PyrmidMode::getNextPlatformSp() {
    const engine::Size win = window();
    const int n = score;
    const double r = std::rand() / 2147483648.0;
    const engine::Size size = getNextPlatromSize();
    const float w = size.width;
    const float h = size.height;
    float y = 0;
    if (topSp) {
        // Positions are slab centres. Both slabs have the same height, so one full height plus the
        // gap leaves just the gap between them.
        y = topSp->getPositionY() + h + kSlabGap;
    } else if (desk) {
        // The desk is anchored at its bottom, so its scaled height gives its top edge. Half a slab
        // more reaches the slab's centre.
        y = desk->getPositionY() + desk->getContentSize().height * deskScale + h / 2 + kSlabGap;
    }
    const float d = legSeconds(n);
    const engine::Color4B color = getRandomColor4B();
    // The turning points keep the whole slab inside the window: a slab 468 wide in a 720 wide
    // window moves its centre between 234 and 486.
    const engine::Vec2 leftEnd(w / 2, y);
    const engine::Vec2 rightEnd(win.width - w / 2, y);
    engine::Vec2 start;
    engine::ActionInterval* legs = nullptr;
    if (r > 0.5) {
        // A slab made at score 0 starts in view at the window edge, later ones start just outside
        // it. The first two slabs are both made at score 0, because the score rises only after the
        // next slab exists.
        start = engine::Vec2(n == 0 ? w / 2 : -w / 2, y);
        legs =
            engine::Sequence::create(engine::MoveTo::create(d, rightEnd), engine::MoveTo::create(d, leftEnd));
    } else {
        start = engine::Vec2(n == 0 ? win.width - w / 2 : win.width + w / 2, y);
        legs =
            engine::Sequence::create(engine::MoveTo::create(d, leftEnd), engine::MoveTo::create(d, rightEnd));
    }
    PlatformSp* slab = PlatformSp::create(size, color);
    if (!slab) return nullptr;
    slab->setPosition(start);
    // The moves go to absolute positions, so each repeat carries on from where the last one ended.
    // Only the first leg begins at `start`, and a slab coming from outside covers more ground in
    // the same time.
    slab->runAction(engine::RepeatForever::create(legs));
    return slab;
}

bool PyrmidMode::onTap() {
    // False leaves the touch unclaimed once the run is over.
    if (dead) return false;
    CMusicManager::getInstance()->doPlayMusic();
    separatePlatorm();
    return true;
}

void PyrmidMode::separatePlatorm() {
    if (dead || !moveSp || !worldLayer) return;
    const engine::Size win = window();
    PlatformSp* moving = moveSp;
    const float w = moving->getContentSize().width;
    const float h = moving->getContentSize().height;
    const float left = moving->getPositionX() - w / 2;
    // Positive when the slab sticks out to the right, negative to the left. As both widths are
    // equal, its size is also the width of the overhang.
    const float g = left - topLeftEdge;
    const float m = std::fabs(g);
    // At score 0 topSp is the moving slab itself, so the window centre, where the desk stands, is
    // used instead.
    const float referenceX = score == 0 || !topSp ? win.width / 2 : topSp->getPositionX();

    if (m < kPerfectDistance) {
        engine::Sprite* perfect = zox_CreateSprite(kPerfectImage);
        perfect->setPosition(win.width / 2, win.height / 2);
        addChild(perfect, kPerfectZOrder);
        perfect->runAction(engine::Sequence::create(
            engine::MoveBy::create(kPerfectSeconds, engine::Vec2(0, kPerfectRise * win.height)),
            engine::RemoveSelf::create()));
        moving->stopAllActions();
        // Centring on the slab below, which has the same width, brings the left edge back to
        // topLeftEdge, so that field needs no change.
        moving->setPositionX(referenceX);
    } else if (w - m <= kMissOverlap) {
        // Set before the fall starts, so taps during it are ignored.
        dead = true;
        moving->stopAllActions();
        // The pointers are cleared along with the slab so that the getters don't return a removed
        // node. At score 0 both point to it.
        fallAway(moving, g >= 0 ? kFallAngle : -kFallAngle, engine::CallFunc::create([this, moving] {
                     moving->removeFromParent();
                     if (moveSp == moving) moveSp = nullptr;
                     if (topSp == moving) topSp = nullptr;
                     gameOver();
                 }));
        return;
    } else {
        const float keep = w - m;
        PlatformSp* piece = PlatformSp::create(engine::Size(m, h), moving->getColor4B());
        float newX = 0;
        // With width 468, topLeftEdge 126 and a left edge at 166, the overhang is 40 and 428 is
        // kept. The piece is centred at 166 + 428 + 20 = 614 and the slab's centre moves from 400
        // to 380. The slab's left edge stays at 166, so topLeftEdge grows by 40 to match.
        if (g > 0) {
            if (piece) piece->setPosition(left + keep + m / 2, moving->getPositionY());
            newX = moving->getPositionX() - m / 2;
            topLeftEdge += m;
        } else {
            // Overhang on the left: with the left edge at 86 the piece is centred at 106 and the
            // slab's centre moves from 320 to 340. The kept part then starts at 126, so
            // topLeftEdge stays as it is.
            if (piece) piece->setPosition(left + m / 2, moving->getPositionY());
            newX = moving->getPositionX() + m / 2;
        }
        if (piece) {
            worldLayer->addChild(piece, kPieceZOrder);
            fallAway(piece, g > 0 ? kFallAngle : -kFallAngle, engine::RemoveSelf::create());
        }
        // The endless slide has to stop first, or it would go on moving the trimmed slab.
        moving->stopAllActions();
        moving->setContentSize(engine::Size(keep, h));
        moving->setPositionX(newX);
    }

    // Has to precede getNextPlatformSp, which reads the size and height of the new top.
    topSp = moving;
    moveSp = getNextPlatformSp();
    if (moveSp) {
        worldLayer->addChild(moveSp);
        const engine::Size size = moveSp->getContentSize();
        // World height of the new slab's bottom edge, which includes any scrolling done so far.
        const float y =
            worldLayer
                ->convertToWorldSpace(moveSp->getPosition() - engine::Vec2(size.width / 2, size.height / 2))
                .y;
        if (y > kScrollLine * win.height) {
            // A scroll still running is dropped. Nothing is lost, since the new distance is
            // measured from the layer's present position. In a window 1280 high the line is at
            // 960, so a bottom edge at 1000 moves the layer by -40.
            worldLayer->stopAllActions();
            worldLayer->runAction(
                engine::MoveBy::create(kScrollSeconds, engine::Vec2(0, kScrollLine * win.height - y)));
        }
    }
    score += 1;
    updateLabel();
}

void PyrmidMode::gameOver() {
    // Lets the result screen be asked for only once per scene.
    if (handedOver_) return;
    handedOver_ = true;
    GameData::getInstance()->showChallengeGameOverFull(score, 0, false);
}

void PyrmidMode::updateLabel() {
    if (scoreLabel) scoreLabel->setString(std::to_string(score));
}
