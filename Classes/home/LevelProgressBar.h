#pragma once

#include "engine/scene/Sprite.h"
#include "engine/ui/CharMapLabel.h"
#include "engine/ui/NineSliceSprite.h"

// The level badge and the bar of games played toward the next level.
class LevelProgressBar : public engine::Sprite {
public:
    static constexpr float kMinimumWidth = 24.f;

    LevelProgressBar() = default;
    ~LevelProgressBar() override = default;
    ENGINE_CREATE_FUNC(LevelProgressBar)

    bool init() override;
    void initView();
    // Level number and fill from the player profile.
    void updateView();
    virtual int getPercentage() const { return percentage; }
    // Ignored while there is no fill.
    virtual void setPercentage(int value);

    engine::CharMapLabel* getLevelLabel() const { return levelLabel; }
    engine::NineSliceSprite* getFill() const { return fill; }
    float getFullWidth() const { return fullWidth; }

private:
    int percentage = 0;
    engine::CharMapLabel* levelLabel = nullptr;
    engine::NineSliceSprite* fill = nullptr;
    float minimumWidth = kMinimumWidth;
    float fullWidth = 0;
};
