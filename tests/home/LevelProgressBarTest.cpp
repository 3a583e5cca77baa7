// The level bar's percentage and fill, the top bar's refresh and its coin flight.
#include <gtest/gtest.h>

#include "NotificationNames.h"
#include "SongListTestSupport.h"
#include "engine/services/NotificationCenter.h"
#include "home/GoldAnimationDialog.h"
#include "home/LevelProgressBar.h"
#include "home/TopLayer.h"

namespace {

// Checks the level bar's arithmetic on its own and the top bar on a live scene. The figures come
// from the GameData singleton, which each test sets before the step that should read them. place()
// puts a TopLayer on a fresh scene and keeps that scene in the fixture, because the coin flight is
// looked up among the scene's children and not inside the bar. The last test leaves the parent out
// to cover the path without a flight.
class TopBarTest : public SongListTest {
protected:
    TopLayer* place() {
        scene = engine::Scene::create();
        director()->pushScene(scene);
        step();
        TopLayer* bar = TopLayer::create();
        // Anchored at the middle of its top edge, so the bar hangs down from y 1280.
        bar->setAnchorPoint(engine::Vec2(0.5f, 1));
        bar->setPosition(360, 1280);
        scene->addChild(bar, 1);
        step();
        return bar;
    }
    engine::Scene* scene = nullptr;
};

TEST_F(TopBarTest, PercentageAndFillFollowTheGamesPlayed) {
    struct Case {
        int level;
        int played;
        int percent;
    };
    // Level 1 needs 2 games, level 9 needs 10, level 10 needs 44, level 99 needs none.
    const Case cases[] = {{1, 1, 50}, {1, 0, 0}, {9, 3, 30}, {10, 1, 2}, {99, 5, 0}};
    for (const Case& c : cases) {
        // Packs the case into one number: level 10 with 1 game played shows as 1001.
        SCOPED_TRACE(c.level * 100 + c.played);
        GameData::getInstance()->setLevel(c.level);
        GameData::getInstance()->setCurrentLevelPlayedTimes(c.played);
        LevelProgressBar* bar = LevelProgressBar::create();
        ASSERT_NE(bar, nullptr);
        // The percentage is cut to a whole number: 1 of 44 games is 2.27 and gives 2. Level 99
        // needs no games and must give 0.
        EXPECT_EQ(bar->getPercentage(), c.percent);
        EXPECT_EQ(bar->getLevelLabel()->getString(), std::to_string(c.level));
        EXPECT_EQ(bar->getFill()->isVisible(), c.percent > 0);
        const float full = bar->getFullWidth();
        // The fill is never narrower than 24, and only the rest of the width scales: 30 percent
        // gives 24 plus 0.3 of (full - 24). At 0 it keeps the 24 but is hidden.
        EXPECT_FLOAT_EQ(bar->getFill()->getContentSize().width, 24 + (full - 24) * c.percent / 100.f);
    }
}

TEST_F(TopBarTest, UpdateRedrawsGoldAndLevelWhileOnStage) {
    TopLayer* bar = place();
    GameData::getInstance()->setGoldNum(777);
    GameData::getInstance()->setLevel(5);
    // The labels are read with no step in between, so the redraw has to happen inside the post
    // itself.
    engine::NotificationCenter::getInstance().postNotification(notification::kUpdate);
    EXPECT_EQ(bar->getGoldLabel()->getString(), "777");
    EXPECT_EQ(bar->getLevelBar()->getLevelLabel()->getString(), "5");
    bar->removeFromParent();
}

TEST_F(TopBarTest, AnyAmountFliesTenCoinsToTheIconAndThenShowsTheCount) {
    TopLayer* bar = place();
    GameData::getInstance()->setGoldNum(700);
    // The gold already includes the reward. The label holds 700 - 200 = 500 while the coins fly
    // and moves to 700 when they are done.
    bar->addGoldAni(200);
    auto* flight = dynamic_cast<GoldAnimationDialog*>(scene->getChildByName(TopLayer::kFlightName));
    ASSERT_NE(flight, nullptr);
    int coins = 0;
    // The coins hang under the flight's first child, beside other possible nodes, so they are
    // picked out by name.
    for (engine::Node* child : flight->getChildren().front()->getChildren())
        coins += child->getName() == "jinbi.png";
    EXPECT_EQ(coins, GoldAnimationDialog::kCoinCount);
    const engine::Vec2 target = bar->getGoldIconPos();
    EXPECT_NEAR(flight->getGoldIconPos().x, target.x, 0.01f);
    // After 1.2 seconds the old count still shows; 0.1 later the flight is gone and the new count
    // is up.
    advance(1.2f);
    EXPECT_EQ(bar->getGoldLabel()->getString(), "500");
    advance(0.1f);
    EXPECT_EQ(scene->getChildByName(TopLayer::kFlightName), nullptr);
    EXPECT_EQ(bar->getGoldLabel()->getString(), "700");
}

TEST_F(TopBarTest, ABarWithoutParentShowsOnlyThePopUp) {
    // No parent retains this bar, so the RefPtr keeps it alive for the test.
    engine::RefPtr<TopLayer> bar(TopLayer::create());
    GameData::getInstance()->setGoldNum(650);
    bar->addGoldAni(50);
    // Without a flight nothing is held back: the label reads 650 at once, not 600.
    EXPECT_EQ(bar->getGoldLabel()->getString(), "650");
    EXPECT_EQ(soundsOf("audio/bonus_diamond.mp3"), 1);
}

}  // namespace
