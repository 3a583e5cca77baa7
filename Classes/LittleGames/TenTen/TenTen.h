#pragma once

#include "CSceneEx.h"

// The 10x10 block puzzle (eGameMode 15), built by its constructor; the engine scene's init follows.
// Until its play is built it shows its name and ends the run on a tap.
class TenTen : public CSceneEx {
public:
    static constexpr const char* kGameName = "10x10 Blocks";

    TenTen();
};
