/*
 * Gives UI widget tests a recorder for fired actions and a screen fixture that makes sprite frames
 * of a requested size on demand. The frames go through the shared sprite frame cache, so widgets
 * can look them up by the returned name.
 */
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
#include "support/ScreenTest.h"

namespace uikit_test {

using Below = test_support::TouchCountingNode;

// Records the targets an action was fired with.
struct Fired {
    std::vector<engine::Node*> targets;
    // The callback captures this, so the recorder has to stay alive and in place for as long as
    // the action can fire.
    engine::CallFuncN* action() {
        return engine::CallFuncN::create([this](engine::Node* target) { targets.push_back(target); });
    }
    size_t count() const { return targets.size(); }
};

class UiKitTest : public test_support::ScreenTest {
protected:
    // A cached frame of that size named "kit/<w>x<h>.png", cut from a plain 512 x 512 texture.
    std::string frame(int width, int height) {
        // The texture is made on first use and then shared, so width and height must stay within
        // 512.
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

    engine::RefPtr<engine::Texture2D> texture_;
};

}  // namespace uikit_test
