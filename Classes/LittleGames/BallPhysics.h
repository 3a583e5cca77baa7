#pragma once

#include <cstdint>
#include <string>

#include "engine/base/Types.h"
#include "engine/physics/PhysicsBody.h"

namespace engine {
class Node;
class PhysicsContact;
class Sprite;
}  // namespace engine

// The body tags of the ball games; a contact is named by the sum of its two tags.
enum class BodyTag : int {
    Ground = 1,
    Ball = 2,
    Barrier = 4,
    BottomEdge = 8,
    Gate = 16,
};

namespace ballphysics {

constexpr int kBallGround = 3;
constexpr int kBallBarrier = 6;
constexpr int kBarrierBarrier = 8;
constexpr int kBallBottomEdge = 10;
constexpr int kBallGate = 18;

constexpr uint32_t kBallCategory = 1;
constexpr uint32_t kBallCollision = 1;
constexpr uint32_t kBallContactTest = 3;
constexpr uint32_t kGroundCollision = 0xfffd;
constexpr uint32_t kBottomEdgeCollision = 0xfffc;
constexpr uint32_t kEdgeContactTest = 1;
constexpr uint32_t kBarrierCategory = 2;
constexpr uint32_t kBarrierCollision = 0xfffe;
constexpr uint32_t kBarrierContactTest = 3;
// A passed, faded barrier: the ball no longer reports it.
constexpr uint32_t kFadedContactTest = 0xfffe;
constexpr float kEdgeBorder = 3.f;

constexpr const char* kBallImage = "flysky/ball.png";
constexpr const char* kBallShadowImage = "flysky/ball_shadow.png";
constexpr const char* kGroundImage = "lunhui_hero.png";

engine::PhysicsMaterial material();

// The masks and tag of each body kind.
void setBallMasks(engine::PhysicsBody* body);
void setGroundMasks(engine::PhysicsBody* body);
void setBottomEdgeMasks(engine::PhysicsBody* body);
void setBarrierMasks(engine::PhysicsBody* body);
void setGateMasks(engine::PhysicsBody* body);

// The tag sum of a contact (0 for a shape without a body).
int tagSum(engine::PhysicsContact& contact);

// The ball with its shadow and circle body, gravity off until the first tap. A missing image
// gives a plain ball of the usual size so that a run still plays.
engine::Sprite* createBall();
// The tinted ground strip with its edge box body, `size` wide and high, centred on `position`.
engine::Node* createGround(const engine::Size& size, const engine::Color4B& colour);
// An empty node at the origin carrying the line along the bottom of a window `width` wide.
engine::Node* createBottomEdge(float width);
// Up and down until the first tap.
void startIdleBob(engine::Node* ball);
// A tap: the ball falls from now on and is kicked up at `speed`.
void kickBall(engine::Node* ball, float speed);

}  // namespace ballphysics
