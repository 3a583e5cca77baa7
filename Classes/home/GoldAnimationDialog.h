#pragma once

#include "engine/base/Types.h"
#include "engine/scene/Layer.h"
#include "engine/scene/LayerColor.h"

// Ten coins flying to the top bar's coin icon over a dark veil that swallows every touch; the
// overlay removes itself when the last coin has arrived.
class GoldAnimationDialog : public engine::Layer {
public:
    static constexpr int kCoinCount = 10;
    // The whole flight, veil fade included.
    static constexpr float kLifetime = 19.f / 15.f;

    GoldAnimationDialog();
    ~GoldAnimationDialog() override = default;
    ENGINE_CREATE_FUNC(GoldAnimationDialog)

    bool init() override;
    // Runs the whole flight towards `target` (world coordinates).
    void setGoldIconPos(const engine::Vec2& target);
    const engine::Vec2& getGoldIconPos() const { return goldIconPos; }
    // The coin start points as fractions of the window.
    static engine::Vec2 coinStart(int index);

private:
    void setGuang(const engine::Vec2& point);

    engine::Vec2 goldIconPos;
    engine::LayerColor* veil_ = nullptr;
};
