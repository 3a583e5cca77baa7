#include "LittleGames/Dian/Dian.h"

#include "LittleGames/MiniGameStandIn.h"
#include "engine/services/UserDefault.h"

bool Dian::init() {
    if (!CSceneEx::init()) return false;
    firstGameValue = engine::UserDefault::getInstance().getIntegerForKey(kFirstGameKey, 0);
    return addMiniGameStandIn(this, kGameName, 6) != nullptr;
}
