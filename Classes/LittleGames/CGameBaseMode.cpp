/*
 * Sets up and runs one round of a falling-row tile game. The constructor builds the parts that
 * last, such as labels, hint, score plate and overlay; onGameStart, run on every entry, replaces
 * the row view in the container and connects its callbacks. When the view reports a cycled row
 * that was never touched, onCycleBlock blinks its target and ends the round. _doGameOver then cuts
 * off touches, stops the view and calls doGoOoverScene after a delay. m_colorView may be null if
 * its creation failed, so methods test it first.
 */
#include "LittleGames/CGameBaseMode.h"

#include "LittleGames/CColorMoveView.h"
#include "LittleGames/CColorRow.h"
#include "LittleGames/LittleGames_GameData.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/NodeExit.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Label.h"
#include "gui/zoxFunctions.h"
#include "gui/zoxUILabel.h"
#include "gui/zoxUiGlobalData.h"
#include "song/SongManager.h"

namespace {

// Points of the 480-wide layout the mode was drawn for.
const engine::Vec2 kMessagePos(240, 600);
constexpr float kMessageFontSize = 40.f;
constexpr const char* kBeginImage = "begin.png";
constexpr const char* kBeginImageEn = "begin_en.png";
constexpr float kHintBob = 5.f;
constexpr float kHintMoveSeconds = 0.5f;
constexpr float kHintPauseSeconds = 0.1f;
constexpr const char* kBackgroundFrame = "whiteBlock.png";
constexpr float kBackgroundScale = 4.5f;
constexpr const char* kScoreDigits = "num_blue.png";
constexpr int kScoreDigitWidth = 17;
constexpr int kScoreDigitHeight = 25;
// The digit sheet starts at '-' (code 45), so '0' (code 48) is its fourth glyph.
constexpr int kScoreFirstChar = '-';
constexpr const char* kPlateImage = "numberbg.png";
constexpr int kPlateZOrder = 10;
constexpr int kScoreZOrder = 20;
constexpr float kOverlayHeight = 200.f;
constexpr uint8_t kOverlayOpacity = 155;
const engine::Vec2 kOverlayTitlePos(240, 150);
constexpr float kOverlayTitleFontSize = 38.f;
const engine::Vec2 kOverlayTextPos(240, 75);
constexpr float kOverlayTextFontSize = 29.f;
constexpr float kOverlayTextWidth = 440.f;
// The hint stands over the second row's target: columns 120 wide, centred.
constexpr float kHintColumn = 120.f;
// A row is a quarter of the window high, and one and a half rows up is the middle of the second:
// 0.375 of 960 gives 360.
constexpr float kHintRowFactor = 0.25f * 1.5f;
constexpr int kStartRowNumber = -1;
constexpr float kBlinkSeconds = 1.5f;
constexpr unsigned kBlinks = 8;
constexpr const char* kGameOverKey = "base_mode_game_over";

}  // namespace

CGameBaseMode::CGameBaseMode() {
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    m_speed = kSpeed;
    LittleGames_GameData::getInstance()->setColorSuijiTo(true);

    m_background = zox_CreateSprite(kBackgroundFrame);
    m_background->setScale(kBackgroundScale);
    m_background->setPosition(win.width / 2, win.height / 2);
    addChild(m_background);
    m_container = engine::Node::create();
    addChild(m_container);

    zoxUiGlobalData* kit = zoxUiGlobalData::getInstance();
    // zox_CreateLabel gets only the text; colour and size are set in this shared object
    // beforehand. Each label below therefore needs its settings made before it is created, and the
    // last ones remain in force after the constructor.
    kit->m_fontColor = engine::Color3B::green();
    kit->m_fontSize = kMessageFontSize;
    m_messageLabel = zox_CreateLabel("");
    m_messageLabel->setPosition(kMessagePos);
    m_messageLabel->setVisible(false);
    addChild(m_messageLabel);

    m_beginHint = engine::Sprite::create(isChinese() ? kBeginImage : kBeginImageEn);
    if (!m_beginHint) m_beginHint = engine::Sprite::create();
    // Down 5, pause, up 5, pause: a loop of 1.2 seconds that ends where it began, so the hint does
    // not drift.
    m_beginHint->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::MoveBy::create(kHintMoveSeconds, engine::Vec2(0, -kHintBob)),
                                 engine::DelayTime::create(kHintPauseSeconds),
                                 engine::MoveBy::create(kHintMoveSeconds, engine::Vec2(0, kHintBob)),
                                 engine::DelayTime::create(kHintPauseSeconds))));
    addChild(m_beginHint);

    m_scorePlate = zox_CreateSprite(kPlateImage);
    const float plateHeight = m_scorePlate->getContentSize().height;
    m_scorePlate->setPosition(win.width / 2, win.height - plateHeight);
    addChild(m_scorePlate, kPlateZOrder);
    m_scoreLabel = zoxUILabel::create(kScoreDigits, kScoreDigitWidth, kScoreDigitHeight, kScoreFirstChar);
    if (m_scoreLabel) {
        m_scoreLabel->setString("0");
        zox_ToNodeCenter(m_scoreLabel, m_scorePlate);
        m_scorePlate->addChild(m_scoreLabel, kScoreZOrder);
    }

    m_overlay =
        engine::LayerColor::create(engine::Color4B(0, 0, 0, kOverlayOpacity), win.width, kOverlayHeight);
    m_overlay->setVisible(false);
    // Puts the overlay's top edge against the bottom of the plate. With a window 960 high and a
    // plate of 60, the plate is centred at 900 and ends at 870, so the overlay starts at 670.
    m_overlay->setPosition(0, m_scorePlate->getPositionY() - plateHeight / 2 - kOverlayHeight);
    addChild(m_overlay);

    kit->m_fontColor = engine::Color3B::red();
    kit->m_fontSize = kOverlayTitleFontSize;
    m_overlayTitle = zox_CreateLabel("");
    m_overlayTitle->setPosition(kOverlayTitlePos);
    m_overlay->addChild(m_overlayTitle);

    kit->m_fontSize = kOverlayTextFontSize;
    kit->m_fontColor = engine::Color3B::green();
    m_overlayText = zox_CreateLabel("");
    m_overlayText->setPosition(kOverlayTextPos);
    m_overlayText->setAlignment(engine::TextHAlignment::Center, engine::TextVAlignment::Top);
    m_overlayText->setDimensions(kOverlayTextWidth, 0);
    m_overlay->addChild(m_overlayText);
}

// The delayed game-over call captures this object and must not run after it is gone.
CGameBaseMode::~CGameBaseMode() {
    engine::stopActionsAndTimers(this);
}

void CGameBaseMode::onEnter() {
    CSceneEx::onEnter();
    onGameStart();
}

void CGameBaseMode::onGameStart() {
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    LittleGames_GameData::getInstance()->setColorSuijiTo(true);
    // The old view is a child of the container and goes with it, so the pointer is cleared at once
    // and stays null if the new view can't be created.
    m_container->removeAllChildren();
    m_colorView = nullptr;
    m_isGameOver = false;
    m_curRow = 0;

    m_colorView =
        CColorMoveView::create(static_cast<int>(win.width), static_cast<int>(win.height), kColumns, kRows);
    if (!m_colorView) return;
    m_colorView->setSpeed(static_cast<float>(m_speed));
    int target = 0;
    int index = 0;
    for (CColorRow* row : m_colorView->getAllRows()) {
        row->setBlockTouchCall(engine::CallFunc::create([this, row] { onBlockTouch(row); }));
        // Only the second row gets a fresh random target, without animation, because the hint is
        // placed over it and needs its final position.
        if (index == 1) {
            row->randTarget(false);
            target = row->getTargetPos();
        }
        ++index;
    }
    m_colorView->setOnCycleFinishedCall(engine::CallFunc::create([this] { onCycleBlockFinished(); }));
    m_colorView->setOnCycleCall(engine::CallFunc::create([this] { onCycleBlock(); }));
    m_container->addChild(m_colorView);

    // Centre of the target's column: target 2 gives 2 * 120 + 60 = 300.
    m_beginHint->setPosition(static_cast<float>(target) * kHintColumn + kHintColumn / 2,
                             win.height * kHintRowFactor);
    m_overlayText->setString("0");
    m_beginHint->setVisible(true);
    if (m_scoreLabel) m_scoreLabel->setString("0");
}

void CGameBaseMode::onBlockTouch(engine::Node*) {}

void CGameBaseMode::onCycleBlock() {
    if (!m_colorView) return;
    CColorRow* row = m_colorView->getCycleTarget();
    // Touched rows were played in time, and rows numbered -1 belong to the start and need no
    // touch; neither ends the round.
    if (!row || row->getIsTouched() || row->getRowNumber() == kStartRowNumber) return;
    // Recycling is paused before the blink starts, so the missed row can stay in view while its
    // target flashes 8 times in 1.5 seconds.
    m_colorView->setIsPauseRecycle(true);
    row->spalshTarget(kBlinkSeconds, kBlinks);
    // A row missed after the end still blinks, but does not schedule a second game over.
    if (m_isGameOver) return;
    _doGameOver();
    m_colorView->doBack();
}

void CGameBaseMode::_doGameOver() {
    _doGameOver(std::string());
}

void CGameBaseMode::_doGameOver(const std::string& soundName) {
    m_isGameOver = true;
    if (m_colorView) {
        // Without the callbacks, touches made during the delay no longer reach onBlockTouch.
        for (CColorRow* row : m_colorView->getAllRows()) row->setBlockTouchCall(nullptr);
        m_colorView->stopGame();
    }
    SongManager::getInstance()->playEffect(soundName);
    scheduleOnce([this](float dt) { doGoOoverScene(dt); }, kGameOverDelay, kGameOverKey);
}

void CGameBaseMode::doGoOoverScene(float) {}

// Searches by row number rather than by place in the list. Returns null when there is no view or
// no row carries the current number, so callers must check.
CColorRow* CGameBaseMode::getCurRow() const {
    if (!m_colorView) return nullptr;
    for (CColorRow* row : m_colorView->getAllRows())
        if (row->getRowNumber() == m_curRow) return row;
    return nullptr;
}

void CGameBaseMode::onKeyReleased(engine::KeyCode, engine::Event*) {}
