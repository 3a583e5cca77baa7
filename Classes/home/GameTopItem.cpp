/*
 * Builds the card once for the challenge it is given and afterwards swaps the contents of the same
 * widgets. Every change of challenge made here passes through the updateView that takes a model,
 * which replaces icon and title and then lets the plain updateView refill the three numbers from
 * numbersFor. Play and list clicks go to callbacks set by the owner, while the random button draws
 * a new challenge inside the card. A language notification rewrites the title and the play text,
 * and rings keep spreading behind the icon without a timer.
 */
#include "home/GameTopItem.h"

#include <cmath>
#include <cstdio>

#include "CStrinCfg.h"
#include "MultiLangLabelTTF.h"
#include "MultiLanguageManager.h"
#include "NotificationNames.h"
#include "challenge/ChallengesManager.h"
#include "engine/actions/Actions.h"
#include "engine/scene/NodeExit.h"
#include "engine/services/NotificationCenter.h"
#include "engine/ui/ParticleSystem.h"
#include "gui/zoxFunctions.h"
#include "platform/AnalyticsEvents.h"
#include "platform/CPlatformDelegate.h"
#include "song/SongManager.h"

namespace {

// Fractions of the card (666x600 in the package).
constexpr float kIconX = 0.499f;
constexpr float kIconY = 0.8169f;
constexpr float kButtonRowY = 0.1336f;
constexpr float kRandomX = 0.1f;
constexpr float kGamesX = 0.9f;
constexpr float kTitleY = 0.512f;
constexpr float kNumberY = 0.344f;
constexpr float kCaptionY = 0.259f;
// Shared by each number and the caption under it: on a card 666 wide the centres lie at about
// 126.5, 333 and 539.5.
constexpr float kColumnX[] = {0.19f, 0.5f, 0.81f};
constexpr const char* kCaptionKeys[] = {"home_record", "home_world_record", "home_beat_rate"};

constexpr const char* kPlayFrame = "top/play.png";
constexpr const char* kNumberDigits = "img/number/home_num.png";
constexpr int kDigitWidth = 31;
constexpr int kDigitHeight = 55;
constexpr float kNumberScale = 0.9f;
const engine::Color3B kNumberColor(249, 128, 39);
const engine::Color3B kTitleColor(229, 98, 66);
const engine::Color3B kCaptionColor(220, 215, 222);
constexpr float kTitleSize = 38;
constexpr float kCaptionSize = 18;
constexpr float kPlaySize = 32;
constexpr int kButtonZ = 10;
// Above the buttons at z 10, so the burst covers the whole card.
constexpr int kBurstZ = 101;

constexpr float kRingDelay = 1.f;
constexpr float kRingTime = 2.f;
constexpr float kRingStartScale = 0.95f;
constexpr float kRingEndScale = 1.3f;

// Language types with a name of their own in the catalogue.
constexpr int kSimplifiedChinese = 1;
constexpr int kTraditionalChinese = 21;

}  // namespace

GameTopItem* GameTopItem::create(ChallengeModel* model) {
    return engine::createBy<GameTopItem>([&](GameTopItem* card) {
        // Stored before init, because initView reads it to decide what to build.
        card->challenge = model;
        return card->init();
    });
}

GameTopItem::GameTopItem() {
    engine::NotificationCenter::getInstance().addObserver(
        this, notification::kLanguage, [this](engine::Ref* sender) { onLanguageNotified(sender); });
}

GameTopItem::~GameTopItem() {
    // The registered lambda holds this, so the registration must end with the card.
    engine::NotificationCenter::getInstance().removeAllObservers(this);
    engine::stopActionsAndTimers(this);
}

bool GameTopItem::init() {
    if (!engine::Sprite::initWithFile(kBackground)) return false;
    initView();
    return true;
}

std::string GameTopItem::nameOf(const ChallengeModel* model) {
    if (!model) return "";
    // Languages other than the two Chinese ones fall back to the English name.
    switch (MultiLanguageManager::getInstance()->getCurLanguageType()) {
        case kSimplifiedChinese:
            return model->getNameCN();
        case kTraditionalChinese:
            return model->getNameTW();
        default:
            return model->getNameEN();
    }
}

void GameTopItem::initView() {
    using namespace engine;
    // Without a challenge all widget pointers stay null, which is one reason the later methods
    // check each of them before use.
    if (!challenge) return;
    const Size card = getContentSize();
    const Vec2 iconPos(kIconX * card.width, kIconY * card.height);

    iconSprite = MySprite::create(challenge->getHomeIcon().c_str(), nullptr, CLICK_EFFECT_NONE);
    if (iconSprite) {
        iconSprite->setPosition(iconPos);
        addChild(iconSprite, 1);
    }
    // Starts the first of two chains of rings; the second follows kRingDelay later. A ring lives 2
    // s and then starts its successor, so one chain begins rings at 0, 2, 4 s and the other at 1,
    // 3, 5 s, and two rings half a cycle apart are on show.
    onRingAniStartCallback();
    if (iconSprite) {
        iconSprite->runAction(Sequence::create(DelayTime::create(kRingDelay),
                                               CallFunc::create([this] { onRingAniStartCallback(); })));
    }

    randomButton_ = MySprite::create(
        kRandomButton, [this](Ref* sender) { onGameChangeClicked(sender); }, CLICK_EFFECT_SHRINK);
    if (randomButton_) {
        randomButton_->setPosition(kRandomX * card.width, kButtonRowY * card.height);
        addChild(randomButton_, kButtonZ);
    }
    gamesButton_ = MySprite::create(
        kGamesButton, [this](Ref* sender) { onGameCallback(sender); }, CLICK_EFFECT_SHRINK);
    if (gamesButton_) {
        gamesButton_->setPosition(kGamesX * card.width, kButtonRowY * card.height);
        addChild(gamesButton_, kButtonZ);
    }

    MultiLanguageManager* languages = MultiLanguageManager::getInstance();
    titleLabel = Label::createWithTTF(nameOf(challenge), languages->getLanguageBoldFont(), kTitleSize);
    if (titleLabel) {
        titleLabel->setColor(kTitleColor);
        titleLabel->setAnchorPoint(Vec2(0.5f, 0.5f));
        titleLabel->setPosition(0.5f * card.width, kTitleY * card.height);
        addChild(titleLabel);
    }

    // Pointers to the members, so that one loop can create and store all three labels. The order
    // must match kColumnX and kCaptionKeys: own best, world best, share beaten.
    CharMapLabel** numbers[] = {&bestLabel, &worldBestLabel, &beatRateLabel};
    for (int i = 0; i < 3; ++i) {
        // The digit strip starts at '-', which ASCII follows with '.', '/' and the digits. That is
        // why numbersFor may end its texts with '/' or '-': both select a cell of the strip.
        CharMapLabel* label = CharMapLabel::createWithName("", kNumberDigits, kDigitWidth, kDigitHeight, '-');
        *numbers[i] = label;
        if (label) {
            label->setColor(kNumberColor);
            label->setAnchorPoint(Vec2(0.5f, 0.5f));
            label->setScale(kNumberScale);
            label->setPosition(kColumnX[i] * card.width, kNumberY * card.height);
            addChild(label);
        }
        if (MultiLangLabelTTF* caption =
                MultiLangLabelTTF::create(kCaptionKeys[i], kCaptionSize, kCaptionColor)) {
            caption->setAnchorPoint(Vec2(0.5f, 0.5f));
            caption->setPosition(kColumnX[i] * card.width, kCaptionY * card.height);
            addChild(caption);
        }
    }

    playButton_ = MySprite::createWithSpriteFrameName(
        kPlayFrame, [this](Ref* sender) { onStartClicked(sender); }, CLICK_EFFECT_SHRINK);
    if (playButton_) {
        playButton_->setPosition(0.5f * card.width, kButtonRowY * card.height);
        addChild(playButton_);
        playLabel =
            Label::createWithTTF(getLocalString("home_play"), languages->getLanguageBoldFont(), kPlaySize);
        if (playLabel) {
            playLabel->setColor(Color3B(255, 255, 255));
            // The text is a child of the button, so it follows the button's position and scale.
            zox_ToNodeCenter(playLabel, playButton_);
            playButton_->addChild(playLabel);
        }
    }
    // The number labels have only been created and placed so far; this gives them their values.
    updateView();
}

// Pure formatting, with no access to the card. A timed score turns from milliseconds into seconds
// with two decimals and a trailing '/', so 12340 becomes "12.34/"; other modes show the plain
// integer.
GameTopItem::Numbers GameTopItem::numbersFor(eGameMode mode, int best, int world) {
    char buffer[64];
    Numbers texts;
    const bool timed = mode == GM_JingDian;
    if (timed) {
        std::snprintf(buffer, sizeof buffer, "%.2f/", best / 1000.0);
        texts.best = buffer;
        std::snprintf(buffer, sizeof buffer, "%.2f/", world / 1000.0);
        texts.world = buffer;
    } else {
        texts.best = std::to_string(best);
        texts.world = std::to_string(world);
    }
    double rate = 0;
    // A missing score on either side, zero or below, leaves the rate at 0 and shows "0.00-". The
    // check also keeps the logarithms below at zero or more.
    if (best >= 1 && world >= 1) {
        if (timed) {
            // Reaching the world best is capped at 99.99 percent. Otherwise the logarithms are
            // compared and cubed: best 10000 against world 1000 gives (3/4)^3 = 0.4219, shown as
            // "42.19-". The divisor cannot be zero, since best is above world and so at least 2.
            rate = best <= world ? 0.9999 : std::pow(std::log(world) / std::log(best), 3);
        } else {
            // The mirror case where higher is better, with a square: best 100 against world 1000
            // gives (2/3)^2 = 0.4444, shown as "44.44-". Here world is above best, so its
            // logarithm is positive.
            rate = best >= world ? 0.9999 : std::pow(std::log(best) / std::log(world), 2);
        }
    }
    std::snprintf(buffer, sizeof buffer, "%.2f-", static_cast<double>(static_cast<float>(rate * 100)));
    texts.beatRate = buffer;
    // The song game has no world record.
    if (mode == GM_Tavoro) texts.world = "00";
    return texts;
}

// Reads the scores from the model at each call, so it must be called again after they change.
void GameTopItem::updateView() {
    if (!challenge) return;
    const Numbers texts =
        numbersFor(challenge->getChallengeMode(), challenge->getBestScore(), challenge->getWorldBestRecord());
    if (bestLabel) bestLabel->setString(texts.best);
    if (worldBestLabel) worldBestLabel->setString(texts.world);
    if (beatRateLabel) beatRateLabel->setString(texts.beatRate);
}

void GameTopItem::updateView(ChallengeModel* model) {
    // Also covers null for null. Changed scores of the challenge already shown do not get through
    // here; they need the plain updateView.
    if (model == challenge) return;
    challenge = model;
    // A null model is remembered, but the previous icon, title and numbers stay on the card.
    if (!challenge) return;
    if (iconSprite) {
        if (engine::SpriteFrame* frame = zox_GetSpriteFrame(challenge->getHomeIcon())) {
            const engine::Size size = iconSprite->getContentSize();
            iconSprite->setTexture(frame->getTexture());
            // The rect starts at the texture's corner and keeps the size of the icon shown before,
            // so home icons are expected to share one size.
            iconSprite->setTextureRect(engine::Rect(0, 0, size.width, size.height));
        }
    }
    if (titleLabel) titleLabel->setString(nameOf(challenge));
    updateView();
}

void GameTopItem::setGameChangeClicked(engine::Ref*) {
    // The same switch as the random button makes, but without its event, click sound and burst.
    updateView(ChallengesManager::getInstance()->getHomeTopRecord());
}

void GameTopItem::onStartClicked(engine::Ref*) {
    if (challengeCallback) challengeCallback(this, challenge);
}

void GameTopItem::onGameChangeClicked(engine::Ref*) {
    CPlatformDelegate::getInstance()->doEventByName(analytics::kMiniGamesRandom);
    SongManager::getInstance()->playClickEffect();
    // If the draw returns the challenge already shown, the card stays as it is, yet the sound and
    // the burst still play.
    updateView(ChallengesManager::getInstance()->getHomeTop());
    if (engine::ParticleSystem* burst = engine::ParticleSystem::create(kBurstParticles)) {
        const engine::Size card = getContentSize();
        burst->setName(kBurstName);
        burst->setAutoRemoveOnFinish(true);
        burst->setPosition(kIconX * card.width, kIconY * card.height);
        addChild(burst, kBurstZ);
    }
}

void GameTopItem::onGameCallback(engine::Ref*) {
    // Without a listener the click is not reported to the analytics either.
    if (!gameCallback) return;
    CPlatformDelegate::getInstance()->doEventByName(analytics::kMiniGamesButton);
    gameCallback(this);
}

void GameTopItem::onRingAniStartCallback() {
    using namespace engine;
    if (!iconSprite) return;
    Sprite* ring = zox_CreateSprite(kRingFrame);
    ring->setName(kRingName);
    ring->setPosition(iconSprite->getPosition());
    ring->setScale(kRingStartScale);
    // z 0 keeps the ring behind the icon at z 1, although it is added later.
    addChild(ring, 0);
    // The successor is started before RemoveSelf, because removing the ring also ends the actions
    // running on it.
    ring->runAction(
        Sequence::create(Spawn::create(ScaleTo::create(kRingTime, kRingEndScale), FadeOut::create(kRingTime)),
                         CallFunc::create([this] { onRingAniStartCallback(); }), RemoveSelf::create()));
}

void GameTopItem::onLanguageNotified(engine::Ref*) {
    // Only the strings change; the fonts stay those chosen when the labels were created.
    if (titleLabel) titleLabel->setString(nameOf(challenge));
    if (playLabel) playLabel->setString(getLocalString("home_play"));
}
