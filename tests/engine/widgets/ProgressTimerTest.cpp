/*
 * Checks the progress timer's geometry as plain data: the rectangle a bar shows, the fan of points
 * that makes up a radial wedge, the limits on the percentage and the two actions that animate it.
 * The timers come from makeTimer over a 200x40 picture, so bar rectangles are in units of that
 * size, while the points from getShape are fractions from 0 to 1. Only the action test needs a
 * running scene, because it lets frames pass.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "WidgetTestSupport.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/testing/EngineTest.h"
#include "engine/ui/ProgressTimer.h"

namespace engine {
namespace {

using widgets_test::cachedTexture;

class ProgressTimerTest : public testing::EngineTest {
protected:
    // The picture goes into the texture cache first, because Sprite::create then looks it up by
    // the same name.
    ProgressTimer* makeTimer() {
        cachedTexture("test/bar.png", 200, 40);
        return ProgressTimer::create(Sprite::create("test/bar.png"));
    }
};

// Adds up the triangles between fan[0] and each pair of neighbours. A quarter wedge (0.5, 0.5),
// (0.5, 1), (1, 1), (1, 0.5) gives 0.125 + 0.125 = 0.25. The absolute value makes the winding
// irrelevant, so reversed wedges can be measured too.
float fanArea(const std::vector<Vec2>& fan) {
    float area = 0.f;
    // Written as i + 1 < size() because size() - 1 would wrap around for an empty fan.
    for (size_t i = 1; i + 1 < fan.size(); ++i)
        area += 0.5f * std::fabs((fan[i] - fan[0]).cross(fan[i + 1] - fan[0]));
    return area;
}

TEST_F(ProgressTimerTest, BarShowsThePartGivenByMidpointAndRate) {
    struct Case {
        Vec2 midpoint, rate;
        float percent;
        Rect shown;
    };
    // A rate of 1 lets that side shrink with the percentage, a rate of 0 keeps it whole, and the
    // midpoint shares out the hidden rest. In the last case 100x20 is shown, so (200 - 100) * 0.5
    // = 50 and (40 - 20) * 0.5 = 10 give the corner.
    const Case cases[] = {
        {{0, 0}, {1, 0}, 50, {0, 0, 100, 40}},    // from the left edge
        {{1, 0}, {1, 0}, 50, {100, 0, 100, 40}},  // from the right edge
        {{0, 0}, {0, 1}, 25, {0, 0, 200, 10}},    // from the bottom
        {{0, 1}, {0, 1}, 25, {0, 30, 200, 10}},   // from the top
        {{0, 0}, {1, 0}, 0, {0, 0, 0, 0}},        // nothing at 0
        {{1, 0}, {1, 0}, 100, {0, 0, 200, 40}},   // everything at 100
        {{0.5f, 0.5f}, {1, 1}, 50, {50, 10, 100, 20}},
    };
    ProgressTimer* timer = makeTimer();
    ASSERT_TRUE(timer);
    timer->setType(ProgressTimer::Type::Bar);
    EXPECT_EQ(timer->getContentSize(), Size(200, 40));
    for (const Case& c : cases) {
        timer->setMidpoint(c.midpoint);
        timer->setBarChangeRate(c.rate);
        timer->setPercentage(c.percent);
        EXPECT_EQ(timer->getBarRect(), c.shown) << c.percent << " " << c.midpoint.x;
        EXPECT_EQ(timer->getShape().empty(), c.percent == 0);
    }
}

TEST_F(ProgressTimerTest, RadialWedgeGrowsClockwiseFromTwelve) {
    ProgressTimer* timer = makeTimer();
    EXPECT_EQ(timer->getType(), ProgressTimer::Type::Radial);
    EXPECT_TRUE(timer->getShape().empty());  // starts at 0
    struct Case {
        float percent, area;
    };
    // The wedge is cut by angle, so at multiples of 45 degrees its area is the fraction itself.
    for (Case c : {Case{12.5f, 0.125f}, Case{25, 0.25f}, Case{62.5f, 0.625f}, Case{100, 1.f}}) {
        timer->setPercentage(c.percent);
        auto fan = timer->getShape();
        EXPECT_EQ(fan.front(), Vec2(0.5f, 0.5f));
        EXPECT_NEAR(fanArea(fan), c.area, 1e-4f) << c.percent;
    }
    // A quarter clockwise lies right of the centre, reversed it lies left.
    timer->setPercentage(25);
    for (const Vec2& p : timer->getShape()) EXPECT_GE(p.x, 0.5f - 1e-5f);
    timer->setReverseDirection(true);
    // The small slack lets points on the vertical centre line miss 0.5 by rounding.
    for (const Vec2& p : timer->getShape()) EXPECT_LE(p.x, 0.5f + 1e-5f);
    EXPECT_NEAR(fanArea(timer->getShape()), 0.25f, 1e-4f);
    // Texture mapping: the top-left of the picture is pixel (0, 0) of its rectangle.
    EXPECT_EQ(timer->toTexturePixels(Vec2(0, 1)), Vec2(0, 0));
    EXPECT_EQ(timer->toNodeSpace(Vec2(1, 1)), Vec2(200, 40));
}

TEST_F(ProgressTimerTest, PercentageStaysWithinZeroAndHundred) {
    ProgressTimer* timer = makeTimer();
    timer->setPercentage(150);
    EXPECT_EQ(timer->getPercentage(), 100.f);
    timer->setPercentage(-5);
    EXPECT_EQ(timer->getPercentage(), 0.f);
    // NaN compares false with every number, so a clamp built on plain comparisons could let it
    // through.
    timer->setPercentage(NAN);
    EXPECT_EQ(timer->getPercentage(), 0.f);
    timer->setColor(Color3B(1, 2, 3));
    EXPECT_EQ(timer->getSprite()->getColor(), Color3B(1, 2, 3));
    EXPECT_FALSE(ProgressTimer::create(nullptr)->getShape().size());
}

TEST_F(ProgressTimerTest, ProgressActionsRunOverTheirDuration) {
    Scene* scene = runScene();
    ProgressTimer* timer = makeTimer();
    scene->addChild(timer);
    timer->setPercentage(40);
    bool done = false;
    timer->runAction(
        Sequence::create(ProgressTo::create(2.f, 100.f), CallFunc::create([&] { done = true; })));
    step(1);  // the action starts stepping in the next frame
    advance(1.f);
    // ProgressTo starts from the current 40 and gains 30 a second, so the slack of 1.5 allows for
    // 0.05 seconds of frame timing.
    EXPECT_NEAR(timer->getPercentage(), 70.f, 1.5f);
    EXPECT_FALSE(done);
    advance(1.1f);
    EXPECT_EQ(timer->getPercentage(), 100.f);
    EXPECT_TRUE(done);

    timer->runAction(ProgressFromTo::create(0.5f, 100.f, 0.f));
    advance(0.6f);
    EXPECT_EQ(timer->getPercentage(), 0.f);
    // Reversing swaps the two ends: this runs from 20 down to 10.
    auto* back = ProgressFromTo::create(1.f, 10.f, 20.f)->reverse();
    timer->runAction(back);
    advance(1.1f);
    EXPECT_EQ(timer->getPercentage(), 10.f);
}

}  // namespace
}  // namespace engine
