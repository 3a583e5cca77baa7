#pragma once

#include <vector>

#include "engine/input/EventDispatcher.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsContact.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/testing/EngineTest.h"

namespace engine {

// A running physics scene with no gravity unless a test sets it.
class PhysicsTest : public testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scene_ = runScene(Scene::createWithPhysics());
        world_ = scene_->getPhysicsWorld();
        world_->setGravity(Vec2(0.f, 0.f));
    }

    // An empty node at `at` under `parent` (the scene by default) carrying `body`.
    Node* place(PhysicsBody* body, const Vec2& at, Node* parent = nullptr) {
        Node* node = Node::create();
        node->setPosition(at);
        node->setPhysicsBody(body);
        (parent ? parent : scene_)->addChild(node);
        return node;
    }

    // Listens on `owner` (the scene by default); `answer` decides each begin.
    EventListenerPhysicsContact* listen(std::function<bool(PhysicsContact&)> answer, Node* owner = nullptr) {
        auto* listener = EventListenerPhysicsContact::create();
        listener->onContactBegin = std::move(answer);
        dispatcher()->addEventListenerWithSceneGraphPriority(listener, owner ? owner : scene_);
        return listener;
    }

    static int tagSum(const PhysicsContact& contact) {
        return contact.getShapeA()->getBody()->getTag() + contact.getShapeB()->getBody()->getTag();
    }

    Scene* scene_ = nullptr;
    PhysicsWorld* world_ = nullptr;
};

}  // namespace engine
