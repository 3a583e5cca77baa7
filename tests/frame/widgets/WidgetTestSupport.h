#pragma once

#include <vector>

#include "engine/base/Types.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/testing/EngineTest.h"
#include "support/TouchCountingNode.h"

namespace widgets_test {

using Below = test_support::TouchCountingNode;

class WidgetTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        usePackageResources();
        engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile("img/home.plist");
        engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile("img/game.plist");
        scene_ = runScene();
        below_ = Below::create();
        scene_->addChild(below_, -100);
    }

    // A drag in small steps, as a finger moves.
    void dragTo(const engine::Vec2& from, const engine::Vec2& to, int steps = 4, int id = 0) {
        for (int i = 1; i <= steps; ++i) touchMove(from + (to - from) * (static_cast<float>(i) / steps), id);
    }

    engine::Scene* scene_ = nullptr;
    Below* below_ = nullptr;
};

}  // namespace widgets_test
