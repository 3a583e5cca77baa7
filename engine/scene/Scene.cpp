#include "engine/scene/Scene.h"

#include "engine/scene/Layer.h"

namespace engine {

Scene* Scene::create() {
    return createInstance<Scene>();
}

bool Scene::init() {
    if (!Node::init()) return false;
    fitToWindow(*this);
    return true;
}

}  // namespace engine
