#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/base/GameThread.h"
#include "engine/base/Log.h"
#include "engine/services/Clock.h"
#include "engine/services/Device.h"
#include "engine/services/FileUtils.h"
#include "engine/services/JavaBridge.h"
#include "engine/services/MessageBox.h"
#include "engine/services/NotificationCenter.h"
#include "engine/services/Random.h"
#include "engine/services/UserDefault.h"
#include "engine/testing/EngineTest.h"

// Every service fresh over the engine fixture's writable folder, with its log capture.
class ServicesTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        writable_ = writablePath();
        writable_.pop_back();  // without the trailing "/", as the tests join names with "/"
        resetServices();
    }
    void TearDown() override {
        resetServices();
        EngineTest::TearDown();
    }
    // What a fresh start of the program sees of these services.
    static void resetServices() {
        engine::UserDefault::getInstance().reset();
        engine::NotificationCenter::getInstance().reset();
        engine::JavaBridge::getInstance().reset();
        engine::MessageBox::reset();
        engine::Random::reset();
        engine::Clock::reset();
        engine::Device::reset();
        engine::GameThread::discardAll();
    }
    size_t logsContaining(const std::string& text) const { return loggedCount(text); }

    std::string writable_;
};
