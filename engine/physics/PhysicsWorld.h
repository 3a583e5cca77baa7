#pragma once

#include <functional>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/Types.h"

struct cpArbiter;
struct cpSpace;

namespace engine {

class PhysicsBody;
class Scene;

// The simulation of one scene (Scene::createWithPhysics), stepped by the director at the physics
// step of each frame while the scene is on stage.
//
// Each frame: bodies whose nodes moved follow them, the world runs as many fixed sub-steps of
// kSubstep as the time owed allows (so a run is the same at any frame rate), then dynamic bodies
// write their places back to their nodes. Time left over counts in the next frame; a long frame
// runs at most kMaxSubsteps and forgets the rest.
class PhysicsWorld {
public:
    static constexpr double kSubstep = 1.0 / 120.0;
    static constexpr int kMaxSubsteps = 30;

    explicit PhysicsWorld(Scene* scene);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // Points per second squared; (0, -980) until set.
    void setGravity(const Vec2& gravity);
    Vec2 getGravity() const;

    // One frame of `dt` seconds.
    void update(float dt);

    Scene* getScene() const { return scene_; }
    // Bodies in the world, in the order they entered it.
    const std::vector<RefPtr<PhysicsBody>>& getBodies() const { return bodies_; }

    // Attaching and detaching happen as nodes enter and leave; inside a step they wait for its end.
    void addBody(PhysicsBody* body);
    void removeBody(PhysicsBody* body);

private:
    friend class PhysicsBody;
    static unsigned char onBegin(cpArbiter* arbiter, cpSpace* space, void* data);
    bool begin(cpArbiter* arbiter);
    // Brings the body's presence in the space in line with where it belongs, now or (inside a
    // step, where Chipmunk forbids changes) right after it.
    void refresh(PhysicsBody* body);
    void reconcile(PhysicsBody* body);
    void whenUnlocked(std::function<void()> change);
    void runDeferred();
    void followNode(PhysicsBody& body);
    void writeBack(PhysicsBody& body, bool nodeMayHaveMoved);

    Scene* scene_;
    cpSpace* space_;
    std::vector<RefPtr<PhysicsBody>> bodies_;
    std::vector<std::function<void()>> deferred_;
    double owed_ = 0.0;
    bool callbacksRan_ = false;
};

}  // namespace engine
