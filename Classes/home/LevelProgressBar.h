#pragma once

#include "engine/scene/Sprite.h"

// The level badge with the bar of games played toward the next level.
class LevelProgressBar : public engine::Sprite {
public:
    LevelProgressBar() = default;
    ~LevelProgressBar() override;

    bool init() override;
};
