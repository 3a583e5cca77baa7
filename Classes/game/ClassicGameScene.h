#pragma once

#include "CSceneEx.h"
#include "MySprite.h"
#include "challenge/ChallengeModel.h"
#include "engine/ui/CharMapLabel.h"
#include "game/ClassicBlocksLayer.h"
#include "gui/zoxUIProgressBar.h"

// The scene of the classic (50 tiles against the clock), relay, timed, hidden and frozen challenges.
class ClassicGameScene : public CSceneEx {
public:
    ClassicGameScene() = default;
    // Null when the scene cannot be made.
    static ClassicGameScene* create(eGameMode mode);
    ~ClassicGameScene() override;

    virtual eGameMode getGameMode() const { return gameMode; }
    virtual void setGameMode(eGameMode mode) { gameMode = mode; }

    void onEnter() override;
    void onExit() override;
    // The device's back key does nothing here.
    void onKeyReleased(engine::KeyCode, engine::Event*) override {}

    void initView();
    void onGameStart(BaseBlocksLayer* field);
    void onGameProgress(BaseBlocksLayer* field);
    void onGameOver(BaseBlocksLayer* field);
    void onClassicGameTimeUpdate(float dt);

    ClassicBlocksLayer* getBlocksLayer() const { return blocksLayer; }
    engine::CharMapLabel* getTimeLabel() const { return timeLabel; }
    zoxUIProgressBar* getProgressBar() const { return progressBar; }
    MySprite* getBackButton() const { return backButton; }
    float getElapsedTime() const { return elapsedTime; }
    float getRelayTimeLeft() const { return relayTimeLeft; }
    float getTimedTimeLeft() const { return timedTimeLeft; }

private:
    // Counts down `timeLeft` of `fullTime`; true once the time is out.
    bool runDownTime(float& timeLeft, float fullTime, float dt);
    void showTimeLeft(float timeLeft);
    // Hands the result to the result screen, once per run.
    void finish(int score, float timeCost, bool failed);

    eGameMode gameMode = GM_JingDian;
    // Children owned by the tree.
    ClassicBlocksLayer* blocksLayer = nullptr;
    float elapsedTime = 0.f;
    engine::CharMapLabel* timeLabel = nullptr;
    zoxUIProgressBar* progressBar = nullptr;
    float relayTimeLeft = 10.f;
    float relayTileCounter = 0.f;
    float timedTimeLeft = 30.f;
    MySprite* backButton = nullptr;

    engine::Sprite* plate_ = nullptr;
    int shownHundredths_ = 0;
    bool finished_ = false;
};
