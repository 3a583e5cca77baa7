#pragma once

#include <string>
#include <vector>

#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/services/JavaBridge.h"
#include "engine/services/MessageBox.h"
#include "engine/testing/EngineTest.h"
#include "platform/CAdsDelegate.h"
#include "platform/VideoAdsHandler.h"

// Packaged assets, an empty Java side, an idle video bridge, and a running scene whose bottom
// layer counts the touches that reach it.
class AdDialogTest : public engine::testing::EngineTest {
protected:
    static constexpr const char* kGeneral = "cn/velmora/toolkit/FunctionLibrary";
    static constexpr const char* kRewarded = "cn/velmora/toolkit/RewardedAdsLibrary";
    static constexpr const char* kNative = "cn/velmora/toolkit/AdmobNativeUtils";

    void SetUp() override {
        EngineTest::SetUp();
        resetBridge();
        usePackageResources();
        engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile("img/appwall.plist");
        engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile("img/home.plist");
        scene = runScene();
        auto* screen = engine::Layer::create();
        auto* listener = engine::EventListenerTouchOneByOne::create();
        listener->onTouchBegan = [this](engine::Touch*, engine::Event*) { return ++screenTouches, true; };
        dispatcher()->addEventListenerWithSceneGraphPriority(listener, screen);
        scene->addChild(screen, 0);
    }
    void TearDown() override {
        VideoAdsHandler::getInstance()->cleanVideoCallbacks();
        resetBridge();
        EngineTest::TearDown();
    }
    static void resetBridge() {
        engine::JavaBridge::getInstance().reset();
        engine::MessageBox::reset();
        CAdsDelegate::getInstance()->cleanRewardedCallbacks();
        CAdsDelegate::getInstance()->setIsCurrentSceneActive(false);
    }

    // Taps `point` and tells how many touches reached the counting screen.
    int tapThrough(const engine::Vec2& point) {
        const int before = screenTouches;
        tap(point);
        return screenTouches - before;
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
    static void clearCalls() { engine::JavaBridge::getInstance().clearCalls(); }

    engine::Scene* scene = nullptr;
    int screenTouches = 0;
};
