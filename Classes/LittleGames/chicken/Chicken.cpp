/*
 * Plays songs as a tapping game: each step of a song brings up one or two chickens from random
 * haystacks, and a tap on one plays a note and scores. startGame is the hub; the start button,
 * each hit, each miss and the end of a rest call it, and it opens the next step only once the
 * present one has no chicken left. openChickens and notePosition carry a step's progress between
 * these calls. Decoys join later and run on their own cycle; tapping one freezes the game and
 * leads to onResurrection, from where onReliveBtn can take it up again.
 */
#include "LittleGames/chicken/Chicken.h"

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

#include "GameConfig.h"
#include "GameData.h"
#include "LittleGames/Tools.h"
#include "LittleGames/chicken/DataManager.h"
#include "MySprite.h"
#include "ValueCodec.h"
#include "engine/actions/Action.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/scene/Director.h"
#include "engine/scene/NodeExit.h"
#include "engine/scene/Sprite.h"
#include "engine/services/Random.h"
#include "engine/ui/CharMapLabel.h"
#include "gui/zoxFunctions.h"
#include "platform/ads/CAdsDelegate.h"
#include "platform/ads/FullAdsHandler.h"

namespace {

// 720x1280 design.
constexpr const char* kBackground = "chickenpng/chickenbg.png";
constexpr const char* kTapArea = "chickenpng/touch.png";
constexpr const char* kHaystackImage = "chickenpng/caodui%d.png";
constexpr const char* kStonesImage = "chickenpng/shitou%d.png";
constexpr const char* kNoteChickenImage = "chickenpng/chicken2.png";
constexpr const char* kDecoyImage = "chickenpng/chicken1.png";
constexpr const char* kCaughtImage = "chickenpng/chicken0.png";
constexpr const char* kBigChickenImage = "chickenpng/bigChicken%d.png";
constexpr const char* kRippleImage = "chickenpng/quan0.png";
constexpr const char* kStartImage = "chickenpng/start1.png";
constexpr const char* kStartImageChinese = "chickenpng/start2.png";
constexpr const char* kScoreDigits = "chickenpng/shuzi.png";
constexpr const char* kBackImage = "chickenpng/fanhui.png";
constexpr const char* kPlusImage = "chickenpng/add1.png";
constexpr const char* kMinusImage = "chickenpng/add2.png";
constexpr const char* kStartSound = "chicken/chickenstart.mp3";
constexpr const char* kNoteSound = "chicken/%d%s.mp3";
constexpr const char* kOverSound = "chicken/chickenover%d.mp3";

constexpr int kScoreDigitWidth = 42;
constexpr int kScoreDigitHeight = 59;
constexpr float kScoreY = 0.93f;
constexpr float kBackX = 75.f;
constexpr float kBackTouchScale = 3.f;
constexpr int kTopZOrder = 20;
constexpr float kBigChickenX = 0.5f;
constexpr float kBigChickenY = 0.692f;
constexpr int kRows = 3;
constexpr int kColumns = 7;
constexpr int kPlayingColumns = 2;  // |column| at most this from the middle
constexpr float kRowGap = 165.f;
constexpr float kBottomRowY = 67.f;
// Haystack z-orders left to right and the stones' z-order, bottom row first.
constexpr int kHaystackZ[kRows][2] = {{5, 4}, {2, 3}, {1, 0}};
constexpr int kStonesZ[kRows] = {6, 4, 2};
constexpr float kChickenY = 0.1f;
constexpr int kChickenZOrder = -1;
constexpr float kPopSeconds = 0.1f;
constexpr int kDecoyUpMin = 3;  // tenths of a second a decoy stays up
constexpr int kDecoyUpMax = 10;
// Both limits count opened steps, compared with stepCounter in startGame.
constexpr int kFirstDecoyAfter = 20;
constexpr int kSecondDecoyAfter = 50;
constexpr float kRippleInterval = 0.8f;
constexpr int kRipples = 5;
constexpr float kRippleScale = 3.f;
constexpr float kRippleSeconds = 3.2f;
constexpr float kSquashSeconds = 0.06f;
constexpr float kEffectRise = 50.f;
constexpr float kEffectAbove = 150.f;
constexpr float kEffectSeconds = 0.5f;
constexpr int kEffectZOrder = 10;
constexpr float kCaughtSeconds = 1.5f;
constexpr int kCaughtBlinks = 5;
constexpr float kStartShake = 1.f;
constexpr float kTapShake = 0.2f;
constexpr float kHaystackShake = 0.1f;
constexpr float kShakeStrength = 50.f;
constexpr float kHaystackShakeStrength = 10.f;
constexpr float kShakeStrengthY = 5.f;
// It also splits the slots in onChickenAppear: 0 and 1 are note chickens, 2 and 3 are decoys.
constexpr int kNotesPerStep = 2;  // a step shows one or two note chickens
constexpr const char* kRestToken = "t";
constexpr const char* kRestKey = "updateOnClickNull";
constexpr const char* kRippleKey = "updateOnQuan";
constexpr const char* kNoteTimerKey = "onUpdate";
constexpr const char* kSecondNoteKey = "playUpdate";

// Jitters its target around where it started, more and more towards the end, and puts it back.
class Shake : public engine::ActionInterval {
public:
    static Shake* create(float duration, float strengthX, float strengthY) {
        return engine::createBy<Shake>(
            [&](Shake* shake) { return shake->initWithDuration(duration, strengthX, strengthY); });
    }
    bool initWithDuration(float duration, float strengthX, float strengthY) {
        if (!engine::ActionInterval::initWithDuration(duration)) return false;
        strengthX_ = strengthX;
        strengthY_ = strengthY;
        return true;
    }
    void startWithTarget(engine::Node* target) override {
        engine::ActionInterval::startWithTarget(target);
        start_ = target->getPosition();
    }
    // The swing grows with t, which runs from 0 to 1. With a strength of 50, a draw of 0.75
    // halfway through gives (2 * 0.75 - 1) * 50 * 0.5 = 12.5 units to the right of the start. Each
    // offset is taken from the start point, so the jitter does not add up to a drift.
    void update(float t) override {
        if (!getTarget()) return;
        const float u1 = static_cast<float>(std::rand() / 2147483648.0);
        const float u2 = static_cast<float>(std::rand() / 2147483648.0);
        getTarget()->setPosition(start_.x + (2 * u1 - 1) * strengthX_ * t,
                                 start_.y + (2 * u2 - 1) * strengthY_ * t);
    }
    void stop() override {
        if (getTarget()) getTarget()->setPosition(start_);
        engine::ActionInterval::stop();
    }

private:
    engine::Vec2 start_;
    float strengthX_ = 0.f;
    float strengthY_ = 0.f;
};

// The pattern must take exactly one int. Text beyond 95 characters is cut off.
std::string formatted(const char* pattern, int n) {
    char text[96];
    std::snprintf(text, sizeof text, pattern, n);
    return text;
}

// The notes of a step token; a step shows at most two chickens, so later pieces are dropped.
std::vector<std::string> notesOf(const std::string& token) {
    // "a_b" gives the two notes a and b, and "a_b_c" gives the same two.
    std::vector<std::string> pieces = split(token, "_");
    if (pieces.size() > static_cast<size_t>(kNotesPerStep)) pieces.resize(kNotesPerStep);
    return pieces;
}

}  // namespace

Chicken::Chicken() {
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    // The background must exist before initView, which hangs the big chicken on it, and the big
    // chicken's shake in turn sets off the start.
    background = zox_CreateSprite(kBackground);
    background->setPosition(window.width / 2, window.height / 2);
    background->setScale(GameConfig::getInstance()->getBgScale());
    addChild(background, 0);

    initView();

    scoreLabel =
        engine::CharMapLabel::createWithName("0", kScoreDigits, kScoreDigitWidth, kScoreDigitHeight, '0');
    if (scoreLabel) {
        scoreLabel->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        scoreLabel->setPosition(window.width / 2, window.height * kScoreY);
        addChild(scoreLabel, kTopZOrder);
    }
    MySprite* back = zox_CreateMySprite(
        kBackImage,
        [](engine::Ref*) {
            FullAdsHandler::getInstance()->onPopScene([] { engine::Director::getInstance()->popScene(); });
        },
        CLICK_EFFECT_SHRINK);
    if (back) {
        back->setTouchAreaSizeScale(kBackTouchScale);
        // The tap leads to a popScene, and a second one would take away the scene below too.
        back->setIsOnlyOnceClick(true);
        back->setPosition(kBackX, window.height * kScoreY);
        addChild(back, kTopZOrder);
    }

    // The flow works through callbacks: it reads the score, puts up a new start button whose shake
    // ends in onReliveBtn, and shows the result screen. They capture this object, so the flow must
    // not be used after the scene is gone.
    revive_ = ReviveFlow(this, reviveParamsOf(ReviveGame::Chicken),
                         {[this] { return score; }, [this] { addStartButton([this] { onReliveBtn(); }); },
                          ReviveFlow::resultScreenOnce([this] { return score; })});
}

Chicken::~Chicken() = default;

void Chicken::initView() {
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    const std::vector<BaseDataModel*>& songs = DataManager::getInstance()->getSongList();
    // Without songs this is -1 and songSteps is not filled here; startGame then treats each step
    // as a rest.
    lastSongIndex = static_cast<int>(songs.size()) - 1;
    if (!songs.empty()) {
        currentSong = engine::Random::randomInt(0, lastSongIndex);
        songSteps = songs[static_cast<size_t>(currentSong)]->getSteps();
    }

    int picture = 0;
    int tag = kFirstHaystackTag;
    // Rows are built from the top down, at heights 397, 232 and 67. The seven columns run from -3
    // to 3, so `picture` goes from 0 to 20 over the whole field.
    for (int r = kRows - 1; r >= 0; --r) {
        const float y = kRowGap * r + kBottomRowY;
        for (int c = -kColumns / 2; c <= kColumns / 2; ++c, ++picture) {
            MySprite* tapArea = MySprite::create(
                kTapArea, [this](engine::Ref* sender) { onHaystack(sender); }, CLICK_EFFECT_NONE);
            if (!tapArea) continue;
            const engine::Size size = tapArea->getContentSize();
            tapArea->setAnchorPoint(engine::Vec2(0.5f, 0.f));
            tapArea->setPosition(window.width / 2 + c * size.width, y);
            tapArea->setOpacity(0);
            tapArea->setCalledBegin();
            // A chicken half out of its haystack still takes the tap that lands on both.
            tapArea->setIsSwallowTouch(false);
            const bool playing = std::abs(c) <= kPlayingColumns;
            // Only the five middle columns get a tag, which makes 15 haystacks numbered row by
            // row. The outer ones still shake when tapped but hold no chickens, and getHaystack
            // cannot find them.
            if (playing) tapArea->setTag(tag++);
            // Neighbours alternate between the two z-orders of their row: column -3 takes the
            // first, -2 the second, -1 the first again.
            addChild(tapArea, kHaystackZ[r][(c + kColumns / 2) % 2]);

            engine::Sprite* haystack = zox_CreateSprite(formatted(kHaystackImage, picture));
            haystack->setName(kHaystackName);
            haystack->setAnchorPoint(engine::Vec2(0.5f, 0.f));
            haystack->setPosition(size.width / 2, 0);
            tapArea->addChild(haystack, 0);
            if (!playing) continue;

            // Each playing haystack holds one chicken of each kind from the start, both hidden.
            // onChickenAppear reuses them instead of making new ones; the names tell them apart
            // and the handler decides what a tap means.
            const struct {
                const char* image;
                const char* name;
                void (Chicken::*handler)(engine::Ref*);
            } roles[] = {{kNoteChickenImage, kNoteChickenName, &Chicken::onChickenCorrect},
                         {kDecoyImage, kDecoyName, &Chicken::onChickenError}};
            for (const auto& role : roles) {
                MySprite* chicken = MySprite::create(
                    role.image,
                    [this, handler = role.handler](engine::Ref* sender) { (this->*handler)(sender); },
                    CLICK_EFFECT_NONE);
                if (!chicken) continue;
                chicken->setName(role.name);
                chicken->setAnchorPoint(engine::Vec2(0.5f, 0.f));
                chicken->setPosition(size.width / 2, size.height * kChickenY);
                // One tap per appearance: onChickenAppear sets the count back to 0 each time the
                // chicken comes up.
                chicken->setIsOnlyOnceClick(true);
                chicken->setCalledBegin();
                chicken->setVisible(false);
                // The negative z-order puts the chicken behind the haystack picture at 0, so it
                // seems to rise out of the hay.
                tapArea->addChild(chicken, kChickenZOrder);
            }
        }
        engine::Sprite* stones = zox_CreateSprite(formatted(kStonesImage, r + 1));
        stones->setPosition(window.width / 2, y);
        addChild(stones, kStonesZ[r]);
    }

    rippleCount = 0;
    schedule([this](float dt) { updateOnQuan(dt); }, kRippleInterval, kRippleKey);

    engine::Sprite* bigChicken =
        zox_CreateSprite(formatted(kBigChickenImage, engine::Random::randomInt(1, 2)));
    bigChicken->setName(kBigChickenName);
    bigChicken->setPosition(perVec2(kBigChickenX, kBigChickenY, background));
    background->addChild(bigChicken, 1);

    addStartButton([this] { startGame(); });
}

// Serves both the first start and the return after a revive; only the callback differs. The tap
// hides the button and shakes the big chicken for one second, and the callback runs as the last
// step of that sequence, so play begins after the shake.
MySprite* Chicken::addStartButton(std::function<void()> afterShake) {
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    MySprite* start = nullptr;
    start = zox_CreateMySprite(
        isChinese() ? kStartImageChinese : kStartImage,
        [this, afterShake](engine::Ref* sender) {
            if (auto* button = dynamic_cast<engine::Node*>(sender)) button->setVisible(false);
            if (engine::Node* bigChicken = background->getChildByName(kBigChickenName))
                bigChicken->runAction(
                    engine::Sequence::create(Shake::create(kStartShake, kShakeStrength, kShakeStrengthY),
                                             engine::CallFunc::create([afterShake] { afterShake(); })));
            zox_PlayEffect(kStartSound);
        },
        CLICK_EFFECT_SHRINK);
    if (!start) return nullptr;
    start->setName(kStartButtonName);
    start->setPosition(window.width / 2, window.height / 2);
    start->setIsOnlyOnceClick(true);
    addChild(start, kTopZOrder);
    return start;
}

void Chicken::onEnter() {
    CSceneEx::onEnter();
    revive_.onEnter();
}

void Chicken::onExit() {
    unschedule(kRippleKey);
    revive_.onExit();
    engine::stopActionsAndTimers(this);
    CAdsDelegate::getInstance()->setIsCurrentSceneActive(false);
    CSceneEx::onExit();
}

// Null when no child has the tag or the child is not a MySprite.
MySprite* Chicken::getHaystack(int tag) const {
    return dynamic_cast<MySprite*>(getChildByTag(tag));
}

// The time a note chicken stays up shrinks with the score: 1 s below 30, then 0.02 s less per
// point down to 0.52 s at 54, then from 0.5 s at 55 by 0.01 s per point to 0.31 s at 74. From 75
// on the time in use is kept, so the caller must pass it in.
float Chicken::stepTimeFor(int score, float current) {
    if (score < 30) return 1.f;
    if (score <= 54) return 1.f - 0.02f * (score - 30);
    if (score <= 74) return 0.5f - 0.01f * (score - 55);
    return current;
}

// Adds one ring per call until there are five. A ring takes 3.2 s to grow and fade, and new ones
// come 0.8 s apart, so the fifth sets out as the first starts over (4 * 0.8 = 3.2).
void Chicken::updateOnQuan(float) {
    rippleCount += 1;
    engine::Sprite* ring = zox_CreateSprite(kRippleImage);
    ring->setPosition(perVec2(kBigChickenX, kBigChickenY, background));
    ring->setScale(0.f);
    ring->setOpacity(0);
    // The two steps of zero length bring the ring back to scale 0 and full opacity at the head of
    // each round; without them the second round would start large and invisible.
    ring->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::ScaleTo::create(0.f, 0.f), engine::FadeIn::create(0.f),
                                 engine::Spawn::create(engine::ScaleTo::create(kRippleSeconds, kRippleScale),
                                                       engine::FadeOut::create(kRippleSeconds)))));
    background->addChild(ring, 0);
    if (rippleCount >= kRipples) unschedule(kRippleKey);
}

void Chicken::onHaystack(engine::Ref* sender) {
    auto* tapArea = dynamic_cast<engine::Node*>(sender);
    if (!tapArea) return;
    engine::Node* picture = tapArea->getChildByName(kHaystackName);
    if (!picture) return;
    // Back to its resting place first: a Shake takes the position it finds as its centre, so a tap
    // during a running shake would otherwise settle the picture off its spot.
    picture->setPosition(tapArea->getContentSize().width / 2, 0);
    picture->runAction(Shake::create(kHaystackShake, kHaystackShakeStrength, kShakeStrengthY));
}

void Chicken::scheduleRest() {
    // Remembers that a rest is running, so onChickenError can stop its timer and onReliveBtn can
    // start it again.
    restPending = true;
    schedule([this](float dt) { updateOnClickNull(dt); }, stepTime + kRestExtra, kRestKey);
}

// Called once for each chicken that is settled, by a hit or a miss, and once after a rest. With
// two chickens open the first call finds b = 2, moves notePosition to 1 and returns; the second
// finds b = 1 and opens the next step.
void Chicken::startGame() {
    const int b = openChickens;
    notePosition += 1;
    openChickens = b - 1;
    if (b > 1) return;

    // Taken anew for each step, so a score lowered by misses can also slow the game down again.
    stepTime = stepTimeFor(score, stepTime);
    notePosition = 0;

    // At the end of a song another one is drawn until it differs from the last, and its steps
    // start from 0.
    if (static_cast<size_t>(stepIndex) >= songSteps.size()) {
        const std::vector<BaseDataModel*>& songs = DataManager::getInstance()->getSongList();
        if (!songs.empty()) {
            // With a single song the next one cannot differ: it plays again.
            int next = currentSong;
            while (lastSongIndex > 0 && next == currentSong)
                next = engine::Random::randomInt(0, lastSongIndex);
            if (next >= 0 && static_cast<size_t>(next) < songs.size()) {
                currentSong = next;
                songSteps = songs[static_cast<size_t>(currentSong)]->getSteps();
            }
        }
        stepIndex = 0;
    }

    if (songSteps.empty()) {
        // A rest stands in for the missing step: its timer calls startGame again, so the chain
        // does not break.
        scheduleRest();
    } else {
        const std::string token = songSteps[static_cast<size_t>(stepIndex)];
        // onChickenCorrect splits this token to find the note for a tap, so it must be set before
        // the chickens come up.
        if (!token.empty()) currentToken = token;
        if (token.empty() || token == kRestToken) {
            scheduleRest();
        } else {
            const std::vector<std::string> notes = notesOf(token);
            for (size_t i = 0; i < notes.size(); ++i) {
                // Counted here and taken off one by one at the head of startGame.
                openChickens += 1;
                onChickenAppear(static_cast<int>(i));
            }
        }
    }

    // Compared with the number of steps opened before this one, so each decoy is brought in once,
    // at counts 20 and 50. After that it keeps itself going through onChickenAppear.
    const int old = stepCounter;
    stepIndex += 1;
    if (old == kSecondDecoyAfter) {
        onChickenAppear(3);
    } else if (old == kFirstDecoyAfter) {
        onChickenAppear(2);
    }
    stepCounter += 1;
}

void Chicken::updateOnClickNull(float) {
    restPending = false;
    unschedule(kRestKey);
    // A rest has no chicken to settle, so one is added for startGame to take off again: 0 becomes
    // 1, and the next step opens.
    openChickens += 1;
    startGame();
}

// Brings up the chicken of one slot from a haystack that no slot holds. Note chickens go back down
// after stepTime and count as a miss; decoys hide and call this method again for the same slot,
// which makes them wander for as long as the game runs.
void Chicken::onChickenAppear(int index) {
    if (index < 0 || index > 3) return;
    int tag = 0;
    auto taken = [this](int candidate) {
        for (int slot : haystackSlots)
            if (slot == candidate) return true;
        return false;
    };
    // The slot's own last tag is still stored while the draw runs, so a slot does not draw the
    // same haystack twice in a row. For a decoy this means that the next appearance uses another
    // node than the one whose sequence is just ending.
    do {
        tag = engine::Random::randomInt(kFirstHaystackTag, kLastHaystackTag);
    } while (taken(tag));
    haystackSlots[static_cast<size_t>(index)] = tag;

    MySprite* haystack = getHaystack(tag);
    if (!haystack) return;
    const bool decoy = index >= kNotesPerStep;
    auto* chicken = dynamic_cast<MySprite*>(haystack->getChildByName(decoy ? kDecoyName : kNoteChickenName));
    if (!chicken) return;
    chicken->setVisible(false);
    // The chicken may have been used before: the tap count, the button, the height and the scale
    // are all put back, since a hit leaves it disabled and stopped partway up or down.
    chicken->setCallbackActiveTimes(0);
    chicken->setEnabled(true);
    chicken->setVisible(true);
    const engine::Size size = haystack->getContentSize();
    chicken->setPosition(size.width / 2, size.height * kChickenY);
    chicken->setScale(1.f);
    const engine::Vec2 rise(0, kPopHeight);
    if (!decoy) {
        // The way up and down adds 0.2 s to the time at the top, so at a stepTime of 1 s the
        // player has 1.2 s. A tap stops this sequence, so miss is not reached.
        chicken->runAction(engine::Sequence::create(
            engine::MoveBy::create(kPopSeconds, rise), engine::DelayTime::create(stepTime),
            engine::MoveBy::create(kPopSeconds, -rise),
            engine::CallFunc::create([this, chicken] { miss(chicken); })));
        return;
    }
    // Whole tenths of a second: a draw of 7 keeps the decoy up for 0.7 s, whatever the stepTime
    // is.
    const float up = engine::Random::randomInt(kDecoyUpMin, kDecoyUpMax) / 10.f;
    chicken->runAction(engine::Sequence::create(
        engine::MoveBy::create(kPopSeconds, rise), engine::DelayTime::create(up),
        engine::MoveBy::create(kPopSeconds, -rise), engine::CallFunc::create([this, chicken, index] {
            chicken->setVisible(false);
            onChickenAppear(index);
        })));
}

void Chicken::showScore() {
    if (scoreLabel) scoreLabel->setString(std::to_string(score));
}

void Chicken::miss(MySprite* chicken) {
    chicken->setVisible(false);
    // At 0 the score stays and no minus sign is shown, but the chicken is still settled below, so
    // the song goes on.
    if (score > 0) {
        score -= 1;
        showScore();
        scoreEffect(chicken, false);
    }
    startGame();
}

void Chicken::playNote(const std::string& piece) {
    char name[96];
    // Picks one of two recordings of the note: a draw of 2 and the piece "x" give
    // "chicken/2x.mp3".
    std::snprintf(name, sizeof name, kNoteSound, engine::Random::randomInt(1, 2), piece.c_str());
    zox_PlayEffect(name);
}

void Chicken::onChickenCorrect(engine::Ref* sender) {
    auto* chicken = dynamic_cast<MySprite*>(sender);
    if (!chicken) return;
    // Must come first: the pop sequence ends in miss, which would take a point and settle the same
    // chicken a second time.
    chicken->stopAllActions();
    chicken->setEnabled(false);
    chicken->runAction(engine::Sequence::create(engine::ScaleTo::create(kSquashSeconds, 0.75f, 1.25f),
                                                engine::ScaleTo::create(kSquashSeconds, 1.f, 1.f),
                                                engine::Hide::create()));
    scoreEffect(chicken, true);
    // Raised before startGame at the end, so that the next step's time is taken from the new
    // score.
    score += 1;
    showScore();
    if (engine::Node* bigChicken = background->getChildByName(kBigChickenName))
        bigChicken->runAction(Shake::create(kTapShake, kShakeStrength, kShakeStrengthY));

    // The note depends on the order of the taps, not on which chicken was hit: the first one
    // settled stands for the first piece of the token, the second for the second.
    const std::vector<std::string> notes = notesOf(currentToken);
    if (notePosition >= 0 && static_cast<size_t>(notePosition) < notes.size()) {
        const std::string& piece = notes[static_cast<size_t>(notePosition)];
        if (notePosition == 0) {
            // Two open chickens mean that a second note may follow, so the time since this one is
            // measured frame by frame.
            if (openChickens == 2) schedule([this](float dt) { onUpdate(dt); }, kNoteTimerKey);
            playNote(piece);
            pendingNote.clear();
            timeSinceFirstNote = 0.f;
        } else {
            // What is left of the least gap between the two notes. A second tap 0.1 s after the
            // first waits kNoteGap - 0.1 s; with the gap already over, the note plays at once.
            const float x = kNoteGap - timeSinceFirstNote;
            if (x > 0) {
                unschedule(kNoteTimerKey);
                pendingNote = piece;
                scheduleOnce([this](float dt) { playUpdate(dt); }, x, kSecondNoteKey);
            } else {
                playNote(piece);
                pendingNote.clear();
                timeSinceFirstNote = 0.f;
            }
        }
    }
    // Comes last because it moves notePosition on and may replace currentToken, both of which are
    // read above.
    startGame();
}

void Chicken::onUpdate(float dt) {
    timeSinceFirstNote += dt;
    // Once past the gap the exact time no longer matters: the value stays above kNoteGap and a
    // second note plays without waiting.
    if (timeSinceFirstNote > kNoteGap) unschedule(kNoteTimerKey);
}

void Chicken::playUpdate(float) {
    // Empty when a first note played in the meantime has cleared it; then nothing sounds.
    if (!pendingNote.empty()) {
        playNote(pendingNote);
        pendingNote.clear();
    }
    timeSinceFirstNote = 0.f;
}

void Chicken::scoreEffect(MySprite* chicken, bool plus) {
    if (!chicken || !chicken->getParent()) return;
    engine::Node* haystack = chicken->getParent();
    engine::Sprite* mark = zox_CreateSprite(plus ? kPlusImage : kMinusImage);
    mark->setAnchorPoint(engine::Vec2(0.5f, 1.f));
    const engine::Size size = haystack->getContentSize();
    mark->setPosition(size.width / 2, size.height + kEffectAbove);
    // Hung on the haystack rather than on the chicken, which is squashed and hidden while the mark
    // is still rising.
    haystack->addChild(mark, kEffectZOrder);
    mark->runAction(engine::Sequence::create(
        engine::Spawn::create(engine::MoveBy::create(kEffectSeconds, engine::Vec2(0, kEffectRise)),
                              engine::FadeOut::create(kEffectSeconds)),
        engine::RemoveSelf::create()));
}

void Chicken::setChickensPaused(bool paused) {
    // The whole chicken stops, its button too: a chicken tapped while the decoy is caught
    // would start new steps in a stopped game.
    for (int tag = kFirstHaystackTag; tag <= kLastHaystackTag; ++tag) {
        MySprite* haystack = getHaystack(tag);
        if (!haystack) continue;
        for (const char* name : {kNoteChickenName, kDecoyName}) {
            engine::Node* chicken = haystack->getChildByName(name);
            if (!chicken) continue;
            if (paused) {
                chicken->pause();
            } else {
                chicken->resume();
            }
        }
    }
}

// Ends play when a decoy is tapped: the rest timer stops, the chickens freeze, and a blinking
// picture takes the decoy's place for 1.5 s before onResurrection is called. The decoy's own
// sequence is only paused, so after a revive it runs to its end and the decoy moves on to another
// haystack.
void Chicken::onChickenError(engine::Ref* sender) {
    auto* decoy = dynamic_cast<MySprite*>(sender);
    if (!decoy) return;
    decoy->setVisible(false);
    decoy->setEnabled(false);
    // restPending stays true on purpose of the restart: onReliveBtn reads it to know that a rest
    // was cut short.
    if (restPending) unschedule(kRestKey);
    zox_PlayEffect(formatted(kOverSound, engine::Random::randomInt(0, 3)));
    setChickensPaused(true);

    engine::Node* haystack = decoy->getParent();
    if (!haystack) {
        // Without a parent there is no place for the blinking picture, so its callback is called
        // directly.
        onResurrection();
        return;
    }
    engine::Sprite* caught = zox_CreateSprite(kCaughtImage);
    caught->setAnchorPoint(decoy->getAnchorPoint());
    caught->setPosition(decoy->getPosition());
    // Added next to the frozen chickens and after they were paused, so its own sequence keeps
    // running.
    haystack->addChild(caught, kChickenZOrder);
    caught->runAction(engine::Sequence::create(engine::Blink::create(kCaughtSeconds, kCaughtBlinks),
                                               engine::CallFunc::create([this] { onResurrection(); }),
                                               engine::RemoveSelf::create()));
    if (engine::Node* bigChicken = background->getChildByName(kBigChickenName))
        bigChicken->runAction(Shake::create(kCaughtSeconds, kShakeStrength, kShakeStrengthY));
}

void Chicken::onReliveBtn() {
    setChickensPaused(false);
    // The rest starts again at its full length, not with the time that was left. If no rest was
    // running, the chickens just resumed carry the game on when they are hit or missed.
    if (restPending) schedule([this](float dt) { updateOnClickNull(dt); }, stepTime + kRestExtra, kRestKey);
}
