#include "LittleGames/Chicken/Chicken.h"

#include "LittleGames/MiniGameStandIn.h"

Chicken::Chicken() {
    addMiniGameStandIn(this, kGameName);
}
