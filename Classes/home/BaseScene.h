#pragma once

#include "CSceneEx.h"

// The scene base of the instrument and language pickers.
class BaseScene : public CSceneEx {
public:
    void onEnter() override;
    void onExit() override;
};
