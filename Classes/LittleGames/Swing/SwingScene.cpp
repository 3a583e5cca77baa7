/*
 * Wraps one layer in a new scene and returns null when either is missing; the layer's init fails
 * if addMiniGameStandIn returns null.
 */
#include "LittleGames/Swing/SwingScene.h"

#include "LittleGames/MiniGameStandIn.h"
#include "engine/scene/Scene.h"

engine::Scene* SwingScene::createPhysicsScene() {
    engine::Scene* scene = engine::Scene::create();
    SwingScene* layer = create();
    if (!scene || !layer) return nullptr;
    scene->addChild(layer);
    return scene;
}

bool SwingScene::init() {
    if (!engine::Layer::init()) return false;
    return addMiniGameStandIn(this, kGameName) != nullptr;
}
