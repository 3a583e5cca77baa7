// Chicken as the player meets it: launched from the challenge list with a song list of the test's
// own, chickens tapped as they pop up, decoys caught, revives, the shared result screen.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "../support/AdTestSupport.h"
#include "../support/ScreenshotSupport.h"
#include "GameData.h"
#include "LittleGames/chicken/Chicken.h"
#include "MultiLanguageManager.h"
#include "MySprite.h"
#include "challenge/ChallengeGameOverScene.h"
#include "challenge/ChallengesManager.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/services/AudioEngine.h"
#include "engine/services/Device.h"
#include "engine/services/FileUtils.h"
#include "engine/services/Random.h"
#include "engine/ui/CharMapLabel.h"
#include "game/GameReliveDialog.h"
#include "platform/ads/VideoAdsHandler.h"

namespace {

using engine::Vec2;

// launch() passes this id to startChallengeGame and then expects the running scene to cast to
// Chicken.
constexpr int kChickenChallenge = 20;

// A test calls useSongs, then launch, then usually pressStart, in that order: the list must be on
// disk before the scene reads it, and game stays null until launch has run. Afterwards the test
// alternates taps with step or advance, because the scene moves on only when the test gives it
// time.
class ChickenTest : public AdBridgeTest {
protected:
    void SetUp() override {
        AdBridgeTest::SetUp();
        usePackageResources();
        // Comes after usePackageResources, as the plist is named by a relative path and needs the
        // resource folders to be known.
        engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile("img/game.plist");
        engine::Device::setLanguageCode("en");
        MultiLanguageManager::getInstance()->init("data/language_support.json");
        // A fixed seed makes the draws from engine::Random repeat from run to run.
        engine::Random::seed(25);
        home = runScene(engine::Scene::create());
    }
    void TearDown() override {
        // The handler is a singleton and outlives the test, so callbacks left in it could reach a
        // scene that is gone.
        VideoAdsHandler::getInstance()->cleanVideoCallbacks();
        AdBridgeTest::TearDown();
    }

    // The songs the list file holds, each a "song" text; before the first use of the list.
    void useSongs(const std::vector<std::string>& songs) {
        // The folder is joined to the file name without a separator, so makeFolder has to return
        // it with a trailing slash.
        const std::string folder = makeFolder("chicken_songs");
        makeFolder("chicken_songs/data");
        std::ofstream out(folder + "data/chicken_song_list.json");
        out << "{\"chicken_song_list\": [";
        // The comma goes before each entry but the first: two songs a and b give [{"song":
        // "a"},{"song": "b"}], an empty vector gives []. Nothing is escaped, so a song must not
        // hold a quote or a backslash.
        for (size_t i = 0; i < songs.size(); ++i)
            out << (i ? "," : "") << "{\"song\": \"" << songs[i] << "\"}";
        out << "]}";
        // Closing here flushes the text to disk before the folder becomes a search path.
        out.close();
        engine::FileUtils::getInstance().addSearchPath(folder, true);
    }
    // Returns nothing because the fatal ASSERT macros compile only in void functions; the scene is
    // handed over through game.
    void launch() {
        // Enough to pay for a revive, which takes 50: the whole-run test finds 950 left after one.
        GameData::getInstance()->setGoldNum(1000);
        ChallengesManager::getInstance()->startChallengeGame(kChickenChallenge);
        step();
        game = dynamic_cast<Chicken*>(director()->getRunningScene());
        ASSERT_NE(game, nullptr);
    }
    static engine::Director* director() { return engine::Director::getInstance(); }

    // The middle is taken in the node's own space and then converted, so anchor, scale and parents
    // need no thought here.
    void press(engine::Node* node) {
        ASSERT_NE(node, nullptr);
        const engine::Size s = node->getContentSize();
        tap(node->convertToWorldSpace(Vec2(s.width / 2, s.height / 2)));
        step(2);
    }
    // The start button's tap, its 1 s shake of the big chicken, and the first chickens' rise.
    void pressStart() {
        press(game->getChildByName(Chicken::kStartButtonName));
        advance(1.f);
        advance(0.12f);
    }
    // Walks the haystacks in tag order, so the result is sorted by place in the field and not by
    // the order of the notes in a step.
    std::vector<MySprite*> upChickens(const char* role) const {
        std::vector<MySprite*> out;
        for (int tag = Chicken::kFirstHaystackTag; tag <= Chicken::kLastHaystackTag; ++tag) {
            MySprite* haystack = game->getHaystack(tag);
            if (!haystack) continue;
            auto* chicken = dynamic_cast<MySprite*>(haystack->getChildByName(role));
            // The chicken node exists in its haystack even while it is down, so finding it is not
            // enough; it has to be visible and enabled too.
            if (chicken && chicken->isVisible() && chicken->isEnabled()) out.push_back(chicken);
        }
        return out;
    }
    std::vector<MySprite*> noteChickens() const { return upChickens(Chicken::kNoteChickenName); }
    std::vector<MySprite*> decoys() const { return upChickens(Chicken::kDecoyName); }
    // A finger on the middle of the chicken, where it stands in front of its haystack's tap area.
    void tapChicken(MySprite* chicken) {
        // Unlike press, this adds no step after the tap, so a caller decides how much time passes
        // between two taps.
        const engine::Size s = chicken->getContentSize();
        tap(chicken->convertToWorldSpace(Vec2(s.width / 2, s.height / 2)));
    }
    // Lists the recorded calls since recording began, so tests compare sizes before and after a
    // tap, or look at the back for the newest. rfind with position 0 is a starts-with test:
    // "chicken/" also matches "chicken/chickenover".
    static std::vector<std::string> effects(const std::string& prefix) {
        std::vector<std::string> out;
        for (const auto& call : engine::AudioEngine::getInstance().headless()->callsOf("playEffect"))
            if (call.file.rfind(prefix, 0) == 0) out.push_back(call.file);
        return out;
    }
    // Looked up afresh on each call, so null means that no dialog hangs on the scene right now.
    GameReliveDialog* dialog() const {
        return dynamic_cast<GameReliveDialog*>(game->getChildByName(GameReliveDialog::kName));
    }
    ChallengeGameOverScene* result() const {
        return dynamic_cast<ChallengeGameOverScene*>(director()->getRunningScene());
    }
    // Matches any event name holding "_revival_coin", whatever stands before it. A comparison with
    // the full list therefore also fails if a revive reports under another game's prefix or
    // reports twice.
    static std::vector<std::string> coinEvents() {
        std::vector<std::string> out;
        for (const auto& call : engine::JavaBridge::getInstance().calls()) {
            if (call.classPath != kFirebase || call.args.empty()) continue;
            const std::string name = std::get<std::string>(call.args[0]);
            if (name.find("_revival_coin") != std::string::npos) out.push_back(name);
        }
        return out;
    }
    // Taps every note chicken as it comes up until `steps` steps have started.
    void playSteps(int steps) {
        // The limit of 4000 rounds turns a stuck game into a failed assertion instead of an
        // endless loop. It stops as soon as the counter reaches the number, when the chickens of
        // that step may not be up yet.
        for (int i = 0; i < 4000 && game->getStepCounter() < steps; ++i) {
            for (MySprite* chicken : noteChickens()) tapChicken(chicken);
            step();
        }
        ASSERT_GE(game->getStepCounter(), steps);
    }

    engine::Scene* home = nullptr;
    Chicken* game = nullptr;
};

TEST_F(ChickenTest, BuildsTheFieldAndWaitsForTheStartButton) {
    useSongs({"c1,d1"});
    launch();
    int haystacks = 0;
    // Counts by the picture inside each child, so haystacks outside the tag range are included;
    // the loop below checks the tagged ones.
    for (engine::Node* child : game->getChildren())
        if (child->getChildByName(Chicken::kHaystackName)) ++haystacks;
    EXPECT_EQ(haystacks, 21);
    for (int tag = Chicken::kFirstHaystackTag; tag <= Chicken::kLastHaystackTag; ++tag) {
        SCOPED_TRACE(tag);
        MySprite* haystack = game->getHaystack(tag);
        ASSERT_NE(haystack, nullptr);
        EXPECT_NE(haystack->getChildByName(Chicken::kNoteChickenName), nullptr);
        EXPECT_NE(haystack->getChildByName(Chicken::kDecoyName), nullptr);
    }
    // The top row's middle haystack, the bottom row's left playing one.
    EXPECT_FLOAT_EQ(game->getHaystack(102)->getPositionY(), 397.f);
    EXPECT_FLOAT_EQ(game->getHaystack(110)->getPositionY(), 67.f);
    EXPECT_EQ(game->getSongSteps(), (std::vector<std::string>{"c1", "d1"}));
    // Five step times at score 0, so a game running too early would show itself.
    advance(5.f);
    EXPECT_TRUE(noteChickens().empty()) << "nothing pops before the start";
    EXPECT_EQ(game->getStepCounter(), 0);
}

TEST_F(ChickenTest, StepTimeShrinksWithTheScore) {
    struct Case {
        int score;
        float time;
    };
    // The rows lie on two slopes: from 30 on 0.02 s less per point (40 gives 1 - 10 * 0.02 = 0.8),
    // from 55 on 0.01 s less (74 gives 0.5 - 19 * 0.01 = 0.31).
    const Case cases[] = {{0, 1.f}, {29, 1.f}, {30, 1.f}, {40, 0.8f}, {54, 0.52f}, {55, 0.5f}, {74, 0.31f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.score);
        // The second argument is the time in use so far. 0.77 matches no expected value, so a call
        // that merely hands it back would fail.
        EXPECT_NEAR(Chicken::stepTimeFor(c.score, 0.77f), c.time, 1e-5);
    }
    EXPECT_FLOAT_EQ(Chicken::stepTimeFor(75, 0.31f), 0.31f) << "kept from 75 on";
    EXPECT_FLOAT_EQ(Chicken::stepTimeFor(200, 0.4f), 0.4f);
}

TEST_F(ChickenTest, AChickenTappedInTimeScoresAndPlaysItsNote) {
    // Three steps: one note, a rest, then two notes joined by an underscore.
    useSongs({"e1,t,c1_g1"});
    launch();
    pressStart();
    std::vector<MySprite*> up = noteChickens();
    ASSERT_EQ(up.size(), 1u);
    tapChicken(up[0]);
    advance(0.1f);
    EXPECT_EQ(game->getScore(), 1);
    EXPECT_EQ(game->getScoreLabel()->getString(), "1");
    // The file name has a 1 or a 2 before the note, and either is accepted.
    const std::vector<std::string> notes = effects("chicken/");
    ASSERT_FALSE(notes.empty());
    EXPECT_TRUE(notes.back() == "chicken/1e1.mp3" || notes.back() == "chicken/2e1.mp3") << notes.back();

    // The rest: no chicken for 1.2 s.
    EXPECT_TRUE(game->getRestPending());
    // About 1.1 s after the tap, still within the rest. The 0.35 s that follow reach about 1.45 s,
    // past the rest and the next rise.
    advance(1.0f);
    EXPECT_TRUE(noteChickens().empty());
    advance(0.35f);

    // Two chickens together; the second note waits until 0.15 s after the first.
    up = noteChickens();
    ASSERT_EQ(up.size(), 2u);
    EXPECT_NE(game->getHaystackSlot(0), game->getHaystackSlot(1));
    // Earlier notes stay in the recorded list, so only the growth from here counts.
    const size_t before = effects("chicken/").size();
    tapChicken(up[0]);
    step();
    tapChicken(up[1]);
    // With the step before it this stays under the 0.15 s gap; the next 0.15 s go past it.
    advance(0.07f);
    EXPECT_EQ(effects("chicken/").size(), before + 1) << "the second note waits";
    advance(0.15f);
    ASSERT_EQ(effects("chicken/").size(), before + 2);
    // up is in haystack order, so either of the two notes may be the later one.
    const std::string last = effects("chicken/").back();
    EXPECT_TRUE(last.find("g1") != std::string::npos || last.find("c1") != std::string::npos) << last;
    // One point for each chicken: 1 from the first step and 2 from this one.
    EXPECT_EQ(game->getScore(), 3);
}

TEST_F(ChickenTest, AMissedChickenCostsAPointButNeverBelowZero) {
    useSongs({"c1,c1,c1"});
    launch();
    pressStart();
    ASSERT_EQ(noteChickens().size(), 1u);
    advance(1.2f);
    EXPECT_EQ(game->getScore(), 0) << "no minus at 0";
    // Tap the next one, miss the one after.
    for (int i = 0; i < 30 && noteChickens().empty(); ++i) step();
    ASSERT_EQ(noteChickens().size(), 1u);
    advance(0.1f);
    tapChicken(noteChickens()[0]);
    advance(0.1f);
    ASSERT_EQ(game->getScore(), 1);
    // Waits at most 30 steps; if nothing has come up by then, at(0) below throws instead of
    // reading past the end.
    for (int i = 0; i < 30 && noteChickens().empty(); ++i) step();
    MySprite* missed = noteChickens().at(0);
    // Longer than the 1 s step time at score 1, so the chicken goes down untapped.
    advance(1.25f);
    EXPECT_EQ(game->getScore(), 0);
    EXPECT_EQ(game->getScoreLabel()->getString(), "0");
    // The sign is recognised by its z-order of 10 among the haystack's children, so another child
    // with that order would be mistaken for it.
    bool minus = false;
    for (engine::Node* child : missed->getParent()->getChildren())
        minus = minus || child->getLocalZOrder() == 10;
    EXPECT_TRUE(minus) << "the minus sign over the haystack";
}

TEST_F(ChickenTest, OneSongPlaysAgainAndLongTokensShowTwoChickens) {
    useSongs({"c1_d1_e1,t"});
    launch();
    pressStart();
    EXPECT_EQ(noteChickens().size(), 2u) << "a third note is dropped";
    // Slots 0 and 1 hold the haystack tags of the note chickens, slot 2 that of the decoy, and -1
    // stands for none. A third note written there would pass for a decoy.
    EXPECT_EQ(game->getHaystackSlot(2), -1) << "the decoy's slot is untouched";
    EXPECT_EQ(game->getOpenChickens(), 2);
    for (MySprite* chicken : noteChickens()) tapChicken(chicken);
    advance(0.2f);
    // The rest, then the only song again from its first step.
    advance(1.3f);
    EXPECT_EQ(game->getCurrentSong(), 0);
    // The index already points at the step to come: the two chickens belong to step 0, so it reads
    // 1.
    EXPECT_EQ(game->getStepIndex(), 1);
    EXPECT_EQ(noteChickens().size(), 2u);
    // The two chickens, the rest, and the two chickens again.
    EXPECT_EQ(game->getStepCounter(), 3);
}

TEST_F(ChickenTest, AnEmptyListIsAllRests) {
    useSongs({});
    launch();
    pressStart();
    EXPECT_TRUE(noteChickens().empty());
    // 6.5 s, room for five rests of 1.2 s.
    advance(1.3f * 5);
    EXPECT_GE(game->getStepCounter(), 5);
    EXPECT_TRUE(noteChickens().empty());
}

TEST_F(ChickenTest, ADecoyComesWithTheTwentyFirstStepAndEndsATryWithNoScore) {
    // A song of rests gives nothing to tap, so the score is still 0 when the decoy is caught.
    useSongs({"t"});
    launch();
    pressStart();
    playSteps(20);
    EXPECT_TRUE(decoys().empty()) << "none through the 20th step";
    playSteps(21);
    // The counter goes up as the step starts; one more step lets the decoy come up.
    step();
    ASSERT_EQ(decoys().size(), 1u);
    EXPECT_GE(game->getHaystackSlot(2), Chicken::kFirstHaystackTag);
    // Tapped the moment it shows, still inside its haystack.
    tapChicken(decoys()[0]);
    advance(0.1f);
    EXPECT_FALSE(effects("chicken/chickenover").empty());
    advance(1.6f);
    step();
    ASSERT_NE(result(), nullptr) << "score 0: no offer";
    EXPECT_EQ(result()->getScore(), 0);
}

TEST_F(ChickenTest, AWholeRunWithARevivePlaysOnToTheResultScreen) {
    useSongs({"c1,d1,e1,t"});
    launch();
    pressStart();
    playSteps(21);
    // The decoy need not be up when the counter reaches 21, so this waits for it, up to 120 steps.
    for (int i = 0; i < 120 && decoys().empty(); ++i) step();
    ASSERT_EQ(decoys().size(), 1u);
    const int score = game->getScore();
    // With a score of 0 the game goes straight to the result screen and offers no revive.
    ASSERT_GT(score, 0);
    tapChicken(decoys()[0]);
    advance(0.1f);
    // Caught: everything stops.
    const int counter = game->getStepCounter();
    advance(1.6f);
    ASSERT_NE(dialog(), nullptr);
    // The counter is unchanged after 1.6 s, longer than a step at any score.
    EXPECT_EQ(game->getStepCounter(), counter);
    advance(0.3f);
    press(findByName(GameReliveDialog::kGoldButtonName, dialog()));
    EXPECT_EQ(dialog(), nullptr);
    EXPECT_EQ(coinEvents(), std::vector<std::string>{"chicken_revival_coin"}) << "Chicken's own event";
    EXPECT_EQ(GameData::getInstance()->getGoldNum(), 950);
    EXPECT_EQ(game->getScore(), score);

    // A new start button; its tap continues where the game stopped.
    engine::Node* again = nullptr;
    // The first start button may still be a child, merely hidden, so the search takes the visible
    // one instead of the first with that name.
    for (engine::Node* child : game->getChildren())
        if (child->getName() == Chicken::kStartButtonName && child->isVisible()) again = child;
    ASSERT_NE(again, nullptr);
    press(again);
    advance(1.2f);
    playSteps(counter + 5);
    EXPECT_EQ(game->getRevivesUsed(), 1);

    // Nothing taps the notes during this wait, so misses can take points off. Some score has to
    // remain for the second offer.
    for (int i = 0; i < 400 && decoys().empty(); ++i) step();
    ASSERT_FALSE(decoys().empty());
    tapChicken(decoys()[0]);
    advance(2.f);
    ASSERT_NE(dialog(), nullptr);
    // Read while the game is still the running scene, and late enough to include those misses.
    const int finalScore = game->getScore();
    press(dialog()->getCloseBtn());
    advance(0.5f);
    step();
    ASSERT_NE(result(), nullptr);
    EXPECT_EQ(result()->getScore(), finalScore);
    // Two decoys were caught, but the try that was revived does not count as a game over.
    EXPECT_EQ(GameData::getInstance()->getGameOverTimes(), 1);
}

TEST_F(ChickenTest, TappingAHaystackShakesOnlyItsPicture) {
    useSongs({"c1"});
    launch();
    MySprite* haystack = game->getHaystack(107);
    engine::Node* picture = haystack->getChildByName(Chicken::kHaystackName);
    // A copy of the resting place, taken before the tap, to compare with later.
    const Vec2 rest = picture->getPosition();
    press(haystack);
    advance(0.03f);
    EXPECT_NE(picture->getPosition(), rest);
    advance(0.2f);
    // Compared exactly: a shake that ended slightly off would let the picture drift with repeated
    // taps.
    EXPECT_EQ(picture->getPosition(), rest);
    EXPECT_EQ(game->getScore(), 0);
}

TEST_F(ChickenTest, TheBackButtonLeavesThroughTheInterstitialGate) {
    useSongs({"c1"});
    launch();
    // Tapped by position, 0.93 * 1280 = 1190.4 up the screen, so moving the button means changing
    // this point.
    tap(Vec2(75, 0.93f * 1280));
    advance(0.5f);
    EXPECT_EQ(director()->getRunningScene(), home);
}

TEST_F(ChickenTest, Screenshot) {
    useSongs({"c1_e1,t"});
    launch();
    pressStart();
    // About 0.42 s into a 1 s step, so both chickens are still up for the picture.
    advance(0.3f);
    test_support::Screenshot shot;
    ASSERT_TRUE(shot.ok());
    shot.save("chicken_field");
    EXPECT_EQ(noteChickens().size(), 2u);
}

}  // namespace
