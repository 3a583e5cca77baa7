/*
 * Supplies the common frame of a game played on a field of colour rows: the score plate, the field
 * and the end of a round. The constructor makes the lasting nodes, while onRestart builds a fresh
 * field inside m_gameLayer once the scene has finished entering. The field reports back through
 * onCycleBlock, where an untouched row loses the round. _doGameOver then shuts off input and
 * schedules onGameFinished or onFaild after a short delay.
 */
#include "LittleGames/JinGuBang/CGameBase.h"

#include "LittleGames/CColorMoveView.h"
#include "LittleGames/CColorRow.h"
#include "engine/actions/InstantActions.h"
#include "engine/scene/Director.h"
#include "engine/scene/NodeExit.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/CharMapLabel.h"
#include "gui/zoxFunctions.h"
#include "gui/zoxUiGlobalData.h"
#include "song/SongManager.h"

namespace {

constexpr const char* kPlateImage = "numberbg.png";
constexpr const char* kPlateDigits = "fonts/num1.png";
constexpr int kPlateDigitWidth = 17;
constexpr int kPlateDigitHeight = 25;
constexpr int kPlateFirstChar = 34;
constexpr float kPlateScale = 1.5f;
constexpr int kPlateZOrder = 100;
constexpr float kFirstFontSize = 35.f;
constexpr float kFontSize = 30.f;
constexpr float kBlinkSeconds = 1.5f;
constexpr int kBlinks = 8;
constexpr float kWinDelay = 0.25f;
constexpr float kFailDelay = 0.5f;
constexpr const char* kWinKey = "game_base_finished";
constexpr const char* kFailKey = "game_base_failed";

}  // namespace

CGameBase::CGameBase() {
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    m_background = engine::Sprite::create();
    m_background->setAnchorPoint(engine::Vec2(0, 0));
    m_background->setVisible(false);
    addChild(m_background, 0);
    m_gameLayer = engine::Node::create();
    addChild(m_gameLayer, 0);

    zoxUiGlobalData* kit = zoxUiGlobalData::getInstance();
    kit->m_fontColor = engine::Color3B::white();
    kit->m_fontSize = kFirstFontSize;
    kit->m_fontSize = kFontSize;

    m_scorePlate = zox_CreateSprite(kPlateImage);
    m_scorePlate->setScale(kPlateScale);
    // Leaves half the scaled height free above the plate: an image 40 high becomes 60, its centre
    // lies 60 below the top and its upper edge 30 below.
    m_scorePlate->setPosition(win.width / 2,
                              win.height - kPlateScale * m_scorePlate->getContentSize().height);
    m_scorePlate->setColor(engine::Color3B::gray());
    addChild(m_scorePlate, kPlateZOrder);
    m_baseScoreLabel =
        engine::CharMapLabel::create("0", kPlateDigits, kPlateDigitWidth, kPlateDigitHeight, kPlateFirstChar);
    if (m_baseScoreLabel) {
        m_baseScoreLabel->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        zox_ToNodeCenter(m_baseScoreLabel, m_scorePlate);
        m_scorePlate->addChild(m_baseScoreLabel);
    }
}

CGameBase::~CGameBase() = default;

void CGameBase::onEnterTransitionDidFinish() {
    CSceneEx::onEnterTransitionDidFinish();
    // Starting only after the transition keeps the rows from running while the scene is still
    // coming in.
    onRestart();
}

void CGameBase::onExit() {
    m_gameLayer->removeAllChildren();
    // The field goes away with the children of m_gameLayer, so the pointer is cleared for the null
    // checks in the other methods.
    m_colorField = nullptr;
    // Also cancels a pending end-of-round call, which would otherwise reach a scene that has left.
    engine::stopActionsAndTimers(this);
    CSceneEx::onExit();
}

void CGameBase::onKeyReleased(engine::KeyCode, engine::Event*) {}

void CGameBase::onkeyBack() {
    engine::Director::getInstance()->popScene();
}

void CGameBase::onRestart() {
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    m_isGameOver = false;
    m_score = 0;
    m_gameLayer->removeAllChildren();
    m_colorField =
        CColorMoveView::create(static_cast<int>(win.width), static_cast<int>(win.height), m_columns, m_rows);
    if (!m_colorField) return;
    m_colorField->setSpeed(m_rowSpeed);
    m_gameLayer->addChild(m_colorField);
    int target = 0;
    if (CColorRow* second = m_colorField->getTargetAtIndex(1)) {
        second->randTarget(false);
        target = second->getTargetPos();
    }
    m_colorField->setOnCycleCall(engine::CallFunc::create([this] { onCycleBlock(); }));
    m_colorField->setOnCycleFinishedCall(engine::CallFunc::create([this] { onBlockCycleFinished(); }));
    if (m_guideNode) {
        // Centres the guide on the target column in the second row. With 720 x 1280, 4 columns, 4
        // rows and target 2, a column is 180 wide, so x is 90 + 360 = 450 and y is 320 * 1.5 =
        // 480.
        const float column = win.width / static_cast<float>(m_columns);
        m_guideNode->setPosition(column / 2 + column * static_cast<float>(target),
                                 win.height / static_cast<float>(m_rows) * 1.5f);
    }
}

void CGameBase::onCycleBlock() {
    if (!m_colorField) return;
    CColorRow* row = m_colorField->getCycleTarget();
    // A row that was touched, or one numbered -1, may leave the field without ending the round.
    if (!row || row->getIsTouched() || row->getRowNumber() == -1) return;
    // Recycling is paused first so that the missed row is not reused while it blinks.
    m_colorField->setIsPauseRecycle(true);
    row->spalshTarget(kBlinkSeconds, kBlinks);
    _doGameOver(false);
    m_colorField->doBack();
}

void CGameBase::_doGameOver(bool win) {
    if (m_colorField) {
        m_colorField->stopGame();
        for (CColorRow* row : m_colorField->getAllRows()) {
            // Each row loses its callback and its touch input, so no tap can count during the
            // delay before the end call.
            row->setBlockTouchCall(nullptr);
            row->setTouchEnable(false);
        }
    }
    m_isGameOver = true;
    if (win) {
        scheduleOnce([this](float dt) { onGameFinished(dt); }, kWinDelay, kWinKey);
    } else {
        SongManager::getInstance()->playErrorEffect();
        scheduleOnce([this](float dt) { onFaild(dt); }, kFailDelay, kFailKey);
    }
}
