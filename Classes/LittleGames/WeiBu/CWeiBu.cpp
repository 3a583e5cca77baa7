#include "LittleGames/WeiBu/CWeiBu.h"

#include "LittleGames/MiniGameStandIn.h"

CWeiBu::CWeiBu() {
    addMiniGameStandIn(this, kGameName, 8);
}
