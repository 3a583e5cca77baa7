// The top bar's answer to a video gift: coin flights over its parent, then the refreshed count.
#include <gtest/gtest.h>

#include "GameData.h"
#include "NotificationNames.h"
#include "engine/services/NotificationCenter.h"
#include "home/TopLayer.h"
#include "support/AdDialogTest.h"

namespace {

// A gift raises the gold by 50 and posts the update notification, as gift() does here. The bar
// answers with a coin flight added to its parent, and the label and a pop-up follow when the
// flight ends. The tests follow both through flights() and popUps() as time advances. The gold is
// set to 10 before the bar is created, so the label starts from there.
class TopLayerTest : public AdDialogTest {
protected:
    void SetUp() override {
        AdDialogTest::SetUp();
        GameData::getInstance()->setGoldNum(10);
        bar = TopLayer::create();
        bar->setAnchorPoint(engine::Vec2(0.5f, 1));
        bar->setPosition(360, 1280);
        scene_->addChild(bar.get(), 1);
        step();
    }
    static void gift() {
        GameData::getInstance()->setGoldNum(GameData::getInstance()->getGoldNum() + 50);
        engine::NotificationCenter::getInstance().postNotification(notification::kUpdateGold);
    }
    size_t flights() const {
        size_t n = 0;
        for (engine::Node* child : scene_->getChildren()) n += child->getName() == TopLayer::kFlightName;
        return n;
    }
    // The label's parent has two children of its own at rest, the label among them; what is beyond
    // those is a pop-up.
    size_t popUps() const { return bar->getGoldLabel()->getParent()->getChildren().size() - 2; }

    engine::RefPtr<TopLayer> bar;
};

TEST_F(TopLayerTest, TwoGiftsGiveTwoFlightsAndSwallowTouchesMeanwhile) {
    gift();
    advance(0.5f);
    gift();
    EXPECT_EQ(flights(), 2u);
    EXPECT_EQ(tapThrough({360, 640}), 0);
    EXPECT_EQ(bar->getGoldLabel()->getString(), "10");

    advance(0.8f);  // the first flight is over
    // At 1.3 s the first flight has ended, while the second is only 0.8 s old.
    EXPECT_EQ(flights(), 1u);
    // The label jumps from 10 to 110, not to 60, because the end of a flight shows the current
    // total and the second gift is already in it.
    EXPECT_EQ(bar->getGoldLabel()->getString(), "110");
    EXPECT_EQ(popUps(), 1u);
    advance(0.5f);
    EXPECT_EQ(flights(), 0u);
    EXPECT_EQ(popUps(), 2u);
    // The screen takes touches again only once the last flight is over.
    EXPECT_EQ(tapThrough({360, 640}), 1);
    advance(1.1f);
    EXPECT_EQ(popUps(), 0u) << "each pop-up floats for 1 s";
    EXPECT_FLOAT_EQ(bar->getGoldLabel()->getScale(), 0.9f);
}

TEST_F(TopLayerTest, OffTheStageItIgnoresGifts) {
    // The fixture still holds the bar, so it is alive but off the stage when the notification is
    // posted.
    bar->removeFromParent();
    gift();
    step(90);
    EXPECT_EQ(flights(), 0u);
    EXPECT_EQ(bar->getGoldLabel()->getString(), "10");
}

}  // namespace
