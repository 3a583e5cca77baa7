/*
 * Shows the level-up panel and, once its pop animation ends, slides up a card for a newly unlocked
 * instrument and rows for newly unlocked songs. init builds everything at once, with card and rows
 * hidden below the window; the panel's action sequence later calls onInstrumentUnlock to reveal
 * them. Building the dialog also changes game state, because initView marks the level's songs as
 * unlocked. The card has no button of its own, so the dialog's touch listener tracks presses on it
 * through instrumentPressed, while the close button and the song rows report through callbacks.
 */
#include "home/LevelUpDialog.h"

#include <cstdio>
#include <string>

#include "CStrinCfg.h"
#include "GameData.h"
#include "MultiLanguageManager.h"
#include "challenge/ChallengesManager.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "gui/zoxFunctions.h"
#include "home/InstrumentSetScene.h"
#include "platform/ads/FullAdsHandler.h"
#include "song/SongManager.h"
#include "song/SongRecordManager.h"

namespace {

constexpr uint8_t kMaskOpacity = 150;
const engine::Vec2 kPanelPos(0.5f, 0.54f);
constexpr float kPopScale = 1.05f;
constexpr float kPopTime = 0.15f;
constexpr float kSettleTime = 0.1f;
const engine::Vec2 kClosePos(0.93f, 0.93f);
const engine::Vec2 kTitlePos(0.5f, 0.386f);
constexpr float kTitleSize = 42;
const engine::Color3B kTitleColor(229, 149, 0);
const engine::Vec2 kGoldPos(0.5f, 0.129f);
constexpr float kGoldSize = 30;
const engine::Color3B kGoldColor(253, 188, 62);
const engine::Rect kCardInsets(20, 60, 133, 93);
const engine::Size kCardSize(454, 121);
constexpr float kCardTextY = 78.5f;
constexpr float kCardArrowX = 0.954f;
constexpr float kCardTextSize = 28;
const engine::Color3B kCardTextColor(242, 78, 164);
// How much of the card's height is left out when the next row is placed, which lets the first song
// row overlap the card's lower edge.
constexpr float kCardOverlap = 40;
constexpr float kRowGap = 10;
constexpr float kRiseTime = 0.2f;

// The format must take exactly one int, as %d does. The result is cut at 127 bytes, the buffer
// less its terminator.
std::string formatted(const std::string& format, int value) {
    char text[128];
    std::snprintf(text, sizeof text, format.c_str(), value);
    return text;
}

}  // namespace

// The result becomes part of a file name under img/levelup, so a new case needs a picture of that
// name. Types without a case share the piano picture.
const char* LevelUpDialog::instrumentName(int type) {
    switch (type) {
        case 1:
            return "piano_bright";
        case 2:
            return "piano_electric";
        case 3:
            return "piano_honky";
        case 10:
            return "tinklebel";
        case 27:
            return "guitar";
        case 33:
            return "bass";
        case 112:
            return "musicbox";
        case 116:
            return "taiko";
        default:
            return "piano";
    }
}

bool LevelUpDialog::init() {
    using namespace engine;
    if (!Layer::init()) return false;
    initView();
    SongManager::getInstance()->playEffect("audio/lvup.mp3");
    auto* listener = EventListenerTouchOneByOne::create();
    // The dialog claims touches even outside the card, so they do not reach the screen below it.
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](Touch* touch, Event*) {
        // While one finger holds the card, a second touch is refused, so it cannot alter or finish
        // the first one's press.
        if (instrumentPressed) return false;
        if (!instrumentCard) return true;
        instrumentPressed = isInCard(touch);
        return true;
    };
    listener->onTouchMoved = [this](Touch* touch, Event*) {
        // Sliding off the card cancels the press for good: only a new touch can set the flag, so
        // sliding back on does nothing.
        if (instrumentPressed && !isInCard(touch)) instrumentPressed = false;
    };
    listener->onTouchEnded = [this](Touch*, Event*) {
        if (!instrumentPressed) return;
        instrumentPressed = false;
        onInstrumentCallback(this);
    };
    listener->onTouchCancelled = [this](Touch*, Event*) { instrumentPressed = false; };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
    return true;
}

bool LevelUpDialog::isInCard(engine::Touch* touch) const {
    // The card exists before it is shown, so visibility is tested as well as the pointer; a hidden
    // card must not react.
    if (!instrumentCard || !instrumentCard->isVisible()) return false;
    const engine::Vec2 point = instrumentCard->convertTouchToNodeSpace(touch);
    const engine::Size size = instrumentCard->getContentSize();
    return engine::Rect(0, 0, size.width, size.height).containsPoint(point);
}

void LevelUpDialog::initView() {
    using namespace engine;
    const Size win = Director::getInstance()->getWinSize();
    const int level = GameData::getInstance()->getLevel();
    MultiLanguageManager* languages = MultiLanguageManager::getInstance();

    maskLayer = LayerColor::create(Color4B(0, 0, 0, kMaskOpacity));
    addChild(maskLayer, -1);

    panel = zox_CreateSprite("img/levelup/bg.png", false);
    panel->setPosition(kPanelPos.x * win.width, kPanelPos.y * win.height);
    addChild(panel);
    // The callback runs after 0.15 + 0.1 = 0.25 seconds, when initView has long finished, so the
    // card and rows it reveals already exist although they are created further down.
    panel->runAction(Sequence::create(ScaleTo::create(kPopTime, kPopScale), ScaleTo::create(kSettleTime, 1.f),
                                      CallFunc::create([this] { onInstrumentUnlock(this); })));
    const Size size = panel->getContentSize();

    closeButton = MySprite::create(
        "img/dialog_close.png", [this](Ref* sender) { onCloseCallback(sender); }, CLICK_EFFECT_SHRINK);
    if (closeButton) {
        closeButton->setPosition(kClosePos.x * size.width, kClosePos.y * size.height);
        panel->addChild(closeButton);
    }

    Label* title = Label::createWithTTF(formatted(getLocalString("level_up_title"), level),
                                        languages->getLanguageBoldFont(), kTitleSize);
    title->setColor(kTitleColor);
    title->setAnchorPoint(Vec2(0.5f, 0.5f));
    title->setPosition(kTitlePos.x * size.width, kTitlePos.y * size.height);
    panel->addChild(title);

    Sprite* goldBg = zox_CreateSprite("img/levelup/gold_bg.png");
    goldBg->setPosition(kGoldPos.x * size.width, kGoldPos.y * size.height);
    panel->addChild(goldBg);
    Label* gold = Label::createWithTTF(std::to_string(GameData::getInstance()->getLevelUpRewardGolds()),
                                       languages->getLanguageFont(), kGoldSize);
    gold->setColor(kGoldColor);
    gold->setAnchorPoint(Vec2(0.5f, 0.5f));
    gold->setPosition(goldBg->getContentSize().width / 2, goldBg->getContentSize().height / 2);
    goldBg->addChild(gold);

    // Looks for an instrument whose level equals the new one exactly, and the first match wins.
    // Without a match the card stays null, which the touch code and onInstrumentUnlock both allow
    // for.
    for (MusicInstrumentModel* instrument : SongManager::getInstance()->getSupportInstruments()) {
        if (instrument && instrument->getLevel() == level) {
            unlockedInstrument = instrument;
            break;
        }
    }
    if (unlockedInstrument) {
        instrumentCard = NineSliceSprite::createWithName("item_bg.png", kCardInsets);
    }
    if (instrumentCard) {
        instrumentCard->setPreferredSize(kCardSize);
        instrumentCard->setAnchorPoint(Vec2(0.5f, 1));
        // With the anchor on the top edge, y 0 puts the whole card just below the window, ready to
        // rise. The song rows start the same way.
        instrumentCard->setPosition(win.width / 2, 0);
        instrumentCard->setVisible(false);
        addChild(instrumentCard);
        const std::string iconName = std::string("img/levelup/") +
                                     instrumentName(static_cast<int>(unlockedInstrument->getType())) + ".png";
        Sprite* icon = zox_CreateSprite(iconName);
        icon->setAnchorPoint(Vec2(0, 0.5f));
        icon->setPosition(0, kCardTextY);
        instrumentCard->addChild(icon);
        Label* text = Label::createWithTTF(getLocalString("instrument_unlock"), languages->getLanguageFont(),
                                           kCardTextSize);
        text->setColor(kCardTextColor);
        text->setAnchorPoint(Vec2(0.5f, 0.5f));
        text->setPosition(kCardSize.width / 2, kCardTextY);
        instrumentCard->addChild(text);
        Label* arrow = Label::createWithTTF(">", languages->getLanguageFont(), kCardTextSize);
        arrow->setColor(kCardTextColor);
        arrow->setAnchorPoint(Vec2(1, 0.5f));
        arrow->setPosition(kCardArrowX * kCardSize.width, kCardTextY);
        instrumentCard->addChild(arrow);
    }

    const std::vector<SongRecordModel*> songs =
        SongRecordManager::getInstance()->getUnlockSongsForLevel(level);
    for (SongRecordModel* song : songs) {
        if (!song) continue;
        // Five rows fit under the panel; songs beyond them are unlocked but not listed.
        if (songItemCount >= kMaxSongItems) {
            song->setIsUnlcoked(true);
            continue;
        }
        // Marked before the row is created, so the song is unlocked even if its row cannot be
        // made. With seven songs, all seven are marked and at most five get rows.
        song->setIsUnlcoked(true);
        RewardedSongItem* row = RewardedSongItem::create(song, size.width, kSongItemHeight);
        if (!row) continue;
        row->setSongCallback(
            [this](RewardedSongItem* sender, SongRecordModel* s) { onSongSelectCallabck(sender, s); });
        row->setAnchorPoint(Vec2(0.5f, 1));
        row->setPosition(win.width / 2, 0);
        row->setVisible(false);
        addChild(row);
        // The count grows only for rows that were created, so entries below songItemCount are not
        // null and can be used without a test.
        songItems[static_cast<size_t>(songItemCount++)] = row;
    }
}

void LevelUpDialog::onInstrumentUnlock(engine::Ref*) {
    using namespace engine;
    const Size win = Director::getInstance()->getWinSize();
    // From here y is the top edge of the next item to place, and it moves down as items are added.
    float y = panel->getPosition().y - panel->getContentSize().width / 2;
    float delay = 0;
    if (instrumentCard) {
        instrumentCard->setVisible(true);
        instrumentCard->runAction(MoveTo::create(kRiseTime, Vec2(win.width / 2, y)));
        // With the card 121 high and its top at 500, y becomes 500 - 81 = 419. The first row then
        // starts at 409, and with rows 100 high the second starts at 299.
        y -= instrumentCard->getContentSize().height - kCardOverlap;
        delay = kRiseTime;
    }
    // Items rise one after another, each waiting for the one before. With a card the rows start at
    // 0.2, 0.4 and 0.6 seconds and so on; without one the first row starts at once.
    for (int i = 0; i < songItemCount; ++i) {
        RewardedSongItem* row = songItems[static_cast<size_t>(i)];
        y -= kRowGap;
        row->setVisible(true);
        row->runAction(
            Sequence::create(DelayTime::create(delay), MoveTo::create(kRiseTime, Vec2(win.width / 2, y))));
        delay += kRiseTime;
        y -= row->getContentSize().height;
    }
}

void LevelUpDialog::onCloseCallback(engine::Ref*) {
    removeFromParent();
}

// The chosen song is stored, and random choice switched off, before the scene change is requested,
// so the game started in the callback can find it.
void LevelUpDialog::onSongSelectCallabck(engine::Ref*, SongRecordModel* song) {
    if (!song) return;
    SongManager* songs = SongManager::getInstance();
    songs->setIsRandomChallengeSong(false);
    songs->setChallengeSong(song->getID());
    FullAdsHandler::getInstance()->onPopScene([] {
        ChallengesManager* challenges = ChallengesManager::getInstance();
        ChallengeModel* challenge = challenges->getRecord(GM_Tavoro);
        // Checked before the pop: without a challenge record the current scene stays, rather than
        // closing with no game to follow.
        if (!challenge) return;
        engine::Director::getInstance()->popScene();
        challenges->startChallengeGame(challenge->getID());
    });
}

// Pops the current scene before pushing the picker, so the picker takes its place on the stack and
// going back from it leads to the scene below. If the picker cannot be created, the pop still
// stands.
void LevelUpDialog::onInstrumentCallback(engine::Ref*) {
    SongManager::getInstance()->playClickEffect();
    engine::Director::getInstance()->popScene();
    if (InstrumentSetScene* picker = InstrumentSetScene::create())
        engine::Director::getInstance()->pushScene(picker);
}
