#include "LittleGames/JinGuBang/CJinGuBang.h"

#include "LittleGames/MiniGameStandIn.h"

CJinGuBang::CJinGuBang() {
    addMiniGameStandIn(this, kGameName, 4);
}
