#pragma once

#include <string>
#include <utility>

#include "CSceneEx.h"
#include "LittleGames/ReviveFlow.h"
#include "engine/base/Ref.h"
#include "engine/base/Types.h"
#include "engine/base/Vector.h"

namespace engine {
class CharMapLabel;
class EventListenerTouchOneByOne;
class LayerColor;
class Sprite;
class Touch;
}  // namespace engine

class zoxUIProgressBar;

// The Pin-it game (eGameMode 6): a tap shoots the front pin of the queue up into the turning wheel;
// it sticks unless it lands within reach of a pin already there. A time bar runs down meanwhile,
// and from the second game on an empty bar ends the run too. Failures offer the revive sequence.
class Dian : public CSceneEx {
public:
    static constexpr const char* kFirstGameKey = "chuji";
    static constexpr const char* kSheet = "dian.plist";
    static constexpr const char* kFailureName = "failure";
    static constexpr const char* kOverlayName = "pabackLayer";
    static constexpr int kStartSticks = 8;
    static constexpr int kFirstQueueTag = 9;
    static constexpr float kTick = 0.1f;
    static constexpr float kFullTime = 6.f;

    Dian() = default;
    ~Dian() override;

    // Reads "chuji" (0 when absent) and builds the game; false only when the scene cannot be made.
    bool init() override;
    void onEnter() override;
    void onExit() override;
    // The device back key does nothing here: only the back button leaves.
    void onkeyBack() override {}

    void updateTime(float dt);
    void updateTime01(float dt);
    void onCollisionSp(engine::Sprite* pin);
    void myDefine(engine::Node* stick);
    void myDefine1(engine::Node* head);
    static engine::Color3B yanse(int number);

    void onResurrection() { revive_.onResurrection(); }
    void onDelayGameResume(float dt = 0.f) { revive_.onDelayGameResume(dt); }
    void onDelayGameOver(float dt = 0.f) { revive_.onDelayGameOver(dt); }
    // The guarded result-screen call.
    void GameOver() { revive_.onDelayGameOver(); }

    // Written by the launcher; only handed on to the scene that replaces a failed run.
    const std::string& getDifficultyText() const { return difficultyText; }
    void setDifficultyText(std::string text) { difficultyText = std::move(text); }
    // The "chuji" value read by init.
    int getFirstGameValue() const { return firstGameValue; }

    int getScore() const { return score; }
    float getTimeLeft() const { return timeLeft; }
    float getElapsed() const { return elapsed; }
    float getRotationPeriod() const { return rotationPeriod; }
    float getScaleS() const { return scaleS; }
    bool getIsDead() const { return dead; }
    bool getIsStarted() const { return started; }
    bool getManyColours() const { return manyColours; }
    int getRevivesUsed() const { return revive_.getRevivesUsed(); }
    zoxUIProgressBar* getTimeBar() const { return timeBar; }
    engine::LayerColor* getPanel() const { return panel; }
    engine::Sprite* getWheel() const { return wheel; }
    engine::CharMapLabel* getScoreLabel() const { return scoreLabel; }
    const engine::Vector<engine::Sprite*>& getHeads() const { return heads; }
    const engine::Vector<engine::Sprite*>& getQueue() const { return queue; }
    const engine::Vector<engine::Node*>& getSticks() const { return sticks; }
    // The wheel centre in window points.
    engine::Vec2 getWheelCentre() const;

private:
    bool onTouchBegan(engine::Touch* touch);
    void buildStick(float rotation, const engine::Color3B& stickColour, const engine::Color3B& headColour,
                    int tag);
    engine::Sprite* makePin(int colourNumber, int tag, int number);
    engine::Node* makeStick(engine::Sprite** head, const engine::Color3B& stickColour,
                            const engine::Color3B& headColour);
    void addNumber(engine::Node* pin, int number);
    engine::Color3B pinColour(int colourNumber) const;
    void turn(engine::Node* stick);
    void scheduleClocks();
    void fail(engine::Sprite* pin);
    void resumeRun();
    void rebuild();

    std::string difficultyText;
    float scaleS = 1.05f;
    bool arrived = false;
    bool started = false;
    int queueColours[4] = {0, 0, 0, 0};
    bool manyColours = false;
    engine::Color3B blockColour;
    int firstGameValue = 0;
    bool dead = false;
    zoxUIProgressBar* timeBar = nullptr;    // owned by the node tree
    engine::Sprite* timeBarBack = nullptr;  // owned by the node tree
    engine::Sprite* wheel = nullptr;        // owned by the node tree
    engine::LayerColor* panel = nullptr;    // owned by the node tree
    engine::Vector<engine::Sprite*> heads;
    engine::Vector<engine::Sprite*> queue;
    engine::Vector<engine::Node*> sticks;
    float elapsed = 0.f;
    float rotationPeriod = 5.f;
    float timeLeft = kFullTime;
    int score = 0;
    engine::CharMapLabel* scoreLabel = nullptr;  // owned by the node tree
    bool touchDown = false;

    ReviveFlow revive_;
    engine::RefPtr<engine::EventListenerTouchOneByOne> touchListener_;
};
