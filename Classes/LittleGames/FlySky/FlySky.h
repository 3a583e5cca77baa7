#pragma once

#include "engine/base/Ref.h"
#include "engine/scene/Layer.h"

namespace engine {
class Scene;
}  // namespace engine

// The sky-climb game (eGameMode 5): a layer in its own scene. Until its play is built it shows its
// name and ends the run on a tap.
class FlySky : public engine::Layer {
public:
    static constexpr const char* kGameName = "Sky Rush";

    ENGINE_CREATE_FUNC(FlySky)
    // A new scene holding the built game layer; the launcher only pushes it.
    static engine::Scene* createPhysicsScene();

    bool init() override;
};
