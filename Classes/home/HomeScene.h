#pragma once

#include "CSceneEx.h"

class TopLayer;

// The home screen, at the bottom of the scene stack for the whole run. The constructor builds
// everything it shows.
class HomeScene : public CSceneEx {
public:
    static constexpr const char* kBackground = "img/home_bg.jpg";

    HomeScene();

    // Hides the banner and refreshes the top bar.
    void onEnter() override;
    void onExit() override;

    // Refreshes the gold, with the coin animation when `animated`.
    void onGoldAdded(int gold, bool animated);

    TopLayer* getTopLayer() const { return topLayer; }

private:
    void initView();

    TopLayer* topLayer = nullptr;  // owned by the node tree
};
