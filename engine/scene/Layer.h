#pragma once

#include "engine/scene/Node.h"

namespace engine {

// A window-sized node placed by its origin (its anchor, the centre, only pivots scale and rotation).
class Layer : public Node {
public:
    Layer() = default;
    static Layer* create();
    bool init() override;
};

}  // namespace engine
