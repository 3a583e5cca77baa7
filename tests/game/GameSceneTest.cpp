// The song game scene pushed over a home scene and played by real touches frame by frame: a
// player who reads the field's rows and taps the right lanes, who misses, revives with gold or a
// video answered through the entry points the Java side calls, and reaches the result screen.
#include <gtest/gtest.h>

#include <climits>
#include <new>
#include <string>
#include <vector>

#include "../support/AdTestSupport.h"
#include "../support/ScreenshotSupport.h"
#include "GameData.h"
#include "MultiLanguageManager.h"
#include "challenge/ChallengeGameOverScene.h"
#include "challenge/ChallengesManager.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/TextureCache.h"
#include "engine/services/AudioEngine.h"
#include "engine/services/Device.h"
#include "engine/services/JavaBridge.h"
#include "engine/services/Random.h"
#include "engine/services/UserDefault.h"
#include "engine/ui/Label.h"
#include "game/BlockNode.h"
#include "game/BlockRow.h"
#include "game/GameOverScene.h"
#include "game/GameReliveDialog.h"
#include "game/GameScene.h"
#include "platform/JniEntryPoints.h"
#include "platform/ads/VideoAdsHandler.h"
#include "song/SongManager.h"
#include "song/SongModel.h"
#include "song/SongRecordManager.h"
#include "song/ThemeManager.h"

namespace {

using engine::Vec2;

constexpr float kUnit = 320.f;  // a row unit of the 720x1280 field
// A packaged free song and the id a made-up song borrows the record of.
constexpr int kPackagedSong = 1;
constexpr int kBorrowedId = 3;

// `count` short tiles at a brisk tempo, so a test reaches a score quickly.
std::string shortTiles(int count, int bpm = 480) {
    std::string main;
    // The seven names repeat, and a comma goes before each tile but the first: a count of 9 runs
    // c1 to b1, then c1 and d1 again. A count of 0 leaves the main track empty.
    const char* names[] = {"c1", "d1", "e1", "f1", "g1", "a1", "b1"};
    for (int i = 0; i < count; ++i) {
        if (i) main += ",";
        main += std::string(names[i % 7]) + "[K]";
    }
    return R"({"chapters":[{"bpm":)" + std::to_string(bpm) + R"(,"baseBeats":32,"periods":[{"main":")" +
           main + R"(","second":""}]}]})";
}

// A test picks a song (loadSong or useSong), then calls open(), tapStart() and play(), fails the
// run, and calls waitForReport() before it looks at offer() or result(). That order matters:
// field() reads through scene, which is null until open() has run, and tapStart() needs the start
// row still at the bottom of the field. Tests that loop over cases pop the last scene and reset
// `scene` before the next open().
class GameSceneTest : public AdBridgeTest {
protected:
    // The base fixture comes first, then the package resources, since the sprite sheets and the
    // language file loaded below are read from them. The fixed seed gives engine::Random the same
    // sequence on every run.
    void SetUp() override {
        AdBridgeTest::SetUp();
        usePackageResources();
        auto& frames = engine::SpriteFrameCache::getInstance();
        for (const char* sheet : {"img/block.plist", "blocksd.plist", "img/game.plist", "img/home.plist"})
            frames.addSpriteFramesWithFile(sheet);
        engine::Device::setLanguageCode("en");
        MultiLanguageManager::getInstance()->init("data/language_support.json");
        auto& java = engine::JavaBridge::getInstance();
        java.registerStaticMethod(
            kRewarded, "isRewardedAdLoaded", "()Z",
            [this](const std::vector<engine::JavaValue>&) { return engine::JavaValue(videoLoaded); });
        java.registerStaticMethod(
            kGeneral, "isFullAdFinished", "()Z",
            [this](const std::vector<engine::JavaValue>&) { return engine::JavaValue(adReady); });
        previousSink_ = engine::setLogSink([this](const std::string& line) { logLines_.push_back(line); });
        songs()->setIsNotesPreloaded(true);
        GameData::getInstance()->setGoldNum(500);
        engine::Random::seed(7);
        home = runScene();
    }
    // The scene and the song are let go while the engine is still up, before the base class tears
    // it down. The log sink has to be put back here because the one from SetUp writes into
    // logLines_, which dies with the fixture.
    void TearDown() override {
        scene.reset();
        song_.reset();
        VideoAdsHandler::getInstance()->cleanVideoCallbacks();
        engine::setLogSink(previousSink_);
        AdBridgeTest::TearDown();
    }

    static SongManager* songs() { return SongManager::getInstance(); }
    static SongRecordModel* record(int id) { return SongRecordManager::getInstance()->getRecord(id); }

    // A made-up song that borrows the record of `kBorrowedId`, with that best and maximum score.
    void useSong(const std::string& json, int best = 0, int maxScore = 1000, int maxTiles = 1000) {
        // song_ takes a reference of its own, so the one that came with create() is given up on
        // the next line. The model then lives until the next useSong() or TearDown, even if the
        // song manager is pointed elsewhere.
        song_.reset(SongModel::create());
        song_->release();
        // A failed ASSERT_ leaves only the function it stands in, so a failure here ends useSong()
        // and the test body goes on. The same holds for the other helpers that assert, which is
        // why they return void.
        ASSERT_TRUE(song_->readSongData(json));
        // The id is what ties the made-up song to a record, so it must match the record changed
        // below. The scores are written on each call, so nothing is carried over from the case
        // before.
        song_->setID(kBorrowedId);
        song_->setIsSongLoaded(true);
        songs()->setSong(song_.get());
        songs()->reset();
        SongRecordModel* r = record(kBorrowedId);
        ASSERT_NE(r, nullptr);
        r->setBestScore(best);
        r->setMaxScore(maxScore);
        r->setMaxTiles(maxTiles);
    }

    // Built as the launcher builds it and pushed over home; on stage after one frame.
    GameScene* open(EGAME_MODE mode = EGAME_MODE_SONG) {
        // The mode is set before the push, so the scene enters the stage already knowing it.
        // `scene` keeps its own reference beside the director's, which lets a test read the score
        // or isGameOverDone() after the result screen has taken the game's place on the stack.
        auto* built = new (std::nothrow) GameScene();
        EXPECT_TRUE(built && built->init());
        built->autorelease();
        built->setGameMode(mode);
        scene = built;
        director()->pushScene(built);
        step();
        return built;
    }
    BlocksLayer* field() const { return scene->getBlocksLayer(); }

    // Tiles come back from left to right with empty lanes left out: a row with tiles in lanes 1
    // and 3 gives two entries. Callers that use front() rely on the row having at least one.
    static std::vector<BlockNode*> tilesOf(BlockRow* row) {
        std::vector<BlockNode*> tiles;
        for (int col = 0; col < 4; ++col)
            if (BlockNode* tile = row->getBlock(col)) tiles.push_back(tile);
        return tiles;
    }
    // A quarter unit above the tile's bottom, in its middle.
    static Vec2 on(BlockNode* tile) {
        // Dividing by the tile count keeps the point at the same height whatever the length: a
        // short tile 320 high gives 320 * 0.25 = 80, and one of three units, 960 high, gives 960 *
        // 0.25 / 3 = 80 too.
        const engine::Size& size = tile->getContentSize();
        return tile->convertToWorldSpace(Vec2(size.width / 2.f, size.height * 0.25f / tile->getTilesCount()));
    }
    // Returns the leftmost free lane, or -1 for a row with all four lanes filled, where a wrong
    // tap is not possible; failByWrongTap() asserts on that.
    static int emptyLane(BlockRow* row) {
        for (int lane = 0; lane < 4; ++lane)
            if (!row->hasBlockCol(lane)) return lane;
        return -1;
    }
    // After a revive the missed row holds a start tile that has not been played. Once it is tapped
    // the row no longer counts as marked, so play() goes back to waiting for rows to come down.
    static bool marked(BlockRow* row) {
        for (BlockNode* tile : tilesOf(row))
            if (tile->getIsStartBlock() && !tile->getIsPlayed()) return true;
        return false;
    }

    // Only valid right after open(), while the start row is still row 0. The extra frame lets the
    // field take in the tap before the caller looks at it.
    void tapStart() {
        BlockRow* start = field()->getRows().at(0);
        ASSERT_EQ(start->getBlockType(), BLOCK_START);
        tap(on(tilesOf(start).front()));
        step();
    }

    // A player who never misses: the next row is pressed once its bottom comes down to
    // `pressAt` (a row marked for a resume at once), long tiles are held until their top passes
    // the finger. Stops when the field ends, after `rows` rows or `maxFrames` frames.
    int play(int rows = INT_MAX, int maxFrames = 30000, float pressAt = 0.75f * kUnit) {
        // The reference keeps a long tile alive after the field has taken it out of the tree, so
        // asking for its parent stays valid. The point and the id are kept because the finger must
        // be lifted with the same ones it was put down with.
        struct Held {
            engine::RefPtr<BlockNode> tile;
            Vec2 at;
            int id;
        };
        std::vector<Held> held;
        int pressed = 0;
        // The field can hand out the same row for several frames, for example while a long tile in
        // it is still held. Remembering the index keeps that row from being pressed and counted
        // twice.
        int lastRow = -1;
        int nextId = 1;
        for (int frame = 0; frame < maxFrames && !field()->getIsGameOver(); ++frame) {
            // When enough rows are pressed no new one is looked up, but the loop goes on until the
            // held tiles are finished.
            BlockRow* next = pressed < rows ? field()->getNextBlockForPlay(false) : nullptr;
            // With the default pressAt a row is pressed once its bottom is at 0.75 * 320 = 240 or
            // lower. A marked row can't wait for that: after a revive the field stands still until
            // its resume tile is tapped, so the row would never come down and the loop would run
            // to maxFrames.
            if (next && next->getBlockRowIndex() != lastRow &&
                (next->getPositionY() <= pressAt || marked(next))) {
                for (BlockNode* tile : tilesOf(next)) {
                    if (tile->getIsPlayed()) continue;
                    const Vec2 at = on(tile);
                    if (tile->getIsLongTile()) {
                        // Every long tile gets a finger id of its own, so two in one row can be
                        // held together and let go at different times.
                        touchDown(at, nextId);
                        held.push_back({tile, at, nextId++});
                    } else {
                        tap(at);
                    }
                }
                lastRow = next->getBlockRowIndex();
                ++pressed;
            }
            // Walking from the back means an erase moves only entries that were already looked at.
            // A tile that has left the tree is let go as well, or its finger would stay down and
            // the loop could not end through the check below.
            for (size_t i = held.size(); i-- > 0;) {
                if (held[i].tile->getHoldCompleted() || !held[i].tile->getParent()) {
                    touchUp(held[i].at, held[i].id);
                    held.erase(held.begin() + static_cast<long>(i));
                }
            }
            // Checked before the step, so play(5) returns in the frame of the fifth press if
            // nothing is held. play(0) returns 0 on its first pass without running a frame, which
            // the score 0 case relies on.
            if (pressed >= rows && held.empty()) break;
            step();
        }
        return pressed;
    }

    // Fails the run: a tap in an empty lane of the next row, or the next row left to pass.
    void failByWrongTap() {
        // The wait that follows brings the row's bottom down to 2 * 320 = 640 or lower, so the tap
        // lands on the screen. It has no frame limit, so the field must be started and moving, or
        // the row must already be that low.
        BlockRow* next = field()->getNextBlockForPlay(false);
        ASSERT_NE(next, nullptr);
        while (next->getPositionY() > 2 * kUnit) step();
        const int lane = emptyLane(next);
        ASSERT_GE(lane, 0);
        // Lanes are 720 / 4 = 180 wide and the tap goes to the middle of one: lane 2 gives (2 +
        // 0.5) * 180 = 450.
        tap(next->convertToWorldSpace(
            Vec2((static_cast<float>(lane) + 0.5f) * 180.f, next->getContentSize().height / 2)));
        ASSERT_TRUE(field()->getIsGameOver());
    }
    void failByPassedRow() {
        // The limit of 600 frames turns a field that never fails into a failed assertion instead
        // of an endless loop.
        for (int i = 0; i < 600 && !field()->getIsGameOver(); ++i) step();
        ASSERT_TRUE(field()->getIsGameOver());
    }
    // The field reports a second after the failure; the offer pops in.
    void waitForReport() { advance(1.3f); }

    // Null when the scene has no child of that name, so a test can check with one call that no
    // offer is up.
    GameReliveDialog* offer() const {
        return dynamic_cast<GameReliveDialog*>(scene->getChildByName(GameReliveDialog::kName));
    }
    // Null both without an offer and when the offer lacks that button, which is how the tests see
    // that gold is not on offer.
    engine::Node* offerButton(const char* name) const {
        GameReliveDialog* dialog = offer();
        return dialog ? findByName(name, dialog) : nullptr;
    }
    static Vec2 centreOf(engine::Node* node) {
        const engine::Size s = node->getContentSize();
        return node->convertToWorldSpace(Vec2(s.width / 2, s.height / 2));
    }
    void press(engine::Node* button) {
        ASSERT_NE(button, nullptr);
        tap(centreOf(button));
        step(2);
    }
    void pressClose() {
        ASSERT_NE(offer(), nullptr);
        press(offer()->getCloseBtn());
    }
    // Calls the native function directly, as the Java side would, with null for the environment
    // and class a JVM would pass. The frame after it lets the game act on the answer.
    void report(void (*entryPoint)(JniEnv, JniClass)) {
        entryPoint(nullptr, nullptr);
        step();
    }

    // The cast gives null while any other kind of scene is running, so a result that is not null
    // also proves the result screen is on top.
    GameOverScene* result() const { return dynamic_cast<GameOverScene*>(director()->getRunningScene()); }
    static size_t countOf(const char* classPath, const std::string& name) {
        size_t n = 0;
        // Each match adds 1, over the calls recorded since the last clearCalls(). Tests that count
        // a single action clear the list just before it.
        for (const auto& call : engine::JavaBridge::getInstance().calls())
            n += call.classPath == classPath && call.name == name;
        return n;
    }
    static std::vector<std::string> firebaseEvents() {
        std::vector<std::string> out;
        for (const auto& call : engine::JavaBridge::getInstance().calls()) {
            if (call.classPath != kFirebase || call.args.empty()) continue;
            // The event name is the first argument. Calls whose first argument is not a string are
            // passed over.
            if (auto* s = std::get_if<std::string>(&call.args[0])) out.push_back(*s);
        }
        return out;
    }
    static bool has(const std::vector<std::string>& list, const std::string& what) {
        for (const auto& item : list)
            if (item == what) return true;
        return false;
    }
    bool logged(const std::string& part) const {
        // Matches part of a line, among all lines logged since SetUp; nothing clears the list
        // between the steps of a test.
        for (const auto& line : logLines_)
            if (line.find(part) != std::string::npos) return true;
        return false;
    }

    engine::Scene* home = nullptr;
    engine::RefPtr<GameScene> scene;
    engine::RefPtr<SongModel> song_;
    bool videoLoaded = true;
    bool adReady = false;
    std::vector<std::string> logLines_;

private:
    engine::LogSink previousSink_;
};

TEST_F(GameSceneTest, BeforeTheStartShowsTheSongBarThemeStripAndBackButton) {
    songs()->loadSong(kPackagedSong);
    SongRecordModel* twinkle = record(kPackagedSong);
    twinkle->setBestScore(37);
    open();
    ASSERT_NE(field(), nullptr);
    EXPECT_EQ(field()->getGameMode(), EGAME_MODE_SONG);
    EXPECT_EQ(field()->getRows().size(), 6u);
    EXPECT_EQ(scene->getScoreLabel()->getString(), "0");
    // On the 720x1280 stage 360 is the middle, and the heights are shares of 1280: 0.93 gives
    // 1190.4 and 0.88 gives 1126.4.
    EXPECT_EQ(scene->getScoreLabel()->getPosition(), Vec2(360, 0.93f * 1280));
    ASSERT_NE(scene->getCrownsView(), nullptr);
    EXPECT_EQ(scene->getCrownsView()->getPosition(), Vec2(360, 0.88f * 1280));
    ASSERT_NE(scene->getProgressBar(), nullptr);
    EXPECT_FLOAT_EQ(scene->getProgressBar()->getPercentage(), 0.f);
    EXPECT_FLOAT_EQ(scene->getProgressBar()->getScaleX(), 2.f);

    engine::NineSliceSprite* bar = scene->getSongInfoBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->getContentSize(), engine::Size(720, kUnit));
    EXPECT_EQ(bar->getOpacity(), 200);
    std::vector<std::string> texts;
    for (engine::Node* child : bar->getChildren()) {
        if (auto* label = dynamic_cast<engine::Label*>(child)) texts.push_back(label->getString());
        if (auto* digits = dynamic_cast<engine::CharMapLabel*>(child)) texts.push_back(digits->getString());
    }
    // Comparing the whole list checks three things at once: the title comes before the best score,
    // the 37 set above is what is shown, and the bar holds no further text.
    EXPECT_EQ(texts, (std::vector<std::string>{"Twinkle Twinkle Little Star", "37"}));
    ASSERT_NE(scene->getThemeSlider(), nullptr);
    // Being a child of the bar is what makes the strip go away with it when the start tile is
    // tapped.
    EXPECT_EQ(scene->getThemeSlider()->getParent(), bar);
    EXPECT_FALSE(scene->getThemeSlider()->getBackground()->isVisible());

    MySprite* back = scene->getBackButton();
    ASSERT_NE(back, nullptr);
    EXPECT_TRUE(back->isVisible());
    EXPECT_EQ(back->getPosition(), Vec2(75, 0.93f * 1280));
    EXPECT_EQ(countOf(kGeneral, "setBannerVisible"), 1u) << "the banner is hidden";

    // The back key does nothing here; the scene waits for the start tile.
    keyPress(6);
    keyRelease(6);
    advance(2.f);
    EXPECT_EQ(director()->getRunningScene(), scene.get());
    EXPECT_FALSE(field()->getIsStarted());

    tapStart();
    EXPECT_TRUE(field()->getIsStarted());
    EXPECT_FALSE(back->isVisible());
    advance(0.2f);
    EXPECT_EQ(findByName(GameScene::kSongInfoName), nullptr) << "the bar faded out with the strip";
    EXPECT_EQ(scene->getSongInfoBar(), nullptr);
}

TEST_F(GameSceneTest, WholePackagedSongPlayedToItsEndReachesTheResultWithThreeCrowns) {
    songs()->loadSong(kPackagedSong);
    SongRecordModel* twinkle = record(kPackagedSong);
    ASSERT_GT(twinkle->getMaxScore(), 0);
    open();
    tapStart();
    // Without arguments play() runs until the field itself reports the end, so each row of the
    // song is played, long tiles included.
    play();
    ASSERT_TRUE(field()->getIsGameOver());
    EXPECT_EQ(field()->getCurPlayedBlockCount(), twinkle->getMaxTiles());
    EXPECT_EQ(scene->getScore(), twinkle->getMaxScore());
    EXPECT_EQ(scene->getScoreLabel()->getString(), std::to_string(twinkle->getMaxScore()));
    EXPECT_FLOAT_EQ(scene->getProgressBar()->getPercentage(), 100.f);
    EXPECT_EQ(scene->getCrownsShown(), 3);
    EXPECT_EQ(scene->getCrownsView()->getEnableCrownCount(), 3);

    // The field reports a second after it ends, so 1.2 s is enough for the result to be up.
    advance(1.2f);
    EXPECT_EQ(findByName(GameReliveDialog::kName), nullptr) << "a song played to its end offers nothing";
    ASSERT_NE(result(), nullptr);
    EXPECT_EQ(result()->getScore(), twinkle->getMaxScore());
    EXPECT_EQ(result()->getCrownNum(), 3);
    EXPECT_EQ(result()->getRecord(), twinkle);
    EXPECT_FALSE(result()->getFullAdsShow());
    // The result takes the game's place instead of being pushed over it; a push would leave three
    // scenes. That is also why popping the result leads straight back to home.
    EXPECT_EQ(director()->getSceneCount(), 2u) << "home, result";
    EXPECT_TRUE(GameData::getInstance()->getIsAdsBannerStarted()) << "the first game over starts the banner";
    EXPECT_EQ(countOf(kGeneral, "startLoadAds"), 1u);
}

TEST_F(GameSceneTest, WrongTapOrPassedRowBringsTheOfferASecondLater) {
    struct Case {
        const char* name;
        bool wrongTap;
        int gold;
        GAME_RELIVE_TYPE offer;
    };
    // The first revive costs 50 gold, so 50 and 49 stand on either side of the limit: with 50 the
    // gold button is there, with 49 the video is the only way on.
    const Case cases[] = {
        {"wrong tap, gold enough", true, 500, RELIVE_VIDEO_OR_GOLD},
        {"passed row, gold enough", false, 50, RELIVE_VIDEO_OR_GOLD},
        {"wrong tap, 49 gold of 50", true, 49, RELIVE_VIDEO},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameData::getInstance()->setGoldNum(c.gold);
        useSong(shortTiles(40));
        open();
        tapStart();
        play(5);
        if (c.wrongTap) {
            failByWrongTap();
        } else {
            failByPassedRow();
        }
        // The checks at 0.9 s and at 0.9 + 0.3 = 1.2 s enclose the one second the field waits
        // before it reports.
        advance(0.9f);
        EXPECT_EQ(offer(), nullptr) << "the field reports a second after the failure";
        advance(0.3f);
        ASSERT_NE(offer(), nullptr);
        EXPECT_EQ(offer()->getLocalZOrder(), GameReliveDialog::kSongGameZOrder);
        EXPECT_EQ(offer()->getReliveType(), c.offer);
        EXPECT_EQ(offer()->getRelivedTimes(), 0);
        EXPECT_FALSE(offer()->getAgain());
        EXPECT_EQ(offerButton(GameReliveDialog::kGoldButtonName) != nullptr, c.offer == RELIVE_VIDEO_OR_GOLD);
        EXPECT_FALSE(scene->isGameOverDone());
        // The countdown runs out: the run ends.
        advance(5.2f);
        // The offer counts down from 5, so 5.2 s without an answer takes it past zero.
        EXPECT_TRUE(scene->isGameOverDone());
        ASSERT_NE(result(), nullptr);
        // Five rows of one short tile each give 5 points; the start tile adds nothing.
        EXPECT_EQ(result()->getScore(), 5);
        director()->popScene();
        step();
        scene.reset();
    }
}

TEST_F(GameSceneTest, RevivedOnceForGoldAndOnceByVideoThenPlayedToTheEnd) {
    songs()->loadSong(kPackagedSong);
    SongRecordModel* twinkle = record(kPackagedSong);
    GameData* data = GameData::getInstance();
    open();
    tapStart();
    play(12);
    failByWrongTap();
    waitForReport();
    // Kept so that the play after the revive can be shown to add to the old score and not to start
    // from 0.
    const int scoreAtFirstMiss = scene->getScore();
    ASSERT_GT(scoreAtFirstMiss, 0);
    ASSERT_NE(offer(), nullptr);
    press(offerButton(GameReliveDialog::kGoldButtonName));
    // 500 gold from SetUp less the 50 of the first revive.
    EXPECT_EQ(data->getGoldNum(), 450);
    EXPECT_EQ(scene->getRelivedTimes(), 1);
    EXPECT_EQ(offer(), nullptr);
    EXPECT_TRUE(has(firebaseEvents(), "go_revival_coin"));
    BlockRow* missed = field()->getNextBlockForPlay(false);
    ASSERT_TRUE(marked(missed)) << "the missed row carries the resume tile";
    EXPECT_FALSE(field()->getIsStarted());

    // The resume tile scores like a note and starts the field again.
    play(20);
    EXPECT_TRUE(field()->getIsStarted());
    EXPECT_GT(scene->getScore(), scoreAtFirstMiss);
    failByPassedRow();
    waitForReport();
    ASSERT_NE(offer(), nullptr);
    EXPECT_EQ(offer()->getRelivedTimes(), 1);
    // Clears the record so the count below covers this press alone.
    clearCalls();
    press(offerButton(GameReliveDialog::kVideoButtonName));
    EXPECT_EQ(countOf(kRewarded, "showReardedAd"), 1u);
    report(Java_cn_velmora_toolkit_RewardedAdsLibrary_onRewardedAdViewed);
    advance(0.6f);
    EXPECT_EQ(scene->getRelivedTimes(), 2);
    EXPECT_EQ(offer(), nullptr);
    EXPECT_EQ(data->getGoldNum(), 450) << "the video costs nothing";
    EXPECT_TRUE(data->getIsShowFullGameOver());
    ASSERT_TRUE(marked(field()->getNextBlockForPlay(false)));

    play();
    advance(1.2f);
    ASSERT_NE(result(), nullptr);
    // Two tiles were lost to the misses and replayed from the resume tiles: the score is the
    // whole song's, and a run past the maximum never shows more than three crowns.
    EXPECT_EQ(result()->getScore(), scene->getScore());
    EXPECT_GE(result()->getScore(), twinkle->getMaxScore());
    EXPECT_EQ(result()->getCrownNum(), 3);
    EXPECT_EQ(result()->getRecord(), twinkle);
}

TEST_F(GameSceneTest, FailuresThatOfferNothing) {
    struct Case {
        const char* name;
        int revivesFirst;  // gold revives before the failure looked at
        int tiles;         // tiles played before it
    };
    const Case cases[] = {
        {"score 0", 0, 0},
        {"fourth failure, three revives used", 3, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameData::getInstance()->setGoldNum(1000);
        useSong(shortTiles(60));
        open();
        tapStart();
        for (int i = 0; i < c.revivesFirst; ++i) {
            play(c.tiles);
            failByWrongTap();
            waitForReport();
            ASSERT_NE(offer(), nullptr);
            press(offerButton(GameReliveDialog::kGoldButtonName));
            ASSERT_EQ(scene->getRelivedTimes(), i + 1);
        }
        // The price doubles with each revive: 50 + 100 + 200 = 350, so the second case is left
        // with 650 of its 1000 gold. That is still plenty, so the missing offer comes from the
        // number of revives and not from a lack of gold.
        EXPECT_EQ(GameData::getInstance()->getGoldNum(), 1000 - (c.revivesFirst ? 50 + 100 + 200 : 0));
        // In the first case this is play(0), which does nothing, so the run fails with the score
        // still at 0.
        play(c.tiles);
        failByWrongTap();
        waitForReport();
        EXPECT_EQ(offer(), nullptr);
        EXPECT_TRUE(scene->isGameOverDone());
        ASSERT_NE(result(), nullptr);
        EXPECT_EQ(result()->getScore(), scene->getScore());
        director()->popScene();
        step();
        scene.reset();
    }
}

TEST_F(GameSceneTest, DecliningTheOfferEndsTheRunOrAsksOnceMore) {
    struct Case {
        const char* name;
        int best;
        int score;
        int secondOffer;  // -1: the run ends; else the record shown (0: close to the best)
    };
    // Two conditions decide. The score must be above 20: with a best of 30, 20 ends the run and 21
    // does not. It must also be close to the best or above it: of 100, 60 is close enough and 50
    // is not. The last two cases beat the best, and the offer then carries the new score instead
    // of 0.
    const Case cases[] = {
        {"score 20 ends the run even near the best", 30, 20, -1},
        {"score 21 near the best", 30, 21, 0},
        {"best 100, 60 is near", 100, 60, 0},
        {"best 100, 50 is too far", 100, 50, -1},
        {"best 100, 101 is a new record", 100, 101, 101},
        {"best 0, 25 is a new record", 0, 25, 25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Ten tiles more than the score leave rows to miss, both for the first failure and for the
        // second one after the revive.
        useSong(shortTiles(c.score + 10), c.best);
        open();
        tapStart();
        play(c.score);
        ASSERT_EQ(scene->getScore(), c.score);
        failByWrongTap();
        waitForReport();
        ASSERT_NE(offer(), nullptr);
        // Holding the first dialog keeps its memory from being reused, so comparing addresses
        // really tells the two offers apart, and its parent can still be read after it is removed.
        engine::RefPtr<GameReliveDialog> first(offer());
        pressClose();
        step();
        if (c.secondOffer < 0) {
            EXPECT_TRUE(scene->isGameOverDone());
            advance(0.2f);
            ASSERT_NE(result(), nullptr);
        } else {
            ASSERT_NE(offer(), nullptr);
            EXPECT_NE(offer(), first.get());
            EXPECT_EQ(first->getParent(), nullptr) << "the first offer is gone";
            EXPECT_TRUE(offer()->getAgain());
            EXPECT_EQ(offer()->getRefreshRecord(), c.secondOffer);
            EXPECT_EQ(offer()->getReliveType(), RELIVE_VIDEO_OR_GOLD);
            // Well past the 5 s after which a first offer would have ended the run.
            advance(8.f);
            EXPECT_FALSE(scene->isGameOverDone()) << "the second offer has no countdown";
            clearCalls();
            press(offerButton(GameReliveDialog::kGoldButtonName));
            EXPECT_EQ(scene->getRelivedTimes(), 1);
            EXPECT_TRUE(has(firebaseEvents(), "go_revival_coin_doublecheck"));
            // Declined the second time: the run ends.
            play(1);
            // The play(1) before this taps the resume tile, which scores, so 60 has become 61 and
            // 101 has become 102. The score still meets both conditions, and declining leads to a
            // second offer again.
            failByWrongTap();
            waitForReport();
            ASSERT_NE(offer(), nullptr);
            pressClose();
            step();
            ASSERT_NE(offer(), nullptr) << "still near or above the best: asked once more";
            pressClose();
            advance(0.2f);  // past the interstitial gate
            ASSERT_NE(result(), nullptr);
        }
        director()->popScene();
        step();
        scene.reset();
        // Cases with a second offer spend 50 gold on a revive, so the purse is filled again to let
        // the next case offer gold too.
        GameData::getInstance()->setGoldNum(500);
    }
}

TEST_F(GameSceneTest, CancelledVideoReArmsTheSameOfferAndSkipsTheNextInterstitial) {
    // A best of 30 and a score of 25 are above 20 and near the best, so the decline further down
    // must bring the second offer.
    useSong(shortTiles(60), 30);
    GameData* data = GameData::getInstance();
    open();
    tapStart();
    play(25);
    failByWrongTap();
    waitForReport();
    GameReliveDialog* first = offer();
    ASSERT_NE(first, nullptr);
    ASSERT_EQ(first->getReliveType(), RELIVE_VIDEO_OR_GOLD);
    // Lets the countdown drop below 5 first; without this, the "5" checked later would not show
    // that it started over.
    advance(2.f);
    press(offerButton(GameReliveDialog::kVideoButtonName));
    report(Java_cn_velmora_toolkit_RewardedAdsLibrary_onRewardedAdCanceled);
    advance(0.6f);
    EXPECT_FALSE(data->getIsShowFullGameOver());
    EXPECT_EQ(offer(), first) << "the same offer stands again";
    EXPECT_FALSE(first->isAnswered());
    step();
    EXPECT_EQ(first->getCounterLabel()->getString(), "5") << "its countdown starts over";
    EXPECT_EQ(scene->getRelivedTimes(), 0);

    // Declined near the best: the second offer keeps what the first ended as, the video only.
    pressClose();
    step();
    ASSERT_NE(offer(), nullptr);
    EXPECT_TRUE(offer()->getAgain());
    EXPECT_EQ(offer()->getReliveType(), RELIVE_VIDEO);
    EXPECT_EQ(offerButton(GameReliveDialog::kGoldButtonName), nullptr);
    pressClose();
    step();
    // Here the result is up without the extra 0.2 s the declining test leaves for the
    // interstitial, since the cancelled video cleared the flag.
    ASSERT_NE(result(), nullptr);
    EXPECT_TRUE(data->getIsShowFullGameOver()) << "set again after the game over";
}

TEST_F(GameSceneTest, CrownsFollowTheShareOfTheMaximumAndNeverPassThree) {
    struct Case {
        const char* name;
        int maxScore;
        int tiles;
        int crowns;
    };
    // With a maximum of 30 the crowns come at 10, 20 and 30 points, and 9 falls just short of the
    // first. A maximum of 0 has no share to work out and gives none, while 25 points of 10 still
    // stop at three.
    const Case cases[] = {
        {"no maximum, no crowns", 0, 12, 0}, {"just under a third", 30, 9, 0},
        {"exactly a third", 30, 10, 1},      {"two thirds", 30, 20, 2},
        {"the whole maximum", 30, 30, 3},    {"a score above the maximum", 10, 25, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        useSong(shortTiles(c.tiles + 5), 0, c.maxScore, c.tiles + 5);
        open();
        tapStart();
        play(c.tiles);
        EXPECT_EQ(scene->getScore(), c.tiles);
        EXPECT_EQ(scene->getCrownsShown(), c.crowns);
        EXPECT_EQ(scene->getCrownsView()->getEnableCrownCount(), c.crowns);
        if (c.crowns > 0) {
            EXPECT_EQ(scene->getCrownsView()->getCrown(0)->getOpacity(), 255) << "shown";
            advance(3.6f);
            EXPECT_EQ(scene->getCrownsView()->getCrown(0)->getOpacity(), 0) << "faded out again";
        }
        // The bar follows tiles played, not the score share the crowns use: 10 tiles out of 15
        // give 66.67 even though 10 points of 30 are a third.
        EXPECT_NEAR(scene->getProgressBar()->getPercentage(), 100.f * c.tiles / (c.tiles + 5), 0.01f);
        // The run is still going here, so the game scene itself is popped, with no result screen
        // in between.
        director()->popScene();
        step();
        scene.reset();
    }
}

TEST_F(GameSceneTest, EndlessModeCountsDownAndEndsOnTheChallengeResult) {
    songs()->loadSong(kPackagedSong);
    ChallengeModel* endless = ChallengesManager::getInstance()->getRecord(GM_Endless);
    ASSERT_NE(endless, nullptr);
    open(EGAME_MODE_ENDLESS);
    EXPECT_EQ(scene->getCrownsView(), nullptr);
    EXPECT_EQ(scene->getProgressBar(), nullptr);
    EXPECT_EQ(scene->getThemeSlider(), nullptr);
    ASSERT_NE(scene->getSongInfoBar(), nullptr);
    EXPECT_EQ(SongRecordManager::getInstance()->getPlayingSongId(), kPackagedSong);
    EXPECT_TRUE(record(kPackagedSong)->getIsPlayStart());

    // Pictures 0..3 at 0.5, 1.3, 2.1 and 2.9 s; the field starts at 3.7 s.
    const std::string frames[] = {"ready/count_down_0.png", "ready/count_down_1.png",
                                  "ready/count_down_2.png", "ready/count_down_3.png"};
    const float times[] = {0.5f, 1.3f, 2.1f, 2.9f};
    // Seconds gone by so far. Each round stops 0.05 s before a picture is due and again 0.05 s
    // after: the first goes to 0.45 and 0.55, the second advances 1.3 - 0.05 - 0.55 = 0.7 to reach
    // 1.25, then 1.35.
    float now = 0.f;
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(frames[i]);
        advance(times[i] - 0.05f - now);
        // Before the first picture there must be no sprite; before the later ones the previous
        // picture must still be up.
        EXPECT_EQ(scene->getCountDownSprite() == nullptr ? -1 : 0, i == 0 ? -1 : 0);
        advance(0.1f);
        now = times[i] + 0.05f;
        ASSERT_NE(scene->getCountDownSprite(), nullptr);
        EXPECT_EQ(scene->getCountDownSprite()->getSpriteFrame(),
                  engine::SpriteFrameCache::getInstance().getSpriteFrameByName(frames[i]));
        EXPECT_FALSE(field()->getIsStarted());
    }
    // Goes from 2.95 s to 3.65 s, just before the start; the next 0.1 s crosses 3.7.
    advance(3.7f - 0.05f - now);
    EXPECT_FALSE(field()->getIsStarted());
    advance(0.1f);
    EXPECT_TRUE(field()->getIsStarted());
    EXPECT_EQ(scene->getCountDownSprite(), nullptr);
    EXPECT_TRUE(scene->getBackButton()->isVisible()) << "endless keeps its back button";
    advance(0.2f);
    EXPECT_EQ(findByName(GameScene::kSongInfoName), nullptr);

    // Presses a row as soon as its bottom is at 2.5 * 320 = 800, much earlier than the usual 240.
    // The frame limit is just the default, written out to reach the third argument.
    play(8, 30000, 2.5f * kUnit);
    const int score = scene->getScore();
    ASSERT_GT(score, 0);
    failByWrongTap();
    waitForReport();
    EXPECT_EQ(offer(), nullptr) << "no revive in endless mode";
    auto* challengeResult = dynamic_cast<ChallengeGameOverScene*>(director()->getRunningScene());
    ASSERT_NE(challengeResult, nullptr);
    EXPECT_EQ(challengeResult->getScore(), score);
    EXPECT_FLOAT_EQ(challengeResult->getTimeCost(), 0.f);
    EXPECT_FALSE(challengeResult->getIsFail());
}

TEST_F(GameSceneTest, GameOversPaceTheInterstitialsFromAFreshProfile) {
    struct GameOver {
        bool interstitial;  // the result waits for it
        bool requested;
        int counterAfter;
    };
    // Each row builds on the one before, so the order matters. The counter goes from 1 back to 0
    // whenever an interstitial is shown, and after the first game over the pattern is show,
    // request, show.
    const GameOver run[] = {
        {false, false, 1},  // starts the banner, result at once
        {true, false, 0},   // interstitial, then the result
        {false, true, 1},   // asks for the next one
        {true, false, 0},
    };
    adReady = true;
    GameData* data = GameData::getInstance();
    for (size_t i = 0; i < std::size(run); ++i) {
        SCOPED_TRACE("game over " + std::to_string(i + 1));
        useSong(shortTiles(20));
        open();
        // Cleared after open() so the counts below belong to this game over and not to the
        // building of the scene or to earlier rounds.
        clearCalls();
        tapStart();
        // Failing before any note is tapped keeps the score at 0, so no revive offer stands
        // between the failure and the game over.
        failByWrongTap();
        waitForReport();
        EXPECT_TRUE(scene->isGameOverDone()) << "score 0: no offer";
        EXPECT_EQ(countOf(kGeneral, "doShowFullAd"), run[i].interstitial ? 1u : 0u);
        EXPECT_EQ(countOf(kGeneral, "doRequestFullAd"), run[i].requested ? 1u : 0u);
        EXPECT_EQ(countOf(kGeneral, "startLoadAds"), i == 0 ? 1u : 0u);
        if (run[i].interstitial) {
            EXPECT_EQ(director()->getRunningScene(), scene.get()) << "the result waits for the interstitial";
            // The result is held back until the Java side reports the interstitial closed; without
            // this call the game scene would stay on top.
            report(Java_cn_velmora_toolkit_FunctionLibrary_onInterstitialClickClosed);
            advance(0.3f);
        }
        ASSERT_NE(result(), nullptr);
        EXPECT_EQ(result()->getFullAdsShow(), run[i].interstitial);
        EXPECT_EQ(data->getGameOverTimes(), run[i].counterAfter);
        EXPECT_TRUE(data->getIsShowFullGameOver());
        EXPECT_EQ(director()->getSceneCount(), 2u);
        // A second game over of the same scene does nothing.
        scene->gameOver();
        step();
        EXPECT_EQ(data->getGameOverTimes(), run[i].counterAfter);
        director()->popScene();
        step();
        scene.reset();
    }
}

TEST_F(GameSceneTest, BackButtonLeavesThroughThePopSceneBlocker) {
    songs()->loadSong(kPackagedSong);
    open();
    MySprite* back = scene->getBackButton();
    ASSERT_NE(back, nullptr);
    tap(centreOf(back));
    step(2);
    // Leaving takes two stages: the blocking layer is up first, and after the short wait the scene
    // is popped and home is alone on the stack.
    EXPECT_NE(findByName("dialog_banLayer"), nullptr);
    advance(0.2f);
    EXPECT_EQ(director()->getRunningScene(), home);
    EXPECT_EQ(director()->getSceneCount(), 1u);
}

TEST_F(GameSceneTest, ThemeChosenOnTheStripChangesTheBackgroundAndIsSaved) {
    songs()->loadSong(kPackagedSong);
    ThemeManager* themes = ThemeManager::getInstance();
    // Sets a known theme to start from, so that the tap on pink is sure to be a change.
    themes->setCurrentThemeType(THEME_BLACK);
    open();
    auto& textures = engine::TextureCache::getInstance();
    // Textures are compared by address, which works because the cache returns the same object for
    // a path it has already loaded.
    EXPECT_EQ(scene->getBackground()->getTexture(), textures.addImage("img/game_bg_1.jpg"));
    ThemeSelectSlider* strip = scene->getThemeSlider();
    ASSERT_NE(strip, nullptr);
    engine::Node* pink = strip->getIcon(THEME_PINK);
    ASSERT_NE(pink, nullptr);
    tap(centreOf(pink));
    step(2);
    EXPECT_EQ(themes->getCurrentThemeType(), THEME_PINK);
    // The default of -1 tells a theme that was never saved from one saved with another value.
    EXPECT_EQ(engine::UserDefault::getInstance().getIntegerForKey("theme", -1), THEME_PINK);
    EXPECT_EQ(scene->getBackground()->getTexture(), textures.addImage("img/game_bg_2.jpg"));
    EXPECT_EQ(scene->getBackground()->getContentSize(), engine::Size(720, 1280));
    EXPECT_FALSE(logged("no background"));
}

TEST_F(GameSceneTest, MissingSongOrRecordEndsTheRunWithoutACrash) {
    // No song at all: no song bar, no strip, and a game over has nothing to look up.
    songs()->setSong(nullptr);
    open();
    EXPECT_EQ(scene->getSongInfoBar(), nullptr);
    EXPECT_EQ(scene->getThemeSlider(), nullptr);
    tapStart();
    advance(1.f);
    scene->gameOver();
    step();
    EXPECT_TRUE(scene->isGameOverDone());
    EXPECT_TRUE(logged("no record"));
    EXPECT_EQ(director()->getRunningScene(), scene.get()) << "nothing to hand to a result screen";
    // With no result screen in its place, the game scene is still on top and is what gets popped
    // here.
    director()->popScene();
    step();
    scene.reset();

    // The song goes away while the offer is up: the decline ends the run.
    useSong(shortTiles(40), 30);
    open();
    tapStart();
    // With 25 points against a best of 30, a decline would normally bring the second offer. The
    // song taken away below is what makes it end the run instead.
    play(25);
    failByWrongTap();
    waitForReport();
    ASSERT_NE(offer(), nullptr);
    // Only the manager lets go of the song; song_ still holds the model, so it is not destroyed
    // under the running scene.
    songs()->setSong(nullptr);
    pressClose();
    step();
    EXPECT_TRUE(scene->isGameOverDone());
    EXPECT_EQ(director()->getRunningScene(), scene.get());
}

TEST_F(GameSceneTest, SceneDrawsForThePlayer) {
    songs()->loadSong(kPackagedSong);
    open();
    step();
    test_support::Screenshot start;
    ASSERT_TRUE(start.ok());
    start.save("game_scene_start");
    // The song bar's title in its teal, the back button's dark disc.
    EXPECT_GT(start.countNear(engine::Rect(95, 235, 200, 20), engine::Color3B(17, 181, 172), 90), 20);

    tapStart();
    play(18);
    test_support::Screenshot playing;
    ASSERT_TRUE(playing.ok());
    playing.save("game_scene_playing");
    // The progress bar's red along the top edge, left of its end.
    const float share = scene->getProgressBar()->getPercentage() / 100.f;
    ASSERT_GT(share, 0.05f);
    EXPECT_GT(playing.countNear(engine::Rect(2, 1272, 720 * share - 4, 6), engine::Color3B(250, 31, 2), 60),
              20);

    failByWrongTap();
    waitForReport();
    ASSERT_NE(offer(), nullptr);
    test_support::Screenshot revive;
    ASSERT_TRUE(revive.ok());
    revive.save("game_scene_revive");
    // One pixel near the corner, away from the dialog. A sum under 330 means the three channels
    // average less than 110.
    const engine::Color3B dim = revive.at(20, 20);
    EXPECT_LT(dim.r + dim.g + dim.b, 3 * 110) << "the field dimmed behind the offer";
}

}  // namespace
