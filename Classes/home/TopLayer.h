#pragma once

#include "engine/base/Types.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/CharMapLabel.h"

// The top bar's gold count with its coin icon. While on the stage it answers "update_ani" (gold
// added by a video gift) with the bonus sound, a coin flight towards its icon over its parent and
// then a "+50" pop-up beside the refreshed count.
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
    // Shows the current gold without animation.
    void updateView();
    // The coin flight; the amount does not change the picture.
    void addGoldAni(int amount);
    // The "+50" pop-up and the refreshed, pulsing count that end the flight.
    void showScore();
    // The coin icon's centre in world coordinates.
    engine::Vec2 getGoldIconPos() const;

    engine::Sprite* getGoldIcon() const { return goldIcon; }
    engine::CharMapLabel* getGoldLabel() const { return goldLabel; }

private:
    float halfHeight = 0;
    engine::Sprite* goldPanel = nullptr;
    engine::Sprite* goldIcon = nullptr;
    engine::CharMapLabel* goldLabel = nullptr;
};
