#include <gtest/gtest.h>

#include "../support/AdTestSupport.h"
#include "../support/ScreenshotSupport.h"
#include "GameData.h"
#include "LittleGames/MiniGameStandIn.h"
#include "LittleGames/WeiBu/CWeiBu.h"
#include "challenge/ChallengeGameOverScene.h"
#include "challenge/ChallengesManager.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/services/UserDefault.h"
#include "engine/ui/Label.h"

namespace {

// A game that is not built yet, as the player meets it: launched from the challenge list.
class StandInSceneTest : public AdBridgeTest {
protected:
    void SetUp() override {
        AdBridgeTest::SetUp();
        usePackageResources();
        home = runScene(engine::Scene::create());
        ChallengesManager::getInstance()->startChallengeGame(kGridDodge);
        step();
        game = dynamic_cast<CWeiBu*>(engine::Director::getInstance()->getRunningScene());
        // A fatal failure in SetUp() keeps the test body from running, so the tests use game and
        // standIn without checking them.
        ASSERT_NE(game, nullptr);
        standIn = findByName<MiniGameStandIn>(MiniGameStandIn::kNodeName);
        ASSERT_NE(standIn, nullptr);
    }
    engine::Scene* running() const { return engine::Director::getInstance()->getRunningScene(); }

    // The start is counted under a key one higher: challenge 7 is stored as playMode_08.
    static constexpr int kGridDodge = 7;
    engine::Scene* home = nullptr;
    CWeiBu* game = nullptr;
    MiniGameStandIn* standIn = nullptr;
};

TEST_F(StandInSceneTest, ShowsTheChallengeNameAndEndsOnceOnATap) {
    ASSERT_NE(standIn->getNameLabel(), nullptr);
    EXPECT_EQ(standIn->getNameLabel()->getString(), "Grid Dodge");

    // A cancelled touch ends nothing; a drag released on the field does.
    touchDown({100, 200});
    touchCancel({100, 200});
    step();
    EXPECT_EQ(running(), game);
    EXPECT_FALSE(standIn->getIsEnded());
    touchDown({100, 200});
    touchMove({300, 900});
    touchUp({300, 900});
    EXPECT_TRUE(standIn->getIsEnded());
    tap({360, 640}, 1);  // refused once ended
    step();
    auto* result = dynamic_cast<ChallengeGameOverScene*>(running());
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->getScore(), 0);
    // Home and the result screen make two: the result takes the game's place instead of being
    // stacked on it.
    EXPECT_EQ(engine::Director::getInstance()->getSceneCount(), 2u);
    EXPECT_EQ(GameData::getInstance()->getGameOverTimes(), 1);
}

TEST_F(StandInSceneTest, ACoveredGameHearsNoTouchesAndCountsItsStartOnce) {
    engine::Director::getInstance()->pushScene(engine::Scene::create());
    step();
    tap({360, 640});
    EXPECT_FALSE(standIn->getIsEnded());
    engine::Director::getInstance()->popScene();
    step();
    ASSERT_EQ(running(), game);
    // Popping the cover brings the game back on stage, which must not count as another start.
    EXPECT_EQ(engine::UserDefault::getInstance().getIntegerForKey("playMode_08"), 1);
    tap({360, 640});
    EXPECT_TRUE(standIn->getIsEnded());
}

TEST_F(StandInSceneTest, Screenshot) {
    test_support::Screenshot shot;
    ASSERT_TRUE(shot.ok());
    shot.save("mini_game_stand_in");
    const engine::Color3B corner = shot.at(20, 20);
    EXPECT_EQ(corner.r, 38);
    EXPECT_EQ(corner.g, 41);
    EXPECT_EQ(corner.b, 74);
    // The name in white around the middle, a little above it.
    EXPECT_GT(shot.countNear(engine::Rect(160, 640, 400, 120), engine::Color3B(255, 255, 255)), 200);
    // White in the lowest 300 rows would mean that the name is misplaced or that something else is
    // drawn there.
    EXPECT_EQ(shot.countNear(engine::Rect(0, 0, 720, 300), engine::Color3B(255, 255, 255)), 0);
}

}  // namespace
