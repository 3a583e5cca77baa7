/*
 * Starts challenges by id through ChallengesManager and checks what a launch leaves behind: the
 * scene pushed over the home scene, the analytics events, the banner call, the stored top record
 * and the play counters. The tests call step() after a launch before they look at the running
 * scene, and popToHome() before launching the next challenge. A table lists the packaged
 * challenges in catalogue order, each with a predicate that recognises its scene; tests of other
 * ids first lay their own catalogue over the package. Play times come from a fixed clock.
 */
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "GameData.h"
#include "LauncherTestSupport.h"
#include "LittleGames/CircleJump/CircleJumpScene.h"
#include "LittleGames/Crossy/CrossyScene.h"
#include "LittleGames/Dian/Dian.h"
#include "LittleGames/FlySky/FlySky.h"
#include "LittleGames/Flyppy/FlyppyScene.h"
#include "LittleGames/JinGuBang/CJinGuBang.h"
#include "LittleGames/LittleGames_GameData.h"
#include "LittleGames/MiniGameStandIn.h"
#include "LittleGames/Pyramid/PyrmidMode.h"
#include "LittleGames/RotationBall/CRotationBall.h"
#include "LittleGames/ShootMoon/CShootMoon.h"
#include "LittleGames/Swing/SwingScene.h"
#include "LittleGames/TenTen/TenTen.h"
#include "LittleGames/Two/Two.h"
#include "LittleGames/WeiBu/CWeiBu.h"
#include "LittleGames/chicken/Chicken.h"
#include "LittleGames/huan/GameLayer.h"
#include "LittleGames/jieti/jieti.h"
#include "challenge/ChallengeGameOverScene.h"
#include "engine/services/Clock.h"
#include "engine/services/Random.h"
#include "engine/ui/Label.h"
#include "game/CandleModeScene.h"
#include "game/ClassicGameScene.h"
#include "game/GameScene.h"
#include "game/LightningModeScene.h"

namespace {

// Marks rows whose start is not checked against a play counter. It must stay outside the counter
// numbers used in the table, 4 to 12.
constexpr int kNotCounted = -1;

// The game node of a built scene: the scene itself, or the one child of a scene that only holds it.
template <typename T>
T* gameOf(engine::Scene* scene) {
    // A null scene gives null, since dynamic_cast accepts it. A holder scene with two or more
    // children gives null as well, so the scene check then fails.
    if (auto* game = dynamic_cast<T*>(scene)) return game;
    if (scene && scene->getChildrenCount() == 1) return dynamic_cast<T*>(scene->getChildren().at(0));
    return nullptr;
}

// Real games, whose runs end through their own tests; the rest are stand-ins ended by a tap.
bool endsInItsOwnTests(eGameMode mode) {
    // GM_2048 is not in the set although it builds a Two scene: the launch test ends that run
    // itself, through GameOver().
    static const std::set<eGameMode> kRealGames = {
        GM_Tavoro, GM_Endless, GM_JingDian, GM_Relay,  GM_Timed,     GM_Hidden,    GM_Frozen,  GM_Candle,
        GM_PinIt,  GM_Chicken, GM_1010,     GM_Orbits, GM_Lightning, GM_JinGuBang, GM_Pyramid, GM_FLYSKY};
    return kRealGames.count(mode) > 0;
}

struct LaunchCase {
    int id;
    eGameMode mode;
    std::function<bool(engine::Scene*)> isItsScene;
    int playCounterMode;  // the counter its start adds to
    // True when the stack is already two deep, home and game, at the banner call; false when the
    // banner comes while home is still alone.
    bool pushedBeforeBanner;
};

// Checks the type alone. Four rows share CJinGuBang and differ in their model, which the mode
// set-up test below compares.
template <typename T>
std::function<bool(engine::Scene*)> scene() {
    return [](engine::Scene* s) { return gameOf<T>(s) != nullptr; };
}

// The classic modes share one scene class, so by type alone a Timed launch would pass for a Relay
// one; the captured mode tells them apart.
std::function<bool(engine::Scene*)> classic(eGameMode mode) {
    return [mode](engine::Scene* s) {
        auto* game = dynamic_cast<ClassicGameScene*>(s);
        return game && game->getGameMode() == mode;
    };
}

std::function<bool(engine::Scene*)> songGame(EGAME_MODE mode) {
    return [mode](engine::Scene* s) {
        auto* game = dynamic_cast<GameScene*>(s);
        return game && game->getGameMode() == mode;
    };
}

// Every challenge of the packaged list, with what its launch must build.
const LaunchCase kPackagedChallenges[] = {
    {0, GM_JingDian, classic(GM_JingDian), kNotCounted, true},
    {1, GM_Relay, classic(GM_Relay), kNotCounted, true},
    {2, GM_Timed, classic(GM_Timed), kNotCounted, true},
    {3, GM_JinGuBang, scene<CJinGuBang>(), 4, false},
    {4, GM_FLYSKY, scene<FlySky>(), 5, false},
    {5, GM_PinIt, scene<Dian>(), 6, true},
    {6, GM_Orbits, scene<GameLayer>(), 7, false},
    {7, GM_Move, scene<CWeiBu>(), 8, false},
    {8, GM_DaYueLiang, scene<CShootMoon>(), 9, false},
    {9, GM_JieTi, scene<jieti>(), 10, true},
    {10, GM_Pyramid, scene<PyrmidMode>(), 11, false},
    {11, GM_Rotate, scene<CRotationBall>(), 12, false},
    {12, GM_Candle, scene<CandleModeScene>(), kNotCounted, false},
    {13, GM_1010, scene<TenTen>(), kNotCounted, false},
    {14, GM_Lightning, scene<LightningModeScene>(), kNotCounted, false},
    {15, GM_2048, scene<Two>(), kNotCounted, false},
    {16, GM_CircleJump, scene<CircleJumpScene>(), kNotCounted, false},
    {17, GM_Hidden, classic(GM_Hidden), kNotCounted, true},
    {18, GM_Frozen, classic(GM_Frozen), kNotCounted, true},
    {19, CM_Crossy, scene<CrossyScene>(), kNotCounted, false},
    {20, GM_Chicken, scene<Chicken>(), kNotCounted, false},
    {22, GM_Flyppy, scene<FlyppyScene>(), kNotCounted, false},
    {23, GM_Swing, scene<SwingScene>(), kNotCounted, false},
    {24, GM_Tavoro, songGame(EGAME_MODE_SONG), kNotCounted, true},
    {25, GM_Endless, songGame(EGAME_MODE_ENDLESS), kNotCounted, true},
    {26, GM_JinGuBang, scene<CJinGuBang>(), 4, false},
    {27, GM_JinGuBang, scene<CJinGuBang>(), 4, false},
    {28, GM_JinGuBang, scene<CJinGuBang>(), 4, false},
};

TEST_F(LauncherTest, EveryPackagedChallengeStartsItsSceneAndEndsInTheResultScreen) {
    engine::Clock::setUtcOffset(0);
    // Rows are matched to records by position, so a challenge added to the package needs a row in
    // the same place. There is no id 21, and id 22 sits at index 21.
    ASSERT_EQ(manager()->getRecordCount(), static_cast<int>(std::size(kPackagedChallenges)));
    std::set<int> modesCounted;
    for (const LaunchCase& c : kPackagedChallenges) {
        SCOPED_TRACE(testing::Message() << "challenge " << c.id);
        ASSERT_EQ(manager()->getRecords()[&c - kPackagedChallenges]->getID(), c.id);
        LittleGames_GameData::getInstance()->setColorSuijiTo(false);
        GameData::getInstance()->setGameOverTimes(0);  // no interstitial due
        // Compared as a difference, since ids 3, 26, 27 and 28 all add to counter 4 in the same
        // run.
        const int countsBefore = c.playCounterMode == kNotCounted ? 0 : playCounter(c.playCounterMode);
        // Emptied right before the launch: the event and banner checks below compare whole lists
        // and would count what earlier rounds left.
        clearCalls();
        bannerShownAtDepth.clear();
        // 1706659200 is a multiple of 86400, so with a zero offset it is midnight and the start
        // time reads as 36000 seconds into the day.
        engine::Clock::setFixed(1706659200.0 + 10 * 3600);  // 10:00:00

        manager()->startChallengeGame(c.id);
        ASSERT_NE(manager()->getCurrentChallenge(), nullptr);
        EXPECT_EQ(manager()->getCurrentChallenge()->getID(), c.id);
        EXPECT_EQ(manager()->getTopRecord(), c.id);
        // Challenge 15 is written too: it is launched after 14 here, so its id is a change.
        EXPECT_EQ(store().getIntegerForKey("mTopRecord", -1), c.id);
        EXPECT_TRUE(LittleGames_GameData::getInstance()->getColorSuijiTo());
        EXPECT_EQ(manager()->getChallengeStartTimeSeconds(), 10 * 3600);
        EXPECT_EQ(GameData::getInstance()->getIsHomeOpenFromOver(), 1);
        EXPECT_EQ(eventNames(), std::vector<std::string>{formatted("challenge_%02d_clicks", c.id)});
        ASSERT_EQ(bannerShownAtDepth.size(), 1u);
        EXPECT_EQ(bannerShownAtDepth[0], c.pushedBeforeBanner ? 2u : 1u);
        EXPECT_EQ(director()->getSceneCount(), 2u);

        step();
        engine::Scene* game = director()->getRunningScene();
        ASSERT_NE(game, home);
        EXPECT_TRUE(c.isItsScene(game));
        if (c.playCounterMode != kNotCounted) {
            EXPECT_EQ(playCounter(c.playCounterMode), countsBefore + 1);
            modesCounted.insert(c.playCounterMode);
        }

        if (endsInItsOwnTests(c.mode)) {
            popToHome();
            continue;
        }
        Two* two = gameOf<Two>(game);
        if (!two) {
            auto* standIn = findByName<MiniGameStandIn>(MiniGameStandIn::kNodeName);
            ASSERT_NE(standIn, nullptr);
            ASSERT_NE(standIn->getNameLabel(), nullptr);
            EXPECT_EQ(standIn->getNameLabel()->getString(), manager()->getRecord(c.id)->getNameEN());
        }

        engine::Clock::setFixed(1706659200.0 + 10 * 3600 + 42);
        // A run ends once: a built game through its own end, a stand-in by a tap.
        for (int i = 0; i < 2; ++i) {
            // Both rounds come before the step() below. The second one must add no time event,
            // which the exact one-element list further down would show.
            if (two) {
                two->GameOver();
            } else {
                tap({360, 640});
            }
        }
        step();
        auto* result = dynamic_cast<ChallengeGameOverScene*>(director()->getRunningScene());
        ASSERT_NE(result, nullptr);
        EXPECT_EQ(result->getScore(), 0);
        EXPECT_FALSE(result->getIsFail());
        EXPECT_EQ(director()->getSceneCount(), 2u);  // the game was replaced
        EXPECT_EQ(valueEvents(),
                  (std::vector<std::pair<std::string, int>>{{formatted("challenge_%02d_time", c.id), 42}}));
        popToHome();
    }
    // Filled from the rows themselves, so this shows that the table covers each counter from 4 to
    // 12; the increments were checked in the loop.
    EXPECT_EQ(modesCounted, (std::set<int>{4, 5, 6, 7, 8, 9, 10, 11, 12}));
    engine::Clock::reset();
}

TEST_F(LauncherTest, ModeSetUpPinItFunStairAndStickBridge) {
    // Pin-it reads "chuji" in its init, before the launcher writes 2 for the next one.
    manager()->startChallengeGame(5);
    step();
    auto* pinIt = dynamic_cast<Dian*>(director()->getRunningScene());
    ASSERT_NE(pinIt, nullptr);
    EXPECT_EQ(pinIt->getFirstGameValue(), 0);
    EXPECT_EQ(pinIt->getDifficultyText(), "gaoji");
    EXPECT_EQ(store().getIntegerForKey("chuji", -1), 2);
    popToHome();
    manager()->startChallengeGame(5);
    step();
    pinIt = dynamic_cast<Dian*>(director()->getRunningScene());
    ASSERT_NE(pinIt, nullptr);
    EXPECT_EQ(pinIt->getFirstGameValue(), 2);
    popToHome();

    manager()->startChallengeGame(9);
    step();
    auto* stair = dynamic_cast<jieti*>(director()->getRunningScene());
    ASSERT_NE(stair, nullptr);
    EXPECT_EQ(stair->getDifficultyText(), "jgaoji");
    EXPECT_EQ(store().getIntegerForKey("jietiMoshi", -1), 1);
    popToHome();

    const struct {
        int id;
        int model;
    } bridges[] = {{3, 0}, {26, 1}, {27, 2}, {28, 3}};
    for (const auto& b : bridges) {
        SCOPED_TRACE(b.id);
        manager()->startChallengeGame(b.id);
        step();
        auto* bridge = dynamic_cast<CJinGuBang*>(director()->getRunningScene());
        ASSERT_NE(bridge, nullptr);
        EXPECT_EQ(bridge->getModel(), b.model);
        // The menu number is kept in two places, in memory and in the store, and after a launch
        // both must hold 2.
        EXPECT_EQ(LittleGames_GameData::getInstance()->getPopMenuNumber(), 2);
        EXPECT_EQ(store().getIntegerForKey("popMenuNumber", -1), 2);
        popToHome();
    }
}

// The model follows the id and not the mode, which is the same in all seven entries. Ids 26, 27
// and 28 give 1, 2 and 3; the other ids give 0, so 30 does not become 5, nor 24 become -1.
TEST_F(LauncherTest, StickBridgeVariantsByIdOutsideThePackage) {
    useCatalogue(entry(3, "GM_JinGuBang") + "," + entry(25, "GM_JinGuBang") + "," +
                 entry(26, "GM_JinGuBang") + "," + entry(27, "GM_JinGuBang") + "," +
                 entry(28, "GM_JinGuBang") + "," + entry(30, "GM_JinGuBang") + "," +
                 entry(24, "GM_JinGuBang"));
    const struct {
        int id;
        int model;
    } cases[] = {{3, 0}, {25, 0}, {26, 1}, {27, 2}, {28, 3}, {30, 0}, {24, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        manager()->startChallengeGame(c.id);
        step();
        auto* bridge = dynamic_cast<CJinGuBang*>(director()->getRunningScene());
        ASSERT_NE(bridge, nullptr);
        EXPECT_EQ(bridge->getModel(), c.model);
        popToHome();
    }
}

TEST_F(LauncherTest, ModeKeysSongGameForUnknownKeysAndIdsDistinctFromModes) {
    // Challenge 13 is the 10x10 puzzle (mode 15); a mode number is never taken for an id.
    useCatalogue(entry(13, "GM_1010") + "," + entry(15, "GM_Tavoro") + "," + entry(40, "GM_Unknown") + "," +
                 entry(41, "") + "," + entry(42, "GM_Endless"));
    // Id 15 is the telling row: 15 is also the number of GM_1010, so taking it for a mode would
    // open the puzzle of challenge 13 instead of the song game. Ids 40 and 41 carry an unknown and
    // an empty key, which both lead to the song game.
    const struct {
        int id;
        std::function<bool(engine::Scene*)> isItsScene;
    } cases[] = {{13, scene<TenTen>()},
                 {15, songGame(EGAME_MODE_SONG)},
                 {40, songGame(EGAME_MODE_SONG)},
                 {41, songGame(EGAME_MODE_SONG)},
                 {42, songGame(EGAME_MODE_ENDLESS)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        clearCalls();
        manager()->startChallengeGame(c.id);
        step();
        EXPECT_TRUE(c.isItsScene(director()->getRunningScene()));
        EXPECT_EQ(eventNames(), std::vector<std::string>{formatted("challenge_%02d_clicks", c.id)});
        popToHome();
    }
}

TEST_F(LauncherTest, AnUnknownIdPlaysTheFirstChallengeAndKeepsTheAskedId) {
    manager()->startChallengeGame(99);
    step();
    EXPECT_EQ(manager()->getCurrentChallenge()->getID(), 0);
    EXPECT_TRUE(classic(GM_JingDian)(director()->getRunningScene()));
    // The two ids part here: the stored top record keeps the 99 that was asked for, while the
    // event carries the id of the challenge played.
    EXPECT_EQ(store().getIntegerForKey("mTopRecord", -1), 99);
    EXPECT_EQ(eventNames(), std::vector<std::string>{"challenge_00_clicks"});
    // The home card then shows the first challenge.
    EXPECT_EQ(manager()->getHomeTopRecord()->getID(), 0);
}

TEST_F(LauncherTest, ReturningPlayersSendTheRetainEvent) {
    GameData* profile = GameData::getInstance();
    profile->setRe1016(true);
    // Guards the premise: without it, a missing prefix could simply mean that the profile does not
    // count as returning.
    ASSERT_TRUE(profile->isRetain());
    manager()->startChallengeGame(7);
    // One event exactly: the prefixed name replaces the plain one and is not sent in addition.
    EXPECT_EQ(eventNames(), std::vector<std::string>{"Retain_challenge_07_clicks"});
}

TEST_F(LauncherTest, ThePlayTimeRunsPastMidnight) {
    engine::Clock::setUtcOffset(0);
    // Seconds of the day go from 86390 to 20. Their plain difference is -86370, and adding one day
    // of 86400 gives the 30 seconds expected below.
    engine::Clock::setFixed(1706659200.0 + 23 * 3600 + 59 * 60 + 50);  // 23:59:50
    manager()->startChallengeGame(15);
    step();
    engine::Clock::setFixed(1706659200.0 + 86400 + 20);  // 00:00:20 the next day
    gameOf<Two>(director()->getRunningScene())->GameOver();
    step();
    EXPECT_EQ(valueEvents(), (std::vector<std::pair<std::string, int>>{{"challenge_15_time", 30}}));
    engine::Clock::reset();
}

TEST_F(LauncherTest, TheHomeCardShowsTheLastLaunchedChallenge) {
    EXPECT_EQ(manager()->getHomeTopRecord()->getID(), 15);  // before any launch
    // 15 is already the top record: nothing to write.
    manager()->startChallengeGame(15);
    step();
    // -1 is the fallback passed in here, so it shows that the key is still absent.
    EXPECT_EQ(store().getIntegerForKey("mTopRecord", -1), -1);
    EXPECT_EQ(manager()->getHomeTopRecord()->getID(), 15);
    manager()->startChallengeGame(6);
    step();
    EXPECT_EQ(manager()->getHomeTopRecord()->getID(), 6);
    EXPECT_EQ(store().getIntegerForKey("mTopRecord", -1), 6);
    // Read back after a restart.
    ChallengesManager::destroyInstance();
    // 6 differs from the starting value of 15, so the new instance must have taken it from the
    // store.
    EXPECT_EQ(manager()->getHomeTopRecord()->getID(), 6);
}

TEST_F(LauncherTest, AnEmptyCatalogueLaunchesNothing) {
    useCatalogue("");
    ASSERT_EQ(manager()->getRecordCount(), 0);
    manager()->startChallengeGame(3);
    manager()->startChallengeGameRandomly();
    step();
    EXPECT_EQ(director()->getRunningScene(), home);
    EXPECT_EQ(director()->getSceneCount(), 1u);
    // Both ways of starting stop before any of these side effects: no event, no banner call and no
    // pushed scene.
    EXPECT_TRUE(eventNames().empty());
    EXPECT_TRUE(bannerShownAtDepth.empty());
    EXPECT_EQ(manager()->getCurrentChallenge(), nullptr);
    EXPECT_EQ(manager()->getHomeTop(), nullptr);
    EXPECT_EQ(manager()->getHomeTopRecord(), nullptr);
}

}  // namespace
