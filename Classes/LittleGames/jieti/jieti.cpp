#include "LittleGames/jieti/jieti.h"

#include "LittleGames/MiniGameStandIn.h"

bool jieti::init() {
    if (!CSceneEx::init()) return false;
    return addMiniGameStandIn(this, kGameName, 10) != nullptr;
}
