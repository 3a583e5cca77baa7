#pragma once

#include "CSceneEx.h"

// The lightning challenge (eGameMode 18), constructed and given the engine scene's init by the launcher.
// Until its play is built it shows its name and ends the run on a tap.
class LightningModeScene : public CSceneEx {
public:
    static constexpr const char* kGameName = "Lightning";

    LightningModeScene();
};
