#include "home/SongSelectScene.h"

SongSelectScene::~SongSelectScene() = default;

bool SongSelectScene::init() {
    return CSceneEx::init();
}
