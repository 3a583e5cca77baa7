#pragma once

#include <vector>

#include "engine/base/Types.h"
#include "engine/scene/Node.h"

namespace engine {
class Sprite;
}  // namespace engine

// FlySky's fourteen obstacle kinds.
using Obstacle_Type = int;
constexpr Obstacle_Type kObstacleKinds = 14;

// One obstacle of FlySky's column: barrier sprites spinning or sliding around its origin. Built
// once and reused through the obstacle pool.
class Obstacle : public engine::Node {
public:
    // Alternates the spin direction from one build to the next.
    static inline bool isReverse = false;

    static Obstacle* create(Obstacle_Type kind);
    ~Obstacle() override;
    bool init() override;

    virtual Obstacle_Type getObType() const { return type_; }
    virtual void setObType(Obstacle_Type kind) { type_ = kind; }
    virtual float getObsHeight() const { return obsHeight_; }
    virtual void setObsHeight(float height) { obsHeight_ = height; }
    virtual int getPreAlpha() const { return preAlpha_; }
    virtual void setPreAlpha(int alpha) { preAlpha_ = alpha; }

    // Builds the parts of the kind as children and sets the height.
    void initView();

    bool getActive() const { return active_; }
    void setActive(bool active);
    bool getHadPassed() const { return hadPassed_; }
    // With fade the parts vanish and the ball no longer reports them.
    void setHadPassed(bool passed, bool fade = false);
    // Handed out again: reporting, opaque and shown.
    void resetInitState();
    void setColor4B(const engine::Color4B& color, engine::Node* node);
    void createPhysicsBodyForOBThree(engine::Node* node);

    const std::vector<engine::Sprite*>& getParts() const { return parts_; }

private:
    void addPart(engine::Sprite* part, const engine::Vec2& position, engine::PhysicsBody* body);
    engine::PhysicsBody* shapeBody(const char* name, engine::Sprite* part) const;
    engine::PhysicsBody* boxBody(engine::Sprite* part) const;
    float toggleAngle();

    bool active_ = true;
    bool hadPassed_ = false;
    Obstacle_Type type_ = 0;
    float obsHeight_ = 0.f;
    int preAlpha_ = 255;
    std::vector<engine::Sprite*> parts_;  // owned by the node tree
};
