/*
 * Checks how TopLayer brings its gold label up to date after the gold in GameData changes. On
 * stage, the "update_ani" notification plays a sound and puts up an overlay that holds back
 * touches, and the label changes only when the overlay goes. Without a parent there is no such
 * delay. Time moves only through step() and advance(), so the moment of the change can be pinned
 * down.
 */
#include <gtest/gtest.h>

#include "GameData.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/scene/Director.h"
#include "engine/services/AudioEngine.h"
#include "engine/services/NotificationCenter.h"
#include "engine/testing/EngineTest.h"
#include "engine/ui/CharMapLabel.h"
#include "home/HomeScene.h"
#include "home/TopLayer.h"

namespace {

// Counts over the whole call log, so a result covers everything played so far in the test, not
// just since the last check.
int soundsPlayed(const std::string& file) {
    int count = 0;
    for (const auto& call : engine::AudioEngine::getInstance().headless()->callsOf("playEffect")) {
        count += call.file == file;
    }
    return count;
}

class TopLayerTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        usePackageResources();
    }
};

TEST_F(TopLayerTest, GoldAnimationSwallowsTouchesThenShowsTheNewGold) {
    // Set before the scene is built, because the label takes its first text from GameData.
    GameData::getInstance()->setGoldNum(70);
    auto* home = engine::createInstance<HomeScene>();
    ASSERT_NE(home, nullptr);
    runScene(home);
    TopLayer* top = home->getTopLayer();
    ASSERT_NE(top, nullptr);
    ASSERT_NE(top->getGoldLabel(), nullptr);
    EXPECT_EQ(top->getGoldLabel()->getString(), "70");

    // Something under the overlay that would take every touch.
    int heard = 0;
    auto* listener = engine::EventListenerTouchOneByOne::create();
    // The count is already at least 1 when compared, so the listener claims each touch it gets.
    listener->onTouchBegan = [&heard](engine::Touch*, engine::Event*) { return ++heard > 0; };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener,
                                                                                                  home);

    // The new amount is stored before the notification, yet the label must keep showing 70 while
    // the animation runs.
    GameData::getInstance()->setGoldNum(120);
    engine::NotificationCenter::getInstance().postNotification("update_ani");
    EXPECT_EQ(soundsPlayed("audio/bonus_diamond.mp3"), 1);
    engine::Node* overlay = findByName(TopLayer::kFlightName);
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->getLocalZOrder(), TopLayer::kFlightZOrder);
    step();
    tap({360, 640});
    EXPECT_EQ(heard, 0);
    advance(1.2f);
    EXPECT_EQ(top->getGoldLabel()->getString(), "70");  // not yet

    // Together with the 1.2 seconds above, this brackets the end of the animation: still running
    // before, finished and removed after.
    advance(0.2f);
    EXPECT_EQ(top->getGoldLabel()->getString(), "120");
    EXPECT_EQ(findByName(TopLayer::kFlightName), nullptr);
    // Same point as the first tap, so only the overlay's absence explains why the listener now
    // hears it.
    tap({360, 640});
    EXPECT_EQ(heard, 1);
}

TEST_F(TopLayerTest, WithoutAParentTheCountChangesAtOnceAndOffStageNothingIsHeard) {
    GameData::getInstance()->setGoldNum(10);
    // No parent owns this layer, so the RefPtr keeps it alive through the test.
    engine::RefPtr<TopLayer> top(TopLayer::create());
    ASSERT_TRUE(top);
    GameData::getInstance()->setGoldNum(60);
    engine::NotificationCenter::getInstance().postNotification("update_ani");  // not on stage
    EXPECT_EQ(top->getGoldLabel()->getString(), "10");
    // The label ends at the stored 60, not 10 + 200 = 210: the argument is not added to the count.
    top->addGoldAni(200);
    EXPECT_EQ(top->getGoldLabel()->getString(), "60");
    EXPECT_EQ(soundsPlayed("audio/bonus_diamond.mp3"), 1);
}

}  // namespace
