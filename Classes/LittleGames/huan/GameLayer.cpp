#include "LittleGames/huan/GameLayer.h"

#include "LittleGames/MiniGameStandIn.h"

bool GameLayer::init() {
    if (!CSceneEx::init()) return false;
    return addMiniGameStandIn(this, kGameName, 7) != nullptr;
}
