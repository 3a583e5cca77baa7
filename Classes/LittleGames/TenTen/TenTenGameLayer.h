#pragma once

#include "engine/base/Ref.h"
#include "engine/scene/Layer.h"

namespace engine {
class CharMapLabel;
}  // namespace engine

class ChallengeModel;
class GameBoard;
class TouchBoard;

// The 10x10 puzzle's play: the board, the tray, the score (a new best saved at every gain) and
// the back button. A run ends once, in the shared challenge result screen.
class TenTenGameLayer : public engine::Layer {
public:
    static constexpr float kTrayRaise = 0.05f;  // of the window height: the tray's bottom edge

    ENGINE_CREATE_FUNC(TenTenGameLayer)

    bool init() override;
    void initData();
    void initView();
    void setLightModule();
    void addScore(int points);
    void warnCannotPlace();
    void gameOver();
    void onDelayGameOver(float dt = 0.f);
    void onEnter() override;
    void onExit() override;

    virtual ChallengeModel* getChallenge() const { return challenge; }
    virtual void setChallenge(ChallengeModel* value) { challenge = value; }
    virtual int getScore() const { return score; }
    virtual void setScore(int value) { score = value; }
    virtual GameBoard* getGameBoard() const { return gameBoard; }
    virtual void setGameBoard(GameBoard* value) { gameBoard = value; }
    virtual TouchBoard* getTouchBoard() const { return touchBoard; }
    virtual void setTouchBoard(TouchBoard* value) { touchBoard = value; }

    engine::CharMapLabel* getScoreLabel() const { return scoreLabel; }
    bool getIsGameOver() const { return isGameOver_; }

private:
    engine::CharMapLabel* scoreLabel = nullptr;  // owned by the node tree
    bool isGameOver_ = false;
    ChallengeModel* challenge = nullptr;  // held by the catalogue
    int score = 0;
    GameBoard* gameBoard = nullptr;    // owned by the node tree
    TouchBoard* touchBoard = nullptr;  // owned by the node tree
};
