#pragma once

#include "CSceneEx.h"

// The moon-shooting game (eGameMode 9), built by its constructor; the engine scene's init follows.
// Until its play is built it shows its name and ends the run on a tap.
class CShootMoon : public CSceneEx {
public:
    static constexpr const char* kGameName = "Moon Shot";

    CShootMoon();
};
