#pragma once

#include "CSceneEx.h"

// The pyramid stacker (eGameMode 11). Until its play is built it shows its name and ends the run on a
// tap.
class PyrmidMode : public CSceneEx {
public:
    static constexpr const char* kGameName = "Pyramid";

    PyrmidMode() = default;

    // Builds the game; false when it cannot.
    bool init() override;
};
