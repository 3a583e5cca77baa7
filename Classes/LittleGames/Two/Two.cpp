#include "LittleGames/Two/Two.h"

#include "LittleGames/MiniGameStandIn.h"
#include "engine/base/Ref.h"
#include "engine/scene/Scene.h"

engine::Scene* Two::createScene() {
    engine::Scene* scene = engine::Scene::create();
    Two* game = engine::createInstance<Two>();
    if (!scene || !game) return nullptr;
    scene->addChild(game);
    return scene;
}

bool Two::init() {
    if (!CSceneEx::init()) return false;
    return addMiniGameStandIn(this, kGameName) != nullptr;
}
