#include "game/GameScene.h"

bool GameScene::init() {
    return CSceneEx::init();
}
