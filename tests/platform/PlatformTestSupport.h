#pragma once

#include <string>
#include <vector>

#include "engine/services/JavaBridge.h"
#include "engine/services/MessageBox.h"
#include "engine/testing/EngineTest.h"

// A fresh engine and an empty Java side for each test.
class PlatformTest : public engine::testing::EngineTest {
protected:
    // The calls that reached a Java method.
    static std::vector<engine::JavaBridge::Call> answeredCalls() {
        std::vector<engine::JavaBridge::Call> found;
        for (const auto& call : engine::JavaBridge::getInstance().calls()) {
            if (call.found) found.push_back(call);
        }
        return found;
    }
};
