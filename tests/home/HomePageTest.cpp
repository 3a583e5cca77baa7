/*
 * Checks the home page and its top card against the packaged resources, from plain number
 * formatting to taps, drags and scene changes. The fixture loads the sprite sheets, sets English
 * and runs an empty scene; a test then sets up any scores it needs and calls openPage(), which
 * attaches the page to that scene. Outcomes are read from the widgets, from the director's running
 * scene and from the calls recorded by JavaBridge, where analytics events appear as doEventByName.
 * Those calls add up during a test, so an event count is a total unless the test clears them
 * first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../support/ScreenshotSupport.h"
#include "GameData.h"
#include "MultiLanguageManager.h"
#include "challenge/ChallengesManager.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/services/Device.h"
#include "engine/services/JavaBridge.h"
#include "engine/services/UserDefault.h"
#include "engine/testing/EngineTest.h"
#include "engine/ui/ScrollView.h"
#include "home/GameTopItem.h"
#include "home/HomePageLayer.h"
#include "home/HomeSelectItem.h"
#include "home/InstrumentSetScene.h"
#include "home/SongSelectScene.h"
#include "home/ThemeSetScene.h"
#include "song/SongManager.h"

namespace {

// The events are matched by exact class path, so this has to equal the path the game code passes
// to the bridge, or every count below reads 0.
constexpr const char* kGeneral = "cn/velmora/toolkit/FunctionLibrary";

// The packaged game with the home page on a plain running scene.
class HomePageTest : public engine::testing::EngineTest {
protected:
    // The base set-up comes first, then the package resources, because the sheets and the language
    // file are loaded from relative paths. The page is not created here, so a test can still
    // change records before it is built.
    void SetUp() override {
        EngineTest::SetUp();
        usePackageResources();
        for (const char* sheet :
             {"img/home.plist", "img/game.plist", "img/challenge.plist", "img/block.plist"})
            engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile(sheet);
        engine::Device::setLanguageCode("en");
        MultiLanguageManager::getInstance()->init("data/language_support.json");
        SongManager::getInstance()->setIsNotesPreloaded(true);
        scene_ = runScene();
    }

    // Steps once after attaching the page, so tests see it after a frame has run. The scene holds
    // the page; page_ is a plain pointer for the tests to reach it.
    HomePageLayer* openPage() {
        page_ = HomePageLayer::create();
        EXPECT_NE(page_, nullptr);
        scene_->addChild(page_);
        step();
        return page_;
    }

    static std::vector<std::string> events() {
        std::vector<std::string> out;
        // The empty check comes before args[0] is read. The first argument is the event name and
        // must hold a string, since std::get throws on another type.
        for (const auto& call : engine::JavaBridge::getInstance().calls())
            if (call.classPath == kGeneral && call.name == "doEventByName" && !call.args.empty())
                out.push_back(std::get<std::string>(call.args[0]));
        return out;
    }
    static int count(const std::string& event) {
        int n = 0;
        // The comparison adds 1 for a match and 0 otherwise.
        for (const auto& name : events()) n += name == event;
        return n;
    }
    // Takes the middle in the node's own unscaled space and lets the conversion apply scale and
    // parent offsets, so the point also fits scaled nodes such as the card.
    static engine::Vec2 centreOf(engine::Node* node) {
        const engine::Size s = node->getContentSize();
        return node->convertToWorldSpace(engine::Vec2(s.width / 2, s.height / 2));
    }
    static engine::Scene* running() { return engine::Director::getInstance()->getRunningScene(); }

    engine::Scene* scene_ = nullptr;
    HomePageLayer* page_ = nullptr;
};

TEST(HomeCardNumbers, BestWorldAndBeatRateTexts) {
    struct Case {
        eGameMode mode;
        int best, world;
        const char* bestText;
        const char* worldText;
        const char* rate;
    };
    // GM_JingDian scores are shown divided by 1000 with two decimals, so 20000 becomes 20.00, and
    // there the lower score is better: 10000 against a world value of 20000 rates 99.99, the
    // reverse 80.44. In GM_Endless the higher score wins: 1000 against 100 rates 99.99, and 100
    // against 1000 rates 44.44. Matching the world value also gives 99.99, while a zero on either
    // side gives 0.00.
    const Case cases[] = {
        {GM_Endless, 100, 1000, "100", "1000", "44.44-"},
        {GM_Endless, 1000, 100, "1000", "100", "99.99-"},
        {GM_Endless, 1000, 1000, "1000", "1000", "99.99-"},
        {GM_JingDian, 20000, 10000, "20.00/", "10.00/", "80.44-"},
        {GM_JingDian, 10000, 20000, "10.00/", "20.00/", "99.99-"},
        {GM_Endless, 0, 100, "0", "100", "0.00-"},
        {GM_Endless, 100, 0, "100", "0", "0.00-"},
        {GM_Endless, 1, 5, "1", "5", "0.00-"},
        {GM_JingDian, 0, 0, "0.00/", "0.00/", "0.00-"},
        {GM_Tavoro, 50, 7000, "50", "00", "19.52-"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.mode) + " " + std::to_string(c.best) + " " + std::to_string(c.world));
        const GameTopItem::Numbers texts = GameTopItem::numbersFor(c.mode, c.best, c.world);
        EXPECT_EQ(texts.best, c.bestText);
        EXPECT_EQ(texts.world, c.worldText);
        EXPECT_EQ(texts.beatRate, c.rate);
    }
}

TEST_F(HomePageTest, CardShowsTheLastLaunchedChallengeAboveThreeRows) {
    ChallengesManager* manager = ChallengesManager::getInstance();
    ChallengeModel* top = manager->getHomeTopRecord();
    ASSERT_NE(top, nullptr);
    // Both scores are set before the page is opened, so the card has to pick them up while it is
    // being built. 100 against 1000 is the pair that gives 44.44 in the table above.
    top->setBestScore(100);
    top->setWorldBestRecord(1000);
    openPage();
    GameTopItem* card = page_->getGameTopItem();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->getChallenge(), top);
    EXPECT_EQ(card->getTitleLabel()->getString(), top->getNameEN());
    EXPECT_EQ(card->getBestLabel()->getString(), "100");
    EXPECT_EQ(card->getBeatRateLabel()->getString(), "44.44-");
    // The card is scaled to fit the width: 0.925 of the 720 wide window is 666 points, so the
    // scaled width is what has to match.
    EXPECT_NEAR(card->getContentSize().width * card->getScale(), 0.925f * 720, 0.5f);

    // Top to bottom: card, themes, songs, instruments, all inside the window at first.
    const float cardY = centreOf(card).y;
    const float themesY = centreOf(page_->getThemesItem()).y;
    const float songsY = centreOf(page_->getSongsItem()).y;
    const float instrumentsY = centreOf(page_->getInstrumentsItem()).y;
    EXPECT_GT(cardY, themesY);
    // Neighbouring rows sit 0.14 * 1280 + 17 = 196.2 points apart, centre to centre.
    EXPECT_NEAR(themesY - songsY, 0.14f * 1280 + 17, 0.5f);
    EXPECT_NEAR(songsY - instrumentsY, 0.14f * 1280 + 17, 0.5f);
    const float cardTop = cardY + card->getContentSize().height * card->getScale() / 2;
    // The card's top edge lies 20 points below 0.957 of the window height: 1224.96 - 20 = 1204.96.
    EXPECT_NEAR(cardTop, 0.957f * 1280 - 20, 1.f);

    // Numbers follow a changed record on refresh.
    top->setBestScore(1000);
    // The card does not watch the record, so the page has to be told to read it again. The best
    // score now equals the world record of 1000, which rates 99.99.
    page_->updateView();
    EXPECT_EQ(card->getBestLabel()->getString(), "1000");
    EXPECT_EQ(card->getBeatRateLabel()->getString(), "99.99-");
}

TEST_F(HomePageTest, NewBadgeWhenTheStoredSongListVersionDiffers) {
    // The test stores no song list version itself, so it relies on the manager's own version being
    // non-zero to count as different.
    ASSERT_NE(SongManager::getInstance()->getVersion(), 0);
    openPage();
    ASSERT_NE(page_->getSongsNewBadge(), nullptr);
    EXPECT_TRUE(page_->getSongsNewBadge()->isVisible());
}

TEST_F(HomePageTest, EachRowPushesItsScene) {
    openPage();
    struct Case {
        const char* name;
        HomeSelectItem* row;
        // A plain function pointer is enough because the lambdas capture nothing. The cast yields
        // null for another scene type, so a row that opened the wrong scene, or none, fails.
        bool (*opened)(engine::Scene*);
    };
    const Case cases[] = {
        {"themes", page_->getThemesItem(),
         [](engine::Scene* s) { return dynamic_cast<ThemeSetScene*>(s) != nullptr; }},
        {"instruments", page_->getInstrumentsItem(),
         [](engine::Scene* s) { return dynamic_cast<InstrumentSetScene*>(s) != nullptr; }},
        {"songs", page_->getSongsItem(),
         [](engine::Scene* s) { return dynamic_cast<SongSelectScene*>(s) != nullptr; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tap(centreOf(c.row));
        // The row activates 0.05 s after the release.
        step(1);
        // One step after the tap the home scene must still be running, which pins down the delay;
        // the five further steps are enough to get past it.
        EXPECT_EQ(running(), scene_);
        step(5);
        EXPECT_TRUE(c.opened(running()));
        engine::Director::getInstance()->popScene();
        step(2);
        // The next tap is aimed at the home page, so the loop stops here if popping did not bring
        // it back.
        ASSERT_EQ(running(), scene_);
    }
    // Three rows were tapped, yet the song list event must be there once, so the other two rows
    // may not send it.
    EXPECT_EQ(count("homepage_songlist"), 1);
}

TEST_F(HomePageTest, VerticalDragBeyondFivePointsCancelsARowPress) {
    openPage();
    HomeSelectItem* songs = page_->getSongsItem();
    const engine::Vec2 at = centreOf(songs);
    struct Case {
        float dy;
        bool activates;
    };
    // Measured in the row's own space, which a pressed row has shrunk to 0.95: 4 points on screen
    // are 4.2 in the row, 6 are 6.3.
    for (const Case c : {Case{4.f, true}, Case{-4.f, true}, Case{6.f, false}, Case{40.f, false}}) {
        SCOPED_TRACE(c.dy);
        // Each case counts from zero, otherwise the event from an earlier activation would be
        // counted again.
        engine::JavaBridge::getInstance().clearCalls();
        touchDown(at);
        step();
        EXPECT_LT(songs->getScale(), 1.f);
        // The move is split in two, so for 6 points each half is only 3, or about 3.2 in the row's
        // space. The press can then be cancelled only if the distance is taken from where the
        // touch began, not from the previous move.
        touchMove(at + engine::Vec2(0, c.dy / 2));
        touchMove(at + engine::Vec2(0, c.dy));
        touchUp(at + engine::Vec2(0, c.dy));
        step(10);
        // The row has to return to full size whether the press was carried out or cancelled.
        EXPECT_FLOAT_EQ(songs->getScale(), 1.f);
        EXPECT_EQ(count("homepage_songlist"), c.activates ? 1 : 0);
        if (running() != scene_) engine::Director::getInstance()->popScene();
        step(2);
        // The drag may have scrolled the list, and the touch point was worked out once before the
        // loop. Restoring the offset puts the songs row back under it.
        page_->getScrollView()->setContentOffset(engine::Vec2(0, 0.957f * 1280 - page_->getContentHeight()));
        step();
    }
}

TEST_F(HomePageTest, RandomButtonDrawsAnotherChallengeAndBursts) {
    openPage();
    GameTopItem* card = page_->getGameTopItem();
    ChallengeModel* before = card->getChallenge();
    tap(centreOf(card->getRandomButton()));
    step(3);
    EXPECT_EQ(count("MiniGames_Random"), 1);
    ASSERT_NE(card->getChallenge(), nullptr);
    // The draw must not return the challenge already shown; the title is then checked against the
    // new one, so card and model agree.
    EXPECT_NE(card->getChallenge(), before);
    EXPECT_EQ(card->getTitleLabel()->getString(), card->getChallenge()->getNameEN());
    EXPECT_NE(findByName(GameTopItem::kBurstName, card), nullptr);
    // Switching to the challenge shown changes nothing; back to the last launched one.
    ChallengeModel* shown = card->getChallenge();
    card->updateView(shown);
    EXPECT_EQ(card->getChallenge(), shown);
    // Passing null brings back the challenge the card opened with, which is still the last
    // launched one because nothing was played.
    card->setGameChangeClicked(nullptr);
    EXPECT_EQ(card->getChallenge(), before);
}

TEST_F(HomePageTest, MiniGamesButtonRunsThePageCallbackOnlyWhenSet) {
    openPage();
    GameTopItem* card = page_->getGameTopItem();
    tap(centreOf(card->getGamesButton()));
    step(3);
    EXPECT_EQ(count("MiniGames_btn"), 1);  // the page's own callback always stands
    int calls = 0;
    engine::Ref* sender = nullptr;
    // The added callback runs beside the page's own: the event count still rises to 2. The sender
    // it receives is the page, not the tapped button or the card.
    page_->setGameCallback([&](engine::Ref* from) { ++calls, sender = from; });
    tap(centreOf(card->getGamesButton()));
    step(3);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(sender, page_);
    EXPECT_EQ(count("MiniGames_btn"), 2);

    // A card of its own, without a callback, sends nothing.
    engine::JavaBridge::getInstance().clearCalls();
    GameTopItem* bare = GameTopItem::create(ChallengesManager::getInstance()->getRecord(1));
    bare->onGameCallback(nullptr);
    EXPECT_EQ(count("MiniGames_btn"), 0);
}

TEST_F(HomePageTest, PlayButtonLaunchesTheShownChallenge) {
    openPage();
    GameTopItem* card = page_->getGameTopItem();
    // The id is taken before the tap, so the check compares what was shown with what was launched.
    const int id = card->getChallenge()->getID();
    tap(centreOf(card->getPlayButton()));
    step(3);
    EXPECT_EQ(count("recommend_play"), 1);
    EXPECT_NE(running(), scene_);
    ASSERT_NE(ChallengesManager::getInstance()->getCurrentChallenge(), nullptr);
    EXPECT_EQ(ChallengesManager::getInstance()->getCurrentChallenge()->getID(), id);
}

TEST_F(HomePageTest, RingsFollowEachOtherOneSecondApart) {
    openPage();
    GameTopItem* card = page_->getGameTopItem();
    // Counts direct children of the card by name, so it sees the rings present at this moment, not
    // how many were ever made.
    auto rings = [&] {
        int n = 0;
        for (engine::Node* child : card->getChildren()) n += child->getName() == GameTopItem::kRingName;
        return n;
    };
    EXPECT_EQ(rings(), 1);
    advance(1.1f);
    EXPECT_EQ(rings(), 2);
    advance(3.f);
    // About 4.1 seconds after the page opened there are still two rings, so they do not pile up
    // over time.
    EXPECT_EQ(rings(), 2);
}

TEST_F(HomePageTest, CardWithoutChallengeShowsOnlyItsBackground) {
    GameTopItem* bare = GameTopItem::create(nullptr);
    ASSERT_NE(bare, nullptr);
    EXPECT_TRUE(bare->getChildren().empty());
    // With no challenge there are no labels to fill, so a refresh has to get by without them and
    // must not create them.
    bare->updateView();
    EXPECT_EQ(bare->getBestLabel(), nullptr);
}

TEST_F(HomePageTest, ALanguageChangeRenamesTheCardAndItsPlayButton) {
    openPage();
    GameTopItem* card = page_->getGameTopItem();
    // Read while the fixture's English is active, to compare with the text after the switch.
    const std::string english = card->getPlayLabel()->getString();
    MultiLanguageManager::getInstance()->changeLanguage(1);
    step();
    EXPECT_EQ(card->getTitleLabel()->getString(), card->getChallenge()->getNameCN());
    EXPECT_NE(card->getPlayLabel()->getString(), english);
}

TEST_F(HomePageTest, Screenshot) {
    openPage();
    step(30);
    test_support::Screenshot shot;
    ASSERT_TRUE(shot.ok());
    shot.save("home_page");
}

}  // namespace
