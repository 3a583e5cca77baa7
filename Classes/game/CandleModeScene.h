#pragma once

#include "CSceneEx.h"

// The candle challenge (eGameMode 14), constructed and given the engine scene's init by the launcher.
// Until its play is built it shows its name and ends the run on a tap.
class CandleModeScene : public CSceneEx {
public:
    static constexpr const char* kGameName = "Candle";

    CandleModeScene();
};
