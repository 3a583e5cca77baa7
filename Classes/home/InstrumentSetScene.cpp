/*
 * Presents the supported instruments in a scrolling table and lets the player switch to one whose
 * level has been reached, with a random song as a sample. The table asks _cellProcess to fill a
 * cell, which either rebinds the row already inside it or creates one. A valid tap stores the
 * choice in SongManager and posts a notification, on which the existing rows redraw themselves.
 * Rows keep no selected or locked flag of their own: both states are worked out from SongManager
 * and GameData at each redraw. A song starts on entry and after each pick, and playback stops on
 * exit.
 */
#include "home/InstrumentSetScene.h"

#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "BackButton.h"
#include "CStrinCfg.h"
#include "GameConfig.h"
#include "GameData.h"
#include "MultiLanguageManager.h"
#include "NotificationNames.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/scene/Director.h"
#include "engine/scene/NodeExit.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/services/NotificationCenter.h"
#include "engine/services/Random.h"
#include "engine/ui/NineSliceSprite.h"
#include "engine/ui/ScrollView.h"
#include "gui/zoxFunctions.h"
#include "home/TopLayer.h"
#include "platform/ads/FullAdsHandler.h"
#include "song/SongManager.h"

namespace {

constexpr const char* kBackground = "img/home_bg.jpg";
constexpr const char* kRowFrame = "item_bg.png";
const engine::Rect kRowInsets(20, 60, 133, 93);
constexpr float kRowOverhang = 36;
constexpr const char* kSelectedFrame = "song/selected.png";
constexpr const char* kUnselectFrame = "song/unselect.png";
constexpr const char* kLockKey = "level_unlock";
// Fractions of the 720x1280 window.
constexpr float kCellHeight = 0.139f;
constexpr float kRowWidth = 0.925f;
constexpr float kRowHeight = 0.126f;
// Fractions of the row.
const engine::Vec2 kNamePos(0.213f, 0.8f);
const engine::Vec2 kMarkPos(0.949f, 0.273f);
// The lock text is placed by its right edge and the mark by its centre. They occupy the same
// corner, which works because updateButtons shows just one of them.
const engine::Vec2 kLockPos(0.977f, 0.265f);
constexpr float kNameSize = 32;
constexpr float kLockSize = 29;
// A finger that drifts this far vertically is scrolling the list, not tapping.
constexpr float kTapSlack = 5;
const engine::Color3B kNameColor(55, 140, 160);
const engine::Color3B kLockedNameColor(183, 183, 183);
const engine::Color3B kLockColor(202, 202, 202);

// The result is a key for the localized strings, not display text. A type without a case falls
// back to the piano name, so a new instrument needs its own case here.
const char* nameKey(MUSIC_INSTRUMENTS_TYPE type) {
    switch (type) {
        case MUSIC_INSTRUMENTS_PIANO_BRIGHT:
            return "piano_bright";
        case MUSIC_INSTRUMENTS_PIANO_ELECTRIC:
            return "piano_electric";
        case MUSIC_INSTRUMENTS_PIANO_HONKY:
            return "piano_honky";
        case MUSIC_INSTRUMENTS_TINKLEBEL:
            return "tinklebel";
        case MUSIC_INSTRUMENTS_GUITAR:
            return "guitar";
        case MUSIC_INSTRUMENTS_BASS:
            return "bass";
        case MUSIC_INSTRUMENTS_MUSICBOX:
            return "musicbox";
        case MUSIC_INSTRUMENTS_TAIKO:
            return "taiko";
        default:
            return "piano";
    }
}

std::string lockText(int level) {
    char text[128];
    // The localized string serves as the format, so each translation must contain exactly one
    // integer placeholder for the level. Text longer than 127 bytes is cut off.
    std::snprintf(text, sizeof text, getLocalString(kLockKey).c_str(), level);
    return text;
}

// Rows scrolled out of the list's window still lie under the top bar; touches there are not theirs.
bool insideScrollWindow(engine::Node* node, const engine::Vec2& worldPoint) {
    // Climbs to the nearest enclosing scroll view and tests the point in that view's own
    // coordinates, so the result does not depend on how far the content has scrolled.
    for (engine::Node* up = node->getParent(); up; up = up->getParent()) {
        if (auto* scroll = dynamic_cast<engine::ScrollView*>(up)) {
            const engine::Size view = scroll->getViewSize();
            const engine::Vec2 local = scroll->convertToNodeSpace(worldPoint);
            return engine::Rect(0, 0, view.width, view.height).containsPoint(local);
        }
    }
    // A row outside any scroll view has no window to clip it, so each point counts as inside.
    return true;
}

// Loads and plays a random song by itself; an empty catalogue plays nothing.
void playRandomSong() {
    SongManager* songs = SongManager::getInstance();
    const int n = songs->getSongCount();
    if (n <= 0) return;
    std::uniform_int_distribution<int> pick(0, 2147483647);
    // The draw is never negative, so the remainder plus one lies between 1 and n: with 50 songs, a
    // draw of 120 gives 120 % 50 + 1 = 21. The choice does not consider whether the player has
    // unlocked the song.
    const int id = pick(engine::Random::engine()) % n + 1;
    songs->loadSong(id);
    songs->playSong(id);
}

}  // namespace

// ---- InstrumentListItem ----

InstrumentListItem::InstrumentListItem() {
    // Each row listens for itself, so a pick updates both the row that gains the mark and the one
    // that loses it without the scene keeping track of either.
    engine::NotificationCenter::getInstance().addObserver(this, notification::kInstrument,
                                                          [this](engine::Ref*) { updateButtons(); });
}

InstrumentListItem::~InstrumentListItem() {
    // The observer and the touch listener both capture this row, so they have to be removed before
    // its memory goes.
    engine::NotificationCenter::getInstance().removeAllObservers(this);
    engine::Director::getInstance()->getEventDispatcher()->removeEventListenersForTarget(this);
    engine::stopActionsAndTimers(this);
}

InstrumentListItem* InstrumentListItem::create(MusicInstrumentModel* model, float width, float height) {
    // The size and the model must be set before init, which fails without a model and lays out the
    // children from the width and height.
    return engine::createBy<InstrumentListItem>([&](InstrumentListItem* row) {
        row->setWidth(width);
        row->setHeight(height);
        row->setInstrumentType(model);
        return row->init();
    });
}

bool InstrumentListItem::init() {
    if (!engine::Node::init() || !instrumentType) return false;
    setContentSize(engine::Size(width, height));
    initView();
    initListener();
    return true;
}

void InstrumentListItem::initView() {
    using namespace engine;
    const float w = width;
    const float h = height;
    if (NineSliceSprite* bg = NineSliceSprite::createWithName(kRowFrame, kRowInsets)) {
        bg->setPreferredSize(Size(w, h + kRowOverhang));
        bg->setAnchorPoint(Vec2(0.5f, 1));
        bg->setPosition(w / 2, h);
        addChild(bg);
    }
    icon = zox_CreateSprite(instrumentType->getIcon());
    if (icon) {
        icon->setAnchorPoint(Vec2(0, 0.5f));
        icon->setPosition(0, h / 2);
        addChild(icon);
    }
    const std::string& font = MultiLanguageManager::getInstance()->getLanguageFont();
    nameLabel = Label::createWithTTF(getLocalString(nameKey(instrumentType->getType())), font, kNameSize);
    if (nameLabel) {
        nameLabel->setAnchorPoint(Vec2(0, 0.5f));
        nameLabel->setPosition(kNamePos.x * w, kNamePos.y * h);
        addChild(nameLabel);
    }
    // The frame is only a starting value; updateButtons picks the real one at the end of this
    // method, once all the parts it changes exist.
    stateImage = zox_CreateSprite(kUnselectFrame);
    if (stateImage) {
        stateImage->setPosition(kMarkPos.x * w, kMarkPos.y * h);
        addChild(stateImage);
    }
    lockLabel = Label::createWithTTF(lockText(instrumentType->getLevel()), font, kLockSize);
    if (lockLabel) {
        lockLabel->setAnchorPoint(Vec2(1, 0.5f));
        lockLabel->setPosition(kLockPos.x * w, kLockPos.y * h);
        lockLabel->setColor(kLockColor);
        addChild(lockLabel);
    }
    updateButtons();
}

void InstrumentListItem::initListener() {
    using namespace engine;
    auto* listener = EventListenerTouchOneByOne::create();
    // The table has to see the same touch in order to scroll, so the row does not claim it
    // exclusively.
    listener->setSwallowTouches(false);
    listener->onTouchBegan = [this](Touch* touch, Event*) {
        // A row scrolled beneath the top bar would otherwise react to taps meant for the bar.
        // Returning false here drops the whole touch, so the later handlers need not repeat the
        // test.
        if (!insideScrollWindow(this, touch->getLocation())) return false;
        touchStart = convertTouchToNodeSpace(touch);
        moved = false;
        return Rect(0, 0, width, height).containsPoint(touchStart);
    };
    listener->onTouchMoved = [this](Touch* touch, Event*) {
        if (moved) return;
        const Vec2 point = convertTouchToNodeSpace(touch);
        // Once set, the flag lasts until the next touch begins, so dragging away and back does not
        // turn a scroll into a tap. From y 50, reaching 55 is still a tap and 56 is not.
        if (!Rect(0, 0, width, height).containsPoint(point) || std::fabs(point.y - touchStart.y) > kTapSlack)
            moved = true;
    };
    listener->onTouchEnded = [this](Touch* touch, Event*) {
        if (moved || !instrumentType) return;
        if (!Rect(0, 0, width, height).containsPoint(convertTouchToNodeSpace(touch))) return;
        // Reaching the exact level is enough: at level 5 an instrument that needs 5 can be chosen,
        // and one that needs 6 ignores the tap.
        if (GameData::getInstance()->getLevel() < instrumentType->getLevel()) return;
        // Tapping the instrument in use does nothing, so the song being played is not interrupted.
        if (instrumentType->getType() == SongManager::getInstance()->getInstrumentsType()) return;
        onUseCallback(this);
    };
    // Registered once for the row's whole life, with a priority that follows its place in the
    // scene graph; the destructor takes it off again.
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
}

// Chooses one of three looks: selected, locked or free. The selected test comes first, so the
// instrument in use keeps its mark even if its level is above the player's. At level 3, an
// unselected instrument that needs 5 loses the mark and shows the lock text with a grey name.
void InstrumentListItem::updateButtons() {
    if (!instrumentType) return;
    bool markShown = true;
    bool locked = false;
    const char* mark = kUnselectFrame;
    if (SongManager::getInstance()->getInstrumentsType() == instrumentType->getType()) {
        mark = kSelectedFrame;
    } else if (GameData::getInstance()->getLevel() < instrumentType->getLevel()) {
        markShown = false;
        locked = true;
    }
    if (stateImage) {
        stateImage->setVisible(markShown);
        if (markShown) stateImage->setSpriteFrame(zox_GetSpriteFrame(mark));
    }
    if (lockLabel) lockLabel->setVisible(locked);
    if (nameLabel) nameLabel->setColor(locked ? kLockedNameColor : kNameColor);
}

void InstrumentListItem::updateView(MusicInstrumentModel* model) {
    if (!model) return;
    // The new model has to be stored before updateButtons, which compares its type and level. The
    // panel, positions and listener stay as they are, so rebinding a recycled row only changes its
    // content.
    instrumentType = model;
    if (nameLabel) nameLabel->setString(getLocalString(nameKey(model->getType())));
    if (icon) icon->setSpriteFrame(zox_GetSpriteFrame(model->getIcon()));
    if (lockLabel) lockLabel->setString(lockText(model->getLevel()));
    updateButtons();
}

void InstrumentListItem::onUseCallback(engine::Ref*) {
    SongManager* songs = SongManager::getInstance();
    // The type must be stored before the notification goes out, because the rows read it back from
    // SongManager to decide which one is marked. The old song is then stopped, so that the next
    // one is heard with the new choice.
    songs->setInstrumentsType(instrumentType->getType());
    engine::NotificationCenter::getInstance().postNotification(notification::kInstrument);
    songs->stopPlaySong();
    playRandomSong();
}

// ---- InstrumentSetScene ----

InstrumentSetScene::InstrumentSetScene() {
    // The scene itself has nothing to redraw on a pick; the rows do.
    engine::NotificationCenter::getInstance().addObserver(this, notification::kInstrument,
                                                          [](engine::Ref*) {});
}

InstrumentSetScene::~InstrumentSetScene() {
    // The observer was registered with this scene as its target, so it must not outlive the scene.
    engine::NotificationCenter::getInstance().removeAllObservers(this);
}

void InstrumentSetScene::onEnter() {
    BaseScene::onEnter();
    // Silences a song still playing from before, so that only the random one is heard here.
    SongManager::getInstance()->stopPlaySong();
    playRandomSong();
    initView();
    GameData::getInstance()->setBannterAdsVisible(false);
}

void InstrumentSetScene::onExit() {
    engine::stopActionsAndTimers(this);
    BaseScene::onExit();
    // The sample belongs to this screen and would otherwise play on after it closes.
    SongManager::getInstance()->stopPlaySong();
}

void InstrumentSetScene::initView() {
    using namespace engine;
    const Size win = Director::getInstance()->getWinSize();

    if (Sprite* background = zox_CreateSprite(kBackground)) {
        background->setScale(GameConfig::getInstance()->getBgScale());
        background->setPosition(win.width / 2, win.height / 2);
        addChild(background, -1);
    }

    topLayer = TopLayer::create();
    float barHeight = 0;
    if (topLayer) {
        topLayer->setAnchorPoint(Vec2(0.5f, 1));
        topLayer->setPosition(win.width / 2, win.height);
        addChild(topLayer, 1);
        // The bar's height sets where the list begins; without a bar it stays 0 and the list fills
        // the window.
        barHeight = topLayer->getContentSize().height;
    }

    tableView = zoxUITableView::create(Size(win.width, win.height - barHeight),
                                       Size(win.width, kCellHeight * win.height), true);
    if (tableView) {
        tableView->setAnchorPoint(Vec2(0.5f, 1));
        tableView->setPosition(win.width / 2, win.height - barHeight);
        // The callback and the cell count are set before reloadData, which needs both to fill the
        // table.
        tableView->setCellProcessCallback(CallFuncN::create([this](Node* cell) { _cellProcess(cell); }));
        addChild(tableView);
        tableView->m_cellCount = static_cast<int>(SongManager::getInstance()->getSupportInstruments().size());
        tableView->reloadData();
    }

    BackButton::addBackBar(this, [this](Ref* sender) { onBackCallback(sender); });
}

void InstrumentSetScene::_cellProcess(engine::Node*) {
    using namespace engine;
    if (!tableView) return;
    const std::vector<MusicInstrumentModel*> instruments =
        SongManager::getInstance()->getSupportInstruments();
    // The cell passed to the callback is ignored; the table's current index and current cell say
    // what to fill. The instrument list is fetched anew on each call, so the index is checked
    // against its present size.
    const int i = tableView->m_currentIndex;
    if (i < 0 || i >= static_cast<int>(instruments.size())) return;
    MusicInstrumentModel* model = instruments[static_cast<size_t>(i)];
    TableViewCell* cell = tableView->getCurrentCell();
    // There are three cases: a cell that already holds a row is rebound and done, a cell without
    // one goes on to receive a new row, and a missing cell is added first.
    if (cell) {
        if (auto* row =
                dynamic_cast<InstrumentListItem*>(cell->getChildByName(InstrumentListItem::kContentName))) {
            row->updateView(model);
            return;
        }
    } else {
        cell = tableView->addCell();
    }
    if (!cell) return;
    const Size win = Director::getInstance()->getWinSize();
    InstrumentListItem* row =
        InstrumentListItem::create(model, kRowWidth * win.width, kRowHeight * win.height);
    if (!row) return;
    row->setTag(0);
    // The row sits at the bottom centre of its cell, so the spare cell height becomes the gap
    // above it.
    row->setAnchorPoint(Vec2(0.5f, 0));
    row->setPosition(tableView->m_cellSize.width / 2, 0);
    // This name is how the lookup above recognises the row when the table reuses the cell; without
    // it a second row would be added on top.
    row->setName(InstrumentListItem::kContentName);
    cell->addChild(row);
}

void InstrumentSetScene::onBackCallback(engine::Ref*) {
    // The pop is handed over as a callback, so the scene closes when the ad handler runs it. The
    // lambda captures nothing and so does not depend on this scene.
    FullAdsHandler::getInstance()->onPopScene([] { engine::Director::getInstance()->popScene(); });
}
