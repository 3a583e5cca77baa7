// The desktop demo's ball, dropped at start, bounces and comes to rest on its ground; the offscreen
// screenshot shows it there.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "DemoScene.h"
#include "engine/backends/sdl/SdlRenderer.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/testing/EngineTest.h"

namespace engine {
namespace {

class DemoBallTest : public testing::EngineTest {};

TEST_F(DemoBallTest, BallBouncesAndRestsOnTheGround) {
    usePackageResources();
    desktop::AppHooks app = desktop::demoApplication();
    ASSERT_TRUE(app.launch());
    step();
    Node* ball = findByName("demo_ball");
    Node* ground = findByName("demo_ground");
    ASSERT_NE(ball, nullptr);
    ASSERT_NE(ground, nullptr);
    const float groundTop = ground->getPositionY() + 12.f;
    const float restY = groundTop + 1.f + 30.f;  // half the edge's border, then the radius

    // It falls, rises again from the first bounce, and settles.
    float lowest = ball->getPositionY(), highestAfterLowest = 0.f;
    for (int frame = 0; frame < 240; ++frame) {
        step();
        const float y = ball->getPositionY();
        if (y < lowest) {
            lowest = y;
            highestAfterLowest = y;
        }
        if (y > highestAfterLowest) highestAfterLowest = y;
    }
    EXPECT_GT(highestAfterLowest, restY + 20.f);
    EXPECT_NEAR(ball->getPositionY(), restY, 1.5f);
    EXPECT_NEAR(ball->getPhysicsBody()->getVelocity().y, 0.f, 5.f);

    auto renderer = SdlRenderer::createOffscreen(360, 640);
    ASSERT_NE(renderer, nullptr);
    renderer->drawFrame(Director::getInstance()->getRunningScene());
    const std::string shot = writablePath() + "demo_ball.png";
    ASSERT_TRUE(renderer->saveScreenshot(shot));
    if (const char* keep = std::getenv("BRISVALE_KEEP_SHOT")) renderer->saveScreenshot(keep);

    // The ball's orange just above the ground's teal, and the background above the ball.
    const std::vector<uint8_t> pixels = renderer->readPixels();
    auto at = [&](float x, float y) {
        const Vec2 p = renderer->designToPixel(Vec2(x, y));
        const uint8_t* q = &pixels[(size_t(p.y) * size_t(renderer->getOutputWidth()) + size_t(p.x)) * 4];
        return Color4B(q[0], q[1], q[2], q[3]);
    };
    const Color4B inBall = at(ball->getPositionX(), groundTop + 20.f);
    EXPECT_GT(inBall.r, 200);
    EXPECT_NEAR(inBall.g, 115, 40);
    EXPECT_LT(inBall.b, 80);
    const Color4B inGround = at(ball->getPositionX(), groundTop - 8.f);
    EXPECT_LT(inGround.r, 120);
    EXPECT_GT(inGround.g, 170);
    const Color4B aboveBall = at(ball->getPositionX(), groundTop + 80.f);
    EXPECT_FALSE(aboveBall.r > 200 && aboveBall.b < 80 && aboveBall.g > 75 && aboveBall.g < 155);
}

}  // namespace
}  // namespace engine
