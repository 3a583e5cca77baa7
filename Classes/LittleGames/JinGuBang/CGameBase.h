#pragma once

#include "CSceneEx.h"

namespace engine {
class CharMapLabel;
class Sprite;
}  // namespace engine

class CColorMoveView;

// Scene base of the stick-bridge game: a background for the game to fill, one layer holding
// every game node, a score plate and the round hooks. Its own round is a colour-row tapping game
// that a subclass replaces by overriding onRestart. Abstract: a subclass ends the round.
class CGameBase : public CSceneEx {
public:
    static constexpr int kColumns = 4;
    static constexpr int kRows = 4;
    static constexpr float kRowSpeed = 600.f;

    CGameBase();
    ~CGameBase() override;

    virtual void onFaild(float dt) = 0;
    virtual void onGameFinished(float dt) = 0;
    // Builds the round; runs whenever the scene's entry finishes.
    virtual void onRestart();
    virtual void _doGameOver(bool win);
    virtual void onBlockTouch() {}
    virtual void onBlockCycleFinished() {}
    virtual void onCycleBlock();

    void onEnterTransitionDidFinish() override;
    void onExit() override;
    // The device keys have no effect in this scene.
    void onKeyReleased(engine::KeyCode key, engine::Event* event) override;
    void onkeyBack() override;
    void _onReturnBtn() {}

    engine::Sprite* getBackground() const { return m_background; }
    engine::Node* getGameLayer() const { return m_gameLayer; }
    engine::Sprite* getScorePlate() const { return m_scorePlate; }
    engine::CharMapLabel* getBaseScoreLabel() const { return m_baseScoreLabel; }
    CColorMoveView* getColorField() const { return m_colorField; }
    int getScore() const { return m_score; }
    bool getIsGameOver() const { return m_isGameOver; }

protected:
    int m_columns = kColumns;
    int m_rows = kRows;
    float m_rowSpeed = kRowSpeed;
    engine::Sprite* m_background = nullptr;  // owned by the node tree
    engine::Node* m_gameLayer = nullptr;     // owned by the node tree
    int m_score = 0;
    bool m_isGameOver = false;
    CColorMoveView* m_colorField = nullptr;  // owned by the node tree
    // Placed by the colour-row round; a subclass that plays it supplies the node.
    engine::Node* m_guideNode = nullptr;
    engine::Sprite* m_scorePlate = nullptr;            // owned by the node tree
    engine::CharMapLabel* m_baseScoreLabel = nullptr;  // owned by the node tree
};
