/*
 * Checks how the design resolution and its scale factors are derived from the screen size,
 * starting from a base of 720 x 1280. One side always keeps its base length and the other grows to
 * match the screen's shape. The config is a singleton and initData recomputes all its values, so
 * the tests can feed it one screen after another before applying the result to the view.
 */
#include "GameConfig.h"

#include "engine/scene/Director.h"
#include "engine/testing/EngineTest.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class GameConfigTest : public engine::testing::EngineTest {};

TEST_F(GameConfigTest, DesignResolutionFollowsTheScreensAspectRatio) {
    struct Case {
        engine::Size frame;
        engine::Size design;
        float bgScale, wScale, hScale;
    };
    // For 1080 x 2340 the height becomes 720 * 2340 / 1080 = 1560, and 1560 / 1280 = 1.21875. For
    // 1536 x 2048 the width becomes 1280 * 1536 / 2048 = 960, so the width scale is 960 / 720 =
    // 4/3 and the height scale is its inverse.
    const std::vector<Case> cases = {
        {{1080, 1920}, {720, 1280}, 1.f, 1.f, 1.f},
        {{1080, 2340}, {720, 1560}, 1.21875f, 1.f, 1.21875f},
        {{1536, 2048}, {960, 1280}, 4.f / 3.f, 4.f / 3.f, 0.75f},
        {{720, 1280}, {720, 1280}, 1.f, 1.f, 1.f},
        {{1280, 720}, {2275.5555f, 1280}, 3.1604938f, 3.1604938f, 0.31640625f},
        {{0, 0}, {720, 1280}, 1.f, 1.f, 1.f},  // no frame yet
    };
    GameConfig* config = GameConfig::getInstance();
    // The empty frame comes right after the widest one, so values left over from that screen would
    // show up.
    for (const auto& c : cases) {
        config->initData(c.frame);
        const engine::Size& design = config->getDesignResolutionSize();
        EXPECT_NEAR(design.width, c.design.width, 1e-2) << c.frame.width << "x" << c.frame.height;
        EXPECT_NEAR(design.height, c.design.height, 1e-2) << c.frame.width << "x" << c.frame.height;
        EXPECT_NEAR(config->getBgScale(), c.bgScale, 1e-5) << c.frame.width;
        EXPECT_NEAR(config->getDesignWScale(), c.wScale, 1e-5) << c.frame.width;
        EXPECT_NEAR(config->getDesignHScale(), c.hScale, 1e-5) << c.frame.width;
    }
}

TEST_F(GameConfigTest, DesignScalePicksTheAxisThatDidNotGrow) {
    GameConfig* config = GameConfig::getInstance();
    config->initData(engine::Size{1080, 2340});
    EXPECT_FLOAT_EQ(config->getDesignScale(), 1.f);
    config->initData(engine::Size{1536, 2048});
    EXPECT_FLOAT_EQ(config->getDesignScale(), 0.75f);
}

TEST_F(GameConfigTest, AdaptiveScreenAppliesTheDesignResolutionToTheView) {
    director()->setFrameSize(1080, 2340);
    // Without an argument the size comes from the director, so the frame size must be set first.
    GameConfig::getInstance()->initData();
    GameConfig::adpativeScreen();
    engine::Size win = director()->getWinSize();
    EXPECT_FLOAT_EQ(win.width, 720.f);
    EXPECT_FLOAT_EQ(win.height, 1560.f);
    EXPECT_EQ(director()->getOpenGLView()->getResolutionPolicy(), engine::ResolutionPolicy::ShowAll);
}

}  // namespace
