#pragma once

#include <array>
#include <string>
#include <vector>

#include "CSceneEx.h"
#include "LittleGames/ReviveFlow.h"
#include "engine/base/Types.h"

namespace engine {
class CharMapLabel;
class Ref;
class Sprite;
}  // namespace engine

class MySprite;

// The Chicken rhythm game (eGameMode 25), built by its constructor; the engine scene's init
// follows. Chickens pop out of the haystacks one step of a song at a time: a tap scores and plays
// the step's note, a chicken that goes down untapped costs a point, and from the 21st step decoys
// pop up too; tapping one ends the try unless the player revives.
class Chicken : public CSceneEx {
public:
    static constexpr int kFirstHaystackTag = 100;
    static constexpr int kLastHaystackTag = 114;
    static constexpr const char* kHaystackName = "haystack";
    static constexpr const char* kNoteChickenName = "chickenCorrect";
    static constexpr const char* kDecoyName = "chickenError";
    static constexpr const char* kBigChickenName = "bigChicken";
    static constexpr const char* kStartButtonName = "startButton";
    static constexpr int kPopHeight = 100;
    static constexpr float kRestExtra = 0.2f;
    static constexpr float kNoteGap = 0.15f;

    Chicken();
    ~Chicken() override;

    void onEnter() override;
    void onExit() override;

    void onHaystack(engine::Ref* sender);
    void onChickenCorrect(engine::Ref* sender);
    void onChickenError(engine::Ref* sender);
    void startGame();
    void onChickenAppear(int index);
    void updateOnClickNull(float dt);
    void onUpdate(float dt);
    void playUpdate(float dt);
    void scoreEffect(MySprite* chicken, bool plus);
    void updateOnQuan(float dt);

    void onResurrection() { revive_.onResurrection(); }
    void onDelayGameResume(float dt = 0.f) { revive_.onDelayGameResume(dt); }
    void onReliveBtn();

    // The step time for a score, given the one last set (kept from 75 on).
    static float stepTimeFor(int score, float current);

    int getScore() const { return score; }
    float getStepTime() const { return stepTime; }
    int getStepCounter() const { return stepCounter; }
    int getStepIndex() const { return stepIndex; }
    int getCurrentSong() const { return currentSong; }
    int getOpenChickens() const { return openChickens; }
    bool getRestPending() const { return restPending; }
    int getRevivesUsed() const { return revive_.getRevivesUsed(); }
    const std::vector<std::string>& getSongSteps() const { return songSteps; }
    int getHaystackSlot(int index) const { return haystackSlots[static_cast<size_t>(index)]; }
    engine::CharMapLabel* getScoreLabel() const { return scoreLabel; }
    engine::Sprite* getBackground() const { return background; }
    // The haystack of that tag, null when there is none.
    MySprite* getHaystack(int tag) const;

private:
    void initView();
    MySprite* addStartButton(std::function<void()> afterShake);
    void miss(MySprite* chicken);
    void playNote(const std::string& piece);
    void showScore();
    void setChickensPaused(bool paused);
    void scheduleRest();

    engine::Sprite* background = nullptr;  // owned by the node tree
    int rippleCount = 0;
    int openChickens = 1;
    std::array<int, 4> haystackSlots{{-1, -1, -1, -1}};
    bool restPending = false;
    engine::CharMapLabel* scoreLabel = nullptr;  // owned by the node tree
    int score = 0;
    std::string pendingNote;
    float timeSinceFirstNote = 0.f;
    int lastSongIndex = -1;
    std::vector<std::string> songSteps;
    int stepIndex = 0;
    int currentSong = 0;
    std::string currentToken;
    int stepCounter = 0;
    int notePosition = 0;
    float stepTime = 1.f;

    ReviveFlow revive_;
};
