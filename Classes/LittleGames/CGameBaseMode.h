#pragma once

#include <string>

#include "CSceneEx.h"

namespace engine {
class Label;
class LayerColor;
class Sprite;
}  // namespace engine

class CColorMoveView;
class CColorRow;
class zoxUILabel;

// Scene base of a colour-row tapping mode: a full-screen field of four rows of four tiles; a row
// that leaves the screen untouched ends the game. What a tap does, when the field starts, the
// score and the scene after the game belong to a mode, through the empty hooks.
class CGameBaseMode : public CSceneEx {
public:
    static constexpr int kColumns = 4;
    static constexpr int kRows = 4;
    static constexpr int kSpeed = 650;
    static constexpr float kGameOverDelay = 1.0f;

    ENGINE_CREATE_FUNC(CGameBaseMode)
    CGameBaseMode();
    ~CGameBaseMode() override;

    void onEnter() override;

    virtual void onGameStart();
    virtual void onBlockTouch(engine::Node* row);
    virtual void onCycleBlock();
    virtual void onCycleBlockFinished() {}
    virtual void _doGameOver();
    virtual void doGoOoverScene(float dt);

    CColorRow* getCurRow() const;
    void _doGameOver(const std::string& soundName);
    // The device keys do nothing here, the back key included.
    void onKeyReleased(engine::KeyCode key, engine::Event* event) override;

    int getSpeed() const { return m_speed; }
    CColorMoveView* getColorView() const { return m_colorView; }
    int getCurRowNumber() const { return m_curRow; }
    bool getIsGameOver() const { return m_isGameOver; }
    engine::Label* getMessageLabel() const { return m_messageLabel; }
    engine::Sprite* getBeginHint() const { return m_beginHint; }
    engine::Sprite* getBackground() const { return m_background; }
    zoxUILabel* getScoreLabel() const { return m_scoreLabel; }
    engine::Sprite* getScorePlate() const { return m_scorePlate; }
    engine::Node* getContainer() const { return m_container; }
    engine::LayerColor* getOverlay() const { return m_overlay; }
    engine::Label* getOverlayTitle() const { return m_overlayTitle; }
    engine::Label* getOverlayText() const { return m_overlayText; }

protected:
    int m_speed = kSpeed;
    CColorMoveView* m_colorView = nullptr;  // owned by the node tree
    int m_curRow = 0;
    engine::Label* m_messageLabel = nullptr;  // owned by the node tree
    bool m_isGameOver = false;
    engine::Sprite* m_beginHint = nullptr;    // owned by the node tree
    engine::Sprite* m_background = nullptr;   // owned by the node tree
    zoxUILabel* m_scoreLabel = nullptr;       // owned by the node tree
    engine::Sprite* m_scorePlate = nullptr;   // owned by the node tree
    engine::Node* m_container = nullptr;      // owned by the node tree
    engine::LayerColor* m_overlay = nullptr;  // owned by the node tree
    engine::Label* m_overlayTitle = nullptr;  // owned by the node tree
    engine::Label* m_overlayText = nullptr;   // owned by the node tree
};
