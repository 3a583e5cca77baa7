#pragma once

#include "CSceneEx.h"

// The chicken rhythm game (eGameMode 25), built by its constructor; the engine scene's init follows.
// Until its play is built it shows its name and ends the run on a tap.
class Chicken : public CSceneEx {
public:
    static constexpr const char* kGameName = "Chicken Beat";

    Chicken();
};
