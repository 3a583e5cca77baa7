/*
 * Runs two pickers for the colour of the game tiles: one is a scene with a moving preview, the
 * other a layer that recolours a tile field. Both pass their strips, colour lists and a show
 * callback to the free functions below, which hold the shared logic. A touch goes through
 * chooseCell, which writes the look to CGameDataMgr and the selection code to
 * LittleGames_GameData. runUpdate then copies that code into m_selIndex, redraws the markers and
 * saves the scroll positions. It also runs on a timer, and while the random code is stored it
 * shows a newly drawn colour at each tick.
 */
#include "LittleGames/CColorSelectView.h"

#include <string>

#include "LittleGames/CColorMoveView.h"
#include "LittleGames/CGameBlockColorConfig.h"
#include "LittleGames/CGameDataMgr.h"
#include "LittleGames/LittleGames_GameData.h"
#include "LogTags.h"
#include "MySprite.h"
#include "engine/base/Log.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/NodeExit.h"
#include "engine/scene/Sprite.h"
#include "engine/services/Random.h"
#include "engine/ui/TableView.h"
#include "game/BlocksLayer.h"
#include "gui/zoxFunctions.h"
#include "gui/zoxUIButton.h"
#include "gui/zoxUITableView.h"
#include "platform/ads/FullAdsHandler.h"
#include "song/SongManager.h"

namespace {

using colorpick::kBottomTag;
using colorpick::kClassicCode;
using colorpick::kCodeStep;
using colorpick::kNoSelection;
using colorpick::kRandomCode;
using colorpick::kTopTag;

// The images of one picker's cells.
struct CellLook {
    const char* cell;
    // Index 0 of a strip is not an ordinary colour cell: in the top strip it selects the classic
    // look, in the bottom strip the random choice. Each therefore has an image of its own.
    const char* firstTop;
    const char* firstBottom;
    const char* marker;
    // True loads the marker with Sprite::create; false goes through zox_CreateSprite, like the
    // other cell images.
    bool markerFromFile;
};

const CellLook kSceneLook{"colorBlock.png", "ys_pic_1.png", "ysn_pic_3.png", "ysn_pic_1.png", true};
const CellLook kLayerLook{"challenge/colorBlock.png", "challenge/ys_pic_1.png", "challenge/ysn_pic_3.png",
                          "challenge/ysn_pic_1.png", false};

// Tag by which fillCell finds the image again in a cell that already exists; the marker is found
// by its name instead.
constexpr int kImageTag = 1;
constexpr const char* kMarkerName = "sel";
// Names the timer, so that initView can cancel the old one before it schedules another.
constexpr const char* kUpdateKey = "color_select_update";
constexpr const char* kPlainFrame = "whiteBlock.png";
constexpr const char* kClassicTargetFrame = "main_black.png";
constexpr int kStripZOrder = 30;
constexpr int kPanelZOrder = 22;
// Fraction of the window height at which both pickers put the bottom edge of their panel: in a
// window 1000 high, 0.13 gives 130.
constexpr float kPanelY = 0.13f;
constexpr float kStripMargin = 20.f;

// The scene picker (points).
const engine::Color4B kSceneBackground(20, 20, 20, 255);
constexpr float kPreviewSpeed = 400.f;
constexpr float kPreviewBackgroundScale = 4.5f;
constexpr int kPreviewZOrder = 20;
constexpr const char* kScenePanel = "ys_bg_1.png";
constexpr float kSceneCell = 60.f;
constexpr float kSceneStrip1Y = 108.f;
constexpr float kSceneStrip2Y = 40.f;
constexpr const char* kBackNormal = "oto_back_pressed.png";
constexpr const char* kBackPressed = "oto_back_normal.png";
constexpr float kBackInset = 50.f;
constexpr int kBackZOrder = 100;

// The layer picker (fractions of the window, panel heights).
constexpr const char* kLayerPanel = "img/color_select_bg.png";
constexpr float kLayerCell = 92.f;
constexpr float kLayerStrip1Y = 0.7f;
constexpr float kLayerStrip2Y = 0.26f;
constexpr const char* kTitleBar = "medal/title_bg.png";
constexpr float kTitleBarY = 0.956f;
constexpr const char* kTitle = "color_select_title.png";
const engine::Color3B kTitleColor(52, 111, 173);
constexpr const char* kLayerBack = "medal/back.png";

// The look lives in the shared CGameDataMgr, so it outlasts the picker. Here the target has a
// frame of its own and the colour change is off.
void classicLook() {
    CGameDataMgr* look = CGameDataMgr::getInstance();
    look->m_tileFrameName = kPlainFrame;
    look->m_targetFrameName = kClassicTargetFrame;
    look->setIsChangeBlockColor(false);
}

// Target and other tiles share one frame here, so the frame no longer tells them apart; the
// colour-change flag is switched on instead. All three fields are set in both looks, so either can
// follow the other without leftovers.
void tintLook() {
    CGameDataMgr* look = CGameDataMgr::getInstance();
    look->m_tileFrameName = kPlainFrame;
    look->m_targetFrameName = kPlainFrame;
    look->setIsChangeBlockColor(true);
}

// Both strips share their callbacks, so the tag is what ties a strip to its list. Any tag other
// than the top one yields the bottom list.
const std::vector<engine::Color3B>& colorsOf(const zoxUITableView* strip,
                                             const std::vector<engine::Color3B>& top,
                                             const std::vector<engine::Color3B>& bottom) {
    return strip->getTag() == kTopTag ? top : bottom;
}

// The strip's callbacks take no argument, so each is wrapped in a lambda that passes the strip
// along. The lambdas hold it as a plain pointer, which is enough because the strip itself carries
// them. The tag must be set before the first reload, since fillCell uses it to choose images and
// codes.
zoxUITableView* makeStrip(engine::Node* panel, int tag, float cell, float y,
                          const std::function<void(zoxUITableView*)>& process,
                          const std::function<void(zoxUITableView*)>& touch) {
    const float width = panel->getContentSize().width;
    zoxUITableView* strip =
        zoxUITableView::create(engine::Size(width - kStripMargin, cell), engine::Size(cell, cell), true);
    strip->setDirection(true);
    strip->setTag(tag);
    strip->setCellProcessCallback(engine::CallFunc::create([strip, process] { process(strip); }));
    strip->setCellTouchCallback(engine::CallFunc::create([strip, touch] { touch(strip); }));
    strip->setPosition(width / 2, y);
    panel->addChild(strip, kStripZOrder);
    return strip;
}

// Cell counts, a reload, and the saved scroll positions.
void loadStrips(zoxUITableView* strip1, zoxUITableView* strip2, size_t topCount, size_t bottomCount) {
    LittleGames_GameData* data = LittleGames_GameData::getInstance();
    // The counts come first because the reload builds the cells from them; they must match the
    // lists that fillCell indexes.
    strip1->m_cellCount = static_cast<int>(topCount);
    strip2->m_cellCount = static_cast<int>(bottomCount);
    strip1->reloadData();
    strip2->reloadData();
    // Offsets are applied after the reload, as in refreshStrip. A stored (0, 0) counts as nothing
    // saved and leaves the strip where the reload put it.
    const engine::Vec2 offset1(data->getSelColorM_colorList1x(), data->getSelColorM_colorList1y());
    if (offset1 != engine::Vec2(0, 0)) strip1->getTableView()->setContentOffset(offset1, false);
    const engine::Vec2 offset2(data->getSelColorM_colorList2x(), data->getSelColorM_colorList2y());
    if (offset2 != engine::Vec2(0, 0)) strip2->getTableView()->setContentOffset(offset2, false);
}

// Draws the cell the strip is asking for. The children are created only when there is no cell to
// reuse; everything that depends on the index is set again on each call, because a reused cell may
// have shown another colour before.
void fillCell(zoxUITableView* strip, const std::vector<engine::Color3B>& colors, int selected,
              const CellLook& look) {
    const int g = strip->getTag();
    const int i = strip->m_currentIndex;
    // Guards the vector access below if the strip's count and the list ever differ.
    if (i < 0 || i >= static_cast<int>(colors.size())) return;
    const engine::Color3B& color = colors[static_cast<size_t>(i)];
    const std::string image = i != 0 ? look.cell : (g == kTopTag ? look.firstTop : look.firstBottom);
    engine::TableViewCell* cell = strip->getCurrentCell();
    const engine::Vec2 centre(strip->m_cellSize.width / 2, strip->m_cellSize.height / 2);
    if (!cell) {
        cell = strip->addCell();
        engine::Sprite* sprite = zox_CreateSprite(image);
        sprite->setTag(kImageTag);
        sprite->setPosition(centre);
        cell->addChild(sprite);
        engine::Sprite* marker =
            look.markerFromFile ? engine::Sprite::create(look.marker) : zox_CreateSprite(look.marker);
        // An empty sprite stands in when the marker image can't be loaded, so the calls that
        // follow have an object to work on.
        if (!marker) marker = engine::Sprite::create();
        marker->setName(kMarkerName);
        marker->setPosition(centre);
        marker->setVisible(false);
        cell->addChild(marker);
    }
    if (auto* sprite = dynamic_cast<engine::Sprite*>(cell->getChildByTag(kImageTag))) {
        sprite->setSpriteFrame(zox_GetSpriteFrame(image));
        sprite->setColor(color);
    }
    // The cell's own code is compared with the selected one: cell 3 of the bottom strip is 2 *
    // 1000 + 3 = 2003. With kNoSelection (-1) no marker shows, as the codes start at 1000.
    if (engine::Node* marker = cell->getChildByName(kMarkerName))
        marker->setVisible(g * kCodeStep + i == selected);
    // The colour is also kept on the cell itself, where chooseCell reads it back on a touch
    // without needing the lists.
    cell->setColor(color);
}

// Applies and stores a touched cell's choice; true when the colour is to be shown (every cell
// but the random one). `update` runs the picker's update.
bool chooseCell(zoxUITableView* strip, const std::function<void()>& update, engine::Color3B* shown) {
    engine::TableViewCell* cell = strip->m_touchedCell;
    // Without a touched cell or a valid index nothing is stored, and the caller shows nothing.
    if (!cell || strip->m_touchedIndex < 0) return false;
    const int g = strip->getTag();
    const int i = static_cast<int>(strip->m_touchedIndex);
    const engine::Color3B color = cell->getColor();
    LittleGames_GameData* data = LittleGames_GameData::getInstance();
    setConfigColor(color);
    const bool randomCell = g == kBottomTag && i == 0;
    if (g == kTopTag && i == 0) {
        classicLook();
        data->setColorSuiji(false);
    } else if (randomCell) {
        if (!data->getColorSuiji()) {
            data->setColorSuiji(true);
            update();
        }
    } else {
        tintLook();
        data->setColorSuiji(false);
    }
    // Must happen before the caller's update, which takes the selection from here. Cell 4 of the
    // top strip is stored as 1 * 1000 + 4 = 1004.
    data->setSelColorIndex(g * kCodeStep + i);
    *shown = color;
    return !randomCell;
}

// A colour for the random preview: a list, then a position in it (not the first of the bottom
// list). A list too short for its range gives way to the other; false when neither can offer one.
bool drawCandidate(const std::vector<engine::Color3B>& top, const std::vector<engine::Color3B>& bottom,
                   engine::Color3B* candidate) {
    const bool topUsable = !top.empty();
    // The bottom list needs two entries because its first belongs to the random cell and is never
    // drawn.
    const bool bottomUsable = bottom.size() >= 2;
    bool useBottom = engine::Random::randomInt(0, 1) == 1;
    if (useBottom && !bottomUsable) useBottom = false;
    // Reached with the top list chosen, or forced by a short bottom list. For an empty top list
    // and five bottom colours, a draw of 0 is turned to the bottom list here; with neither usable
    // it stays false and the function gives up below, leaving the candidate untouched.
    if (!useBottom && !topUsable) useBottom = bottomUsable;
    if (!topUsable && !bottomUsable) {
        engine::logAt(engine::LogLevel::Warning, logtag::kMiniGames,
                      "ColorSelect: colour lists too short (%zu top, %zu bottom), no random preview",
                      top.size(), bottom.size());
        return false;
    }
    const std::vector<engine::Color3B>& list = useBottom ? bottom : top;
    const int n = static_cast<int>(list.size());
    // Both ends are inclusive, hence n - 1. A bottom list of two leaves only position 1; a top
    // list of one leaves only position 0.
    const int i = engine::Random::randomInt(useBottom ? 1 : 0, n - 1);
    *candidate = list[static_cast<size_t>(i)];
    return true;
}

// Saves a strip's scroll position, reloads it (redrawing the markers) and puts it back.
void refreshStrip(zoxUITableView* strip, int number) {
    // The number selects which pair of stored coordinates is written: 1 for the first strip, any
    // other value for the second.
    if (!strip) return;
    LittleGames_GameData* data = LittleGames_GameData::getInstance();
    // Read before the reload, so the position the player scrolled to is what gets stored and
    // restored. As this happens on every update, the stored position follows the scrolling while
    // the picker is open.
    const engine::Vec2 offset = strip->getTableView()->getContentOffset();
    if (number == 1) {
        data->setSelColorM_colorList1x(offset.x);
        data->setSelColorM_colorList1y(offset.y);
    } else {
        data->setSelColorM_colorList2x(offset.x);
        data->setSelColorM_colorList2y(offset.y);
    }
    strip->reloadData();
    strip->getTableView()->setContentOffset(offset, false);
}

// The periodic update shared by both pickers.
void runUpdate(int* selected, const std::vector<engine::Color3B>& top,
               const std::vector<engine::Color3B>& bottom, zoxUITableView* strip1, zoxUITableView* strip2,
               const std::function<void(const engine::Color3B&)>& show) {
    engine::Color3B candidate;
    const bool haveCandidate = drawCandidate(top, bottom, &candidate);
    LittleGames_GameData* data = LittleGames_GameData::getInstance();
    const int stored = data->getSelColorIndex();
    // Nothing chosen yet: the classic cell is marked and its look applied. The code is not stored,
    // so this branch repeats at each update until a cell is touched.
    if (stored == kNoSelection) {
        *selected = kClassicCode;
        data->setColorSuiji(false);
        classicLook();
        if (!top.empty()) {
            setConfigColor(top.front());
            show(top.front());
        }
    } else {
        *selected = stored;
        // The random flag is derived from the stored code each time, so the two agree after an
        // update. A fixed colour is not shown from here; the touch handler does that.
        data->setColorSuiji(stored == kRandomCode);
    }
    refreshStrip(strip1, 1);
    refreshStrip(strip2, 2);
    if (data->getColorSuiji() && haveCandidate) {
        // Compared by value, so a bottom colour equal to the first top one also gets the classic
        // frames.
        if (!top.empty() && candidate == top.front())
            classicLook();
        else
            tintLook();
        show(candidate);
    }
}

}  // namespace

// ---- the scene picker ----

CColorSelectView::CColorSelectView() {
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    addChild(engine::LayerColor::create(kSceneBackground));

    CGameBlockColorConfig* config = CGameBlockColorConfig::getInstance();
    m_topColors = config->getTopColors();
    m_bottomColors = config->getBottomColors();

    // Creation can fail, and the picker then works without a preview; showColor checks for that.
    m_colorView = CColorMoveView::create(static_cast<int>(win.width), static_cast<int>(win.height), 4, 4);
    if (m_colorView) {
        m_colorView->setSpeed(kPreviewSpeed);
        m_colorView->setPositionY(0);
        m_colorView->starGame();
        engine::Sprite* background = zox_CreateSprite(kPlainFrame);
        background->setScale(kPreviewBackgroundScale);
        background->setPosition(win.width / 2, win.height / 2);
        // The negative order puts the background behind the rows of the preview.
        m_colorView->addChild(background, -1);
        addChild(m_colorView, kPreviewZOrder);
    }

    engine::Sprite* panel = zox_CreateSprite(kScenePanel);
    // Anchored at the middle of its bottom edge, so the position below gives the height at which
    // the panel starts.
    panel->setAnchorPoint(engine::Vec2(0.5f, 0));
    panel->setPosition(win.width / 2, kPanelY * win.height);
    addChild(panel, kPanelZOrder);

    auto process = [this](zoxUITableView* strip) { onList1Process(strip); };
    auto touch = [this](zoxUITableView* strip) { onList1CellTouch(strip); };
    m_colorList1 = makeStrip(panel, kTopTag, kSceneCell, kSceneStrip1Y, process, touch);
    m_colorList2 = makeStrip(panel, kBottomTag, kSceneCell, kSceneStrip2Y, process, touch);
    loadStrips(m_colorList1, m_colorList2, m_topColors.size(), m_bottomColors.size());

    if (zoxUIButton* back = zoxUIButton::create(kBackNormal, kBackPressed)) {
        back->setEndTouchCallback(engine::CallFunc::create([this, back] { _onReturnBtn(back); }));
        back->setPosition(kBackInset, win.height - kBackInset);
        addChild(back, kBackZOrder);
    }

    LittleGames_GameData::getInstance()->setColorSuiji(true);
    // Runs once at once, so that the selection and marker are right before the first timer tick
    // 0.75 seconds later. Both strips must exist by now, as the update reloads them.
    onList1CellTouchUpdate(0);
    schedule([this](float dt) { onList1CellTouchUpdate(dt); }, colorpick::kUpdateSeconds, kUpdateKey);
}

// The timer's lambda captures this object, so it must not outlive it.
CColorSelectView::~CColorSelectView() {
    engine::stopActionsAndTimers(this);
}

void CColorSelectView::onList1Process(zoxUITableView* strip) {
    fillCell(strip, colorsOf(strip, m_topColors, m_bottomColors), m_selIndex, kSceneLook);
}

// Showing the colour and then updating at once moves the marker without waiting for the timer. For
// the random cell chooseCell returns false, and the colours come from the updates instead.
void CColorSelectView::onList1CellTouch(zoxUITableView* strip) {
    engine::Color3B color;
    if (chooseCell(
            strip, [this] { onList1CellTouchUpdate(0); }, &color)) {
        showColor(color);
        onList1CellTouchUpdate(0);
    }
}

void CColorSelectView::onList1CellTouchUpdate(float) {
    runUpdate(&m_selIndex, m_topColors, m_bottomColors, m_colorList1, m_colorList2,
              [this](const engine::Color3B& color) { showColor(color); });
}

void CColorSelectView::_onReturnBtn(engine::Node*) {
    engine::Director::getInstance()->popScene();
}

void CColorSelectView::showColor(const engine::Color3B& color) {
    if (m_colorView) m_colorView->setCurrentColor(color);
}

// ---- the layer picker ----

ColorSelectLayer::ColorSelectLayer() = default;

// The listener was registered for this layer, so it is taken off before the layer goes.
ColorSelectLayer::~ColorSelectLayer() {
    if (touchListener_) getEventDispatcher()->removeEventListener(touchListener_.get());
    engine::stopActionsAndTimers(this);
}

// May be null: choices are then still stored, but no tiles are recoloured.
void ColorSelectLayer::setColorView(BlocksLayer* blocks) {
    m_blocksLayer.reset(blocks);
}

void ColorSelectLayer::onEnter() {
    engine::Layer::onEnter();
    initView();
}

// Stopping everything here loses nothing, because the next entry schedules the update again in
// initView.
void ColorSelectLayer::onExit() {
    engine::stopActionsAndTimers(this);
    engine::Layer::onExit();
}

void ColorSelectLayer::initView() {
    // Every entry builds the layer afresh: drop what an earlier entry built.
    unschedule(kUpdateKey);
    removeAllChildren();
    // The strips were children and went with the others. Clearing the pointers keeps stale ones
    // out of refreshStrip, which skips null.
    m_colorList1 = nullptr;
    m_colorList2 = nullptr;
    const engine::Size win = engine::Director::getInstance()->getWinSize();

    // Created once and kept across entries, since removing the children does not remove a
    // listener. It claims every touch it is offered and swallows it, so that touches do not pass
    // on to what lies behind the layer.
    if (!touchListener_) {
        touchListener_ = engine::EventListenerTouchOneByOne::create();
        touchListener_->setSwallowTouches(true);
        touchListener_->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
        getEventDispatcher()->addEventListenerWithSceneGraphPriority(touchListener_.get(), this);
    }

    engine::Sprite* bar = zox_CreateSprite(kTitleBar);
    bar->setPosition(win.width / 2, kTitleBarY * win.height);
    addChild(bar);
    engine::Sprite* title = zox_CreateSprite(kTitle);
    title->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    zox_ToNodeCenter(title, bar);
    title->setColor(kTitleColor);
    bar->addChild(title);
    auto onBack = [this](engine::Ref* sender) { onBackCallback(sender); };
    // The arrow's frame when a sheet holding it is loaded, else its own file.
    MySprite* back = MySprite::createWithSpriteFrameName(kLayerBack, onBack, CLICK_EFFECT_GRAY);
    if (!back) back = MySprite::create(kLayerBack, onBack, CLICK_EFFECT_GRAY);
    if (back) {
        back->setAnchorPoint(engine::Vec2(0, 0.5f));
        back->setPosition(0, bar->getContentSize().height / 2);
        bar->addChild(back);
    }

    CGameBlockColorConfig* config = CGameBlockColorConfig::getInstance();
    m_topColors = config->getTopColors();
    m_bottomColors = config->getBottomColors();

    engine::Sprite* panel = zox_CreateSprite(kLayerPanel);
    panel->setAnchorPoint(engine::Vec2(0.5f, 0));
    panel->setPosition(win.width / 2, kPanelY * win.height);
    addChild(panel, kPanelZOrder);
    const float panelHeight = panel->getContentSize().height;

    auto process = [this](zoxUITableView* strip) { onList1Process(strip); };
    auto touch = [this](zoxUITableView* strip) { onList1CellTouch(strip); };
    // Heights are fractions of the panel: for one 300 high, the strips stand at 210 and 78.
    m_colorList1 = makeStrip(panel, kTopTag, kLayerCell, kLayerStrip1Y * panelHeight, process, touch);
    m_colorList2 = makeStrip(panel, kBottomTag, kLayerCell, kLayerStrip2Y * panelHeight, process, touch);
    loadStrips(m_colorList1, m_colorList2, m_topColors.size(), m_bottomColors.size());

    LittleGames_GameData::getInstance()->setColorSuiji(true);
    onList1CellTouchUpdate(0);
    schedule([this](float dt) { onList1CellTouchUpdate(dt); }, colorpick::kUpdateSeconds, kUpdateKey);
}

void ColorSelectLayer::onBackCallback(engine::Ref*) {
    SongManager::getInstance()->playClickEffect();
    // The pop is handed over as a callback, so the scene is left when the ads handler runs it.
    FullAdsHandler::getInstance()->onPopScene([] { engine::Director::getInstance()->popScene(); });
}

void ColorSelectLayer::onList1Process(zoxUITableView* strip) {
    fillCell(strip, colorsOf(strip, m_topColors, m_bottomColors), m_selIndex, kLayerLook);
}

void ColorSelectLayer::onList1CellTouch(zoxUITableView* strip) {
    SongManager::getInstance()->playClickEffect();
    engine::Color3B color;
    if (chooseCell(
            strip, [this] { onList1CellTouchUpdate(0); }, &color)) {
        showColor(color);
        onList1CellTouchUpdate(0);
    }
}

void ColorSelectLayer::onList1CellTouchUpdate(float) {
    runUpdate(&m_selIndex, m_topColors, m_bottomColors, m_colorList1, m_colorList2,
              [this](const engine::Color3B& color) { showColor(color); });
}

void ColorSelectLayer::showColor(const engine::Color3B& color) {
    if (m_blocksLayer) m_blocksLayer->setCurrentColor(color);
}
