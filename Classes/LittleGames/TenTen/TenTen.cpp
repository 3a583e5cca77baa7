#include "LittleGames/TenTen/TenTen.h"

#include "LittleGames/MiniGameStandIn.h"

TenTen::TenTen() {
    addMiniGameStandIn(this, kGameName);
}
