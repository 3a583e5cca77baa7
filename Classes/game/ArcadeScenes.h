#pragma once

#include <string>

#include "MySprite.h"
#include "engine/scene/Node.h"
#include "engine/ui/CharMapLabel.h"

// Pieces the tile-challenge scenes share.
namespace arcade_scene {

// The current theme's background, centred under everything, and its particles.
void addThemeBackground(engine::Node* scene);
// The one-shot back button; it leaves through the ad gate and pops the scene.
MySprite* createBackButton();
// The big white score digits, "0" to start with.
engine::CharMapLabel* createScoreLabel();
// A black veil over the whole window, transparent.
engine::Sprite* createDarkMask();
// "%d" of the value, pulsing once.
void showScore(engine::CharMapLabel* label, int value);

}  // namespace arcade_scene
