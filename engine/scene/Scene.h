#pragma once

#include <memory>

#include "engine/scene/Node.h"

namespace engine {

class PhysicsWorld;

// The root of what is on stage: window-sized, placed by its origin (its anchor only pivots).
class Scene : public Node {
public:
    Scene();
    ~Scene() override;
    static Scene* create();
    // A scene with its own physics world, stepped while the scene is on stage.
    static Scene* createWithPhysics();
    bool init() override;
    bool initWithPhysics();

    // Null for a scene made without physics.
    PhysicsWorld* getPhysicsWorld() const { return physicsWorld_.get(); }

private:
    std::unique_ptr<PhysicsWorld> physicsWorld_;
};

}  // namespace engine
