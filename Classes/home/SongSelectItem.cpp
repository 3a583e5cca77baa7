/*
 * Builds the rows of the song list and of the level-up dialog, and turns touches on them into a
 * selection or a callback. A list row creates its widgets once; after that, updateButton() alone
 * maps the current song and the selection held by SongManager onto them, which is what lets a row
 * be reused for another song. Selecting a row changes SongManager first and then posts a
 * notification, on which each list row redraws itself. The level-up row is simpler: it is filled
 * once and responds only through its play button.
 */
#include "home/SongSelectItem.h"

#include <cmath>
#include <cstdio>
#include <new>
#include <string>

#include "CStrinCfg.h"
#include "GameData.h"
#include "MultiLanguageManager.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/scene/Director.h"
#include "engine/services/NotificationCenter.h"
#include "engine/ui/ScrollView.h"
#include "gui/zoxFunctions.h"
#include "platform/AnalyticsEvents.h"
#include "platform/CPlatformDelegate.h"
#include "song/SongManager.h"
#include "song/SongRecordManager.h"

namespace {

constexpr const char* kBackgroundFrame = "item_bg.png";
const engine::Rect kBackgroundInsets(20, 60, 133, 93);
// The background reaches this far below the row: for a row 100 high it spans y from -36 to 100.
// Touches are tested against the background, so this strip belongs to the row's touch area too.
constexpr float kBackgroundOverhang = 36;
const engine::Vec2 kNumberPos(0.024f, 0.82f);
const engine::Vec2 kTitlePos(0, 0.724f);  // x follows the state icon
constexpr float kTitleGap = 15;
constexpr float kTitleSize = 32;
const engine::Vec2 kLikePos(0.947f, 0.724f);
const engine::Vec2 kTagPos(0.85f, 0.273f);
const engine::Vec2 kCoinOnTag(0.277f, 0.5f);
const engine::Vec2 kPriceOnTag(0.45f, 0.5f);
const engine::Vec2 kLevelHintPos(0.96f, 0.273f);
constexpr float kLevelHintSize = 29;
constexpr float kCrownsY = 0.273f;
constexpr float kRewardedTitleX = 0.195f;
constexpr float kRewardedTitleSize = 28;
// A finger that drifts this far vertically is scrolling the list, not tapping.
constexpr float kTapSlack = 5;
const engine::Color3B kSelectedColor(56, 162, 64);
const engine::Color3B kPlayableColor(247, 156, 72);
const engine::Color3B kLockedColor(117, 178, 220);
const engine::Color3B kHintColor(202, 202, 202);
const engine::Color3B kPriceColor(247, 156, 72);

// The format has to take exactly one int; text beyond 127 characters is cut off.
std::string formatted(const std::string& format, int value) {
    char text[128];
    std::snprintf(text, sizeof text, format.c_str(), value);
    return text;
}

engine::NineSliceSprite* rowBackground(float w, float h) {
    engine::NineSliceSprite* bg =
        engine::NineSliceSprite::createWithName(kBackgroundFrame, kBackgroundInsets);
    if (!bg) return nullptr;
    bg->setPreferredSize(engine::Size(w, h + kBackgroundOverhang));
    // Anchored at its top edge, so the extra height hangs below the row and the top stays flush
    // with it.
    bg->setAnchorPoint(engine::Vec2(0.5f, 1));
    bg->setPosition(w / 2, h);
    return bg;
}

// Rows scrolled out of the list's window still lie under the tabs or the top bar; touches there
// are not theirs.
bool insideScrollWindow(engine::Node* node, const engine::Vec2& worldPoint) {
    // The nearest scroll view above the node decides; its own rectangle, not the scrolled content,
    // is the window.
    for (engine::Node* up = node->getParent(); up; up = up->getParent()) {
        if (auto* scroll = dynamic_cast<engine::ScrollView*>(up)) {
            const engine::Size view = scroll->getViewSize();
            const engine::Vec2 local = scroll->convertToNodeSpace(worldPoint);
            return engine::Rect(0, 0, view.width, view.height).containsPoint(local);
        }
    }
    // A row placed outside a scroll view has no window to respect.
    return true;
}

// A null song stands for the random row, which is selected exactly when random mode is on.
bool isRowSelected(SongRecordModel* song) {
    SongManager* songs = SongManager::getInstance();
    if (!song) return songs->getIsRandomChallengeSong();
    // Random mode has to be ruled out first: select() leaves the challenge song id as it was when
    // it turns random mode on, so the id alone could mark a second row as selected.
    return !songs->getIsRandomChallengeSong() && song->getID() == songs->getChallengeSongID();
}

}  // namespace

// ---- SongSelectItem ----

SongSelectItem* SongSelectItem::create(SongRecordModel* song, float width, float height, int index) {
    // The values go in before init(), which lays the widgets out from the size and fills them from
    // the song and index.
    return engine::createBy<SongSelectItem>([&](SongSelectItem* row) {
        row->setSong(song);
        row->setWidth(width);
        row->setHeight(height);
        row->setIndex(index);
        return row->init();
    });
}

SongSelectItem::~SongSelectItem() {
    // The observer added in init() captures this row, so it must not outlive it.
    engine::NotificationCenter::getInstance().removeAllObservers(this);
}

bool SongSelectItem::init() {
    if (!engine::Node::init()) return false;
    setContentSize(engine::Size(width, height));
    initView();
    // initView() returns nothing and shows failure by leaving the background null. The touch
    // handlers use the background without a check, so the row has to stop here.
    if (!background) return false;
    registerTouch();
    // Every row redraws when any row is selected, on screen or waiting for reuse.
    engine::NotificationCenter::getInstance().addObserver(this, kSelectNotification,
                                                          [this](engine::Ref*) { updateView(song, index); });
    return true;
}

// Widgets checked for null here are optional and are checked again in updateButton(); the others
// are used there unchecked. Song, size and index must already be set.
void SongSelectItem::initView() {
    using namespace engine;
    const float w = width;
    const float h = height;
    const std::string& font = MultiLanguageManager::getInstance()->getLanguageFont();
    background = rowBackground(w, h);
    if (!background) return;
    addChild(background);

    numberLabel =
        CharMapLabel::createWithName(std::to_string(index), "img/number/song_index.png", 18, 24, '0');
    if (numberLabel) {
        numberLabel->setAnchorPoint(Vec2(0, 0.5f));
        numberLabel->setPosition(kNumberPos.x * w, kNumberPos.y * h);
        // The higher z-order keeps the number above the state icon, which is added later and
        // starts at the same left edge.
        addChild(numberLabel, 1);
    }

    stateIcon = zox_CreateSprite("song/icon_enable.png");
    stateIcon->setAnchorPoint(Vec2(0, 0.5f));
    stateIcon->setPosition(0, h / 2);
    const float iconHeight = stateIcon->getContentSize().height;
    // The icon is scaled to fill the row's height: one 80 high in a row of 120 gets 1.5. An icon
    // without height keeps its scale, which avoids a division by zero.
    if (iconHeight > 0) stateIcon->setScale(h / iconHeight);
    addChild(stateIcon);
    // The scaled icon width plus the gap: 100 wide at scale 1.5 puts the title at 165. The crowns
    // share this x. It is worked out once, from the enabled icon, and does not change when
    // updateButton() swaps the frame.
    const float titleX = stateIcon->getContentSize().width * stateIcon->getScale() + kTitleGap;

    titleLabel = Label::createWithTTF("", font, kTitleSize);
    titleLabel->setAnchorPoint(Vec2(0, 0.5f));
    titleLabel->setPosition(titleX, kTitlePos.y * h);
    addChild(titleLabel);

    likeButton =
        LikeButton::create(song && song->getIsLiked(), "challenge/like.png", "challenge/like_disable.png");
    if (likeButton) {
        likeButton->setPosition(kLikePos.x * w, kLikePos.y * h);
        // The handler reads the song when the button is pressed, not when it is built, so after
        // reuse the like is saved for the song now shown.
        likeButton->setIsLikeUpdateCallback([this](Ref*, bool liked) {
            if (!song) return;
            SongRecordManager::getInstance()->saveIsLike(song->getID(), liked);
            CPlatformDelegate::getInstance()->doEventByName(analytics::kSongCollect);
        });
        addChild(likeButton);
    }

    priceTag = zox_CreateSprite("song/btn_lock.png");
    priceTag->setPosition(kTagPos.x * w, kTagPos.y * h);
    addChild(priceTag);
    // Coin, price and video mark are placed by the size of this first frame; updateButton() later
    // changes the tag's frame without moving them.
    const Size tag = priceTag->getContentSize();
    coinIcon = zox_CreateSprite("song/icon.png");
    coinIcon->setPosition(kCoinOnTag.x * tag.width, kCoinOnTag.y * tag.height);
    priceTag->addChild(coinIcon);
    priceLabel = CharMapLabel::createWithName("0", "img/number/home_top_diamond_gold.png", 17, 27, '0');
    if (priceLabel) {
        priceLabel->setColor(kPriceColor);
        priceLabel->setAnchorPoint(Vec2(0, 0.5f));
        priceLabel->setPosition(kPriceOnTag.x * tag.width, kPriceOnTag.y * tag.height);
        priceTag->addChild(priceLabel);
    }
    videoMark = zox_CreateSprite("song/item_video_icon.png");
    videoMark->setPosition(0.5f * tag.width, 0.5f * tag.height);
    priceTag->addChild(videoMark);

    playButton = MySprite::createWithSpriteFrameName(
        "song/play.png", [this](Ref* sender) { onBtnCallback(sender); }, CLICK_EFFECT_SHRINK);
    if (playButton) {
        // The button keeps its touch to itself, so a press on it does not also count as a tap on
        // the row beneath.
        playButton->setIsSwallowTouch(true);
        playButton->setPosition(kTagPos.x * w, kTagPos.y * h);
        addChild(playButton);
    }

    levelHint = Label::createWithTTF("", font, kLevelHintSize);
    levelHint->setColor(kHintColor);
    levelHint->setAnchorPoint(Vec2(1, 0.5f));
    levelHint->setPosition(kLevelHintPos.x * w, kLevelHintPos.y * h);
    addChild(levelHint);

    crownsView = CrownsView::create(zox_GetSpriteFrame("song/crown_enable.png"),
                                    zox_GetSpriteFrame("song/crown_disable.png"), 0);
    if (crownsView) {
        crownsView->setAnchorPoint(Vec2(0, 0.5f));
        crownsView->setPosition(titleX, kCrownsY * h);
        addChild(crownsView);
    }

    newBadge = zox_CreateSprite("song/new.png");
    newBadge->setAnchorPoint(Vec2(1, 1));
    newBadge->setPosition(w, h);
    addChild(newBadge);

    // The labels are still empty and the optional parts all visible at this point; this call
    // brings them in line with the song.
    updateButton();
}

// Touch and button handlers read these two members when they run, so nothing has to be registered
// again for the new song.
void SongSelectItem::updateView(SongRecordModel* value, int number) {
    song = value;
    index = number;
    updateButton();
}

// Sets the visibility of each changing widget on every call, shown or hidden, because a reused row
// still carries the state of its previous song.
void SongSelectItem::updateButton() {
    const bool randomRow = song == nullptr;
    const bool selected = isRowSelected(song);
    // The random row is always playable, and testing it first keeps the null song from being used.
    const bool playable = randomRow || song->checkIsUnlocked();

    if (randomRow) {
        titleLabel->setString(getLocalString("song_random"));
    } else {
        titleLabel->setString(song->getTitle());
    }
    // Selection outranks the lock state, for the icon here and for the title colour below.
    const char* icon = selected   ? "song/icon_select.png"
                       : playable ? "song/icon_enable.png"
                                  : "song/icon_lock.png";
    stateIcon->setSpriteFrame(zox_GetSpriteFrame(icon));
    titleLabel->setColor(selected ? kSelectedColor : playable ? kPlayableColor : kLockedColor);
    if (playButton) playButton->setVisible(selected);

    bool tagShown = false;
    bool hintShown = false;
    // A row that is not playable has a song, so it needs no null check here. An unlock type
    // outside the three cases shows neither tag nor hint.
    if (!playable) {
        switch (song->getUnlockType()) {
            case SONG_UNLOCK_GOLD:
                tagShown = true;
                // The frame is set again because the row may have shown a video song before, which
                // leaves another frame on the tag.
                priceTag->setSpriteFrame(zox_GetSpriteFrame("song/btn_lock.png"));
                coinIcon->setVisible(true);
                if (priceLabel) {
                    priceLabel->setString(std::to_string(song->getUnlockVal()));
                    priceLabel->setVisible(true);
                }
                videoMark->setVisible(false);
                break;
            case SONG_UNLOCK_LEVEL:
                hintShown = true;
                levelHint->setString(formatted(getLocalString("level_unlock"), song->getUnlockVal()));
                break;
            case SONG_UNLOCK_VIDEO:
                tagShown = true;
                priceTag->setSpriteFrame(zox_GetSpriteFrame("song/item_unlock_video.png"));
                coinIcon->setVisible(false);
                if (priceLabel) priceLabel->setVisible(false);
                videoMark->setVisible(true);
                break;
            default:
                break;
        }
    }
    priceTag->setVisible(tagShown);
    levelHint->setVisible(hintShown);

    if (numberLabel) {
        numberLabel->setVisible(!randomRow);
        numberLabel->setString(std::to_string(index));
    }
    if (likeButton) {
        likeButton->setVisible(!randomRow);
        if (!randomRow) likeButton->updateIsLike(song->getIsLiked());
    }
    if (crownsView) {
        // Crowns appear for a song flagged as unlocked or with an unlock value below 1: a value of
        // 0 shows them even without the flag, while 200 needs it.
        const bool crowns = !randomRow && (song->getIsUnlcoked() || song->getUnlockVal() < 1);
        crownsView->setVisible(crowns);
        if (crowns) crownsView->updateCrownView(song->getCrownsCount());
    }
    newBadge->setVisible(!randomRow && song->getIsNew());
}

void SongSelectItem::registerTouch() {
    using namespace engine;
    auto* listener = EventListenerTouchOneByOne::create();
    // The row lets touches pass on, so the scroll view can still follow a drag that begins on a
    // row.
    listener->setSwallowTouches(false);
    listener->onTouchBegan = [this](Touch* touch, Event*) {
        // Returning false gives up the whole touch, so the move and end handlers below run only
        // for touches that began on this row.
        if (!isVisible() || !insideScrollWindow(this, touch->getLocation())) return false;
        touchStartPoint = background->convertTouchToNodeSpace(touch);
        moved = false;
        const Size size = background->getContentSize();
        return Rect(0, 0, size.width, size.height).containsPoint(touchStartPoint);
    };
    listener->onTouchMoved = [this](Touch* touch, Event*) {
        if (moved) return;
        const Vec2 point = background->convertTouchToNodeSpace(touch);
        const Size size = background->getContentSize();
        // Only vertical drift is limited: 4 units up or down is still a tap, 6 is not, while
        // sideways movement counts only once it leaves the background. The flag stays set until
        // the next touch, so moving the finger back does not revive the tap.
        if (!Rect(0, 0, size.width, size.height).containsPoint(point) ||
            std::fabs(point.y - touchStartPoint.y) > kTapSlack) {
            moved = true;
            stopAllActions();
        }
    };
    listener->onTouchEnded = [this](Touch* touch, Event*) {
        if (moved) return;
        stopAllActions();
        const Vec2 point = background->convertTouchToNodeSpace(touch);
        const Size size = background->getContentSize();
        if (!Rect(0, 0, size.width, size.height).containsPoint(point)) return;
        // A playable row, the random one included, selects itself. A locked one hands its song to
        // the callback, so what happens next is up to the list's owner.
        if (!song || song->checkIsUnlocked()) {
            select();
        } else if (songCallback) {
            songCallback(this, song);
        }
    };
    // Bound to the background node, so the listener takes its place in the touch order from where
    // that node is drawn.
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener,
                                                                                          background);
}

void SongSelectItem::select() {
    SongManager* songs = SongManager::getInstance();
    // Both the random flag and the song id must be in place before the notification at the end,
    // since each row works out from them whether it is selected.
    songs->setIsRandomChallengeSong(song == nullptr);
    if (song) {
        songs->setChallengeSong(song->getID());
        songs->playSong(song->getID());
    } else {
        songs->stopPlaySong();
    }
    engine::NotificationCenter::getInstance().postNotification(kSelectNotification);
}

void SongSelectItem::onBtnCallback(engine::Ref*) {
    // The play button reports without looking at the lock state, and for the random row the
    // callback receives a null song.
    if (songCallback) songCallback(this, song);
}

// ---- RewardedSongItem ----

RewardedSongItem* RewardedSongItem::create(SongRecordModel* song, float width, float height) {
    return engine::createBy<RewardedSongItem>([&](RewardedSongItem* row) {
        row->setSong(song);
        row->setWidth(width);
        row->setHeight(height);
        return row->init();
    });
}

// Lays the row out once from the song and size set by create(). It registers no observer and no
// touch listener, and a song set later does not change the title.
bool RewardedSongItem::init() {
    using namespace engine;
    if (!Node::init()) return false;
    const float w = width;
    const float h = height;
    setContentSize(Size(w, h));
    background = rowBackground(w, h);
    if (!background) return false;
    addChild(background);

    icon = zox_CreateSprite("song/icon_enable.png");
    icon->setAnchorPoint(Vec2(0, 0.5f));
    icon->setPosition(0, h / 2);
    const float iconHeight = icon->getContentSize().height;
    // One factor serves both the icon and the play button, so they grow together with the row's
    // height; an icon without height leaves both at 1.
    const float scale = iconHeight > 0 ? h / iconHeight : 1.f;
    icon->setScale(scale);
    addChild(icon);

    titleLabel =
        Label::createWithTTF(song ? song->getTitle() : "",
                             MultiLanguageManager::getInstance()->getLanguageFont(), kRewardedTitleSize);
    titleLabel->setColor(kPlayableColor);
    titleLabel->setAnchorPoint(Vec2(0, 0.5f));
    // The title sits at a fixed share of the width instead of following the icon: x is 117 in a
    // row 600 wide.
    titleLabel->setPosition(kRewardedTitleX * w, kTitlePos.y * h);
    addChild(titleLabel);

    playButton = MySprite::createWithSpriteFrameName(
        "song/play.png",
        [this](Ref*) {
            // Both members are read at the press, so the callback can be set after create(); until
            // then a press does nothing.
            if (songCallback) songCallback(this, song);
        },
        CLICK_EFFECT_SHRINK);
    if (playButton) {
        playButton->setIsSwallowTouch(true);
        playButton->setPosition(kTagPos.x * w, kTagPos.y * h);
        playButton->setScale(scale);
        addChild(playButton);
    }
    return true;
}
