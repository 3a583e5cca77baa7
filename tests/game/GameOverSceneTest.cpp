// The song result screen over a home scene: reached from a song played to its end through the
// launcher, or built the way the song game builds it; settled, then left through its buttons with
// real touches, its video offer answered through the entry points the Java side calls.
#include <gtest/gtest.h>

#include <climits>
#include <new>
#include <string>
#include <vector>

#include "../support/AdTestSupport.h"
#include "../support/ScreenshotSupport.h"
#include "GameData.h"
#include "MultiLanguageManager.h"
#include "OverlayNames.h"
#include "challenge/ChallengesManager.h"
#include "engine/scene/Director.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/services/AudioEngine.h"
#include "engine/services/Device.h"
#include "engine/services/JavaBridge.h"
#include "engine/ui/Label.h"
#include "engine/ui/ParticleSystem.h"
#include "game/BlockNode.h"
#include "game/BlockRow.h"
#include "game/GameOverScene.h"
#include "game/GameScene.h"
#include "home/LevelUpDialog.h"
#include "home/SongSelectScene.h"
#include "platform/JniEntryPoints.h"
#include "platform/ads/VideoAdsHandler.h"
#include "platform/dialogs/RateData.h"
#include "platform/dialogs/RateUsDialog.h"
#include "song/SongManager.h"
#include "song/SongRecordManager.h"

namespace {

using engine::Vec2;

// Used both as the id of the song that is loaded and as the key of the saved record, so the score
// a test plays lands in the record it then checks.
constexpr int kPackagedSong = 1;
// A quarter of the 1280-point screen height, one row of a four-row field. playToTheEnd presses a
// row once its bottom is at 0.75 of this, 240 points, or lower.
constexpr float kUnit = 320.f;

// Settles finished runs on the result screen and checks the gold, records, dialogs and scene
// changes that follow. SetUp fixes the starting wallet, level and challenge and puts a plain home
// scene at the bottom of the stack. A test then either plays a real song to its end or calls
// open() to push a filled screen over home. From there touches go in through press() and ad
// outcomes through report(), and time moves with step() and advance(). Delays matter throughout:
// level-up gold and video rewards arrive about half a second after their cause, so many checks sit
// just before and just after that moment.
class GameOverSceneTest : public AdBridgeTest {
protected:
    void SetUp() override {
        AdBridgeTest::SetUp();
        usePackageResources();
        auto& frames = engine::SpriteFrameCache::getInstance();
        for (const char* sheet : {"img/block.plist", "blocksd.plist", "img/game.plist", "img/home.plist"})
            frames.addSpriteFramesWithFile(sheet);
        // The language is fixed because tests compare whole English strings such as "Best: 500".
        engine::Device::setLanguageCode("en");
        MultiLanguageManager::getInstance()->init("data/language_support.json");
        // The Java side reports a rewarded ad as ready, so pressing the video offer goes on to the
        // video without waiting for one to load.
        engine::JavaBridge::getInstance().registerStaticMethod(
            kRewarded, "isRewardedAdLoaded", "()Z",
            [](const std::vector<engine::JavaValue>&) { return engine::JavaValue(true); });
        SongManager::getInstance()->setIsNotesPreloaded(true);
        songChallenge = ChallengesManager::getInstance()->getRecord(GM_Tavoro);
        // A fatal failure here ends SetUp and googletest then skips the test body, so no test goes
        // on to read a null challenge.
        ASSERT_NE(songChallenge, nullptr);
        ChallengesManager::getInstance()->setCurrentChallenge(songChallenge);
        GameData* data = GameData::getInstance();
        // The base for the gold checks: a score of 123 pays 13, so those tests expect 513, and 563
        // once a video has added 50.
        data->setGoldNum(500);
        data->setLevel(5);
        data->setCurrentLevelPlayedTimes(0);  // far from the next level
        home = runScene();
    }
    void TearDown() override {
        // The handler is a singleton that outlives the test, so its callbacks are dropped before
        // the next test can trigger them. This runs before the base class takes its own state
        // down.
        VideoAdsHandler::getInstance()->cleanVideoCallbacks();
        AdBridgeTest::TearDown();
    }

    static SongRecordModel* record(int id) { return SongRecordManager::getInstance()->getRecord(id); }
    static GameData* data() { return GameData::getInstance(); }

    // Built and filled the way the song game does, replacing nothing: pushed over home.
    GameOverScene* open(int score, int crowns, SongRecordModel* played, bool fullAdsShow = false) {
        auto* result = new (std::nothrow) GameOverScene();
        EXPECT_TRUE(result && result->init());
        // Hands the creating reference to the autorelease pool. The push below, within the same
        // frame, makes the director an owner, so the screen lives until it is popped.
        result->autorelease();
        result->setCrownNum(crowns);
        result->setScore(score);
        result->setFullAdsShow(fullAdsShow);
        // Score, crowns, ad flag and record are all set before the push, because the tests expect
        // the run to be settled after the single step() that follows it.
        result->setRecord(played);
        director()->pushScene(result);
        step();
        return result;
    }
    // Null whenever another scene is on top, which lets a test tell whether the result screen is
    // still the one running.
    GameOverScene* result() const { return dynamic_cast<GameOverScene*>(director()->getRunningScene()); }

    // Plays the running song game to its end: each row pressed as it comes down, long tiles held
    // until their top passes the finger.
    void playToTheEnd(GameScene* game) {
        BlocksLayer* field = game->getBlocksLayer();
        // Row 0 holds the start tile. Tapping it sets the field going; the loop below then deals
        // with the rows that come after.
        BlockRow* start = field->getRows().at(0);
        tap(onTile(start->getBlock(firstLane(start))));
        step();
        // The RefPtr keeps a long tile alive after the field has dropped it, so its hold state and
        // parent can still be read when the finger is due to lift.
        std::vector<std::pair<engine::RefPtr<BlockNode>, int>> held;
        int lastRow = -1, nextId = 1;
        // The frame limit keeps a run that never ends from hanging the test. The loop then simply
        // stops, and the caller's check of the score fails instead.
        for (int frame = 0; frame < 30000 && !field->getIsGameOver(); ++frame) {
            BlockRow* next = field->getNextBlockForPlay(false);
            // Remembering the row index makes each row be pressed once. Without it a row that
            // stays next for several frames, for example while its long tile is held, would be
            // touched again each frame.
            if (next && next->getBlockRowIndex() != lastRow && next->getPositionY() <= 0.75f * kUnit) {
                for (int lane = 0; lane < 4; ++lane) {
                    BlockNode* tile = next->getBlock(lane);
                    if (!tile || tile->getIsPlayed()) continue;
                    if (tile->getIsLongTile()) {
                        // Each long tile gets its own touch id, so several can be held at the same
                        // time and each is released by the finger that pressed it.
                        touchDown(onTile(tile), nextId);
                        held.emplace_back(tile, nextId++);
                    } else {
                        tap(onTile(tile));
                    }
                }
                lastRow = next->getBlockRowIndex();
            }
            // Walks backwards because entries are erased on the way: erasing index i moves just
            // the entries after it, and those have been visited already.
            for (size_t i = held.size(); i-- > 0;) {
                BlockNode* tile = held[i].first.get();
                if (tile->getHoldCompleted() || !tile->getParent()) {
                    // A tile that has left its parent no longer has a meaningful place on the
                    // screen, so its finger is lifted at the origin instead. The release itself
                    // still has to be sent, or that touch would stay down.
                    touchUp(tile->getParent() ? onTile(tile) : Vec2(), held[i].second);
                    held.erase(held.begin() + static_cast<long>(i));
                }
            }
            step();
        }
    }
    // Gives the lowest lane that holds a tile, or lane 0 for an empty row, so callers should pass
    // a row known to have one.
    static int firstLane(BlockRow* row) {
        for (int lane = 0; lane < 4; ++lane)
            if (row->hasBlockCol(lane)) return lane;
        return 0;
    }
    // Aims a quarter of the way up the lowest unit of the tile, whatever its length. A tile of one
    // unit, 320 high, is touched at 320 * 0.25 / 1 = 80; one of two units, 640 high, at 640 * 0.25
    // / 2 = 80 as well. Touching a long tile low leaves the rest of it to pass the finger while it
    // is held.
    static Vec2 onTile(BlockNode* tile) {
        const engine::Size& size = tile->getContentSize();
        return tile->convertToWorldSpace(Vec2(size.width / 2.f, size.height * 0.25f / tile->getTilesCount()));
    }

    static Vec2 centreOf(engine::Node* node) {
        const engine::Size s = node->getContentSize();
        return node->convertToWorldSpace(Vec2(s.width / 2, s.height / 2));
    }
    void press(engine::Node* button) {
        // The fatal assertion leaves just this helper; the calling test carries on without the
        // tap.
        ASSERT_NE(button, nullptr);
        tap(centreOf(button));
        step(2);
    }
    engine::Node* button(const char* name) const { return findByName(name, result()); }
    // Calls the Java entry point directly with a null environment and class, then runs one frame.
    // Both the viewed and the cancelled outcome fit this signature.
    void report(void (*entryPoint)(JniEnv, JniClass)) {
        entryPoint(nullptr, nullptr);
        step();
    }

    // The panel's texts and digits, in drawing order.
    static std::vector<std::string> panelTexts(GameOverScene* screen) {
        // For a settled run the result has three entries: the song title, the score and the best
        // line. PayAndSaveByScore relies on that order when it reads entries 1 and 2.
        std::vector<std::string> out;
        for (engine::Node* child : screen->getPanel()->getChildren()) {
            if (auto* label = dynamic_cast<engine::Label*>(child)) out.push_back(label->getString());
            if (auto* digits = dynamic_cast<engine::CharMapLabel*>(child)) out.push_back(digits->getString());
        }
        return out;
    }
    // Counts direct children, not deeper descendants, and an object of a class derived from T
    // counts too.
    template <typename T>
    static int childrenOf(engine::Node* parent) {
        int n = 0;
        for (engine::Node* child : parent->getChildren()) n += dynamic_cast<T*>(child) != nullptr;
        return n;
    }
    // Counts the file's entries in the headless player's record of played effects, so the result
    // grows over the test and is not limited to the latest screen.
    static int soundsOf(const std::string& file) {
        int n = 0;
        for (const auto& call : engine::AudioEngine::getInstance().headless()->callsOf("playEffect"))
            n += call.file == file;
        return n;
    }
    static std::vector<std::string> eventNames() {
        std::vector<std::string> names;
        // The class, name and argument checks come before std::get, which throws if the first
        // argument does not hold a string.
        for (const auto& call : engine::JavaBridge::getInstance().calls())
            if (call.classPath == kGeneral && call.name == "doEventByName" && !call.args.empty())
                names.push_back(std::get<std::string>(call.args[0]));
        return names;
    }
    static bool has(const std::vector<std::string>& list, const std::string& what) {
        for (const auto& item : list)
            if (item == what) return true;
        return false;
    }

    engine::Scene* home = nullptr;
    ChallengeModel* songChallenge = nullptr;
};

TEST_F(GameOverSceneTest, SongPlayedToItsEndThroughTheLauncherIsSettled) {
    // Random choice is switched off and the song named, so the launcher starts the song whose
    // record is checked below.
    SongManager::getInstance()->setIsRandomChallengeSong(false);
    SongManager::getInstance()->setChallengeSong(kPackagedSong);
    SongRecordModel* twinkle = record(kPackagedSong);
    // A saved best of 3 is low enough for a full run to beat, so the test can see the record being
    // replaced.
    twinkle->setBestScore(3);
    const int playsBefore = data()->getGamesPlayed(songChallenge->getID());
    ChallengesManager::getInstance()->startChallengeGame(songChallenge->getID());
    step();
    auto* game = dynamic_cast<GameScene*>(director()->getRunningScene());
    ASSERT_NE(game, nullptr);
    playToTheEnd(game);
    const int score = game->getScore();
    // A flawless run is required before going on, since the three crowns and the new best checked
    // below depend on it.
    ASSERT_EQ(score, twinkle->getMaxScore());
    advance(1.2f);

    GameOverScene* screen = result();
    ASSERT_NE(screen, nullptr);
    // Two scenes show that the finished game did not stay on the stack beneath the result.
    EXPECT_EQ(director()->getSceneCount(), 2u) << "home, result";
    // Pay is a tenth of the score, rounded up and capped at 100. A score of 123 gives (123 + 9) /
    // 10 = 13, 500 gives 50, and a score of 0 gives 9 / 10 = 0.
    const int gold = (score + 9) / 10 > 100 ? 100 : (score + 9) / 10;
    EXPECT_EQ(screen->getRewardGold(), gold);
    EXPECT_EQ(data()->getGoldNum(), 500 + gold);
    EXPECT_EQ(twinkle->getBestScore(), score);
    EXPECT_EQ(twinkle->getCrownsCount(), 3);
    EXPECT_EQ(data()->getGamesPlayed(songChallenge->getID()), playsBefore + 1);
    EXPECT_EQ(soundsOf(GameOverScene::kGameOverSound), 1);
    EXPECT_EQ(panelTexts(screen), (std::vector<std::string>{twinkle->getTitle(), std::to_string(score),
                                                            "Best: " + std::to_string(score)}));
    EXPECT_EQ(screen->getRewardLabel()->getString(), std::to_string(gold));
}

TEST_F(GameOverSceneTest, PayAndSaveByScore) {
    // The left columns describe the run and the saved record, the right ones what must be paid and
    // kept. Rounding up shows in 501, which pays 51, while 5000 would give 500 and stops at 100.
    // In the second row a weaker run leaves the saved 500 and its 2 crowns alone.
    const struct {
        const char* name;
        int score, crowns, oldBest, oldCrowns;
        int gold, best, savedCrowns;
    } cases[] = {
        {"score 0 counts but pays and saves nothing", 0, 0, 40, 1, 0, 40, 1},
        {"below the best", 123, 1, 500, 2, 13, 500, 2},
        {"above the best", 501, 3, 500, 2, 51, 501, 3},
        {"equal to the best", 500, 2, 500, 2, 50, 500, 2},
        {"gold capped at 100", 5000, 3, 0, 0, 100, 5000, 3},
    };
    SongRecordModel* played = record(kPackagedSong);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        played->setBestScore(c.oldBest);
        played->setCrownsCount(c.oldCrowns);
        // The wallet is reset for each row, so the expected total is 500 plus this row's pay and
        // not a running sum.
        data()->setGoldNum(500);
        const int games = data()->getGamesPlayedTotalTimes();
        GameOverScene* screen = open(c.score, c.crowns, played);
        EXPECT_EQ(data()->getGamesPlayedTotalTimes(), games + 1);
        EXPECT_EQ(screen->getRewardGold(), c.gold);
        EXPECT_EQ(data()->getGoldNum(), 500 + c.gold);
        EXPECT_EQ(played->getBestScore(), c.best);
        EXPECT_EQ(played->getCrownsCount(), c.savedCrowns);
        const auto texts = panelTexts(screen);
        // Fatal, because the two lines below index into the list.
        ASSERT_EQ(texts.size(), 3u);
        EXPECT_EQ(texts[1], std::to_string(c.score));
        EXPECT_EQ(texts[2], "Best: " + std::to_string(c.best));
        // Leaves the settled screen, so the next row opens its own over home again.
        director()->popScene();
        step();
    }
}

TEST_F(GameOverSceneTest, LevelUpAddsItsGoldAfterHalfASecondAndSuppressesTheRatePrompt) {
    RateData::getInstance()->playOneSongToday();
    RateData::getInstance()->setTodaySongsPlayed(10);  // the prompt would be due
    data()->setLevel(7);
    // One play short of the next level, so settling this one run takes the player from 7 to 8.
    data()->setCurrentLevelPlayedTimes(data()->getLevelUpNeedTimes() - 1);
    GameOverScene* screen = open(123, 1, record(kPackagedSong));
    EXPECT_EQ(data()->getLevel(), 8);
    const int bonus = data()->getLevelUpRewardGolds();
    // Right after opening just the run's own pay is there: 123 pays 13. The level-up gold comes
    // later, together with its dialog.
    EXPECT_EQ(screen->getRewardLabel()->getString(), "13");
    EXPECT_EQ(data()->getGoldNum(), 513);
    // The dialog is due at 0.5 s, so it must be missing after 0.4 s and present after 0.4 + 0.2 =
    // 0.6 s.
    advance(0.4f);
    EXPECT_EQ(childrenOf<LevelUpDialog>(screen), 0);
    advance(0.2f);
    EXPECT_EQ(childrenOf<LevelUpDialog>(screen), 1);
    for (engine::Node* child : screen->getChildren())
        if (dynamic_cast<LevelUpDialog*>(child)) {
            EXPECT_EQ(child->getLocalZOrder(), GameOverScene::kDialogZOrder);
        }
    EXPECT_EQ(screen->getRewardGold(), 13 + bonus);
    EXPECT_EQ(screen->getRewardLabel()->getString(), std::to_string(13 + bonus));
    EXPECT_EQ(data()->getGoldNum(), 513 + bonus);
    // RatePromptOnlyWithoutAClickedInterstitial sees the prompt within 0.6 s of opening. By now
    // 1.6 s have passed, so a prompt that was going to appear would be here.
    advance(1.f);
    EXPECT_EQ(childrenOf<RateUsDialog>(screen), 0);
}

TEST_F(GameOverSceneTest, RatePromptOnlyWithoutAClickedInterstitial) {
    for (bool clickedAd : {false, true}) {
        SCOPED_TRACE(clickedAd ? "interstitial clicked" : "no interstitial");
        // The rating state is set afresh in each round, so the missing prompt of the second round
        // comes from the clicked ad and not from what the first prompt left behind.
        RateData::getInstance()->playOneSongToday();
        RateData::getInstance()->setTodaySongsPlayed(10);
        RateData::getInstance()->setIgnoreTimes(0);
        GameOverScene* screen = open(10, 0, record(kPackagedSong), clickedAd);
        advance(0.6f);
        EXPECT_EQ(childrenOf<RateUsDialog>(screen), clickedAd ? 0 : 1);
        for (engine::Node* child : screen->getChildren())
            if (dynamic_cast<RateUsDialog*>(child)) {
                EXPECT_EQ(child->getLocalZOrder(), overlay::kRewardDialogZOrder);
            }
        director()->popScene();
        step();
    }
}

TEST_F(GameOverSceneTest, WatchedVideoPaysFiftyOnceAndFloatsTheBonus) {
    GameOverScene* screen = open(123, 1, record(kPackagedSong));
    MySprite* offer = screen->getVideoButton();
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(offer->getName(), GameOverScene::kVideoButtonName);
    EXPECT_NE(findByName(GameOverScene::kVideoDescName, offer), nullptr);
    press(offer);
    report(Java_cn_velmora_toolkit_RewardedAdsLibrary_onRewardedAdViewed);
    // Two delays follow each other: the reward is handed to the screen about 0.5 s after the
    // report, and the screen pays another half second later. At 0.55 s the gold is still 513; at
    // 1.05 s it is 563.
    advance(0.55f);
    EXPECT_EQ(data()->getGoldNum(), 513) << "delivered after the screen's own half second";
    advance(0.5f);
    EXPECT_EQ(data()->getGoldNum(), 563);
    EXPECT_EQ(screen->getVideoButton(), nullptr);
    EXPECT_EQ(findByName(GameOverScene::kVideoButtonName), nullptr);
    // The label adds the bonus to the run's pay, 13 + 50 = 63, although getRewardGold still gives
    // 13.
    EXPECT_EQ(screen->getRewardLabel()->getString(), "63");
    EXPECT_EQ(screen->getRewardGold(), 13) << "the run's gold itself stays";
    EXPECT_EQ(soundsOf(GameOverScene::kBonusSound), 1);
    engine::Node* pill = screen->getRewardLabel()->getParent();
    // The pill holds the reward digits and, for a while, the floating bonus. Once the float has
    // faded, one digit label is left.
    EXPECT_EQ(childrenOf<engine::CharMapLabel>(pill), 2) << "the floating +50";
    advance(1.6f);
    EXPECT_EQ(childrenOf<engine::CharMapLabel>(pill), 1) << "faded and removed";

    // A second report finds no offer and nothing to pay.
    report(Java_cn_velmora_toolkit_RewardedAdsLibrary_onRewardedAdViewed);
    advance(1.2f);
    EXPECT_EQ(data()->getGoldNum(), 563);
}

TEST_F(GameOverSceneTest, CancelledVideoLeavesTheOfferUsableAgain) {
    GameOverScene* screen = open(123, 1, record(kPackagedSong));
    MySprite* offer = screen->getVideoButton();
    press(offer);
    report(Java_cn_velmora_toolkit_RewardedAdsLibrary_onRewardedAdCanceled);
    advance(1.2f);
    // The same node must still be there, because the second half of the test presses the pointer
    // it took at the start.
    EXPECT_EQ(screen->getVideoButton(), offer);
    // The button's count of presses is back at zero, which is what lets it fire a second time.
    EXPECT_EQ(offer->getCallbackActiveTimes(), 0);
    EXPECT_EQ(data()->getGoldNum(), 513);
    press(offer);
    report(Java_cn_velmora_toolkit_RewardedAdsLibrary_onRewardedAdViewed);
    advance(1.2f);
    EXPECT_EQ(data()->getGoldNum(), 563);
}

TEST_F(GameOverSceneTest, RewardArrivingAfterTheScreenLeftReachesNothing) {
    // A score of 0 pays nothing, so the wallet stays at 500 and any reward that got through would
    // show at the end.
    GameOverScene* screen = open(0, 0, record(kPackagedSong));
    press(screen->getVideoButton());
    // While the video shows, the blocker keeps the player on the screen.
    press(button(GameOverScene::kHomeButtonName));
    advance(0.2f);
    ASSERT_EQ(director()->getRunningScene(), screen);
    report(Java_cn_velmora_toolkit_RewardedAdsLibrary_onRewardedAdViewed);
    advance(0.55f);  // handed to the screen, which pays half a second later
    // Home is pressed after the reward reached the screen but before it is paid. About 0.55 s plus
    // the short exit is still under the full second the payment needs.
    press(button(GameOverScene::kHomeButtonName));
    advance(0.2f);
    ASSERT_EQ(director()->getRunningScene(), home);
    EXPECT_FALSE(VideoAdsHandler::getInstance()->getVideoRewardedCallback());
    EXPECT_FALSE(VideoAdsHandler::getInstance()->getVideoCancelCallback());
    step(3);  // the screen is freed
    // A late second report finds nothing bound to the freed screen.
    report(Java_cn_velmora_toolkit_RewardedAdsLibrary_onRewardedAdViewed);
    report(Java_cn_velmora_toolkit_RewardedAdsLibrary_onRewardedAdCanceled);
    // Long enough for both half-second delays, so a payment that had survived the screen would
    // have arrived by now.
    advance(2.f);
    EXPECT_EQ(data()->getGoldNum(), 500) << "a reward the screen had not paid is dropped with it";
}

TEST_F(GameOverSceneTest, HomeButtonReturnsHomeOnOnePress) {
    open(10, 0, record(kPackagedSong));
    engine::Node* homeButton = button(GameOverScene::kHomeButtonName);
    ASSERT_NE(homeButton, nullptr);
    EXPECT_EQ(homeButton->getPosition(), Vec2(0.22f * 720, 0.186f * 1280));
    // The back key does nothing here.
    keyPress(6);
    keyRelease(6);
    advance(0.3f);
    ASSERT_NE(result(), nullptr);
    press(homeButton);
    // The second press lands while the scene is already leaving. A stack of one scene with home
    // running shows that it did no harm.
    press(homeButton);
    EXPECT_NE(findByName("dialog_banLayer"), nullptr) << "leaves through the pop blocker";
    advance(0.2f);
    EXPECT_EQ(director()->getRunningScene(), home);
    EXPECT_EQ(director()->getSceneCount(), 1u);
}

TEST_F(GameOverSceneTest, ReplayStartsTheSameSongFromItsFirstNoteInSongMode) {
    SongManager* songs = SongManager::getInstance();
    songs->loadSong(kPackagedSong);
    SongManager::NoteList second;
    SongNoteModel pair;
    SongNoteModel* first = songs->nextTile(second, pair);
    ASSERT_NE(first, nullptr);
    // The JSON text is kept rather than the pointer, so the note can still be recognised after the
    // replay has set the song up again.
    const std::string firstToken = first->toJson();
    // Moves the song five notes on. A replay that carried on from there would not have the first
    // note in its opening rows.
    for (int i = 0; i < 5; ++i) songs->nextTile(second, pair);
    open(10, 0, record(kPackagedSong));
    engine::Node* replay = button(GameOverScene::kReplayButtonName);
    press(replay);
    press(replay);
    advance(0.2f);
    auto* game = dynamic_cast<GameScene*>(director()->getRunningScene());
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->getGameMode(), EGAME_MODE_SONG);
    EXPECT_EQ(director()->getSceneCount(), 2u) << "home, game";
    EXPECT_EQ(songs->getCurSongID(), kPackagedSong);
    EXPECT_EQ(ChallengesManager::getInstance()->getCurrentChallenge(), songChallenge);
    step();
    // The field took the song's notes again from the first.
    bool found = false;
    // Looks through two rows and all four lanes because the lane of a tile is not fixed. Tiles
    // without a main note are skipped by the null check.
    for (int r = 0; r < 2; ++r)
        for (int lane = 0; lane < 4; ++lane)
            if (BlockNode* tile = game->getBlocksLayer()->getRows().at(r)->getBlock(lane))
                found |= tile->getMainNote() && tile->getMainNote()->toJson() == firstToken;
    EXPECT_TRUE(found) << firstToken;
}

TEST_F(GameOverSceneTest, MusicButtonOpensTheSongListForTheCurrentChallenge) {
    open(10, 0, record(kPackagedSong));
    engine::JavaBridge::getInstance().clearCalls();
    press(button(GameOverScene::kMusicButtonName));
    // The result screen is still running at this point, so the button is found again. The single
    // event below shows that the second press was ignored.
    press(button(GameOverScene::kMusicButtonName));
    EXPECT_EQ(eventNames(), std::vector<std::string>{GameOverScene::kMusicEvent});
    advance(0.2f);
    auto* list = dynamic_cast<SongSelectScene*>(director()->getRunningScene());
    ASSERT_NE(list, nullptr);
    EXPECT_FALSE(list->getIsOpenFromHome());
    EXPECT_EQ(director()->getSceneCount(), 2u) << "home, song list";
}

TEST_F(GameOverSceneTest, WithoutChallengeOrRecordOnlyTheBackgroundShows) {
    for (bool noChallenge : {true, false}) {
        SCOPED_TRACE(noChallenge ? "no current challenge" : "no record");
        // Each round takes away one of the two things the screen needs, the challenge or the
        // record, and leaves the other in place.
        ChallengesManager::getInstance()->setCurrentChallenge(noChallenge ? nullptr : songChallenge);
        data()->setGoldNum(500);
        const int games = data()->getGamesPlayedTotalTimes();
        GameOverScene* screen = open(50, 2, noChallenge ? record(kPackagedSong) : nullptr);
        advance(1.f);
        EXPECT_EQ(screen->getPanel(), nullptr);
        EXPECT_EQ(screen->getVideoButton(), nullptr);
        EXPECT_EQ(data()->getGoldNum(), 500);
        // Besides paying nothing, such a screen must not count as a game played.
        EXPECT_EQ(data()->getGamesPlayedTotalTimes(), games);
        EXPECT_EQ(childrenOf<engine::ParticleSystem>(screen), 2);
        director()->popScene();
        step();
    }
}

TEST_F(GameOverSceneTest, ScreenDrawsForThePlayer) {
    SongRecordModel* played = record(kPackagedSong);
    // The run's 123 beats this 80, so the best line is drawn from a record that has just been
    // replaced.
    played->setBestScore(80);
    open(123, 2, played);
    step();
    test_support::Screenshot shot;
    ASSERT_TRUE(shot.ok());
    shot.save("song_result");
    // The best line's green on the panel, the song title's white above the score.
    engine::Sprite* panel = result()->getPanel();
    const engine::Size p = panel->getContentSize();
    const Vec2 best = panel->convertToWorldSpace(Vec2(0.5f * p.width, 0.246f * p.height));
    // More than 50 matching pixels in a 240 by 30 box show that the text was drawn, without tying
    // the test to exact glyph shapes.
    EXPECT_GT(
        shot.countNear(engine::Rect(best.x - 120, best.y - 15, 240, 30), engine::Color3B(64, 201, 124), 60),
        50);
    const Vec2 title = panel->convertToWorldSpace(Vec2(0.5f * p.width, 0.713f * p.height));
    EXPECT_GT(shot.countNear(engine::Rect(title.x - 200, title.y - 15, 400, 30),
                             engine::Color3B(255, 255, 255), 60),
              50);
}

}  // namespace
