/*
 * Runs a climbing game in which taps kick a ball upward and the score counts the obstacles it has
 * risen above. Setup goes data, listeners, views, because the views use heights computed from the
 * window size. On each frame update places an obstacle if needed, counts a pass, recycles, then
 * scrolls worldLayer_ to follow the ball. A ball contact with an obstacle or the bottom edge leads
 * to gameOver, which hands over to revive_; its callbacks are onDelayGameResume and finalGameOver.
 * Placing, counting and resuming all work on obstacles held by the ObstacleManaer pool.
 */
#include "LittleGames/FlySky/FlySky.h"

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "CStrinCfg.h"
#include "GameData.h"
#include "LittleGames/BallPhysics.h"
#include "LittleGames/CMusicManager.h"
#include "LittleGames/LittleGames_GameData.h"
#include "LittleGames/Obstacle.h"
#include "LittleGames/ObstacleManaer.h"
#include "MultiLanguageManager.h"
#include "MySprite.h"
#include "challenge/ChallengeModel.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/physics/PhysicsContact.h"
#include "engine/physics/PhysicsShapeCache.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/NodeExit.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/CharMapLabel.h"
#include "engine/ui/Label.h"
#include "game/GameReliveDialog.h"
#include "gui/zoxFunctions.h"
#include "platform/ads/CAdsDelegate.h"
#include "platform/ads/FullAdsHandler.h"
#include "platform/ads/VideoAdsHandler.h"

namespace {

// Fractions of the window (720x1280 design).
constexpr float kGapY = 0.5f;
constexpr float kFirstObstacleY = 0.65f;
constexpr float kBallStartY = 0.3f;
constexpr float kScoreY = 0.93f;
constexpr float kGroundHeight = 0.3f;
constexpr float kNextObstacleY = 1.2f;
constexpr float kCameraY = 0.6f;
constexpr float kBackX = 75.f;
constexpr float kBackTouchScale = 3.f;
// A ball leaving at 675 upward under this gravity peaks after 675 / 1800 = 0.375 seconds, about
// 127 points higher.
constexpr float kGravity = -1800.f;
constexpr float kTapSpeed = 675.f;
constexpr const char* kScoreDigits = "img/number/challenge_score_num_1.png";
constexpr int kScoreDigitWidth = 49;
constexpr int kScoreDigitHeight = 80;
constexpr const char* kBackFrame = "back_light.png";
constexpr const char* kBestImage = "xuxian.png";
constexpr const char* kBestName = "bestUi";
constexpr const char* kBestPassedName = "bestUiPass";
constexpr const char* kBestKey = "over_best_record";
constexpr float kBestLineRaise = 30.f;
constexpr float kBestTextSize = 38.f;
constexpr float kBestTextX = 20.f;
constexpr float kBestTextRaise = 10.f;
constexpr float kBestTextSkew = 10.f;
const engine::Color3B kBestTextColor(255, 178, 102);
const engine::Color4B kBackground(250, 250, 250, 255);
constexpr int kScoreZOrder = 10;
constexpr int kBackZOrder = 1;
constexpr float kSquashScale = 0.7f;
constexpr float kPopScale = 1.1f;
constexpr float kBounceSeconds = 0.1f;
constexpr float kBlinkSeconds = 1.f;
constexpr int kBlinks = 4;
constexpr float kLandSeconds = 0.25f;
constexpr int kMaxRevives = ReviveFlow::kMaxRevives;
constexpr const char* kShapeFiles[] = {
    "img/physical/rotateShape.plist",
    "rotateShape4.plist",
    "rotateShape7.plist",
    "rotateShape8.plist",
    "rotateShape9.plist",
    "rotateShape12.plist",
    "rotateShape13.plist",
    "rotateShape14.plist",
};

// Goes through the parent so that the scroll of worldLayer_ is included; a node without a parent
// just gives its own position.
float worldYOf(const engine::Node* node) {
    return node->getParent() ? node->getParent()->convertToWorldSpace(node->getPosition()).y
                             : node->getPositionY();
}

// Gravity is switched off as well as the velocity cleared, since gravity alone would set the ball
// falling again. A null ball is accepted.
void stopBall(engine::Node* ball) {
    if (!ball) return;
    ball->stopAllActions();
    if (engine::PhysicsBody* body = ball->getPhysicsBody()) {
        body->setGravityEnable(false);
        body->setVelocity(engine::Vec2());
    }
}

}  // namespace

// The scene comes first because its physics world has to exist before the layer is built on it.
engine::Scene* FlySky::createPhysicsScene() {
    engine::Scene* scene = engine::Scene::createWithPhysics();
    if (!scene) return nullptr;
    FlySky* layer = create(scene->getPhysicsWorld());
    if (!layer) return nullptr;
    scene->addChild(layer);
    return scene;
}

FlySky* FlySky::create(engine::PhysicsWorld* world) {
    return engine::createBy<FlySky>([&](FlySky* layer) {
        m_this = layer;
        // Stored before initView, which sets gravity only when world_ is not null.
        layer->world_ = world;
        if (!layer->engine::Layer::init()) return false;
        layer->initData();
        if (!layer->initListener()) return false;
        layer->initView();
        return true;
    });
}

bool FlySky::init() {
    if (!engine::Layer::init()) return false;
    initData();
    if (!initListener()) return false;
    initView();
    return true;
}

FlySky::~FlySky() {
    if (ObstacleManaer::hasInstance()) ObstacleManaer::getInstance()->releaseObstaclePool();
    // Another layer may have taken m_this since, so it is cleared only while it still points here.
    if (m_this == this) m_this = nullptr;
}

void FlySky::initData() {
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    // On a 1280-high window the gap is 640, the first obstacle sits at 832 and the ball starts at
    // 384.
    gap_ = kGapY * win.height;
    firstObstacleY_ = kFirstObstacleY * win.height;
    ballStartY_ = kBallStartY * win.height;
    score_ = 0;
    created_ = 0;
    lastObstacle_ = nullptr;
    m_isGameOverCallBack = false;
    for (const char* file : kShapeFiles) engine::PhysicsShapeCache::getInstance().addShapesWithFile(file);
    // The score is handed over as a callback, so revive_ reads the current value whenever it asks,
    // not the zero set above.
    revive_ =
        ReviveFlow(this, reviveParamsOf(ReviveGame::FlySky),
                   {[this] { return score_; }, [this] { onDelayGameResume(); }, [this] { finalGameOver(); }});
}

bool FlySky::initListener() {
    auto* touch = engine::EventListenerTouchOneByOne::create();
    if (!touch) return false;
    touch->setSwallowTouches(true);
    touch->onTouchBegan = [this](engine::Touch*, engine::Event*) {
        // Once the try is over the touch is refused, so a tap cannot kick the stopped ball while
        // the revive sequence runs.
        if (m_isGameOver) return false;
        onTap();
        return true;
    };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(touch, this);

    auto* contact = engine::EventListenerPhysicsContact::create();
    if (!contact) return false;
    contact->onContactBegin = [this](engine::PhysicsContact& c) {
        // The sum of both tags identifies the pair whichever body is reported first. Returning
        // false lets two obstacles pass through each other; other pairs collide physically, and
        // the two ball pairs below also end the try.
        const int sum = ballphysics::tagSum(c);
        if (sum == ballphysics::kBarrierBarrier) return false;
        if (sum == ballphysics::kBallBarrier || sum == ballphysics::kBallBottomEdge) gameOver();
        return true;
    };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(contact, this);
    return true;
}

void FlySky::initView() {
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    addChild(engine::LayerColor::create(kBackground, win.width, win.height), -1);

    // The score hangs on this layer and not on worldLayer_, so it stays in place while the view
    // scrolls.
    scoreLabel_ = engine::CharMapLabel::create("0", kScoreDigits, kScoreDigitWidth, kScoreDigitHeight, '0');
    if (scoreLabel_) {
        scoreLabel_->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        scoreLabel_->setPosition(0.5f * win.width, kScoreY * win.height);
        addChild(scoreLabel_, kScoreZOrder);
    }

    MySprite* back = MySprite::createWithSpriteFrameName(
        kBackFrame,
        [](engine::Ref*) {
            // The pop is passed as a callback, which leaves the moment of leaving to the ad
            // handler.
            FullAdsHandler::getInstance()->onPopScene([] { engine::Director::getInstance()->popScene(); });
        },
        CLICK_EFFECT_SHRINK);
    if (back) {
        back->setTouchAreaSizeScale(kBackTouchScale);
        back->setIsOnlyOnceClick(true);
        back->setPosition(kBackX, kScoreY * win.height);
        addChild(back, kBackZOrder);
    }

    worldLayer_ = engine::Layer::create();
    addChild(worldLayer_);
    obstacleLayer_ = engine::Layer::create();
    worldLayer_->addChild(obstacleLayer_);

    const engine::Color4B colour = ObstacleManaer::getInstance()->getCreateObsColor();
    // The ground takes the obstacle colour. It is a child of this layer, so scrolling does not
    // move it and update has to lower it itself.
    ground_ = ballphysics::createGround(engine::Size(win.width, kGroundHeight * win.height), colour);
    if (ground_) {
        ground_->setOpacity(colour.a);
        ground_->setPosition(0.5f * win.width, 0.f);
        addChild(ground_);
        groundBody_ = ground_->getPhysicsBody();
    }
    if (engine::Node* edge = ballphysics::createBottomEdge(win.width)) addChild(edge);

    ball_ = ballphysics::createBall();
    if (ball_) {
        ball_->setPosition(0.5f * win.width, ballStartY_);
        worldLayer_->addChild(ball_);
        ballphysics::startIdleBob(ball_);
    }
    if (world_) world_->setGravity(engine::Vec2(0.f, kGravity));
    scheduleUpdate();
}

void FlySky::onEnter() {
    engine::Layer::onEnter();
    m_isGameOver = false;
    revive_.onEnter();
    // Read before the first update, because placeNextObstacle compares its count with best_ to
    // decide where the record line goes.
    best_ = revive_.getBestScore();
    LittleGames_GameData::getInstance()->addPlayTimesOnce(5);
}

void FlySky::onExit() {
    CAdsDelegate::getInstance()->setIsCurrentSceneActive(false);
    revive_.onExit();
    engine::stopActionsAndTimers(this);
    engine::Layer::onExit();
}

void FlySky::onTap() {
    if (!ball_) return;
    ballphysics::kickBall(ball_, kTapSpeed);
    // Ends the idle bob or an unfinished squash. The new sequence starts from the current scale
    // and still ends at 1, so quick taps cannot leave the ball shrunken.
    ball_->stopAllActions();
    ball_->runAction(engine::Sequence::create(engine::ScaleTo::create(kBounceSeconds, kSquashScale),
                                              engine::ScaleTo::create(kBounceSeconds, 1.f)));
    CMusicManager::getInstance()->doPlayMusic(true);
}

// True while the last obstacle is below 1.2 window heights, so new ones appear above the visible
// area. At 1280 high the limit is 1536: the first three frames place obstacles at 832, 1472 and
// 2112, then placing pauses until the view scrolls.
bool FlySky::needNextObstacle() const {
    const float win = engine::Director::getInstance()->getWinSize().height;
    return !lastObstacle_ || worldYOf(lastObstacle_) < kNextObstacleY * win;
}

// The range of types widens with the number already placed: the first obstacle is type 0, the 2nd
// to 5th draw from 0 to 3, the 6th to 10th from 0 to 8, the 11th to 15th from 0 to 11, and later
// ones from 0 to 13. A revive does not reset created_, so the range stays wide.
int FlySky::getCreteObstacleType() const {
    if (created_ == 0) return 0;
    int last = 13;
    if (created_ <= 4)
        last = 3;
    else if (created_ <= 9)
        last = 8;
    else if (created_ <= 14)
        last = 11;
    return std::rand() % (last + 1);
}

void FlySky::update(float) {
    if (needNextObstacle()) placeNextObstacle();
    // Counting comes before recycling, so an obstacle the ball has just cleared is scored before
    // it can be reused.
    countPass();
    ObstacleManaer::getInstance()->reCycleObstacle();
    if (m_isGameOver || !ball_) return;

    const float height = engine::Director::getInstance()->getWinSize().height;
    const float ballWorldY = worldYOf(ball_);
    // With a height of 1280 the limit is 768: a ball at 800 moves the layer down by 32 and appears
    // at 768. The view does not follow a falling ball, which is how it can reach the bottom edge.
    if (ballWorldY > kCameraY * height)
        worldLayer_->setPositionY(worldLayer_->getPositionY() - (ballWorldY - kCameraY * height));

    engine::PhysicsBody* body = ball_->getPhysicsBody();
    if (ground_ && body && body->isGravityEnabled()) {
        const float groundHeight = ground_->getContentSize().height;
        // The ground sinks by as much as the ball has climbed above its start, at most its own
        // height. With start 384 and ground height 384, a ball at 500 gives -116 and one at 900
        // gives -384. The check below keeps it from rising again when the ball falls.
        const float target = std::min(std::max(-groundHeight, ballStartY_ - ball_->getPositionY()), 0.f);
        if (ground_->getPositionY() > target) ground_->setPositionY(target);
    }
}

void FlySky::placeNextObstacle() {
    Obstacle* obstacle = ObstacleManaer::getInstance()->getOrCreateObstacle(getCreteObstacleType());
    if (!obstacle) return;
    const float width = engine::Director::getInstance()->getWinSize().width;
    // Measured from the last obstacle's present position, so the spacing still holds after a
    // resume has shifted the column.
    const float y = lastObstacle_ ? lastObstacle_->getPositionY() + gap_ : firstObstacleY_;
    obstacle->setPosition(0.5f * width, y);
    // A reused obstacle may still be attached, and a node must not be added to a parent twice.
    if (!obstacle->getParent()) obstacleLayer_->addChild(obstacle);
    lastObstacle_ = obstacle;
    created_ += 1;
    // With a best of 12 the record line goes above the 12th obstacle. A best of 0 draws no line,
    // as created_ is at least 1 here.
    if (created_ != best_) return;

    engine::Sprite* line = zox_CreateSprite(kBestImage);
    if (!line) return;
    line->setName(kBestName);
    line->setPosition(obstacle->getPositionX(), y + obstacle->getObsHeight() + kBestLineRaise);
    obstacleLayer_->addChild(line);
    const std::string text = getLocalString(kBestKey) + std::to_string(best_);
    engine::Label* label =
        engine::Label::createWithTTF(text, MultiLanguageManager::getInstance()->getLanguageFont(),
                                     kBestTextSize, engine::Size(), engine::TextHAlignment::Center);
    if (!label) return;
    label->setAnchorPoint(engine::Vec2());
    label->setSkewX(kBestTextSkew);
    label->setPosition(kBestTextX, line->getContentSize().height + kBestTextRaise);
    label->setColor(kBestTextColor);
    line->addChild(label);
}

// Scores at most one obstacle per call; a second one cleared in the same frame is picked up on the
// next. Positions are compared inside the scrolled layer, so scrolling does not affect the result.
void FlySky::countPass() {
    if (!ball_) return;
    for (auto& [kind, obstacles] : ObstacleManaer::getInstance()->getPool()) {
        for (const engine::RefPtr<Obstacle>& obstacle : obstacles) {
            if (!obstacle->getActive() || obstacle->getHadPassed()) continue;
            if (ball_->getPositionY() <= obstacle->getPositionY() + obstacle->getObsHeight()) continue;
            score_ += 1;
            // The new name marks the record line as passed, so that onDelayGameResume removes it
            // instead of shifting it with the obstacles ahead.
            if (score_ == best_) {
                if (engine::Node* line = obstacleLayer_->getChildByName(kBestName))
                    line->setName(kBestPassedName);
            }
            if (scoreLabel_) {
                scoreLabel_->setString(std::to_string(score_));
                scoreLabel_->runAction(
                    engine::Sequence::create(engine::ScaleTo::create(kBounceSeconds, kPopScale),
                                             engine::ScaleTo::create(kBounceSeconds, 1.f)));
            }
            // Without this flag the same obstacle would score again on the next frame.
            obstacle->setHadPassed(true);
            return;
        }
    }
}

void FlySky::gameOver() {
    // Contacts can keep arriving after the first hit; only the first one ends the try.
    if (m_isGameOver) return;
    m_isGameOver = true;
    removeChildByName(GameReliveDialog::kName);
    // While revives remain, the ball freezes and blinks for a second before the offer. Without a
    // ball the offer comes at once.
    if (revive_.getRevivesUsed() < kMaxRevives) {
        stopBall(ball_);
        if (ball_) {
            ball_->runAction(engine::Sequence::create(engine::Blink::create(kBlinkSeconds, kBlinks),
                                                      engine::CallFunc::create([this] {
                                                          CMusicManager::getInstance()->doPlayError();
                                                          revive_.onResurrection();
                                                      })));
        } else {
            revive_.onResurrection();
        }
        return;
    }
    CMusicManager::getInstance()->doPlayError();
    revive_.onDelayGameOver();
}

void FlySky::finalGameOver() {
    // Lets the result be shown once only, however often the ending is requested.
    if (m_isGameOverCallBack) return;
    m_isGameOverCallBack = true;
    m_isGameOver = true;
    auto finish = [this] {
        GameData::getInstance()->showChallengeGameOverFull(score_, 0, false);
        ObstacleManaer::getInstance()->releaseObstaclePool();
    };
    if (!ball_) {
        finish();
        return;
    }
    stopBall(ball_);
    // Moves the ball's centre to half its height above the window bottom: a ball 60 high at world
    // y 500 gets a drop of 30 - 500 = -470.
    const float drop = ball_->getContentSize().height / 2 - worldYOf(ball_);
    // The spawn lasts as long as its longer part, so finish runs after the one-second blink
    // although the fall takes 0.25 seconds.
    ball_->runAction(engine::Sequence::create(
        engine::Spawn::create(engine::Blink::create(kBlinkSeconds, kBlinks),
                              engine::MoveBy::create(kLandSeconds, engine::Vec2(0.f, drop))),
        engine::CallFunc::create(finish)));
}

// Restarts the try with score and scroll kept: the column ahead moves so that its nearest unpassed
// obstacle sits at the first obstacle's height, and the ball returns to its start height on
// screen.
void FlySky::onDelayGameResume() {
    m_isGameOver = false;
    float shift = std::numeric_limits<float>::max();
    std::vector<Obstacle*> ahead;
    // Walks a copy of the pool, so a change to the pool during the loop cannot disturb the
    // iteration.
    for (const auto& [kind, obstacles] : ObstacleManaer::Pool(ObstacleManaer::getInstance()->getPool())) {
        for (const engine::RefPtr<Obstacle>& obstacle : obstacles) {
            if (!obstacle->getActive()) continue;
            if (obstacle->getHadPassed()) {
                obstacle->setHadPassed(true, true);
                continue;
            }
            // The lowest unpassed obstacle decides the shift. With world heights 1000 and 1640 and
            // a first height of 832 it is 168, giving 832 and 1472; an obstacle below 832 gives a
            // negative shift that lifts the column.
            shift = std::min(shift, worldYOf(obstacle.get()) - firstObstacleY_);
            ahead.push_back(obstacle.get());
        }
    }
    // With nothing ahead, shift still holds the largest float and must not be applied.
    if (!ahead.empty()) {
        for (Obstacle* obstacle : ahead) obstacle->setPositionY(obstacle->getPositionY() - shift);
        if (engine::Node* line = obstacleLayer_->getChildByName(kBestName))
            line->setPositionY(line->getPositionY() - shift);
    }
    obstacleLayer_->removeChildByName(kBestPassedName);
    if (ball_) {
        stopBall(ball_);
        // Stopping a blink halfway can leave the ball hidden.
        ball_->setVisible(true);
        // Cancels the scroll: with the layer at -500 and a start of 384 the ball goes to 884
        // inside it, which is 384 on screen.
        ball_->setPositionY(ballStartY_ - worldLayer_->getPositionY());
        ballphysics::startIdleBob(ball_);
    }
}
