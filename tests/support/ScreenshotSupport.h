#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/backends/sdl/SdlRenderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace test_support {

// The running scene drawn the way the desktop program draws it, at the design size.
class Screenshot {
public:
    Screenshot() : renderer_(engine::SdlRenderer::createOffscreen(720, 1280)) {
        if (!renderer_) return;
        renderer_->drawFrame(engine::Director::getInstance()->getRunningScene());
        pixels_ = renderer_->readPixels();
    }
    bool ok() const { return renderer_ && !pixels_.empty(); }

    // Writes "screenshots/<name>.png" in the build folder, beside the asset package, for a person
    // to look at; returns the path.
    std::string save(const std::string& name) const {
        const std::filesystem::path dir =
            std::filesystem::path(BRISVALE_PACKAGE_DIR).parent_path() / "screenshots";
        std::filesystem::create_directories(dir);
        const std::string path = (dir / (name + ".png")).string();
        EXPECT_TRUE(renderer_ && renderer_->saveScreenshot(path)) << path;
        return path;
    }

    // The pixel showing design point (x, y), as r, g, b.
    engine::Color3B at(float x, float y) const {
        const engine::Vec2 p = renderer_->designToPixel(engine::Vec2(x, y));
        const int w = renderer_->getOutputWidth();
        const int h = renderer_->getOutputHeight();
        const int px = std::clamp(static_cast<int>(p.x), 0, w - 1);
        const int py = std::clamp(static_cast<int>(p.y), 0, h - 1);
        const uint8_t* q = &pixels_[(static_cast<size_t>(py) * w + static_cast<size_t>(px)) * 4];
        return engine::Color3B(q[0], q[1], q[2]);
    }
    // Pixels inside the design rectangle within `slack` (summed over r, g, b) of `want`.
    int countNear(const engine::Rect& design, const engine::Color3B& want, int slack = 40) const {
        int n = 0;
        for (float y = design.origin.y; y < design.getMaxY(); y += 1.f)
            for (float x = design.origin.x; x < design.getMaxX(); x += 1.f) {
                const engine::Color3B c = at(x, y);
                n += std::abs(c.r - want.r) + std::abs(c.g - want.g) + std::abs(c.b - want.b) < slack;
            }
        return n;
    }

private:
    std::unique_ptr<engine::SdlRenderer> renderer_;
    std::vector<uint8_t> pixels_;
};

}  // namespace test_support
