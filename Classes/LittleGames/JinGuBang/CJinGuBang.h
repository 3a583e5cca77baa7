#pragma once

#include "LittleGames/JinGuBang/CGameBase.h"
#include "LittleGames/ReviveFlow.h"
#include "engine/base/Ref.h"

namespace engine {
class CharMapLabel;
class EventListenerTouchOneByOne;
class LayerColor;
class Sprite;
}  // namespace engine

class MySprite;

// The stick-bridge game (eGameMode 4). The hero stands on the right edge of a column; holding a
// finger grows a stick, letting go lays it down, and a stick that ends on the next column lets
// the hero cross and score. Models: 0 plain with a coloured column, 1 with the double target and
// coins, 2 with bubbles to burst by a sweep of the stick, 3 plain.
class CJinGuBang : public CGameBase {
public:
    static constexpr int kModelCount = 4;
    static constexpr float kGrowSpeed = 500.f;
    static constexpr float kWalkSpeed = 500.f;
    static constexpr int kFirstCoinTag = -100;
    static constexpr int kCoinTags = 3;
    static constexpr int kFirstBubbleTag = -200;
    static constexpr int kSecondBubbleTag = -199;
    static constexpr int kBubbleTries = 2;
    static constexpr float kNoAngle = 360.f;

    CJinGuBang();
    ~CJinGuBang() override;

    void onEnter() override;
    void onExit() override;
    // Drops the scene's touch listener; the engine has no exit transition, so onExit calls it.
    virtual void onExitTransitionDidStart();
    bool TouchBegin(engine::Touch* touch, engine::Event* event) override;
    void TouchEnded(engine::Touch* touch, engine::Event* event) override;
    // The end of the run: the result screen, once.
    void onFaild(float dt) override;
    // The base's win hook; this game never wins.
    void onGameFinished(float dt) override;
    void onRestart() override;

    // The variant (0..3) every round of the scene uses.
    virtual int getModel() const { return model; }
    virtual void setModel(int value) { model = value; }

    // Turn steps.
    void _changeBangLength(float dt);
    void _onBangRotateEnd();
    void _onBallMoveEnd();
    void _updateRoundEnd();
    void _onGameRoundEnd();
    void _onUpdate(float dt);
    void onAdd1();
    void _onFaild();
    void _onGameOver();
    void _onBallAnimation();

    // The bubble model.
    void addBubble();
    void blowBubbleOnce();
    void blowBubble(float dt);
    void blowComplete();
    void _onCollision(float dt);

    // Revives: the offer after a fall with a score, the resume and the final game over.
    void gameOver(float dt);
    void onDelayGameResume(float dt);
    void onDelayGameOver(float dt);

    engine::LayerColor* getFirstColumn() const { return firstColumn; }
    engine::LayerColor* getSecondColumn() const { return secondColumn; }
    engine::LayerColor* getStick() const { return stick; }
    engine::Sprite* getHero() const { return hero; }
    engine::Sprite* getHint() const { return hint; }
    engine::CharMapLabel* getScoreLabel() const { return scoreLabel; }
    engine::CharMapLabel* getGoldLabel() const { return goldLabel; }
    engine::Sprite* getGoldPlate() const { return goldPlate; }
    bool getIsInputArmed() const { return isInputArmed; }
    bool getIsWalking() const { return isWalking; }
    bool getIsDead() const { return isDead; }
    bool getIsDoubleHit() const { return isDoubleHit; }
    int getCoinsCollected() const { return coinsCollected; }
    int getDoubleHalfWidth() const { return doubleHalfWidth; }
    int getBubbleTries() const { return bubbleTries; }
    int getBubblesAlive() const { return bubblesAlive; }
    int getBubblesPlaced() const { return bubblesPlaced; }
    float getStandHeight() const { return standHeight; }
    float getSweepAngle(int i) const { return sweepAngles[i]; }
    const ReviveFlow& getReviveFlow() const { return revive_; }
    // The gap between the columns, in points.
    float getGap() const;

private:
    float heroStandX() const;
    void placeCoins();
    void afterFall();
    void hopInPlace();
    void armOrFall();
    void burst(int tag, float& angle, float a);

    int model = 0;
    bool isGameOverGuard = false;
    engine::LayerColor* firstColumn = nullptr;   // owned by the node tree
    engine::LayerColor* secondColumn = nullptr;  // owned by the node tree
    engine::LayerColor* stick = nullptr;         // owned by the node tree
    engine::Sprite* hero = nullptr;              // owned by the node tree
    bool isInputArmed = false;
    bool isWalking = false;
    engine::Sprite* hint = nullptr;  // owned by the node tree
    float walkDistance = 0.f;
    engine::CharMapLabel* scoreLabel = nullptr;  // owned by the node tree
    engine::CharMapLabel* goldLabel = nullptr;   // owned by the node tree
    engine::Sprite* goldPlate = nullptr;         // owned by the node tree
    MySprite* backButton = nullptr;              // owned by the node tree
    int coinsCollected = 0;
    int doubleHalfWidth = 0;
    bool isDoubleHit = false;
    int bubbleTries = kBubbleTries;
    int bubblesAlive = 0;
    float standHeight = 0.f;
    bool isDead = false;
    float sweepAngles[3] = {kNoAngle, kNoAngle, kNoAngle};
    int bubblesPlaced = 0;

    ReviveFlow revive_;
    engine::RefPtr<engine::EventListenerTouchOneByOne> touchListener_;
};
