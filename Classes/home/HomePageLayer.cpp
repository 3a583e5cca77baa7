/*
 * Lays out a vertically scrolling page with the recommendation card on top and three setting rows
 * below, all in one container. initView creates the parts and adds up contentHeight on the way;
 * updateScrollView then places them from the top down, so contentHeight and offset_ must be final
 * before it runs. Row taps push a picker scene. The card reports its taps through callbacks: one
 * starts the challenge, the other is passed on to the page's owner. A sync notification refreshes
 * the card's numbers.
 */
#include "home/HomePageLayer.h"

#include "GameData.h"
#include "MultiLangLabelTTF.h"
#include "NotificationNames.h"
#include "challenge/ChallengesManager.h"
#include "engine/actions/Actions.h"
#include "engine/scene/Director.h"
#include "engine/scene/NodeExit.h"
#include "engine/services/NotificationCenter.h"
#include "gui/zoxFunctions.h"
#include "home/GameTopItem.h"
#include "home/HomeSelectItem.h"
#include "home/InstrumentSetScene.h"
#include "home/SongSelectScene.h"
#include "home/ThemeSetScene.h"
#include "platform/AnalyticsEvents.h"
#include "platform/CPlatformDelegate.h"
#include "song/SongManager.h"

namespace {

// Fractions of the window (720x1280 design).
constexpr float kItemWidth = 0.925f;
constexpr float kRowHeight = 0.14f;
constexpr float kTailHeight = 0.085f;  // room below the last row
constexpr float kViewHeight = 0.957f;
// The gaps, the overlap and the notch offset are lengths, not fractions of the window.
constexpr float kCardGap = 20;
constexpr float kRowGap = 17;
// The card's frame overlaps the first row by this much.
constexpr float kCardOverlap = 8;
constexpr float kNotchOffset = -60;
constexpr float kTitleSize = 32;
const engine::Color3B kTitleColor(44, 128, 160);
constexpr float kMoveTime = 0.3f;

}  // namespace

HomePageLayer::HomePageLayer() {
    engine::NotificationCenter::getInstance().addObserver(
        this, notification::kSync, [this](engine::Ref* sender) { onWorldRecordSyncNotified(sender); });
}

HomePageLayer::~HomePageLayer() {
    // The observer's lambda holds this and must not outlive the page.
    engine::NotificationCenter::getInstance().removeAllObservers(this);
    engine::stopActionsAndTimers(this);
}

bool HomePageLayer::init() {
    if (!engine::Layer::init()) return false;
    initView();
    return true;
}

// Sets only the horizontal position; the height is left to updateScrollView. When the item cannot
// be created nothing is added and the caller gets null.
HomeSelectItem* HomePageLayer::addRow(const char* icon, const char* key,
                                      std::function<void(engine::Ref*)> click) {
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    HomeSelectItem* row = HomeSelectItem::create(
        zox_CreateSprite(icon), MultiLangLabelTTF::create(key, kTitleSize, kTitleColor),
        kItemWidth * win.width, kRowHeight * win.height, std::move(click), true);
    if (row) {
        row->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        row->setPositionX(win.width / 2);
        container->addChild(row);
    }
    return row;
}

void HomePageLayer::initView() {
    using namespace engine;
    const Size win = Director::getInstance()->getWinSize();
    SongManager::getInstance()->initChallenge();
    container = Node::create();
    contentHeight = 0;
    // Negative on a notched device: it shortens the scroll view by 60 and lowers the content by
    // the same amount.
    offset_ = CPlatformDelegate::getInstance()->isDeviceIPhoneX() ? kNotchOffset : 0.f;

    gameTopItem = GameTopItem::create(ChallengesManager::getInstance()->getHomeTopRecord());
    if (gameTopItem) {
        gameTopItem->setPositionX(win.width / 2);
        gameTopItem->setChallengeCallback(
            [this](Ref* sender, ChallengeModel* challenge) { onChallengeStart(sender, challenge); });
        // Fits the card to the width of the rows: on a 720 wide window that is 666, so a
        // background 666 wide keeps scale 1.
        gameTopItem->setScale(kItemWidth * win.width / gameTopItem->getContentSize().width);
        container->addChild(gameTopItem);
        gameTopItem->setGameCallback([this](Ref*) {
            // Looked up at click time, so the owner may set it after the page is built. The sender
            // passed on is the page, not the card.
            if (gameCallback) gameCallback(this);
        });
        // Uses the scaled height, as the card's content size does not include its scale.
        contentHeight += gameTopItem->getContentSize().height * gameTopItem->getScale() + kCardGap;
    }

    const float pitch = kRowHeight * win.height + kRowGap;
    themesItem = addRow(kThemesIcon, "setting_themes", [this](Ref* sender) { onThemesCallback(sender); });
    // The row's space is counted even if it could not be created, matching updateScrollView, which
    // keeps fixed slots for the rows.
    contentHeight += pitch;
    songsItem = addRow(kSongsIcon, "setting_songs", [this](Ref* sender) { onSongsCallback(sender); });
    contentHeight += pitch;
    instrumentsItem = addRow(kInstrumentsIcon, "setting_instruments",
                             [this](Ref* sender) { onInstrumentCallback(sender); });
    // On 720x1280 with a 666x600 card the sum is 620 for the card, 3 * 196.2 for the rows and
    // 125.8 for the tail, so 1334.4.
    contentHeight += pitch + (kTailHeight * win.height + kRowGap);

    if (songsItem) {
        songsNewBadge = zox_CreateSprite(kNewBadgeFrame);
        songsNewBadge->setAnchorPoint(Vec2(0, 1));
        // With anchor (0, 1) this puts the badge into the row's top left corner. It shows while
        // the song list version stored in GameData differs from the current one.
        songsNewBadge->setPosition(0, songsItem->getHeight());
        songsNewBadge->setVisible(GameData::getInstance()->getSongSelectVersion() !=
                                  SongManager::getInstance()->getVersion());
        songsItem->addChild(songsNewBadge);
    }

    scrollView = ScrollView::create(Size(win.width, kViewHeight * win.height + offset_), container);
    if (scrollView) {
        scrollView->setDirection(ScrollView::Direction::Vertical);
        addChild(scrollView);
    }
    updateScrollView(false);
}

void HomePageLayer::updateScrollView(bool animated) {
    using namespace engine;
    const Size win = Director::getInstance()->getWinSize();
    const float top = offset_ + contentHeight;
    const float pitch = kRowHeight * win.height + kRowGap;
    // Distance from the top to the first row; without a card only the gap remains.
    float block = kCardGap;
    auto place = [&](Node* node, float y) {
        if (!node) return;
        if (animated) {
            // The move also needs an x, and it names the centre the nodes already have; the direct
            // branch changes y alone.
            node->runAction(MoveTo::create(kMoveTime, Vec2(win.width / 2, y)));
        } else {
            node->setPositionY(y);
        }
    };
    if (gameTopItem) {
        const float scale = gameTopItem->getScale();
        const float height = gameTopItem->getContentSize().height;
        place(gameTopItem, top - 0.5f * height * scale - kCardGap);
        // The overlap is taken off before scaling, so it shrinks with the card. With height 600
        // and scale 1 the block is 592 + 20 = 612, and the first row is centred at 1334.4 - 612 -
        // 98.1 = 624.3.
        block = (height - kCardOverlap) * scale + kCardGap;
    }
    place(themesItem, top - block - 0.5f * pitch);
    place(songsItem, top - (block + pitch) - 0.5f * pitch);
    place(instrumentsItem, top - (block + 2 * pitch) - 0.5f * pitch);
    if (container) container->setContentSize(Size(win.width, contentHeight));
    if (scrollView) {
        scrollView->setContentSize(Size(win.width, contentHeight));
        // Scrolls to the top: 1224.96 - 1334.4 = -109.44 in the same example. offset_ is left out
        // on purpose of this sum, because top already contains it; on a notched device the
        // content's edge then lies 60 above the view's edge and the card still starts at the
        // view's edge.
        scrollView->setContentOffset(Vec2(0, kViewHeight * win.height - contentHeight), false);
    }
}

void HomePageLayer::onEnter() {
    engine::Layer::onEnter();
    // Entering happens again when a pushed picker closes, so touch is switched off and on at each
    // return too.
    if (scrollView) {
        scrollView->setTouchEnabled(false);
        scrollView->setTouchEnabled(true);
    }
}

void HomePageLayer::updateView() {
    // Only the numbers are read again; the card keeps its challenge.
    if (gameTopItem) gameTopItem->updateView();
}

void HomePageLayer::onChallengeStart(engine::Ref*, ChallengeModel* challenge) {
    CPlatformDelegate::getInstance()->doEventByName(analytics::kRecommendPlay);
    SongManager::getInstance()->playClickEffect();
    // A card without a challenge passes null: the event and the click sound still happen, but no
    // game starts.
    if (challenge) ChallengesManager::getInstance()->startChallengeGame(challenge->getID());
}

void HomePageLayer::onThemesCallback(engine::Ref*) {
    // If the scene cannot be created, the tap leaves the home page showing.
    if (ThemeSetScene* picker = ThemeSetScene::create()) engine::Director::getInstance()->pushScene(picker);
}

void HomePageLayer::onSongsCallback(engine::Ref*) {
    CPlatformDelegate::getInstance()->doEventByName(analytics::kHomepageSongList);
    if (SongSelectScene* list = engine::createInstance<SongSelectScene>()) {
        engine::Director::getInstance()->pushScene(list);
    }
}

void HomePageLayer::onInstrumentCallback(engine::Ref*) {
    if (InstrumentSetScene* picker = InstrumentSetScene::create())
        engine::Director::getInstance()->pushScene(picker);
}

void HomePageLayer::onWorldRecordSyncNotified(engine::Ref*) {
    // New world records change both the world number and the share beaten, and the card recomputes
    // the two together.
    updateView();
}
