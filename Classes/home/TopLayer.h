#pragma once

#include "engine/base/Types.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/CharMapLabel.h"

class LevelProgressBar;

// The bar across the top of the home scene, the song list, the pickers and the result screens:
// the level with its progress on the left, the gold with its coin icon on the right. It redraws
// on request ("update") and flies coins to its icon when gold was added ("update_ani").
class TopLayer : public engine::Node {
public:
    static constexpr const char* kFlightName = "gold_ani";
    // The pop-up follows the coins' arrival.
    static constexpr float kShowScoreDelay = 19.f / 15.f;

    TopLayer() = default;
    ~TopLayer() override;
    ENGINE_CREATE_FUNC(TopLayer)

    bool init() override;
    void onEnter() override;
    void onExit() override;

    void initView();
    // Shows the current gold and level without animation.
    void updateView();
    // The coin flight; the amount does not change the picture.
    void addGoldAni(int amount);
    // The "+50" pop-up and the refreshed, pulsing count that end the flight.
    void showScore();
    // The coin icon's centre in world coordinates.
    engine::Vec2 getGoldIconPos() const;

    engine::Sprite* getGoldIcon() const { return goldIcon; }
    engine::CharMapLabel* getGoldLabel() const { return goldLabel; }
    LevelProgressBar* getLevelBar() const { return levelBar; }

private:
    float halfHeight = 0;
    engine::Sprite* goldIcon = nullptr;
    engine::CharMapLabel* goldLabel = nullptr;
    LevelProgressBar* levelBar = nullptr;
    engine::Sprite* goldPanel_ = nullptr;
};
