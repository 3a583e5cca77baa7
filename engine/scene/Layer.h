#pragma once

#include "engine/scene/Node.h"

namespace engine {

// Makes `node` window-sized and placed by its origin (its anchor, the centre, only pivots scale
// and rotation), as layers and scenes are.
void fitToWindow(Node& node);

// A window-sized node placed by its origin.
class Layer : public Node {
public:
    Layer() = default;
    static Layer* create();
    bool init() override;
};

}  // namespace engine
