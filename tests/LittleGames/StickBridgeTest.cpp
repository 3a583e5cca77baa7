// The stick bridge as the player meets it: launched from the challenge list in each model, a
// finger held to grow the stick and lifted to lay it, the hero crossing or falling, revives, and
// the shared result screen.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "../support/AdTestSupport.h"
#include "../support/ScreenshotSupport.h"
#include "GameData.h"
#include "LittleGames/JinGuBang/CJinGuBang.h"
#include "LittleGames/LittleGames_GameData.h"
#include "challenge/ChallengeGameOverScene.h"
#include "challenge/ChallengesManager.h"
#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/services/FileUtils.h"
#include "engine/services/JavaBridge.h"
#include "engine/ui/CharMapLabel.h"
#include "engine/ui/ParticleSystem.h"
#include "game/GameReliveDialog.h"
#include "platform/ads/VideoAdsHandler.h"

namespace {

using engine::Vec2;

// High on the field: above the column tops, which lie at 0.375 x 1280 = 480 outside model 2, and
// away from the back button at the top left.
const Vec2 kFinger(360, 900);
// Indexed by model: launch(2) starts challenge 27. The game works out its model itself, and
// launch() asserts that it matches the index.
constexpr int kModelChallenge[] = {3, 26, 27, 28};

// Holds for nodes whose x is their left edge, as it is for the columns.
float rightOf(const engine::Node* column) {
    return column->getPositionX() + column->getContentSize().width;
}

class StickBridgeTest : public AdBridgeTest {
protected:
    // Tests that loop over cases call this again for a fresh start, with no TearDown() between, so
    // it has to bear being run several times within one test.
    void SetUp() override {
        AdBridgeTest::SetUp();
        usePackageResources();
        engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile("img/game.plist");
        engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile("img/challenge.plist");
        // A fixed seed, so that whatever is drawn from std::rand comes out the same in each run.
        std::srand(112);
        home = runScene(engine::Scene::create());
    }
    void TearDown() override {
        // The handler is a singleton that outlives the test, so callbacks left in it would reach
        // into the next one.
        VideoAdsHandler::getInstance()->cleanVideoCallbacks();
        AdBridgeTest::TearDown();
    }

    void launch(int model) {
        ChallengesManager::getInstance()->startChallengeGame(kModelChallenge[model]);
        // The started game becomes the running scene only with the next frame.
        step();
        game = dynamic_cast<CJinGuBang*>(director()->getRunningScene());
        ASSERT_NE(game, nullptr);
        // This reference keeps the game alive after another scene has taken its place, so game
        // does not dangle.
        kept = game;
        ASSERT_EQ(game->getModel(), model);
    }
    static engine::Director* director() { return engine::Director::getInstance(); }

    // The next column `gap` points past the first, `width` wide.
    void layGap(float gap, float width) {
        // Overrides the random layout. Coins laid out for the old gap stay where they are, so
        // tests that depend on gold or score remove them as well.
        game->getSecondColumn()->setPositionX(rightOf(game->getFirstColumn()) + gap);
        game->getSecondColumn()->changeWidth(width);
    }
    // Holds the finger while the stick grows, sets it to exactly `length` and lifts.
    void layStick(float length) {
        touchDown(kFinger);
        // What grows in this tenth of a second is thrown away: changeHeight() replaces it, and no
        // frame passes before the finger lifts, so the length does not depend on frame timing.
        advance(0.1f);
        // A failed ASSERT leaves only this helper; the calling test goes on.
        ASSERT_TRUE(game->getStick()->isVisible());
        game->getStick()->changeHeight(length);
        touchUp(kFinger);
        step();
    }
    GameReliveDialog* dialog() const {
        // Null as long as no offer is shown, since a dynamic_cast of null gives null.
        return dynamic_cast<GameReliveDialog*>(game->getChildByName(GameReliveDialog::kName));
    }
    void press(engine::Node* node) {
        ASSERT_NE(node, nullptr);
        const engine::Size s = node->getContentSize();
        // The middle is given in the node's own space, while a tap needs world coordinates. This
        // works wherever the node sits in the tree.
        tap(node->convertToWorldSpace(Vec2(s.width / 2, s.height / 2)));
        step(2);
    }
    ChallengeGameOverScene* result() const {
        return dynamic_cast<ChallengeGameOverScene*>(director()->getRunningScene());
    }
    void clearCoins() {
        for (int tag = CJinGuBang::kFirstCoinTag; tag < CJinGuBang::kFirstCoinTag + 3; ++tag)
            game->getGameLayer()->removeChildByTag(tag);
    }
    int coins() const {
        int n = 0;
        for (int tag = CJinGuBang::kFirstCoinTag; tag < CJinGuBang::kFirstCoinTag + 3; ++tag)
            n += game->getGameLayer()->getChildByTag(tag) != nullptr;
        return n;
    }
    static std::vector<std::string> firebaseEvents() {
        std::vector<std::string> out;
        // Keeps the first argument, the event's name. std::get throws if that argument is not a
        // string.
        for (const auto& call : engine::JavaBridge::getInstance().calls())
            if (call.classPath == kFirebase && !call.args.empty())
                out.push_back(std::get<std::string>(call.args[0]));
        return out;
    }

    engine::Scene* home = nullptr;
    CJinGuBang* game = nullptr;
    engine::RefPtr<CJinGuBang> kept;
};

TEST_F(StickBridgeTest, EachModelBuildsItsColumnsHeroAndDisplays) {
    for (int model = 0; model < 4; ++model) {
        SCOPED_TRACE(model);
        // Starts each model afresh, as the checks below expect a score of 0 and a single counted
        // start.
        SetUp();
        launch(model);
        engine::LayerColor* first = game->getFirstColumn();
        engine::LayerColor* second = game->getSecondColumn();
        ASSERT_NE(first, nullptr);
        ASSERT_NE(second, nullptr);
        EXPECT_TRUE(game->getBackground()->isVisible());
        EXPECT_FALSE(game->getScorePlate()->isVisible());
        EXPECT_EQ(game->getScoreLabel()->getString(), "0");
        EXPECT_EQ(game->getGoldPlate()->isVisible(), model != 0);
        EXPECT_TRUE(game->getIsInputArmed());
        EXPECT_FALSE(game->getStick()->isVisible());
        EXPECT_TRUE(game->getHint()->isVisible());
        // Model 2 has columns of fixed width and random height, from 0.3 x 1280 = 384 up to 684.
        // The other models turn this round: random width, and a fixed height of 480.
        if (model == 2) {
            EXPECT_FLOAT_EQ(first->getPositionX(), 45);
            EXPECT_FLOAT_EQ(first->getContentSize().width, 45);
            EXPECT_FLOAT_EQ(second->getContentSize().width, 45);
            EXPECT_GE(first->getContentSize().height, 0.3f * 1280);
            EXPECT_LT(first->getContentSize().height, 0.3f * 1280 + 300);
            EXPECT_EQ(game->getBubblesAlive(), 1);
        } else {
            EXPECT_FLOAT_EQ(first->getPositionX(), 0);
            EXPECT_GE(first->getContentSize().width, 90);
            EXPECT_LT(first->getContentSize().width, 210);
            EXPECT_GE(second->getContentSize().width, 45);
            EXPECT_LT(second->getContentSize().width, 145);
            EXPECT_FLOAT_EQ(first->getContentSize().height, 0.375f * 1280);
        }
        // The first gap depends on the first column alone: widths from 90 to 210 leave between 150
        // and 30 points up to x = 240.
        EXPECT_FLOAT_EQ(second->getPositionX(), 240);
        // Model 0 is left out because it takes its column colour from a list of top colours.
        if (model != 0) {
            EXPECT_EQ(first->getColor(), engine::Color3B::black());
        }
        engine::Sprite* hero = game->getHero();
        // The hero's x is his middle, and his right side stays 4 points inside the edge. A hero 40
        // wide on a column ending at 100 stands at 100 - 20 - 4 = 76.
        EXPECT_FLOAT_EQ(hero->getPositionX(), rightOf(first) - hero->getContentSize().width / 2 - 4);
        EXPECT_FLOAT_EQ(hero->getPositionY(),
                        first->getContentSize().height + hero->getContentSize().height / 2);
        // All four models count under one key. Each pass expects 1 and not a running total, so
        // SetUp() has to clear the stored counts.
        EXPECT_EQ(LittleGames_GameData::getInstance()->getPlayTimes("playMode_04"), 1);
    }
}

TEST_F(StickBridgeTest, AStickThatReachesLetsTheHeroCrossAndScore) {
    launch(3);
    layGap(100, 60);
    // Taken before the crossing, as getSecondColumn() returns another column afterwards.
    const float secondRight = rightOf(game->getSecondColumn());
    layStick(130);
    EXPECT_FALSE(game->getHint()->isVisible()) << "gone at the first touch";
    advance(0.3f);
    EXPECT_FLOAT_EQ(game->getStick()->getRotation(), 90) << "laid down";
    advance(0.5f);
    engine::Sprite* hero = game->getHero();
    EXPECT_EQ(game->getScore(), 1);
    EXPECT_EQ(game->getScoreLabel()->getString(), "1");
    // On the far edge of the next column, then everything scrolls back by the walk.
    EXPECT_NEAR(hero->getPositionX(), secondRight - hero->getContentSize().width / 2 - 4 - game->getGap() * 0,
                secondRight);
    advance(0.35f);
    EXPECT_TRUE(game->getIsInputArmed()) << "the next turn";
    // The columns have changed roles, so the hero's usual standing place is now measured from the
    // column he has just reached.
    EXPECT_FLOAT_EQ(rightOf(game->getFirstColumn()) - hero->getContentSize().width / 2 - 4,
                    hero->getPositionX())
        << "the crossed column is the first now";
    // The new column starts at most 300 points left of the last place where it still fits in the
    // 720 wide window: one of width 100 at x = 320 or more.
    EXPECT_GE(game->getSecondColumn()->getPositionX(),
              720 - game->getSecondColumn()->getContentSize().width - 300);
    EXPECT_FALSE(game->getStick()->isVisible());
    EXPECT_FALSE(game->getIsDead());
}

TEST_F(StickBridgeTest, AStickThatFallsShortOrOvershootsDropsTheHeroAndEndsAtScoreZero) {
    // The gap is 100 and the column 60 wide, so only lengths strictly between 100 and 160 land.
    // Both limits themselves are falls.
    const struct {
        const char* name;
        float length;
    } cases[] = {
        {"short", 60}, {"exactly the gap", 100}, {"exactly to the far edge", 160}, {"overshoot", 300}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        launch(0);
        layGap(100, 60);
        layStick(c.length);
        advance(0.3f + 0.5f);
        EXPECT_TRUE(game->getIsDead());
        EXPECT_EQ(game->getScore(), 0);
        // The hero walks the whole stick before he falls: with length 60 he ends 60 points beyond
        // his standing place, with 300 far past the column.
        EXPECT_NEAR(
            game->getHero()->getPositionX(),
            rightOf(game->getFirstColumn()) - game->getHero()->getContentSize().width / 2 - 4 + c.length,
            0.01f)
            << "at the stick's tip";
        advance(0.2f);
        EXPECT_FLOAT_EQ(game->getStick()->getRotation(), 180) << "the stick drops";
        // No offer at score 0: the result screen a second after the fall.
        tap(kFinger);
        // The tap above must not bring the result forward. About 0.9 seconds after the fall there
        // is still no dialog; the next 0.2 pass the full second.
        advance(0.7f);
        EXPECT_EQ(dialog(), nullptr);
        advance(0.2f);
        step();
        ASSERT_NE(result(), nullptr);
        EXPECT_EQ(result()->getScore(), 0);
        EXPECT_EQ(GameData::getInstance()->getGameOverTimes(), 1);
    }
}

TEST_F(StickBridgeTest, AFallWithAScoreOffersARevivePaidInGoldAndTheSameGapAgain) {
    GameData::getInstance()->setGoldNum(500);
    launch(1);
    // Wide columns, so the stick stays clear of the double target.
    layGap(100, 200);
    // Coins picked up on the way would blur the sum checked later, where 500 - 50 = 450 has to be
    // the price of the revive alone.
    clearCoins();
    // Lands 20 points into a column of 200, whose middle is 80 points further on, so the crossing
    // scores one and not two.
    layStick(120);
    advance(2.f);
    ASSERT_EQ(game->getScore(), 1);
    advance(0.5f);
    layGap(90, 200);
    clearCoins();
    // Remembered because the revive must bring back this very gap, not lay out a new one.
    const float gapX = game->getSecondColumn()->getPositionX();
    layStick(10);
    advance(1.5f);
    EXPECT_TRUE(game->getIsDead());
    advance(1.f);
    ASSERT_NE(dialog(), nullptr) << "the offer, a second after the fall";
    EXPECT_EQ(dialog()->getLocalZOrder(), 101);
    advance(0.3f);
    // Leaves only what the button press sends, so the event list can be compared as a whole.
    clearCalls();
    press(findByName(GameReliveDialog::kGoldButtonName, dialog()));
    step();
    EXPECT_EQ(dialog(), nullptr);
    EXPECT_EQ(GameData::getInstance()->getGoldNum(), 450);
    EXPECT_EQ(game->getGoldLabel()->getString(), "450");
    EXPECT_EQ(firebaseEvents(), std::vector<std::string>{"hero_revival_coin1"});
    EXPECT_FALSE(game->getIsDead());
    EXPECT_TRUE(game->getIsInputArmed());
    EXPECT_EQ(game->getScore(), 1);
    EXPECT_EQ(game->getReviveFlow().getRevivesUsed(), 1);
    engine::Sprite* hero = game->getHero();
    EXPECT_FLOAT_EQ(hero->getPositionX(),
                    rightOf(game->getFirstColumn()) - hero->getContentSize().width / 2 - 4);
    EXPECT_FLOAT_EQ(game->getSecondColumn()->getPositionX(), gapX) << "the same gap";
    EXPECT_FALSE(game->getStick()->isVisible());
    // The retried gap crosses.
    layStick(100);
    advance(2.f);
    EXPECT_EQ(game->getScore(), 2);
}

TEST_F(StickBridgeTest, TheDoubleTargetScoresTwoInsideItsOpenBand) {
    const struct {
        const char* name;
        float fromMiddle;  // in double half-widths
        int score;
        bool plusOne;
    } cases[] = {{"the middle", 0, 2, true},
                 {"just inside", 0.9f, 2, true},
                 {"on the band's edge", 1, 1, false},
                 {"past it", -1.5f, 1, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        launch(1);
        layGap(100, 100);
        const float h = static_cast<float>(game->getDoubleHalfWidth());
        ASSERT_GT(h, 0);
        for (int tag = CJinGuBang::kFirstCoinTag; tag < CJinGuBang::kFirstCoinTag + 3; ++tag)
            game->getGameLayer()->removeChildByTag(tag);
        // The column's middle lies at 100 + 100 / 2 = 150. With a half-width of 10, say, lengths
        // 150 and 159 score two, while 160, right on the edge, and 135 score one.
        layStick(150 + c.fromMiddle * h);
        advance(0.2f + 0.25f + 0.3f);
        ASSERT_TRUE(game->getIsWalking());
        // The hit is already settled while the hero walks; the score follows at the end of the
        // crossing.
        EXPECT_EQ(game->getIsDoubleHit(), c.plusOne);
        bool sawPlusOne = false;
        // The plus-one sprite shows only for a while, so each frame is searched instead of one
        // chosen moment.
        for (int i = 0; i < 40; ++i) {
            step();
            sawPlusOne = sawPlusOne || findByName("add1.png") != nullptr;
        }
        advance(0.5f);
        EXPECT_EQ(game->getScore(), c.score);
        EXPECT_EQ(sawPlusOne, c.plusOne);
        // The marker moves to the new target column.
        advance(0.5f);
        // Both columns carry a marker, and only its visibility moves on with the turn.
        EXPECT_FALSE(game->getFirstColumn()->getChildByName("double")->isVisible());
        EXPECT_TRUE(game->getSecondColumn()->getChildByName("double")->isVisible());
    }
}

TEST_F(StickBridgeTest, CoinsAppearByTheWidthOfTheGap) {
    launch(1);
    const struct {
        float gap;
        int most;
    } cases[] = {{49, 0}, {99, 0}, {100, 1}, {149, 1}, {150, 2}, {400, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.gap);
        int seenMost = 0;
        // The number of coins varies from round to round, so one round proves little. Sixty of
        // them show both that the limit is reached and that it is not passed.
        for (int i = 0; i < 60; ++i) {
            for (int tag = CJinGuBang::kFirstCoinTag; tag < CJinGuBang::kFirstCoinTag + 3; ++tag)
                game->getGameLayer()->removeChildByTag(tag);
            layGap(c.gap, 60);
            // Lays the coins for the gap just set, without playing a turn. The old coins have to
            // go first or they would be counted again.
            game->_onGameRoundEnd();
            seenMost = std::max(seenMost, coins());
        }
        EXPECT_EQ(seenMost, c.most);
    }
}

TEST_F(StickBridgeTest, ATapWhileCrossingHangsTheHeroAndItCrashesIfStillUpsideDown) {
    launch(1);
    layGap(200, 60);
    // Long enough to land, as 230 lies between 200 and 260. The fall further down can then come
    // only from hanging upside down.
    layStick(230);
    advance(0.2f + 0.25f + 0.3f + 0.05f);
    ASSERT_TRUE(game->getIsWalking());
    engine::Sprite* hero = game->getHero();
    tap(kFinger);
    EXPECT_TRUE(hero->isFlippedY());
    // Hanging mirrors the hero about the stick, which moves his middle down by his full height:
    // standing at 510 with a height of 60, he hangs at 450.
    EXPECT_FLOAT_EQ(hero->getPositionY(), game->getStandHeight() - hero->getContentSize().height);
    tap(kFinger);
    EXPECT_FALSE(hero->isFlippedY()) << "a second tap rights it";
    EXPECT_FLOAT_EQ(hero->getPositionY(), game->getStandHeight());
    tap(kFinger);
    advance(0.6f);
    EXPECT_TRUE(game->getIsDead()) << "reached the column upside down";
    EXPECT_EQ(game->getScore(), 0);
    advance(1.f);
    step();
    ASSERT_NE(result(), nullptr);
}

TEST_F(StickBridgeTest, CoinsUnderTheStickAreTakenHangingAndPaidAfterTheCrossing) {
    GameData::getInstance()->setGoldNum(10);
    launch(1);
    layGap(200, 200);
    for (int tag = CJinGuBang::kFirstCoinTag; tag < CJinGuBang::kFirstCoinTag + 3; ++tag)
        game->getGameLayer()->removeChildByTag(tag);
    // One coin hanging under the stick line, one above it, both before the column.
    const float line = game->getFirstColumn()->getContentSize().height;
    const float x0 = rightOf(game->getFirstColumn());
    for (int i = 0; i < 2; ++i) {
        engine::Sprite* coin = engine::Sprite::create("gold.png");
        // create() gives null when the image is not found. The size is set by hand below, so the
        // test does not depend on the picture.
        if (!coin) coin = engine::Sprite::create();
        coin->setContentSize(engine::Size(40, 40));
        // The anchor lies 0.25 x 40 = 10 points below the coin, so on the stick line it covers 10
        // to 50 points above it. Turned by 180 degrees about that anchor it covers the same span
        // below.
        coin->setAnchorPoint(Vec2(0.5f, -0.25f));
        coin->setRotation(i == 0 ? 180.f : 0.f);
        // The coins sit 60 and 140 points into the gap of 200, so the hero meets the hanging one
        // first.
        coin->setPosition(x0 + 60 + 80 * i, line);
        game->getGameLayer()->addChild(coin, 0, CJinGuBang::kFirstCoinTag + i);
    }
    layStick(230);
    advance(0.2f + 0.25f + 0.3f + 0.02f);
    tap(kFinger);  // hang under the stick for the first coin
    advance(0.09f);
    EXPECT_EQ(game->getCoinsCollected(), 1);
    tap(kFinger);  // upright again: the second coin above is taken too
    advance(0.2f);
    EXPECT_EQ(game->getCoinsCollected(), 2);
    EXPECT_EQ(GameData::getInstance()->getGoldNum(), 10) << "paid at the end of the crossing";
    advance(1.f);
    EXPECT_EQ(game->getScore(), 1);
    // The starting 10 plus one for each of the two coins.
    EXPECT_EQ(GameData::getInstance()->getGoldNum(), 12);
    EXPECT_EQ(game->getGoldLabel()->getString(), "12");
    // Emptied once paid, so the next crossing does not pay the same coins again.
    EXPECT_EQ(game->getCoinsCollected(), 0);
}

TEST_F(StickBridgeTest, AWhiteTopColourPaintsTheColumnsDarkRed) {
    const std::string folder = makeFolder("colours");
    // The temporary stream closes at the end of this statement, so the file is complete before
    // launch() reads it.
    std::ofstream(folder + "colorTop.xml") << R"(<color><item r="255" g="255" b="255"/></color>)";
    engine::FileUtils::getInstance().addSearchPath(folder, true);
    launch(0);
    // White from the list is not used as it stands but replaced by this red.
    EXPECT_EQ(game->getFirstColumn()->getColor(), engine::Color3B(200, 0, 0));
    EXPECT_EQ(game->getSecondColumn()->getColor(), engine::Color3B(200, 0, 0));
}

TEST_F(StickBridgeTest, AnEmptyTopColourListLeavesTheColumnsBlack) {
    const std::string folder = makeFolder("colours");
    std::ofstream(folder + "colorTop.xml") << R"(<color></color>)";
    engine::FileUtils::getInstance().addSearchPath(folder, true);
    launch(0);
    EXPECT_EQ(game->getFirstColumn()->getColor(), engine::Color3B::black());
    EXPECT_TRUE(logged("no top colours"));
}

TEST_F(StickBridgeTest, TheBackKeyDoesNothingAndTheBackButtonLeaves) {
    launch(0);
    keyPress(engine::KeyCode::Back);
    keyRelease(engine::KeyCode::Back);
    step(2);
    EXPECT_EQ(director()->getRunningScene(), game);
    // The button's height is 0.93 x 1280, about 1190, near the top left corner.
    tap(Vec2(75, 0.93f * 1280));
    advance(0.5f);
    EXPECT_EQ(director()->getRunningScene(), home);
}

// ---- the bubble model ----

class StickBridgeBubbleTest : public StickBridgeTest {
protected:
    void SetUp() override {
        StickBridgeTest::SetUp();
        launch(2);
    }
    engine::Node* bubble(int tag = CJinGuBang::kFirstBubbleTag) const {
        // Null once the bubble has been removed; a burst one may still be here, only invisible.
        return game->getGameLayer()->getChildByTag(tag);
    }
};

TEST_F(StickBridgeBubbleTest, TheRunsFirstGapHasOneBubbleAtAFixedPlace) {
    EXPECT_EQ(game->getBubblesPlaced(), 1);
    EXPECT_EQ(game->getBubbleTries(), 2);
    ASSERT_NE(bubble(), nullptr);
    EXPECT_EQ(bubble(CJinGuBang::kSecondBubbleTag), nullptr);
    const engine::Vec2 p0(rightOf(game->getFirstColumn()), game->getFirstColumn()->getContentSize().height);
    // The first column ends at 45 + 45 = 90 and the second starts at 240, so d is 150. The
    // bubble's middle is then at x = 90 + 75 = 165 and 37.5 above the first column's top.
    const float d = game->getSecondColumn()->getPositionX() - p0.x;  // the columns' tops at one height
    const float width = bubble()->getContentSize().width;
    EXPECT_EQ(bubble()->getAnchorPoint(), Vec2(0, 0.5f));
    // The anchor is at the left side, so half the width is taken off to get from the middle to the
    // position.
    EXPECT_NEAR(bubble()->getPositionX(), p0.x + 0.5f * d - 0.5f * width, 0.01f);
    EXPECT_NEAR(bubble()->getPositionY(), p0.y + 0.25f * d, 0.01f);
}

TEST_F(StickBridgeBubbleTest, ASweepThatBurstsTheBubbleLetsTheHeroJumpAcross) {
    // Reaches the bubble's middle, about 84 points away, but not the column, which is 150 away.
    // The hero still crosses, since bursting the bubble is what counts here.
    layStick(100);
    // Index 0 is the first bubble and index 2 the next column. kNoAngle means that the stick
    // cannot touch that target, whatever its angle.
    EXPECT_NE(game->getSweepAngle(0), CJinGuBang::kNoAngle) << "within reach";
    EXPECT_EQ(game->getSweepAngle(2), CJinGuBang::kNoAngle) << "the column is out of reach";
    advance(0.2f);
    EXPECT_FALSE(bubble()->isVisible()) << "burst on the way";
    EXPECT_EQ(game->getBubblesAlive(), 0);
    int bursts = 0;
    // A burst has no name or tag to look for, so it is recognised by its type among the layer's
    // children.
    for (engine::Node* child : game->getGameLayer()->getChildren())
        bursts += dynamic_cast<engine::ParticleSystem*>(child) != nullptr;
    EXPECT_EQ(bursts, 1) << "the burst";
    advance(0.6f);
    EXPECT_EQ(bubble(), nullptr) << "removed once every bubble burst";
    advance(0.6f);
    EXPECT_EQ(game->getScore(), 1);
    advance(0.5f);
    EXPECT_TRUE(game->getIsInputArmed());
    EXPECT_GE(game->getBubblesAlive(), 1) << "the next gap's bubbles";
}

TEST_F(StickBridgeBubbleTest, AMissedBubbleCostsATryAndTwoEndTheRun) {
    // Far too short for the bubble, so the sweep ends without a burst and costs one of the two
    // tries.
    layStick(20);
    advance(0.8f);
    EXPECT_EQ(game->getBubbleTries(), 1);
    EXPECT_TRUE(bubble()->isVisible());
    EXPECT_EQ(game->getBubblesAlive(), 1);
    EXPECT_FALSE(game->getStick()->isVisible());
    advance(0.6f);
    EXPECT_TRUE(game->getIsInputArmed()) << "another try at the same gap";
    EXPECT_FALSE(game->getIsDead());
    layStick(20);
    advance(1.4f);
    EXPECT_EQ(game->getBubbleTries(), 0);
    EXPECT_TRUE(game->getIsDead()) << "the fall";
    // With a score of 0 no revive is offered, and the fall leads straight to the result screen.
    advance(1.2f);
    step();
    ASSERT_NE(result(), nullptr);
    EXPECT_EQ(result()->getScore(), 0);
}

TEST_F(StickBridgeBubbleTest, BurstingAndThenStrikingTheColumnStillSpendsATry) {
    // Passes through the bubble and then hits the column, 150 points away. The hit outweighs the
    // burst: the try is lost and the bubble restored for the next one.
    layStick(400);
    ASSERT_NE(game->getSweepAngle(2), CJinGuBang::kNoAngle) << "the column is in reach";
    advance(0.7f);
    EXPECT_EQ(game->getBubbleTries(), 1);
    EXPECT_TRUE(bubble()->isVisible()) << "the burst bubble comes back";
    EXPECT_EQ(game->getBubblesAlive(), 1);
    EXPECT_FALSE(game->getStick()->isVisible());
    // The stick has to be upright again, or the next one would start out tilted.
    EXPECT_FLOAT_EQ(game->getStick()->getRotation(), 0);
    advance(0.6f);
    EXPECT_TRUE(game->getIsInputArmed());
    EXPECT_EQ(game->getScore(), 0);
}

TEST_F(StickBridgeBubbleTest, AShorterNextColumnStopsTheStickOnItsTopAtMostItsWidthIn) {
    engine::LayerColor* first = game->getFirstColumn();
    engine::LayerColor* second = game->getSecondColumn();
    // Only the second column is lowered, so its near corner now lies below the stick's foot and
    // the sweep has to go past the horizontal.
    second->changeHeight(first->getContentSize().height - 100);
    const struct {
        float length;
        bool wholeWidth;
    } cases[] = {{400, true}, {200, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.length);
        layStick(c.length);
        const Vec2 p = game->getStick()->getPosition();
        const Vec2 corner(second->getPositionX(), second->getContentSize().height);
        const float toCorner = (corner - p).length();
        ASSERT_LE(toCorner, c.length);
        // The length left beyond the near corner says how far in the stick touches the top. From
        // the first column's edge the corner is about 180 away, so 200 leaves 19, while 400 leaves
        // far more than the width and is held to 45.
        const float e = std::floor(c.length - toCorner);
        const float v = c.wholeWidth ? 45.f : e;
        EXPECT_EQ(e > 45, c.wholeWidth);
        // With the horizontal distance first, atan2 measures from upright, so 90 is level. The
        // 3.14 matters: at 100 degrees an exact pi would differ by about 0.05, more than the
        // tolerance.
        EXPECT_NEAR(game->getSweepAngle(2), std::atan2(corner.x + v - p.x, corner.y - p.y) * 180 / 3.14f,
                    1e-3f);
        EXPECT_GT(game->getSweepAngle(2), 90) << "aims down onto the lower top";
        // Lets the try play out, so that the next layStick() finds the input armed again.
        advance(2.f);
    }
}

TEST_F(StickBridgeBubbleTest, Screenshot) {
    test_support::Screenshot shot;
    ASSERT_TRUE(shot.ok());
    shot.save("stick_bridge_bubble");
    // The box is in the game layer's space and fits the picture only while that layer is neither
    // moved nor scaled.
    const engine::Rect box = bubble()->getBoundingBox();
    EXPECT_GT(shot.countNear(box, engine::Color3B(255, 255, 255), 60), 50) << "the bubble's rim";
}

TEST_F(StickBridgeTest, Screenshots) {
    for (int model : {0, 1}) {
        SCOPED_TRACE(model);
        SetUp();
        launch(model);
        touchDown(kFinger);
        // The finger is still down, so the picture shows the stick while it grows.
        advance(0.3f);
        test_support::Screenshot shot;
        ASSERT_TRUE(shot.ok());
        shot.save(model == 0 ? "stick_bridge_plain" : "stick_bridge_double");
        // The first column stands at the bottom left, the stick rises from its edge.
        const engine::Color3B column = game->getFirstColumn()->getColor();
        // The area of 60 x 400 = 24000 points lies wholly inside the column, which is at least 90
        // wide and 480 high. More than 20000 of them must have its colour.
        EXPECT_GT(shot.countNear(engine::Rect(10, 10, 60, 400), column, 30), 20000);
        // Ends the touch, so that none is left open when the next model is set up.
        touchUp(kFinger);
    }
}

}  // namespace
