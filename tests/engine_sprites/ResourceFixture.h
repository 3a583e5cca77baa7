/*
 * Gives each test an empty resource folder on disk, points the file utilities at it, empties the
 * shared caches and records log lines. SetUp remembers the previous resource root and log sink and
 * TearDown puts them back, so that tests in one process don't see each other's files, textures or
 * messages.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "TestImages.h"
#include "engine/base/GameThread.h"
#include "engine/base/Log.h"
#include "engine/scene/Animation.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/TextureCache.h"
#include "engine/services/FileUtils.h"

// A scratch resource root, clean caches and captured log lines.
class ResourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the X's in place, so this has to be a writable array.
        char pattern[] = "/tmp/sprites_test_XXXXXX";
        root_ = mkdtemp(pattern);
        previousRoot_ = engine::FileUtils::getInstance().getResourceRoot();
        engine::FileUtils::getInstance().reset();
        engine::FileUtils::getInstance().setResourceRoot(root_);
        resetCaches();
        previousSink_ = engine::setLogSink([this](const std::string& line) { logLines_.push_back(line); });
    }
    void TearDown() override {
        resetCaches();
        // The sink captures this, so it must be replaced before the fixture goes away.
        engine::setLogSink(previousSink_);
        engine::FileUtils::getInstance().reset();
        engine::FileUtils::getInstance().setResourceRoot(previousRoot_);
        // With an error code remove_all reports a failure without throwing, so cleaning up can't
        // fail the test.
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
    static void resetCaches() {
        engine::SpriteFrameCache::getInstance().reset();
        engine::AnimationCache::getInstance().reset();
        engine::TextureCache::getInstance().reset();
        engine::GameThread::discardAll();
        engine::AutoreleasePool::getInstance().clear();
    }

    // Returns the relative name, so a call can stand directly where a resource name is expected.
    std::string write(const std::string& name, const std::vector<uint8_t>& bytes) {
        testimages::writeFile(root_ + "/" + name, bytes);
        return name;
    }
    std::string write(const std::string& name, const std::string& text) {
        testimages::writeFile(root_ + "/" + name, text);
        return name;
    }
    std::string full(const std::string& name) const { return root_ + "/" + name; }

    std::string root_;
    std::string previousRoot_;
    engine::LogSink previousSink_;
    std::vector<std::string> logLines_;
};
