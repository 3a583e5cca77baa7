/*
 * Shared fixture for tests that look into the built package. SetUp resets the file reader, roots
 * it at the package and empties the sprite frame cache, the texture cache and the autorelease
 * pool. TearDown empties them again and resets the reader, so what one test loads does not reach
 * the next. The static helpers read the disk directly, with names relative to the package.
 */
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/TextureCache.h"
#include "engine/services/FileUtils.h"

// The built package as the game sees it: the file reader rooted at the package.
class PackageTest : public ::testing::Test {
protected:
    static std::string root() { return BRISVALE_PACKAGE_DIR; }
    static std::filesystem::path path(const std::string& name) {
        return std::filesystem::path(root()) / name;
    }
    static bool exists(const std::string& name) { return std::filesystem::is_regular_file(path(name)); }
    static std::string read(const std::string& name) {
        std::ifstream in(path(name), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // Package files below a folder ("" for all), relative names, sorted.
    static std::vector<std::string> filesUnder(const std::string& folder) {
        std::vector<std::string> out;
        std::error_code ec;
        auto base = path(folder);
        // A missing folder gives an empty list, not an exception, so callers that need files must
        // check for them.
        if (!std::filesystem::is_directory(base, ec)) return out;
        for (auto& item : std::filesystem::recursive_directory_iterator(base)) {
            // Relative to the package root even when a subfolder is searched, so a result can go
            // straight into path, exists or read.
            auto rel = std::filesystem::relative(item.path(), root()).generic_string();
            if (item.is_regular_file() && rel.rfind(".assetgen", 0) != 0) out.push_back(rel);
        }
        std::sort(out.begin(), out.end());
        return out;
    }
    // Returned without its dot and in the case it is written; a name with no dot gives an empty
    // string.
    static std::string extension(const std::string& name) {
        auto dot = name.rfind('.');
        return dot == std::string::npos ? "" : name.substr(dot + 1);
    }

    void SetUp() override {
        auto& files = engine::FileUtils::getInstance();
        files.reset();
        files.setResourceRoot(root());
        resetCaches();
    }
    void TearDown() override {
        resetCaches();
        engine::FileUtils::getInstance().reset();
    }
    static void resetCaches() {
        engine::SpriteFrameCache::getInstance().reset();
        engine::TextureCache::getInstance().reset();
        engine::AutoreleasePool::getInstance().clear();
    }
};
