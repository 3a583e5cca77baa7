#pragma once

#include "CSceneEx.h"

// The grid-dodge game (eGameMode 8), built by its constructor; the engine scene's init follows.
// Until its play is built it shows its name and ends the run on a tap.
class CWeiBu : public CSceneEx {
public:
    static constexpr const char* kGameName = "Grid Dodge";

    CWeiBu();
};
