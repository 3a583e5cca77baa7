#include "LittleGames/FlySky/FlySky.h"

#include "LittleGames/MiniGameStandIn.h"
#include "engine/scene/Scene.h"

engine::Scene* FlySky::createPhysicsScene() {
    engine::Scene* scene = engine::Scene::create();
    FlySky* layer = create();
    if (!scene || !layer) return nullptr;
    scene->addChild(layer);
    return scene;
}

bool FlySky::init() {
    if (!engine::Layer::init()) return false;
    return addMiniGameStandIn(this, kGameName, 5) != nullptr;
}
