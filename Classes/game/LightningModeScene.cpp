#include "game/LightningModeScene.h"

#include "LittleGames/MiniGameStandIn.h"

LightningModeScene::LightningModeScene() {
    addMiniGameStandIn(this, kGameName);
}
