#pragma once

#include <functional>
#include <string>

#include "OverlayNames.h"
#include "challenge/ChallengeModel.h"
#include "engine/base/Ref.h"

namespace engine {
class Node;
}  // namespace engine

// The mini-games that let a lost run continue.
enum class ReviveGame {
    FlySky,
    Flyppy,
    Crossy,
    Swing,
    FunStair,
    ShootMoon,
    TenTen,
    Orbits,
    Chicken,
    PinIt,
    StickBridge,
};

// One game's row of the revive table.
struct ReviveParams {
    // The game's own challenge: its best score is the one the double-check offer compares with.
    eGameMode mode = GM_None;
    // The double-check offer is made only for a score strictly above this.
    int threshold = 0;
    std::string coinEvent;
    std::string doubleCheckCoinEvent;
    // FlySky takes its best once when the scene enters; the others at the moment of the decline.
    bool bestReadOnEnter = false;
    // Where the offers go on the scene; the stick bridge puts them with a screen's own dialogs.
    int dialogZOrder = overlay::kOverlayZOrder;
};

// The row of a game. The stick bridge numbers its events by its model (0 to 3).
ReviveParams reviveParamsOf(ReviveGame game, int stickBridgeModel = 0);

// The revive sequence every mini-game with revives runs after a death: up to three revives for
// gold or a rewarded video, a double-check offer when the run is close to or above the best, and
// one final game over. The game keeps one as a member, passes the scene the dialog goes on and
// its own steps, and forwards its onEnter and onExit.
//
//   revive_ = ReviveFlow(this, reviveParamsOf(ReviveGame::Flyppy),
//                        {[this] { return score_; }, [this] { restoreBall(); },
//                         ReviveFlow::resultScreenOnce([this] { return score_; })});
//   ...on death: revive_.onResurrection();
class ReviveFlow {
public:
    struct Steps {
        std::function<int()> score;
        // The game's own restoration after a revive.
        std::function<void()> resume;
        // The game's own end; reached at most once per run.
        std::function<void()> gameOver;
    };

    static constexpr int kMaxRevives = 3;
    static constexpr int kDialogZOrder = overlay::kOverlayZOrder;
    static constexpr float kLateVideoDelay = 1.f;

    // The final step of most games: the shared challenge result screen with the score.
    static std::function<void()> resultScreenOnce(std::function<int()> score);

    ReviveFlow() = default;
    ReviveFlow(engine::Node* host, ReviveParams params, Steps steps);

    // Scene entry: a fresh run (and FlySky's best).
    void onEnter();
    // Scene exit: a video answer that arrives later is dropped.
    void onExit();

    // After the game stopped the run: the first offer, or the end.
    void onResurrection();
    void GameReliveDialogCallback(engine::Ref* dialog, const std::string& eventName);
    void againDetermine(engine::Ref* oldDialog, int refreshRecord);
    void onDelayGameResume(float dt = 0.f);
    void onDelayGameOver(float dt = 0.f);
    // Answers through the rewarded-video bridge's own slots; nothing sends them today.
    void onReviveVideoViewed();
    void onReviveVideoCanceled();

    int getRevivesUsed() const { return revivesUsed_; }
    bool getIsGameOver() const { return isGameOver_; }
    // An offer is pending: the run stopped and neither resumed nor ended.
    bool getIsDead() const { return isDead_; }
    int getBestScore() const;
    const ReviveParams& getParams() const { return params_; }

private:
    void nearRecordCheck();
    void onVideoViewed();
    void onVideoCanceled();
    engine::Node* openDialog() const;
    int score() const { return steps_.score ? steps_.score() : 0; }

    engine::Node* host_ = nullptr;  // the game scene; it owns this flow
    ReviveParams params_;
    Steps steps_;
    int revivesUsed_ = 0;
    int bestOnEnter_ = 0;
    bool isDead_ = false;
    bool isGameOver_ = false;
};
