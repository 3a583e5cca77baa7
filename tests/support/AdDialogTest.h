#pragma once

#include <string>
#include <vector>

#include "engine/scene/Scene.h"
#include "engine/scene/SpriteFrameCache.h"
#include "platform/ads/VideoAdsHandler.h"
#include "support/AdTestSupport.h"

// Packaged assets, an empty Java side, an idle video bridge, and a running scene whose bottom
// layer counts the touches that reach it.
class AdDialogTest : public AdBridgeTest {
protected:
    void SetUp() override {
        AdBridgeTest::SetUp();
        usePackageResources();
        engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile("img/appwall.plist");
        engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile("img/home.plist");
        scene = runScene();
        addCountingScreen(scene);
    }
    void TearDown() override {
        VideoAdsHandler::getInstance()->cleanVideoCallbacks();
        AdBridgeTest::TearDown();
    }

    // The world centre of a node.
    static engine::Vec2 centreOf(engine::Node* node) {
        const engine::Size s = node->getContentSize();
        return node->convertToWorldSpace(engine::Vec2(s.width / 2, s.height / 2));
    }
    // Taps a button and runs the frames its delayed click needs.
    void press(engine::Node* button) {
        tap(centreOf(button));
        step(3);
    }

    // "name" or "name:arg" for each call into `classPath`, answered or not, in order.
    static std::vector<std::string> callsTo(const std::string& classPath) {
        std::vector<std::string> out;
        for (const auto& call : engine::JavaBridge::getInstance().calls()) {
            if (call.classPath != classPath) continue;
            std::string text = call.name;
            for (const auto& arg : call.args) {
                if (auto* s = std::get_if<std::string>(&arg)) text += ":" + *s;
                if (auto* b = std::get_if<bool>(&arg)) text += *b ? ":true" : ":false";
                if (auto* i = std::get_if<int32_t>(&arg)) text += ":" + std::to_string(*i);
            }
            out.push_back(text);
        }
        return out;
    }

    engine::Scene* scene = nullptr;
};
