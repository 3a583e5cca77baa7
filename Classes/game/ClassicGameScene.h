#pragma once

#include "CSceneEx.h"
#include "challenge/ChallengeModel.h"

// The classic, relay, timed, hidden and frozen tile challenges. Until their play is built the
// scene shows the challenge's name and ends the run on a tap.
class ClassicGameScene : public CSceneEx {
public:
    static constexpr const char* kGameName = "Classic";

    // Null when the scene cannot be built.
    static ClassicGameScene* create(eGameMode mode);

    virtual eGameMode getGameMode() const { return gameMode; }
    virtual void setGameMode(eGameMode mode) { gameMode = mode; }

private:
    ClassicGameScene() = default;

    eGameMode gameMode = GM_JingDian;
};
