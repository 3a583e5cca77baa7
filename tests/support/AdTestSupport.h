#pragma once

#include "engine/base/Types.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/scene/Layer.h"
#include "engine/services/JavaBridge.h"
#include "engine/services/MessageBox.h"
#include "engine/testing/EngineTest.h"
#include "platform/ads/CAdsDelegate.h"

// The Java classes the ad code calls, and the bridge's call log.
struct AdBridgeCalls {
    static constexpr const char* kGeneral = "cn/velmora/toolkit/FunctionLibrary";
    static constexpr const char* kRewarded = "cn/velmora/toolkit/RewardedAdsLibrary";
    static constexpr const char* kNative = "cn/velmora/toolkit/AdmobNativeUtils";
    static constexpr const char* kFirebase = "cn/velmora/toolkit/FirebaseAnalyticsLibrary";

    static void clearCalls() { engine::JavaBridge::getInstance().clearCalls(); }
};

// A fresh engine (the fixture resets the Java side and the ad bridge) and a screen that counts
// the touches that get past the overlays above it.
class AdBridgeTest : public engine::testing::EngineTest, public AdBridgeCalls {
protected:
    // Adds to `parent`, at z 0, a layer that counts in `screenTouches` the touches reaching it.
    void addCountingScreen(engine::Node* parent) {
        auto* screen = engine::Layer::create();
        auto* listener = engine::EventListenerTouchOneByOne::create();
        listener->onTouchBegan = [this](engine::Touch*, engine::Event*) { return ++screenTouches, true; };
        dispatcher()->addEventListenerWithSceneGraphPriority(listener, screen);
        parent->addChild(screen, 0);
    }
    // Taps `point` and tells how many touches reached the counting screen.
    int tapThrough(const engine::Vec2& point) {
        const int before = screenTouches;
        tap(point);
        return screenTouches - before;
    }

    int screenTouches = 0;
};
