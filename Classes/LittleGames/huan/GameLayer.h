#pragma once

#include "CSceneEx.h"

// The ring-hopping game Orbits (eGameMode 7). Until its play is built it shows its name and ends the run on a
// tap.
class GameLayer : public CSceneEx {
public:
    static constexpr const char* kGameName = "Orbits";

    GameLayer() = default;

    // Builds the game; false when it cannot.
    bool init() override;
};
