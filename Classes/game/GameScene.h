#pragma once

#include "CSceneEx.h"
#include "game/BlocksLayer.h"

// The song game scene; constructed, initialised, given its mode and pushed by the launcher.
class GameScene : public CSceneEx {
public:
    GameScene() = default;

    bool init() override;

    virtual EGAME_MODE getGameMode() const { return gameMode; }
    virtual void setGameMode(EGAME_MODE mode) { gameMode = mode; }

private:
    EGAME_MODE gameMode = EGAME_MODE_SONG;
};
