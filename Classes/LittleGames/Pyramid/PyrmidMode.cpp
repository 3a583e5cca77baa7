#include "LittleGames/Pyramid/PyrmidMode.h"

#include "LittleGames/MiniGameStandIn.h"

bool PyrmidMode::init() {
    if (!CSceneEx::init()) return false;
    return addMiniGameStandIn(this, kGameName, 11) != nullptr;
}
