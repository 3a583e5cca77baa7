#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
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

// A scratch writable folder, every service fresh, and the log captured.
class ServicesTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/services_test_XXXXXX";
        writable_ = mkdtemp(pattern);
        previousWritable_ = engine::FileUtils::getInstance().getWritablePath();
        engine::FileUtils::getInstance().setWritablePath(writable_);
        resetServices();
        previousSink_ = engine::setLogSink([this](const std::string& line) { logLines_.push_back(line); });
    }
    void TearDown() override {
        resetServices();
        engine::setLogSink(previousSink_);
        engine::FileUtils::getInstance().setWritablePath(previousWritable_);
        std::error_code ec;
        std::filesystem::remove_all(writable_, ec);
    }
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
    size_t logsContaining(const std::string& text) const {
        size_t count = 0;
        for (const auto& line : logLines_) count += line.find(text) != std::string::npos;
        return count;
    }

    std::string writable_;
    std::string previousWritable_;
    engine::LogSink previousSink_;
    std::vector<std::string> logLines_;
};
