#pragma once

#include "CSceneEx.h"
#include "engine/scene/Sprite.h"
#include "song/ThemeManager.h"

class ThemeSelectSlider;
class BlocksLayer;

// The theme picker: a live, self-playing song field under the theme strip. A theme chosen on the
// strip re-skins the background, the particles and the running field at once, and is saved.
class ThemeSetScene : public CSceneEx {
public:
    ENGINE_CREATE_FUNC(ThemeSetScene)

    void onEnter() override;
    void onExit() override;

    void onThemeSelect(THEME_TYPE type);
    void onStart(float dt);
    void onBackCallback(engine::Ref* sender);

    ThemeSelectSlider* getSlider() const { return slider; }
    engine::Sprite* getBackground() const { return background; }
    BlocksLayer* getBlocksLayer() const { return blocksLayer; }

private:
    void initView();

    ThemeSelectSlider* slider = nullptr;   // owned by the node tree
    engine::Sprite* background = nullptr;  // owned by the node tree
    BlocksLayer* blocksLayer = nullptr;    // owned by the node tree
};
