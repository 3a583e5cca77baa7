#pragma once

#include "engine/base/Types.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/scene/Node.h"

namespace test_support {

// The screen below the widgets under test: a full-window node that claims (without swallowing)
// and counts the touches that reach it.
class TouchCountingNode : public engine::Node {
public:
    static TouchCountingNode* create() {
        auto* node = new TouchCountingNode();
        node->init();
        node->setContentSize(engine::Size(720, 1280));
        node->autorelease();
        return node;
    }
    void onEnter() override {
        engine::Node::onEnter();
        auto* listener = engine::EventListenerTouchOneByOne::create();
        listener->onTouchBegan = [this](engine::Touch*, engine::Event*) {
            ++began;
            return true;
        };
        listener->onTouchEnded = [this](engine::Touch*, engine::Event*) { ++ended; };
        getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
    }
    int began = 0;
    int ended = 0;
};

}  // namespace test_support
