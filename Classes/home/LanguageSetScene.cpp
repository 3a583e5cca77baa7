/*
 * Builds the language picker and the rows it lists. Entering the scene lays out the background,
 * top bar and table; _cellProcess then works on the table's current index and creates, refills or
 * removes the row in that cell. A tap on a row asks MultiLanguageManager to change the language.
 * The row does not move the check mark itself: it observes the language notification and compares
 * its own type with the current one. Rows are reused for other languages, so type, name, font and
 * mark have to change together in updateView.
 */
#include "home/LanguageSetScene.h"

#include <cmath>

#include "BackButton.h"
#include "GameConfig.h"
#include "MultiLanguageManager.h"
#include "NotificationNames.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/scene/Director.h"
#include "engine/scene/NodeExit.h"
#include "engine/services/NotificationCenter.h"
#include "engine/ui/ParticleSystem.h"
#include "engine/ui/ScrollView.h"
#include "gui/zoxFunctions.h"
#include "home/TopLayer.h"
#include "platform/ads/FullAdsHandler.h"
#include "song/SongManager.h"

namespace {

constexpr const char* kBackground = "img/home_bg.jpg";
constexpr const char* kBackgroundParticles = "particle/home_bg_1.plist";
constexpr const char* kHeartParticles = "particle/heart.plist";
constexpr const char* kRowFrame = "language/item_bg.png";
constexpr const char* kCheckFrame = "language/item_selected.png";
// Fractions of the 720x1280 window.
constexpr float kHeartY = 0.1f;
constexpr float kListWidth = 0.925f;
constexpr float kCellHeight = 0.0883f;
// A distance in window units, not a fraction: it is subtracted as it stands from the top of the
// list.
constexpr float kListGap = 5;
// Empty cells after the last language, so it clears the back bar.
constexpr int kSpareCells = 2;
// Fractions of the row.
constexpr float kNameX = 0.047f;
constexpr float kCheckX = 0.936f;
constexpr float kNameSize = 40;
// A finger that drifts this far vertically is scrolling the list, not tapping.
constexpr float kTapSlack = 5;
const engine::Color3B kNameColor(108, 177, 192);

// Finds the nearest ScrollView above the node and tests the point against its visible window, in
// the scroll view's own space. A row scrolled out of that window can still lie under the finger,
// so without this test a tap beside the list could pick a row the player cannot see. A node with
// no ScrollView above it passes.
bool insideScrollWindow(engine::Node* node, const engine::Vec2& worldPoint) {
    for (engine::Node* up = node->getParent(); up; up = up->getParent()) {
        if (auto* scroll = dynamic_cast<engine::ScrollView*>(up)) {
            const engine::Size view = scroll->getViewSize();
            const engine::Vec2 local = scroll->convertToNodeSpace(worldPoint);
            return engine::Rect(0, 0, view.width, view.height).containsPoint(local);
        }
    }
    return true;
}

void addParticles(engine::Node* parent, const char* file, const engine::Vec2& at, int z) {
    if (engine::ParticleSystem* particles = engine::ParticleSystem::create(file)) {
        particles->setAutoRemoveOnFinish(true);
        particles->setPosition(at);
        parent->addChild(particles, z);
    }
}

}  // namespace

// ---- LanguageListItem ----

LanguageListItem::LanguageListItem() {
    // The callback holds a bare this, so the destructor has to take the observer out again. From
    // here on onLanguageNotified can be called before initView has made checkMark, hence its null
    // test.
    engine::NotificationCenter::getInstance().addObserver(
        this, notification::kLanguage, [this](engine::Ref* sender) { onLanguageNotified(sender); });
}

LanguageListItem::~LanguageListItem() {
    engine::NotificationCenter::getInstance().removeAllObservers(this);
    engine::Director::getInstance()->getEventDispatcher()->removeEventListenersForTarget(this);
    engine::stopActionsAndTimers(this);
}

// Type and name are stored before init because initView takes the label's text and font from them.
LanguageListItem* LanguageListItem::create(int type, const std::string& displayName) {
    return engine::createBy<LanguageListItem>([&](LanguageListItem* row) {
        row->setLanguageType(type);
        row->setLanguageDisplayName(displayName);
        return row->init();
    });
}

bool LanguageListItem::init() {
    // The frame gives the row its content size, which initView needs to place the name and the
    // mark.
    if (!initWithSpriteFrame(zox_GetSpriteFrame(kRowFrame))) return false;
    initView();
    return true;
}

void LanguageListItem::initView() {
    using namespace engine;
    const Size size = getContentSize();
    nameLabel = Label::createWithTTF(
        languageDisplayName, MultiLanguageManager::getInstance()->getLanguageFont(languageType), kNameSize);
    if (nameLabel) {
        nameLabel->setAnchorPoint(Vec2(0, 0.5f));
        nameLabel->setPosition(kNameX * size.width, size.height / 2);
        nameLabel->setColor(kNameColor);
        addChild(nameLabel);
    }
    checkMark = zox_CreateSprite(kCheckFrame);
    checkMark->setPosition(kCheckX * size.width, size.height / 2);
    addChild(checkMark);
    onLanguageNotified(nullptr);

    auto* listener = EventListenerTouchOneByOne::create();
    // Left unswallowed so that the list around the row can get the same touch and scroll with it.
    listener->setSwallowTouches(false);
    listener->onTouchBegan = [this](Touch* touch, Event*) {
        if (!insideScrollWindow(this, touch->getLocation())) return false;
        touchStart = convertTouchToNodeSpace(touch);
        moved = false;
        const Size s = getContentSize();
        return Rect(0, 0, s.width, s.height).containsPoint(touchStart);
    };
    listener->onTouchMoved = [this](Touch* touch, Event*) {
        // Once set, moved stays set until the next touch begins, so returning to the start does
        // not make a drag a tap again. From a start at y 40, a point at y 44 is still a tap and
        // one at y 46 is a drag. Sideways drift counts only when it leaves the row.
        if (moved) return;
        const Vec2 point = convertTouchToNodeSpace(touch);
        const Size s = getContentSize();
        if (!Rect(0, 0, s.width, s.height).containsPoint(point) ||
            std::fabs(point.y - touchStart.y) > kTapSlack)
            moved = true;
    };
    listener->onTouchEnded = [this](Touch* touch, Event*) {
        if (moved) return;
        const Size s = getContentSize();
        if (!Rect(0, 0, s.width, s.height).containsPoint(convertTouchToNodeSpace(touch))) return;
        SongManager::getInstance()->playClickEffect();
        MultiLanguageManager* languages = MultiLanguageManager::getInstance();
        // A tap on the current language plays the click and stops there. The mark is not touched
        // here; the notification observer sets it.
        if (languageType != languages->getCurLanguageType()) languages->changeLanguage(languageType);
    };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
}

// The sender is ignored, so initView and updateView can pass null to bring the mark in line with
// the row's type.
void LanguageListItem::onLanguageNotified(engine::Ref*) {
    if (checkMark)
        checkMark->setVisible(MultiLanguageManager::getInstance()->getCurLanguageType() == languageType);
}

// Turns an existing row into another language's row. The font is replaced along with the text
// because it is chosen by language type, and the mark is worked out again because the row may have
// shown the current language before.
void LanguageListItem::updateView(int type, const std::string& displayName) {
    languageType = type;
    languageDisplayName = displayName;
    if (nameLabel) {
        nameLabel->setTTFFontFile(MultiLanguageManager::getInstance()->getLanguageFont(type));
        nameLabel->setString(displayName);
    }
    onLanguageNotified(nullptr);
}

// ---- LanguageSetScene ----

void LanguageSetScene::onEnter() {
    BaseScene::onEnter();
    initView();
}

void LanguageSetScene::initView() {
    using namespace engine;
    const Size win = Director::getInstance()->getWinSize();

    Sprite* background = zox_CreateSprite(kBackground);
    background->setScale(GameConfig::getInstance()->getBgScale());
    background->setPosition(win.width / 2, win.height / 2);
    addChild(background, -1);
    addParticles(this, kBackgroundParticles, Vec2(win.width / 2, win.height / 2), 0);
    addParticles(this, kHeartParticles, Vec2(win.width / 2, kHeartY * win.height), 1);

    topLayer = TopLayer::create();
    // Stays 0 if there is no top bar, and the list then begins just below the window's top edge.
    float barHeight = 0;
    if (topLayer) {
        topLayer->setAnchorPoint(Vec2(0.5f, 1));
        topLayer->setPosition(win.width / 2, win.height);
        addChild(topLayer, 1);
        barHeight = topLayer->getContentSize().height;
    }

    // Serves as both the height of the list and the y of its top edge, so the list reaches down to
    // y 0. In a window 1280 high with a bar of 100, it is 1280 - 100 - 5 = 1175.
    const float listTop = win.height - barHeight - kListGap;
    tableView = zoxUITableView::create(Size(kListWidth * win.width, listTop),
                                       Size(kListWidth * win.width, kCellHeight * win.height), true);
    if (tableView) {
        tableView->setAnchorPoint(Vec2(0.5f, 1));
        tableView->setPosition(win.width / 2, listTop);
        tableView->setCellProcessCallback(CallFuncN::create([this](Node* cell) { _cellProcess(cell); }));
        addChild(tableView);
        // Callback and count are in place before reloadData, and tableView is already assigned
        // because _cellProcess reads it. Ten languages give 12 cells, with indices 10 and 11 left
        // empty.
        tableView->m_cellCount = MultiLanguageManager::getInstance()->getSupportLanguageCount() + kSpareCells;
        tableView->reloadData();
    }

    BackButton::addBackBar(this, [this](Ref* sender) { onBackCallback(sender); });
}

void LanguageSetScene::_cellProcess(engine::Node*) {
    using namespace engine;
    if (!tableView) return;
    MultiLanguageManager* languages = MultiLanguageManager::getInstance();
    const int n = languages->getSupportLanguageCount();
    const int i = tableView->m_currentIndex;
    TableViewCell* cell = tableView->getCurrentCell();
    // A cell may come back with a row from an earlier index. With ten languages, a cell that
    // showed index 9 and returns as 10 loses its row; if it later returns as 3, it has no row and
    // gets a new one below.
    if (cell) {
        if (auto* row =
                dynamic_cast<LanguageListItem*>(cell->getChildByName(LanguageListItem::kContentName))) {
            if (i >= n || i < 0) {
                row->removeFromParent();
            } else {
                const LanguageEntry& entry = languages->getDisplayNameList()[static_cast<size_t>(i)];
                row->updateView(entry.type, entry.name);
            }
            return;
        }
    } else {
        cell = tableView->addCell();
    }
    // Spare cells end here, and the list of names is read only with an index from 0 to n - 1.
    if (!cell || i < 0 || i >= n) return;
    const LanguageEntry& entry = languages->getDisplayNameList()[static_cast<size_t>(i)];
    LanguageListItem* row = LanguageListItem::create(entry.type, entry.name);
    if (!row) return;
    row->setTag(0);
    row->setAnchorPoint(Vec2(0.5f, 0));
    row->setPosition(tableView->m_cellSize.width / 2, 0);
    // This name is how a later call finds the row in a reused cell; without it a second row would
    // be stacked on the first.
    row->setName(LanguageListItem::kContentName);
    cell->addChild(row);
}

void LanguageSetScene::onBackCallback(engine::Ref*) {
    // The pop is handed over as a callback, so the ads handler decides when it runs. It captures
    // nothing from this scene.
    FullAdsHandler::getInstance()->onPopScene([] { engine::Director::getInstance()->popScene(); });
}
