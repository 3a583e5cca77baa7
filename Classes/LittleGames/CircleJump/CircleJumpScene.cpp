#include "LittleGames/CircleJump/CircleJumpScene.h"

#include "LittleGames/MiniGameStandIn.h"
#include "engine/scene/Scene.h"

engine::Scene* CircleJumpScene::createPhysicsScene() {
    engine::Scene* scene = engine::Scene::create();
    CircleJumpScene* layer = create();
    if (!scene || !layer) return nullptr;
    scene->addChild(layer);
    return scene;
}

bool CircleJumpScene::init() {
    if (!engine::Layer::init()) return false;
    return addMiniGameStandIn(this, kGameName) != nullptr;
}
