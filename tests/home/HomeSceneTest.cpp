#include <gtest/gtest.h>

#include "GameData.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/services/JavaBridge.h"
#include "engine/testing/EngineTest.h"
#include "engine/ui/CharMapLabel.h"
#include "home/HomeScene.h"
#include "home/TopLayer.h"

namespace {

int bannerHides() {
    int count = 0;
    for (const auto& call : engine::JavaBridge::getInstance().calls()) {
        count += call.name == "setBannerVisible" && call.args.size() == 1 &&
                 call.args[0] == engine::JavaValue(false);
    }
    return count;
}

class HomeSceneTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        usePackageResources();
    }
};

TEST_F(HomeSceneTest, EveryEntryHidesTheBannerAndRefreshesTheGold) {
    GameData::getInstance()->setGoldNum(30);
    auto* home = engine::createInstance<HomeScene>();
    ASSERT_NE(home, nullptr);
    runScene(home);
    ASSERT_NE(home->getTopLayer(), nullptr);
    EXPECT_EQ(bannerHides(), 1);
    EXPECT_EQ(home->getTopLayer()->getGoldLabel()->getString(), "30");

    engine::Director::getInstance()->pushScene(engine::Scene::create());
    step();
    GameData::getInstance()->setGoldNum(95);
    engine::Director::getInstance()->popScene();
    step();
    EXPECT_EQ(engine::Director::getInstance()->getRunningScene(), home);
    EXPECT_EQ(bannerHides(), 2);
    EXPECT_EQ(home->getTopLayer()->getGoldLabel()->getString(), "95");

    // Without animation nothing covers the scene.
    GameData::getInstance()->setGoldNum(140);
    home->onGoldAdded(45, false);
    EXPECT_EQ(home->getTopLayer()->getGoldLabel()->getString(), "140");
    EXPECT_EQ(findByName(TopLayer::kFlightName), nullptr);
    home->onGoldAdded(50, true);
    EXPECT_NE(findByName(TopLayer::kFlightName), nullptr);
}

}  // namespace
