/*
 * Builds and runs the song picker: a top bar, three tab buttons and a scrolling table fed from the
 * shared song records. initView lays out the nodes, loadSongListView filters the records for the
 * current tab into items, and the table calls cellProcess to fill a row from items by index. A tap
 * on a playable row stores the choice in SongManager, pops this scene and starts a challenge; a
 * locked one opens the unlock dialog, whose confirmation can end the same way. The list must be
 * loaded before scrollToSelected runs, since selectedRow and topOffset are computed there.
 */
#include "home/SongSelectScene.h"

#include <algorithm>

#include "BackButton.h"
#include "GameConfig.h"
#include "GameData.h"
#include "LogTags.h"
#include "challenge/ChallengesManager.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/NodeExit.h"
#include "gui/zoxFunctions.h"
#include "home/SongSelectItem.h"
#include "home/TopLayer.h"
#include "home/UnlockSongDialog.h"
#include "platform/AnalyticsEvents.h"
#include "platform/CPlatformDelegate.h"
#include "platform/ads/CAdsDelegate.h"
#include "platform/ads/FullAdsHandler.h"
#include "song/SongManager.h"
#include "song/SongRecordManager.h"

namespace {

constexpr const char* kBackground = "img/home_bg.jpg";
constexpr float kTabGapBelowBar = 45;
constexpr float kTabSpacing = 10;
constexpr float kTabTouchScale = 1.06f;
constexpr float kTabCaptionSize = 25;
constexpr float kTabCaptionInset = 8;
constexpr float kListGapBelowTabs = 8;
constexpr float kRowHeight = 0.14f;  // of the window height
constexpr float kItemWidth = 0.925f;
// Smaller than kRowHeight so that neighbours keep a gap: in a window 1000 high a row takes 140 and
// its item 127, leaving 13.
constexpr float kItemHeight = 0.127f;
const engine::Color3B kCaptionColor(117, 178, 220);
const engine::Color3B kCaptionSelected(255, 255, 255);
constexpr int kRowTag = 1;
// The last records of the catalogue hold the gift songs, listed first on the free tab.
constexpr int kGiftRecords = 12;
// The list first jumps far enough to show the selected row at the bottom, then after this delay
// glides it up towards the middle.
constexpr float kFirstScrollDelay = 0.1f;
constexpr float kScrollTime = 0.5f;
constexpr const char* kScrollKey = "SongSelectScene_scroll";
// The songs whose video unlock lasts until the next run's first opening of the list.
constexpr int kRecoverySongs[] = {83, 84, 85, 86};
constexpr int kVideoReward = 50;

// The id doubles as the button's tag, the two frames are the idle and current looks, and key is
// handed to the caption label as its text key.
struct TabLook {
    int id;
    const char* frame;
    const char* selectedFrame;
    const char* key;
};
constexpr TabLook kTabs[] = {
    {SongSelectScene::kTabFree, "song_rank/free.png", "song_rank/free_select.png", "song_free"},
    {SongSelectScene::kTabPaid, "song_rank/paid.png", "song_rank/paid_select.png", "song_paid"},
    {SongSelectScene::kTabLiked, "song_rank/like.png", "song_rank/like_select.png", "song_like"},
};

// Used for records outside the gift block. Level songs are judged by the player's level as well as
// the stored flag: one with value 5 that is not marked unlocked is on the paid tab at level 4 and
// on the free tab from level 5. Gold and video songs leave the paid tab once unlocked. The liked
// tab ignores locks, so a locked song can appear there.
bool listedOnTab(SongRecordModel* record, int tab, int level) {
    const SONG_UNLOCK_TYPE type = record->getUnlockType();
    const bool unlocked = record->getIsUnlcoked();
    switch (tab) {
        case SongSelectScene::kTabFree:
            return type == SONG_UNLOCK_FREE || unlocked ||
                   (type == SONG_UNLOCK_LEVEL && level >= record->getUnlockVal());
        case SongSelectScene::kTabLiked:
            return record->getIsLiked();
        case SongSelectScene::kTabPaid:
            return (type == SONG_UNLOCK_GOLD && !unlocked) ||
                   (type == SONG_UNLOCK_LEVEL && level < record->getUnlockVal()) ||
                   (type == SONG_UNLOCK_VIDEO && !unlocked);
        default:
            return false;
    }
}

}  // namespace

bool SongSelectScene::init() {
    if (!engine::Scene::init()) return false;
    initView();
    return true;
}

void SongSelectScene::onEnter() {
    CSceneEx::onEnter();
    SongManager::getInstance()->initChallenge();
    GameData::getInstance()->setBannterAdsVisible(false);
}

void SongSelectScene::onExit() {
    // Stopped first, so the delayed scroll, whose callback captures this scene, cannot fire after
    // the scene has left.
    engine::stopActionsAndTimers(this);
    CSceneEx::onExit();
    SongManager::getInstance()->stopPlaySong();
}

// Null for an unknown id and for a button that could not be created, so callers have to check.
MySprite* SongSelectScene::getTabButton(int id) const {
    switch (id) {
        case kTabFree:
            return freeTab;
        case kTabLiked:
            return likedTab;
        case kTabPaid:
            return paidTab;
        default:
            return nullptr;
    }
}

void SongSelectScene::initView() {
    using namespace engine;
    const Size win = Director::getInstance()->getWinSize();
    // Comes before the list is loaded, because it can lock songs again and switch to random mode,
    // and both affect what loadSongListView lists and plays.
    recoverUnlocks();

    Sprite* background = zox_CreateSprite(kBackground);
    background->setScale(GameConfig::getInstance()->getBgScale());
    background->setPosition(win.width / 2, win.height / 2);
    addChild(background, -1);

    topLayer = TopLayer::create();
    // Stays 0 without a top layer; the tabs then sit 45 below the window's top edge.
    float barHeight = 0;
    if (topLayer) {
        topLayer->setAnchorPoint(Vec2(0.5f, 1));
        topLayer->setPosition(win.width / 2, win.height);
        addChild(topLayer, 1);
        barHeight = topLayer->getContentSize().height;
    }

    const float tabY = win.height - barHeight - kTabGapBelowBar;
    for (const TabLook& look : kTabs) {
        MySprite* button = MySprite::createWithSpriteFrameName(
            look.frame, [this](Ref* sender) { onTabSelect(sender); }, CLICK_EFFECT_NONE);
        if (!button) continue;
        button->setTag(look.id);
        button->setTouchAreaSizeScale(kTabTouchScale);
        button->setIsSwallowTouch(true);
        const float w = button->getContentSize().width;
        // The place follows the id, not the order of kTabs. With a window 640 wide and buttons 180
        // wide, the centres are 130 for free, 320 for paid and 510 for liked.
        const float x = look.id == kTabFree   ? win.width / 2 - w - kTabSpacing
                        : look.id == kTabPaid ? win.width / 2
                                              : win.width / 2 + w + kTabSpacing;
        button->setPosition(x, tabY);
        addChild(button, 1);
        MultiLangLabelTTF* caption = MultiLangLabelTTF::create(look.key, kTabCaptionSize, kCaptionColor);
        if (caption) {
            // Anchored at its lower right corner, so a longer translation grows to the left and
            // keeps its distance from the button's edge.
            caption->setAnchorPoint(Vec2(1, 0));
            caption->setPosition(w - kTabCaptionInset, kTabCaptionInset);
            button->addChild(caption);
        }
        if (look.id == kTabFree) {
            freeTab = button;
            freeLabel = caption;
        } else if (look.id == kTabPaid) {
            paidTab = button;
            paidLabel = caption;
        } else {
            likedTab = button;
            likedLabel = caption;
        }
    }

    const float likedHeight = likedTab ? likedTab->getContentSize().height : 0;
    // Both the height of the table and the y of its top edge, as the table starts at the window's
    // bottom. With a window 1000 high, a bar of 100 and tabs 60 high, tabY is 855 and listTop is
    // 855 - 30 - 8 = 817.
    listTop = tabY - likedHeight / 2 - kListGapBelowTabs;
    tableView =
        zoxUITableView::create(Size(win.width, listTop), Size(win.width, kRowHeight * win.height), true);
    if (tableView) {
        tableView->setAnchorPoint(Vec2(0.5f, 1));
        tableView->setPosition(win.width / 2, listTop);
        tableView->setCellProcessCallback(CallFuncN::create([this](Node*) { cellProcess(); }));
        addChild(tableView, 0);
    }

    loadSongListView();

    BackButton::addBackBar(this, [this](Ref* sender) { onBackCallback(sender); });

    scrollToSelected();
}

void SongSelectScene::recoverUnlocks() {
    SongRecordManager* records = SongRecordManager::getInstance();
    if (!records->getRecoveryUnlock()) return;
    // Cleared before the number is checked, so later openings return at once whether or not there
    // was anything to lock.
    records->setRecoveryUnlock(false);
    if (records->getRecoveryNumber() == 0) return;
    for (int id : kRecoverySongs) records->saveUnlock(id, false);
    // The chosen song may be one of those just locked, so the choice falls back to random. That
    // also keeps the list from playing a preview or scrolling to a song.
    SongManager::getInstance()->setIsRandomChallengeSong(true);
    records->setRecoveryNumber(0);
}

// Rebuilds what depends on the tab: music, button looks, items and table. It runs at set-up and
// after each tab change, and leaves scrolling to the selected song to its caller.
void SongSelectScene::loadSongListView() {
    using namespace engine;
    SongManager* songs = SongManager::getInstance();
    // The preview belongs to the free tab with a fixed song; another tab or random mode silences
    // it.
    if (!songs->getIsRandomChallengeSong() && tab == kTabFree) {
        songs->playSong(songs->getChallengeSongID());
    } else {
        songs->stopPlaySong();
    }

    for (const TabLook& look : kTabs) {
        MySprite* button = getTabButton(look.id);
        if (!button) continue;
        const bool current = look.id == tab;
        button->setSpriteFrame(zox_GetSpriteFrame(current ? look.selectedFrame : look.frame));
        MultiLangLabelTTF* caption = look.id == kTabFree   ? freeLabel
                                     : look.id == kTabPaid ? paidLabel
                                                           : likedLabel;
        if (caption) caption->setColor(current ? kCaptionSelected : kCaptionColor);
    }

    // items and itemCount grow together below, which lets cellProcess check an index against
    // itemCount before it reads items.
    items.clear();
    itemCount = 0;
    selectedRow = 0;
    SongRecordManager* manager = SongRecordManager::getInstance();
    const int n = manager->getRecordCount();
    if (n == 0) return;
    // Only the vector is copied. items borrows the same record pointers, and this scene does not
    // delete them.
    const std::vector<SongRecordModel*> records = manager->getRecords();
    const int count = std::min<int>(n, static_cast<int>(records.size()));
    const int level = GameData::getInstance()->getLevel();
    const int challengeId = songs->getChallengeSongID();
    // With 100 records the gift block is 88 to 99 and the second loop covers 0 to 87. With 12 or
    // fewer, this start is held at 0, the first loop sees them all and the second does not run.
    const int firstGift = std::max(0, count - kGiftRecords);

    for (int i = firstGift; i < count; ++i) {
        SongRecordModel* record = records[i];
        if (!record) continue;
        const bool listed =
            (tab == kTabFree && record->getUnlockType() == SONG_UNLOCK_GIFT && record->getIsUnlcoked()) ||
            (tab == kTabLiked && record->getIsLiked());
        if (listed) {
            items.push_back(record);
            ++itemCount;
        }
        // On the free tab the random song takes row 0, so the count after adding a song is also
        // its row: the third listed song gives 3. If the challenge song is not listed on this tab,
        // the count of songs added before it is used.
        if (record->getID() == challengeId) selectedRow = itemCount;
    }
    for (int i = 0; i < count - kGiftRecords; ++i) {
        SongRecordModel* record = records[i];
        if (!record) continue;
        if (listedOnTab(record, tab, level)) {
            items.push_back(record);
            ++itemCount;
            if (!record->getIsUnlcoked() && record->getUnlockVal() >= 1 && record->getUnlockVal() <= level &&
                record->getUnlockType() != SONG_UNLOCK_VIDEO)
                record->setIsUnlcoked(true);
        }
        if (record->getID() == challengeId) selectedRow = itemCount;
    }

    // One spare row ends the list, and the free tab adds the random row: 10 songs make 12 rows
    // there and 11 on the other tabs.
    const int rows = itemCount + (tab == kTabFree ? 2 : 1);
    const float rowHeight = kRowHeight * Director::getInstance()->getWinSize().height;
    if (tableView) {
        tableView->m_cellCount = rows;
        tableView->reloadData();
    }
    // The offset at which the first row touches the top of the view, that is view height minus
    // content height. With listTop 800 and 12 rows of 140 it is 800 - 1680 = -880; a larger offset
    // shows rows further down.
    topOffset = listTop - rowHeight * rows;
}

// Fills the row the table is asking for, given by m_currentIndex. An existing cell is reused and
// its content updated in place; a new one is added only when the table has none for the row.
void SongSelectScene::cellProcess() {
    using namespace engine;
    if (!tableView) return;
    const int c = tableView->m_currentIndex;
    // On the free tab row 0 becomes -1, the random row, and row 1 becomes 0, the first song.
    const int item = tab == kTabFree ? c - 1 : c;
    TableViewCell* cell = tableView->getCurrentCell();
    // This is the spare last row. A reused cell may still carry the song of another row, so it is
    // emptied.
    if (item >= itemCount) {
        if (cell) cell->removeChildByName(kContentName);
        return;
    }
    SongRecordModel* song = (tab == kTabFree && c == 0) ? nullptr : items[static_cast<size_t>(item)];
    const int number = item + 1;
    if (cell) {
        if (auto* row = dynamic_cast<SongSelectItem*>(cell->getChildByName(kContentName))) {
            row->updateView(song, number);
            return;
        }
    } else {
        cell = tableView->addCell();
    }
    // Reached with a new cell, or with a reused one that has no content because it last served as
    // the spare row.
    const Size win = Director::getInstance()->getWinSize();
    SongSelectItem* row =
        SongSelectItem::create(song, kItemWidth * win.width, kItemHeight * win.height, number);
    if (!row) return;
    row->setSongCallback([this](SongSelectItem* r, SongRecordModel* s) { onSongSelectCallabck(r, s); });
    row->setName(kContentName);
    row->setAnchorPoint(Vec2(0.5f, 0.5f));
    const Size cellSize = tableView->m_cellSize;
    row->setPosition(cellSize.width / 2, cellSize.height / 2);
    cell->addChild(row, 0, kRowTag);
}

// Brings the selected row's lower edge to the bottom of the view. With listTop 800 and rows of
// 140, visible is 5 - 1 = 4, so rows 0 to 3 need no move; row 6 with topOffset -880 gives -880 +
// 980 - 800 = -700.
void SongSelectScene::scrollToSelected() {
    if (SongManager::getInstance()->getIsRandomChallengeSong() || !tableView) return;
    const float rowHeight = kRowHeight * engine::Director::getInstance()->getWinSize().height;
    const int visible = static_cast<int>(listTop / rowHeight) - 1;
    if (selectedRow < visible) return;
    tableView->getTableView()->setContentOffset(
        engine::Vec2(0, topOffset + rowHeight * (selectedRow + 1) - listTop));
    scheduleOnce([this](float dt) { onScroolToSelect(dt); }, kFirstScrollDelay, kScrollKey);
}

// Checks again and recomputes, because a tab change during the delay replaces selectedRow and
// topOffset. The row's lower edge ends at half the view's height: row 6 from the example above
// goes to -880 + 980 - 400 = -300.
void SongSelectScene::onScroolToSelect(float) {
    if (SongManager::getInstance()->getIsRandomChallengeSong() || !tableView) return;
    const float rowHeight = kRowHeight * engine::Director::getInstance()->getWinSize().height;
    const int visible = static_cast<int>(listTop / rowHeight) - 1;
    if (selectedRow < visible) return;
    tableView->getTableView()->setContentOffsetInDuration(
        engine::Vec2(0, topOffset + rowHeight * (selectedRow + 1) - listTop / 2), kScrollTime);
}

void SongSelectScene::onTabSelect(engine::Ref* sender) {
    auto* button = dynamic_cast<engine::Node*>(sender);
    // A tap on the current tab is ignored, so it neither rebuilds the list nor restarts the
    // preview.
    if (!button || button->getTag() == tab) return;
    tab = button->getTag();
    loadSongListView();
}

void SongSelectScene::startChallenge() {
    ChallengesManager* challenges = ChallengesManager::getInstance();
    ChallengeModel* challenge =
        isOpenFromHome ? challenges->getRecord(GM_Tavoro) : challenges->getCurrentChallenge();
    if (!challenge) {
        engine::logAt(engine::LogLevel::Warning, logtag::kHome, "SONGLIST: no challenge to start");
        return;
    }
    // Kept in a local because popScene may end this scene's life; after the pop no member is
    // touched.
    const int id = challenge->getID();
    if (tableView) tableView->refreshTable();
    engine::Director::getInstance()->popScene();
    challenges->startChallengeGame(id);
}

// A null song stands for the random row. The choice goes into SongManager before startChallenge,
// so it is in place when the game starts.
void SongSelectScene::onSongSelectCallabck(SongSelectItem*, SongRecordModel* song) {
    SongManager* songs = SongManager::getInstance();
    if (!song || song->checkIsUnlocked()) {
        CPlatformDelegate::getInstance()->doEventByName(analytics::kSongPlay);
        if (song) {
            songs->setIsRandomChallengeSong(false);
            songs->setChallengeSong(song->getID());
        } else {
            songs->initChallenge();
            songs->setIsRandomChallengeSong(true);
        }
        startChallenge();
        return;
    }
    UnlockSongDialog* dialog = UnlockSongDialog::create(song);
    if (!dialog) return;
    dialog->setConfirmCallback([this](engine::Ref* sender) { onSongUnlockCallback(sender); });
    addChild(dialog, UnlockSongDialog::kZOrder);
}

// The sender is the dialog itself, which supplies its song. A song found unlocked by now takes the
// normal play path; among those still locked, only the gold type is handled here.
void SongSelectScene::onSongUnlockCallback(engine::Ref* sender) {
    auto* dialog = dynamic_cast<UnlockSongDialog*>(sender);
    SongRecordModel* song = dialog ? dialog->getRecord() : nullptr;
    if (!song) return;
    if (song->checkIsUnlocked()) {
        onSongSelectCallabck(nullptr, song);
        return;
    }
    if (song->getUnlockType() != SONG_UNLOCK_GOLD) return;
    GameData* data = GameData::getInstance();
    // For a gold song the unlock value is its price: 300 gold and a value of 200 leave 100.
    data->setGoldNum(data->getGoldNum() - song->getUnlockVal());
    SongRecordManager::getInstance()->saveUnlock(song->getID(), true);
    SongManager* songs = SongManager::getInstance();
    songs->playEffect("audio/bonus_diamond.mp3");
    songs->setIsRandomChallengeSong(false);
    songs->setChallengeSong(song->getID());
    ChallengesManager* challenges = ChallengesManager::getInstance();
    ChallengeModel* challenge =
        isOpenFromHome ? challenges->getRecord(GM_Tavoro) : challenges->getCurrentChallenge();
    if (!challenge) return;
    if (topLayer) topLayer->updateView();
    const int id = challenge->getID();
    if (tableView) tableView->refreshTable();
    engine::Director::getInstance()->popScene();
    challenges->startChallengeGame(id);
}

void SongSelectScene::onBackCallback(engine::Ref*) {
    // The pop is handed over as a callback, so the handler decides when it runs. The lambda
    // captures nothing and does not depend on this scene.
    FullAdsHandler::getInstance()->onPopScene([] { engine::Director::getInstance()->popScene(); });
}

void SongSelectScene::onAdsRewardedCallback(engine::Ref*) {
    GameData* data = GameData::getInstance();
    data->setGoldNum(data->getGoldNum() + kVideoReward);
    if (CAdsDelegate::getInstance()->getIsCurrentSceneActive()) {
        scheduleOnce(
            [this](float) {
                SongManager::getInstance()->playEffect("audio/bonus_diamond.mp3");
                if (topLayer) topLayer->updateView();
            },
            1.f, "SongSelectScene_reward");
    } else {
        SongManager::getInstance()->playEffect("audio/bonus_diamond.mp3");
    }
}
