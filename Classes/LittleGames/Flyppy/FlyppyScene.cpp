/*
 * Builds a layer inside a plain scene without physics; the layer's init succeeds only if
 * addMiniGameStandIn returns a node for its name.
 */
#include "LittleGames/Flyppy/FlyppyScene.h"

#include "LittleGames/MiniGameStandIn.h"
#include "engine/scene/Scene.h"

engine::Scene* FlyppyScene::createPhysicsScene() {
    engine::Scene* scene = engine::Scene::create();
    FlyppyScene* layer = create();
    if (!scene || !layer) return nullptr;
    scene->addChild(layer);
    return scene;
}

bool FlyppyScene::init() {
    if (!engine::Layer::init()) return false;
    return addMiniGameStandIn(this, kGameName) != nullptr;
}
