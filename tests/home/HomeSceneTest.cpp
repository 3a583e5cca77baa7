/*
 * Checks the home scene at two levels: alone, for what happens each time it is entered, and after
 * a real start-up, for its tabs, overlays, Back key and sign-in. In the second group a test writes
 * its stored settings first and then calls start(), which runs the app launch and steps until the
 * home scene appears. Taps and key releases go in as a player's would, and results are read from
 * the scene tree, the stored settings and the bridge's recorded calls. These calls are not cleared
 * between checks, so event counts include the start-up.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../support/ScreenshotSupport.h"
#include "GameApp.h"
#include "GameData.h"
#include "LoadingScene.h"
#include "OverlayNames.h"
#include "challenge/ChallengeLayer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/services/Clock.h"
#include "engine/services/JavaBridge.h"
#include "engine/services/UserDefault.h"
#include "engine/testing/EngineTest.h"
#include "engine/ui/CharMapLabel.h"
#include "engine/ui/UIButton.h"
#include "home/GameTopItem.h"
#include "home/HomePageLayer.h"
#include "home/HomeScene.h"
#include "home/PersonLayer.h"
#include "home/QuitGameDialog.h"
#include "home/SignInDialog.h"
#include "home/SignInManager.h"
#include "home/TabUiControl.h"
#include "home/TopLayer.h"
#include "song/SongRecordManager.h"

namespace {

// Counts requests to hide the banner. The size check comes before args[0] is read, and a request
// to show the banner adds nothing.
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

    // Covering the scene and popping back makes it enter a second time. The gold changes while it
    // is covered, so the new number can only come from that second entry.
    engine::Director::getInstance()->pushScene(engine::Scene::create());
    step();
    GameData::getInstance()->setGoldNum(95);
    engine::Director::getInstance()->popScene();
    step();
    EXPECT_EQ(engine::Director::getInstance()->getRunningScene(), home);
    // The bridge calls were not cleared, so this is one hide for the first entry plus one for the
    // return.
    EXPECT_EQ(bannerHides(), 2);
    EXPECT_EQ(home->getTopLayer()->getGoldLabel()->getString(), "95");

    // Without animation nothing covers the scene.
    GameData::getInstance()->setGoldNum(140);
    // The total of 140 (95 + 45) is stored before the call, and the label has to show it at once
    // when no animation is asked for.
    home->onGoldAdded(45, false);
    EXPECT_EQ(home->getTopLayer()->getGoldLabel()->getString(), "140");
    EXPECT_EQ(findByName(TopLayer::kFlightName), nullptr);
    home->onGoldAdded(50, true);
    EXPECT_NE(findByName(TopLayer::kFlightName), nullptr);
}

// Lists the analytics event names sent so far in call order, so tests can count how often a page
// reported itself.
std::vector<std::string> events() {
    std::vector<std::string> out;
    for (const auto& call : engine::JavaBridge::getInstance().calls())
        if (call.classPath == "cn/velmora/toolkit/FunctionLibrary" && call.name == "doEventByName" &&
            !call.args.empty())
            out.push_back(std::get<std::string>(call.args[0]));
    return out;
}
int count(const std::string& event) {
    int n = 0;
    for (const auto& name : events()) n += name == event;
    return n;
}
engine::Vec2 centreOf(engine::Node* node) {
    const engine::Size s = node->getContentSize();
    return node->convertToWorldSpace(engine::Vec2(s.width / 2, s.height / 2));
}

// The home scene as the real start-up opens it, with the day already signed in unless a test
// wants the board.
class HomeTabsTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        usePackageResources();
    }
    // The app is shut down before the engine under it, and only if start() got as far as
    // initialising it.
    void TearDown() override {
        if (launched_) brisvale_app_shutdown();
        EngineTest::TearDown();
    }
    HomeScene* start(bool signedInToday = true) {
        if (signedInToday) {
            // Writes today's date in the form the sign-in manager stores: year, month, day and day
            // of year joined by commas without zero padding, so the fifth day of the third month
            // gives "3,5" in the middle. It must be in place before the launch below, or the board
            // would open.
            const engine::LocalTime now = engine::Clock::localTime();
            engine::UserDefault::getInstance().setStringForKey(
                SignInManager::kLatestLoginKey, std::to_string(now.year) + "," + std::to_string(now.month) +
                                                    "," + std::to_string(now.day) + "," +
                                                    std::to_string(now.dayOfYear));
        }
        // The app has to be initialised before GameApp::getCurrent() is used. The flag is set
        // right after it, so TearDown() also shuts the app down when the launch fails.
        brisvale_app_init(nullptr);
        launched_ = true;
        EXPECT_TRUE(GameApp::getCurrent()->applicationDidFinishLaunching());
        // The cast is null while another scene, such as the loading one, is running. The limit of
        // 200 steps keeps a stuck start-up from looping for ever; in that case null is returned,
        // and callers assert on the result.
        for (int i = 0; i < 200 && !dynamic_cast<HomeScene*>(director()->getRunningScene()); ++i) step();
        auto* home = dynamic_cast<HomeScene*>(director()->getRunningScene());
        EXPECT_NE(home, nullptr);
        step();
        return home;
    }
    static engine::Node* page(HomeScene* home, int tab) { return home->getTabControl()->getTab(tab).page; }
    // Checks all three tabs, so it also proves that the other pages are put away: hidden, at
    // z-order 0 and parked at x = 3 * 720 = 2160, well outside the window. The shown page sits at
    // the origin with z-order 1.
    void expectShown(HomeScene* home, int tab) {
        for (int i = 0; i < 3; ++i) {
            engine::Node* p = page(home, i);
            // A tab whose page does not exist yet has nothing to check.
            if (!p) continue;
            SCOPED_TRACE(i);
            EXPECT_EQ(p->isVisible(), i == tab);
            EXPECT_EQ(p->getLocalZOrder(), i == tab ? 1 : 0);
            EXPECT_EQ(p->getPosition(), i == tab ? engine::Vec2(0, 0) : engine::Vec2(3 * 720, 0));
        }
    }
    void tapTab(HomeScene* home, int tab) {
        tap(centreOf(home->getTabControl()->getTab(tab).button));
        step();
    }
    bool launched_ = false;
};

TEST_F(HomeTabsTest, StartUpOpensTheHomePageAndSendsHomepageOnce) {
    HomeScene* home = start();
    ASSERT_NE(home, nullptr);
    ASSERT_NE(home->getTabControl(), nullptr);
    EXPECT_EQ(count("homepage"), 1);
    EXPECT_EQ(home->getCurrentTab(), HomeScene::kTabHome);
    expectShown(home, HomeScene::kTabHome);
    EXPECT_EQ(findByName(HomeScene::kSignInName), nullptr);
    // The bar spans the window at a tenth of its height, its highlight under the first tab.
    TabUiControl* bar = home->getTabControl();
    // A tenth of the 1280 high window is 128. Three tabs share the 720 width at 240 each, so their
    // centres lie at 120, 360 and 600.
    EXPECT_EQ(bar->getContentSize(), engine::Size(720, 128));
    EXPECT_FLOAT_EQ(bar->getTabHighlight()->getPositionX(), 120);
    test_support::Screenshot shot;
    ASSERT_TRUE(shot.ok());
    shot.save("home_tab_0");
}

TEST_F(HomeTabsTest, TabsShowTheirPagesAndSendTheirEventsOncePerChange) {
    HomeScene* home = start();
    ASSERT_NE(home, nullptr);
    tapTab(home, HomeScene::kTabChallenges);
    EXPECT_EQ(count("gamelistpage"), 1);
    expectShown(home, HomeScene::kTabChallenges);
    EXPECT_FLOAT_EQ(home->getTabControl()->getTabHighlight()->getPositionX(), 360);
    {
        test_support::Screenshot shot;
        ASSERT_TRUE(shot.ok());
        shot.save("home_tab_1");
    }
    // The active tab again: pages and highlight placed again, no event.
    int calls = 0;
    // The original callback is kept and called from the wrapper, so the pages still switch while
    // the test counts the activations.
    auto previous = home->getTabControl()->tabActiveCallback;
    home->getTabControl()->tabActiveCallback = [&](int index) {
        ++calls;
        previous(index);
    };
    tapTab(home, HomeScene::kTabChallenges);
    // Tapping the active tab does reach the callback; what must not happen is a second page event.
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(count("gamelistpage"), 1);

    tapTab(home, HomeScene::kTabPerson);
    EXPECT_EQ(home->getCurrentTab(), HomeScene::kTabPerson);
    expectShown(home, HomeScene::kTabPerson);
    EXPECT_EQ(count("gamelistpage"), 1);
    EXPECT_EQ(count("homepage"), 1);
    ASSERT_NE(home->getPersonLayer(), nullptr);
    EXPECT_TRUE(home->getPersonLayer()->isVisible());
    {
        test_support::Screenshot shot;
        ASSERT_TRUE(shot.ok());
        shot.save("home_tab_2");
    }
    tapTab(home, HomeScene::kTabHome);
    // One event came from start-up and one from this return, so leaving a tab and coming back
    // reports the page again.
    EXPECT_EQ(count("homepage"), 2);
    tapTab(home, HomeScene::kTabChallenges);
    EXPECT_EQ(count("gamelistpage"), 2);

    // Out of range: only the index changes.
    home->getTabControl()->ActiveTab(7, false);
    EXPECT_EQ(home->getTabControl()->getActiveIndex(), 7);
    // The four calls are the repeated challenges tap, then person, home and challenges. The
    // out-of-range index added none, and the challenges page stays in view although the active
    // index is now 7.
    EXPECT_EQ(calls, 4);
    expectShown(home, HomeScene::kTabChallenges);
}

TEST_F(HomeTabsTest, MiniGamesButtonOpensTheChallengeListAndBackToHomeResetsTheCard) {
    HomeScene* home = start();
    ASSERT_NE(home, nullptr);
    GameTopItem* card = home->getHomePageLayer()->getGameTopItem();
    ChallengeModel* launched = card->getChallenge();
    tap(centreOf(card->getRandomButton()));
    step(3);
    // The draw has to give a different challenge, or the reset checked at the end would pass
    // without anything having been reset.
    ASSERT_NE(card->getChallenge(), launched);
    tap(centreOf(card->getGamesButton()));
    step(3);
    // The button sends its own event and also switches the tab, which reports the list page just
    // as a tap on the tab would.
    EXPECT_EQ(count("MiniGames_btn"), 1);
    EXPECT_EQ(count("gamelistpage"), 1);
    expectShown(home, HomeScene::kTabChallenges);
    tapTab(home, HomeScene::kTabHome);
    EXPECT_EQ(card->getChallenge(), launched);
}

TEST_F(HomeTabsTest, BackKeyClosesTheTopOverlayElseAsksToQuit) {
    HomeScene* home = start();
    ASSERT_NE(home, nullptr);
    // A plain node is enough here because the overlay is recognised by its child name, not by its
    // type.
    home->addChild(engine::Node::create(), overlay::kOverlayZOrder, overlay::kFullAd);
    keyRelease(engine::KeyCode::Back);
    step();
    EXPECT_EQ(home->getChildByName(overlay::kFullAd), nullptr);
    // One Back press does one thing: having closed an overlay, it must not also open the quit
    // dialog.
    EXPECT_EQ(home->getChildByName(overlay::kQuit), nullptr);
    keyRelease(engine::KeyCode::Back);
    step(30);
    auto* quit = dynamic_cast<QuitGameDialog*>(home->getChildByName(overlay::kQuit));
    ASSERT_NE(quit, nullptr);
    EXPECT_EQ(quit->getLocalZOrder(), overlay::kOverlayZOrder);
    {
        test_support::Screenshot shot;
        ASSERT_TRUE(shot.ok());
        shot.save("home_quit_dialog");
    }
    keyRelease(engine::KeyCode::Back);
    step();
    // With the quit dialog already open, Back closes it instead of confirming or opening another.
    EXPECT_EQ(home->getChildByName(overlay::kQuit), nullptr);

    // The purchase dialog goes before the quit dialog; "no" closes, "yes" ends the run.
    home->addChild(engine::Node::create(), overlay::kOverlayZOrder, overlay::kQuit);
    home->addChild(engine::Node::create(), overlay::kOverlayZOrder, overlay::kPurchase);
    keyRelease(engine::KeyCode::Back);
    step();
    EXPECT_EQ(home->getChildByName(overlay::kPurchase), nullptr);
    EXPECT_NE(home->getChildByName(overlay::kQuit), nullptr);
    home->getChildByName(overlay::kQuit)->removeFromParent();
    keyRelease(engine::KeyCode::Back);
    step(30);
    quit = dynamic_cast<QuitGameDialog*>(home->getChildByName(overlay::kQuit));
    ASSERT_NE(quit, nullptr);
    tap(centreOf(findByName(QuitGameDialog::kNoName, quit)));
    step(3);
    EXPECT_EQ(home->getChildByName(overlay::kQuit), nullptr);
    keyRelease(engine::KeyCode::Back);
    step(30);
    quit = dynamic_cast<QuitGameDialog*>(home->getChildByName(overlay::kQuit));
    ASSERT_NE(quit, nullptr);
    tap(centreOf(findByName(QuitGameDialog::kYesName, quit)));
    step(3);
    EXPECT_TRUE(director()->isEnded());
}

TEST_F(HomeTabsTest, SignInDayOpensTheBoardAndTheSongGrantWaitsForASignInSong) {
    // No login date is written, so the launch treats this as a new sign-in day.
    HomeScene* home = start(false);
    ASSERT_NE(home, nullptr);
    auto* board = dynamic_cast<SignInDialog*>(home->getChildByName(HomeScene::kSignInName));
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->getLocalZOrder(), overlay::kRewardDialogZOrder);
    // No sign-in song has been stored either, so song 88 stays locked and the flag stays unset,
    // which leaves the grant open for a later start.
    EXPECT_FALSE(engine::UserDefault::getInstance().getBoolForKey(HomeScene::kSignUpdateKey, false));
    EXPECT_FALSE(SongRecordManager::getInstance()->getRecord(88)->getIsUnlcoked());
}

TEST_F(HomeTabsTest, AReturnToTheHomeSceneRefreshesTheCardAndKeepsTheTab) {
    HomeScene* home = start();
    ASSERT_NE(home, nullptr);
    tapTab(home, HomeScene::kTabChallenges);
    GameTopItem* card = home->getHomePageLayer()->getGameTopItem();
    // Changes the model without telling the card, so the label can show 321 only if returning to
    // the scene refreshes it.
    card->getChallenge()->setBestScore(321);
    director()->pushScene(engine::Scene::create());
    step();
    director()->popScene();
    step();
    EXPECT_EQ(card->getBestLabel()->getString(), "321");
    EXPECT_EQ(home->getCurrentTab(), HomeScene::kTabChallenges);
    expectShown(home, HomeScene::kTabChallenges);
}

TEST_F(HomeTabsTest, GrantsSong88OnceToPlayersWhoAlreadyHadASignInSong) {
    // Stored before start(), because the grant is decided while the home scene is being brought
    // up.
    engine::UserDefault::getInstance().setIntegerForKey(SignInManager::kSignInSongKey, 2);
    HomeScene* home = start();
    ASSERT_NE(home, nullptr);
    // The flag is stored together with the unlock; it marks the grant as done.
    EXPECT_TRUE(engine::UserDefault::getInstance().getBoolForKey(HomeScene::kSignUpdateKey, false));
    EXPECT_TRUE(SongRecordManager::getInstance()->getRecord(88)->getIsUnlcoked());
}

}  // namespace
