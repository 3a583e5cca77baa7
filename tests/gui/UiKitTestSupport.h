#pragma once

#include <string>
#include <vector>

#include "engine/actions/InstantActions.h"
#include "engine/base/Types.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/Texture2D.h"
#include "engine/testing/EngineTest.h"
#include "support/TouchCountingNode.h"

namespace uikit_test {

using Below = test_support::TouchCountingNode;

// Records the targets an action was fired with.
struct Fired {
    std::vector<engine::Node*> targets;
    engine::CallFuncN* action() {
        return engine::CallFuncN::create([this](engine::Node* target) { targets.push_back(target); });
    }
    size_t count() const { return targets.size(); }
};

class UiKitTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        usePackageResources();
        scene_ = runScene();
        below_ = Below::create();
        scene_->addChild(below_, -100);
    }

    // A cached frame of that size named "kit/<w>x<h>.png", cut from a plain 512 x 512 texture.
    std::string frame(int width, int height) {
        if (!texture_) {
            texture_ = engine::Texture2D::createWithData(std::vector<uint8_t>(512 * 512 * 4, 255), 512, 512);
        }
        const std::string name = "kit/" + std::to_string(width) + "x" + std::to_string(height) + ".png";
        auto& cache = engine::SpriteFrameCache::getInstance();
        if (!cache.getSpriteFrameByName(name)) {
            cache.addSpriteFrame(engine::SpriteFrame::createWithTexture(
                                     texture_.get(), engine::Rect(0, 0, float(width), float(height))),
                                 name);
        }
        return name;
    }

    // A drag in equal steps, as a finger moves.
    void dragTo(const engine::Vec2& from, const engine::Vec2& to, int steps, int id = 0) {
        for (int i = 1; i <= steps; ++i) touchMove(from + (to - from) * (static_cast<float>(i) / steps), id);
    }

    engine::Scene* scene_ = nullptr;
    Below* below_ = nullptr;
    engine::RefPtr<engine::Texture2D> texture_;
};

}  // namespace uikit_test
