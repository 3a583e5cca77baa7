/*
 * The constructor gives the scene its content through addMiniGameStandIn, mode 12.
 */
#include "LittleGames/RotationBall/CRotationBall.h"

#include "LittleGames/MiniGameStandIn.h"

CRotationBall::CRotationBall() {
    addMiniGameStandIn(this, kGameName, 12);
}
