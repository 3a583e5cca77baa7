#pragma once

#include "engine/scene/Node.h"

namespace engine {

// The root of what is on stage: window-sized, placed by its origin (its anchor only pivots).
class Scene : public Node {
public:
    Scene() = default;
    static Scene* create();
    bool init() override;
};

}  // namespace engine
