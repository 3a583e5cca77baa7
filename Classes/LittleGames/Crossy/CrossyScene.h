#pragma once

#include "engine/base/Ref.h"
#include "engine/scene/Layer.h"

namespace engine {
class Scene;
}  // namespace engine

// The road-crossing game (eGameMode 20): a layer in its own scene. Until its play is built it shows its
// name and ends the run on a tap.
class CrossyScene : public engine::Layer {
public:
    static constexpr const char* kGameName = "Road Cross";

    ENGINE_CREATE_FUNC(CrossyScene)
    // A new scene holding the built game layer; the launcher only pushes it.
    static engine::Scene* createPhysicsScene();

    bool init() override;
};
