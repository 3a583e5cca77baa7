#pragma once

#include "CSceneEx.h"

// The odd-ball game (eGameMode 12), built by its constructor; the engine scene's init follows.
// Until its play is built it shows its name and ends the run on a tap.
class CRotationBall : public CSceneEx {
public:
    static constexpr const char* kGameName = "Odd Ball";

    CRotationBall();
};
