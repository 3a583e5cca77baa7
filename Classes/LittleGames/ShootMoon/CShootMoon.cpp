/*
 * The constructor gives the scene its content through addMiniGameStandIn, mode 9.
 */
#include "LittleGames/ShootMoon/CShootMoon.h"

#include "LittleGames/MiniGameStandIn.h"

CShootMoon::CShootMoon() {
    addMiniGameStandIn(this, kGameName, 9);
}
