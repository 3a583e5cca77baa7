#include "LittleGames/Crossy/CrossyScene.h"

#include "LittleGames/MiniGameStandIn.h"
#include "engine/scene/Scene.h"

engine::Scene* CrossyScene::createPhysicsScene() {
    engine::Scene* scene = engine::Scene::create();
    CrossyScene* layer = create();
    if (!scene || !layer) return nullptr;
    scene->addChild(layer);
    return scene;
}

bool CrossyScene::init() {
    if (!engine::Layer::init()) return false;
    return addMiniGameStandIn(this, kGameName) != nullptr;
}
