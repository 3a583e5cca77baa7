/*
 * Puts each service into a state that differs from its fresh one, runs all the registered reset
 * hooks in a single call and checks the services one by one. It derives from no fixture and resets
 * nothing itself before the checks, so a service whose hook is not registered keeps its changed
 * value and fails here.
 */
#include "ServicesFixture.h"
#include "engine/base/ResetRegistry.h"
#include "engine/services/AudioEngine.h"
#include "engine/services/HttpClient.h"

// The test fixture starts every test by running the registered reset hooks; each service must be
// among them and come back fresh.
TEST(ResetHooksTest, EveryServiceReturnsToAFreshState) {
    int observer = 0;
    engine::NotificationCenter::getInstance().addObserver(&observer, "pause", [](engine::Ref*) {});
    engine::JavaBridge::getInstance().registerStaticMethod("a/B", "m", "()V",
                                                           [](const auto&) { return engine::JavaValue{}; });
    engine::JavaBridge::getInstance().callStatic("a/B", "m", "()V", {});
    engine::MessageBox::show("t", "m");
    // This seed and the values below are picked to differ from the defaults checked later, such as
    // "fr" against "en" and volume 0 against 1.
    engine::Random::seed(99);
    engine::Clock::setFixed(5.0);
    engine::Device::setLanguageCode("fr");
    engine::AudioEngine::getInstance().setEffectsVolume(0.f);
    engine::HttpClient::getInstance().setTimeout(1.0);
    engine::UserDefault::getInstance();

    engine::ResetRegistry::resetAll();

    EXPECT_EQ(engine::NotificationCenter::getInstance().observerCount("pause"), 0u);
    EXPECT_FALSE(engine::JavaBridge::getInstance().hasStaticMethod("a/B", "m", "()V"));
    EXPECT_TRUE(engine::JavaBridge::getInstance().calls().empty());
    EXPECT_TRUE(engine::MessageBox::shown().empty());
    // A generator built with the default seed must give the same first number as the reset one; a
    // single earlier draw from the shared engine would break the match.
    std::mt19937 fresh(engine::Random::kDefaultSeed);
    EXPECT_EQ(engine::Random::engine()(), fresh());
    EXPECT_NE(engine::Clock::now(), 5.0);
    EXPECT_EQ(engine::Device::getLanguageCode(), "en");
    EXPECT_EQ(engine::AudioEngine::getInstance().getEffectsVolume(), 1.f);
    EXPECT_EQ(engine::HttpClient::getInstance().getTimeout(), engine::HttpClient::kDefaultTimeout);
    // UserDefault is checked only for having a hook under its name, not for cleared values.
    EXPECT_TRUE(engine::ResetRegistry::has("UserDefault"));
}
