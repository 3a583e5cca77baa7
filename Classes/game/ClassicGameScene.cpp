#include "game/ClassicGameScene.h"

#include <new>

#include "LittleGames/MiniGameStandIn.h"

ClassicGameScene* ClassicGameScene::create(eGameMode mode) {
    auto* scene = new (std::nothrow) ClassicGameScene();
    if (scene && scene->init() && addMiniGameStandIn(scene, kGameName)) {
        scene->setGameMode(mode);
        scene->autorelease();
        return scene;
    }
    delete scene;
    return nullptr;
}
