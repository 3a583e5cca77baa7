/*
 * Gives tests a scratch folder that is also the resource root, so a file stored with write() can
 * be loaded by the same relative name.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestImages.h"
#include "engine/base/Log.h"
#include "engine/services/FileUtils.h"
#include "engine/testing/EngineTest.h"

// The engine fixture with the test's scratch folder as resource root.
class ResourceTest : public engine::testing::EngineTest {
protected:
    // Fixtures that override this must call it before writing or loading files.
    void SetUp() override {
        EngineTest::SetUp();
        setResourceRoot(writablePath());
    }

    // Returns the relative name, ready to pass to a loader.
    std::string write(const std::string& name, const std::vector<uint8_t>& bytes) {
        testimages::writeFile(full(name), bytes);
        return name;
    }
    std::string write(const std::string& name, const std::string& text) {
        testimages::writeFile(full(name), text);
        return name;
    }
    std::string full(const std::string& name) const { return writablePath() + name; }
};
