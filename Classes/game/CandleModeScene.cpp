#include "game/CandleModeScene.h"

#include "LittleGames/MiniGameStandIn.h"

CandleModeScene::CandleModeScene() {
    addMiniGameStandIn(this, kGameName);
}
