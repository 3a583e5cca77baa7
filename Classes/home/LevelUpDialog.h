#pragma once

#include "engine/scene/Layer.h"

// The panel a result screen shows after the game that raised the player level.
class LevelUpDialog : public engine::Layer {
public:
    LevelUpDialog() = default;
    ~LevelUpDialog() override;

    bool init() override;
};
