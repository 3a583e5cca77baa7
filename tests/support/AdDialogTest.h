#pragma once

#include <string>
#include <vector>

#include "engine/scene/Scene.h"
#include "engine/scene/SpriteFrameCache.h"
#include "platform/ads/VideoAdsHandler.h"
#include "support/AdTestSupport.h"
#include "support/ScreenTest.h"

// A screen test (packaged assets, the app-wall and home sheets, a running scene with a
// touch-counting node below) for dialogs and overlays that talk to the ad bridge.
class AdDialogTest : public test_support::ScreenTest, public AdBridgeCalls {
protected:
    void SetUp() override { ScreenTest::SetUp({"img/appwall.plist", "img/home.plist"}); }
    void TearDown() override {
        VideoAdsHandler::getInstance()->cleanVideoCallbacks();
        ScreenTest::TearDown();
    }

    // Taps `point` and tells how many touches reached the screen below.
    int tapThrough(const engine::Vec2& point) {
        const int before = below_->began;
        tap(point);
        return below_->began - before;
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
};
