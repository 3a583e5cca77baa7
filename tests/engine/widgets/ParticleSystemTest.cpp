/*
 * Checks that particle systems read their settings, emit at the right rate, age their particles
 * and leave the scene when done. Settings come either from a packaged plist or from a Config built
 * in the test, and a system only emits once it is in the running scene and time is advanced.
 * Emission draws on the shared random generator, so the repeatability case seeds it before each
 * run. Expected values are worked out from rate, life and speed, with tolerances for whole frames.
 */
#include <gtest/gtest.h>

#include "WidgetTestSupport.h"
#include "engine/scene/Scene.h"
#include "engine/services/Plist.h"
#include "engine/services/Random.h"
#include "engine/testing/EngineTest.h"
#include "engine/ui/ParticleSystem.h"

namespace engine {
namespace {

class ParticleSystemTest : public testing::EngineTest {
protected:
    // A life of 10 seconds outlasts the run that uses it for counting, so no particle dies and the
    // count depends on the rate alone.
    static ParticleSystem::Config steady() {
        ParticleSystem::Config c;
        c.texture = "";
        c.maxParticles = 50;
        c.emissionRate = 10;
        c.life = 10;
        c.speed = 0;
        return c;
    }
};

TEST_F(ParticleSystemTest, ReadsAPackagedParticleFile) {
    usePackageResources();
    ParticleSystem* p = ParticleSystem::create("particle/bombParticleIce.plist");
    ASSERT_TRUE(p);
    const auto& c = p->getConfig();
    EXPECT_FLOAT_EQ(c.duration, 0.3f);
    EXPECT_EQ(c.maxParticles, 40);
    EXPECT_FLOAT_EQ(p->getEmissionRate(), 400.f);
    EXPECT_FLOAT_EQ(c.gravity.y, -600.f);
    EXPECT_NEAR(c.startColor.r, 216.f / 255.f, 1e-6f);
    EXPECT_FLOAT_EQ(c.endColor.a, 0.f);
    ASSERT_NE(p->getTexture(), nullptr);
    EXPECT_EQ(p->getTextureRect(), Rect(0, 0, 32, 32));
    EXPECT_FALSE(ParticleSystem::create("particle/none.plist"));
}

TEST_F(ParticleSystemTest, FinishedSystemRemovesItselfWhenAsked) {
    usePackageResources();
    Scene* scene = runScene();
    ParticleSystem* kept = ParticleSystem::create("particle/bombParticleIce.plist");
    ParticleSystem* removed = ParticleSystem::create("particle/bombParticleIce.plist");
    removed->setAutoRemoveOnFinish(true);
    scene->addChild(kept);
    scene->addChild(removed);
    advance(0.2f);
    EXPECT_TRUE(removed->isActive());
    // At 400 per second, 0.2 seconds would emit 80 particles, but the maximum of 40 holds.
    EXPECT_EQ(removed->getParticleCount(), 40u);  // capped at the most alive at once
    advance(0.2f);
    EXPECT_FALSE(removed->isActive());       // 0.3 s of emission are over
    EXPECT_EQ(removed->getParent(), scene);  // still showing its last particles
    // Long enough for the remaining particles to die; only then is the system with auto-removal
    // taken out, while the other stays in the scene, empty and inactive.
    advance(1.f);
    EXPECT_EQ(scene->getChildrenCount(), 1u);
    EXPECT_EQ(scene->getChildren().at(0), kept);
    EXPECT_EQ(kept->getParticleCount(), 0u);
    EXPECT_FALSE(kept->isActive());
    kept->resetSystem();
    advance(0.1f);
    EXPECT_GT(kept->getParticleCount(), 0u);
}

TEST_F(ParticleSystemTest, EmitsAtItsRateAndIsRepeatable) {
    // The return type is deduced as a plain value, so the particle list is copied and the first
    // result survives the second run's new scene.
    auto run = [this] {
        Random::seed(42);
        Scene* scene = runScene();
        ParticleSystem::Config c = steady();
        c.speed = 50;
        c.speedVariance = 20;
        c.angleVariance = 180;
        c.sourceVariance = Vec2(10, 0);
        ParticleSystem* p = ParticleSystem::createWithConfig(c);
        scene->addChild(p);
        // 10 per second gives 10 particles by 1.0 second; the extra 0.05 keeps the count clear of
        // rounding at the tenth.
        advance(1.05f);
        return p->getParticles();
    };
    auto first = run();
    auto second = run();
    EXPECT_EQ(first.size(), 10u);
    ASSERT_EQ(first.size(), second.size());
    for (size_t i = 0; i < first.size(); ++i) EXPECT_EQ(first[i].position, second[i].position);
    bool spread = false;
    // Guards against an empty success: if the variances had no effect, both runs would match with
    // all particles in one place.
    for (const auto& q : first) spread |= q.position != first[0].position;
    EXPECT_TRUE(spread);
}

TEST_F(ParticleSystemTest, ParticlesMoveAgeAndChangeColour) {
    Scene* scene = runScene();
    ParticleSystem::Config c = steady();
    // A high rate with room for a single particle makes it appear at once, and it blocks further
    // ones while it lives.
    c.maxParticles = 1;
    c.emissionRate = 1000;
    c.life = 2;
    c.speed = 100;
    c.angle = 0;  // to the right
    c.gravity = Vec2(0, -50);
    c.startColor = Color4F(1, 0, 0, 1);
    c.endColor = Color4F(0, 0, 1, 0);
    c.startSize = 10;
    c.endSize = 30;
    c.spin = 90;
    ParticleSystem* p = ParticleSystem::createWithConfig(c);
    scene->addChild(p);
    step(2);  // emitted in the first frame it runs
    ASSERT_EQ(p->getParticleCount(), 1u);
    advance(1.f);
    // About half of the 2-second life has passed, so colour and size are midway: red and blue at
    // 0.5 and size (10 + 30) / 2 = 20. The spin of 90 degrees per second and the speed of 100 have
    // acted for one second.
    const auto& q = p->getParticles()[0];
    EXPECT_NEAR(q.color.r, 0.5f, 0.02f);
    EXPECT_NEAR(q.color.b, 0.5f, 0.02f);
    EXPECT_NEAR(q.color.a, 0.5f, 0.02f);
    EXPECT_NEAR(q.size, 20.f, 0.3f);
    EXPECT_NEAR(q.rotation, 90.f, 2.f);
    EXPECT_NEAR(q.position.x, 100.f, 2.f);
    // Gravity alone gives about -0.5 * 50 * 1 = -25 after one second, so -20 leaves some margin.
    EXPECT_LT(q.position.y, -20.f);  // falling
}

TEST_F(ParticleSystemTest, DamagedValuesStayInRange) {
    PlistValue root = Plist::parse(
        "<plist><dict><key>maxParticles</key><integer>999999999</integer>"
        "<key>life</key><real>-3</real><key>startColor</key><string>900,-4,x</string>"
        "<key>texture</key><string>../../etc/passwd</string></dict></plist>");
    ParticleSystem::Config c = ParticleSystem::parseConfig(root);
    // The count is cut to the upper limit and the negative life is raised to 0, so neither damaged
    // number rejects the whole file.
    EXPECT_EQ(c.maxParticles, 10000);
    EXPECT_EQ(c.life, 0.f);
    EXPECT_EQ(c.startColor, Color4F(1, 1, 1, 1));  // unreadable: the default
    // A texture path that climbs out of the package is replaced by the packaged dot.
    EXPECT_EQ(c.texture, "particle/dot.png");
    ParticleSystem* p = ParticleSystem::createWithConfig(c);
    ASSERT_TRUE(p);
    // With a life of 0, creation still succeeds and the reported rate is a plain 0, not an
    // infinite or undefined number.
    EXPECT_EQ(p->getEmissionRate(), 0.f);
}

}  // namespace
}  // namespace engine
