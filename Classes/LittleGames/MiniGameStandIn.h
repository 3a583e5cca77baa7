#pragma once

#include <string>

#include "engine/base/Ref.h"
#include "engine/input/EventListener.h"
#include "engine/scene/Layer.h"

namespace engine {
class Label;
}  // namespace engine

// What a game shows until its own play is built: the name of the challenge being played (else
// the game's own name) on a plain field; a tap ends the run once, through the shared challenge
// result path with score 0.
class MiniGameStandIn : public engine::Layer {
public:
    MiniGameStandIn() = default;
    static constexpr const char* kNodeName = "game_stand_in";
    static constexpr int kNoPlayCounter = -1;

    // `playCounterMode`: the eGameMode whose play counter the game's start adds to, or none.
    static MiniGameStandIn* create(const std::string& gameName, int playCounterMode = kNoPlayCounter);

    void onEnter() override;
    void onExit() override;

    // Hands the run to the result screen; only the first call does anything.
    void endGame();

    const std::string& getGameName() const { return gameName_; }
    engine::Label* getNameLabel() const { return nameLabel_; }
    bool getIsEnded() const { return isEnded_; }

private:
    bool initWithGame(const std::string& gameName, int playCounterMode);

    std::string gameName_;
    int playCounterMode_ = kNoPlayCounter;
    bool isCounted_ = false;
    bool isEnded_ = false;
    engine::Label* nameLabel_ = nullptr;  // owned by the node tree
    engine::RefPtr<engine::EventListenerTouchOneByOne> touchListener_;
};

// Shorthand for a game scene: adds the stand-in to `parent`.
MiniGameStandIn* addMiniGameStandIn(engine::Node* parent, const std::string& gameName,
                                    int playCounterMode = MiniGameStandIn::kNoPlayCounter);
