#pragma once

#include "engine/base/Ref.h"
#include "engine/scene/Layer.h"

namespace engine {
class Scene;
}  // namespace engine

// The pipe-gap game (eGameMode 22): a layer in its own scene. Until its play is built it shows its
// name and ends the run on a tap.
class FlyppyScene : public engine::Layer {
public:
    static constexpr const char* kGameName = "Flyppy";

    ENGINE_CREATE_FUNC(FlyppyScene)
    // A new scene holding the built game layer; the launcher only pushes it.
    static engine::Scene* createPhysicsScene();

    bool init() override;
};
