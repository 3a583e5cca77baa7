/*
 * Sets up a window-sized root node, optionally with a physics world. initWithPhysics runs init()
 * first and creates the world only once that succeeds, handing it this scene.
 */
#include "engine/scene/Scene.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Layer.h"

namespace engine {

Scene::Scene() = default;
Scene::~Scene() = default;

Scene* Scene::create() {
    return createInstance<Scene>();
}

Scene* Scene::createWithPhysics() {
    return createWith(&Scene::initWithPhysics);
}

bool Scene::initWithPhysics() {
    if (!init()) return false;
    physicsWorld_ = std::make_unique<PhysicsWorld>(this);
    return true;
}

bool Scene::init() {
    if (!Node::init()) return false;
    fitToWindow(*this);
    return true;
}

}  // namespace engine
