/*
 * Opens the challenge list page on a plain scene with the packaged catalogue and works it by taps,
 * checking layout, likes, launches, the song button and the video bonus. A test calls openPage()
 * first, because cards() and the tests' own lookups go through the page it stores. Results are
 * read from the page, the running scene, the saved game data and the log of Java bridge calls,
 * which calls() and events() count. The video's outcome is reported by calling the native entry
 * points directly.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../support/AdTestSupport.h"
#include "../support/ScreenshotSupport.h"
#include "GameData.h"
#include "MultiLanguageManager.h"
#include "NotificationNames.h"
#include "challenge/ChallengeItem.h"
#include "challenge/ChallengeLayer.h"
#include "challenge/ChallengesManager.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/services/Device.h"
#include "engine/services/JavaBridge.h"
#include "engine/services/NotificationCenter.h"
#include "home/SongSelectScene.h"
#include "platform/JniEntryPoints.h"
#include "platform/ads/VideoAdsHandler.h"
#include "song/SongManager.h"

namespace {

// The packaged catalogue with the page on a plain running scene; the rewarded video is ready
// unless a test says otherwise.
class ChallengeListPageTest : public AdBridgeTest {
protected:
    void SetUp() override {
        AdBridgeTest::SetUp();
        usePackageResources();
        auto& frames = engine::SpriteFrameCache::getInstance();
        for (const char* sheet :
             {"img/home.plist", "img/challenge.plist", "img/game.plist", "img/appwall.plist"})
            frames.addSpriteFramesWithFile(sheet);
        engine::Device::setLanguageCode("en");
        MultiLanguageManager::getInstance()->init("data/language_support.json");
        // The lambda reads videoLoaded at the time of each call, so a test can change the answer
        // before the page opens or while it stands.
        engine::JavaBridge::getInstance().registerStaticMethod(
            kRewarded, "isRewardedAdLoaded", "()Z",
            [this](const std::vector<engine::JavaValue>&) { return engine::JavaValue(videoLoaded); });
        SongManager::getInstance()->setIsNotesPreloaded(true);
        scene_ = runScene();
    }
    void TearDown() override {
        VideoAdsHandler::getInstance()->cleanVideoCallbacks();
        AdBridgeTest::TearDown();
    }

    ChallengeLayer* openPage() {
        page_ = ChallengeLayer::create();
        EXPECT_NE(page_, nullptr);
        scene_->addChild(page_);
        step();
        return page_;
    }
    // Cards come in the container's child order, which the first test checks against the
    // catalogue. The tests fetch them again after switching tabs, because the list is then
    // refilled.
    std::vector<ChallengeItem*> cards() const {
        std::vector<ChallengeItem*> out;
        for (engine::Node* child : page_->getContainer()->getChildren())
            if (auto* card = dynamic_cast<ChallengeItem*>(child)) out.push_back(card);
        return out;
    }
    static int calls(const std::string& name, const char* cls = kGeneral) {
        int n = 0;
        for (const auto& call : engine::JavaBridge::getInstance().calls())
            n += call.classPath == cls && call.name == name;
        return n;
    }
    // An event's name is the first argument of doEventByName. The check for empty arguments must
    // come before args[0] is read.
    static int events(const std::string& name) {
        int n = 0;
        for (const auto& call : engine::JavaBridge::getInstance().calls())
            n += call.classPath == kGeneral && call.name == "doEventByName" && !call.args.empty() &&
                 std::get<std::string>(call.args[0]) == name;
        return n;
    }
    static engine::Vec2 centreOf(engine::Node* node) {
        const engine::Size s = node->getContentSize();
        return node->convertToWorldSpace(engine::Vec2(s.width / 2, s.height / 2));
    }
    static engine::Scene* running() { return engine::Director::getInstance()->getRunningScene(); }
    static ChallengesManager* manager() { return ChallengesManager::getInstance(); }

    bool videoLoaded = true;
    engine::Scene* scene_ = nullptr;
    ChallengeLayer* page_ = nullptr;
};

TEST_F(ChallengeListPageTest, EveryChallengeAsACardThreeToARowInCatalogueOrder) {
    openPage();
    const int total = manager()->getRecordCount();
    ASSERT_GT(total, 3);
    ASSERT_EQ(page_->getChallengeCount(), total);
    // Rounds up, so a partly filled last row counts: 7 challenges give (7 + 2) / 3 = 3 rows.
    const int rows = (total + 2) / 3;
    EXPECT_FLOAT_EQ(page_->getContentHeight(), rows * 251.f + 168.f);
    const std::vector<ChallengeItem*> all = cards();
    ASSERT_EQ(static_cast<int>(all.size()), total);
    for (int i = 0; i < total; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(all[i]->getChallengeModel(), manager()->getRecords()[i]);
        // i % 3 - 1 is -1, 0 or 1, and 0.305 * 720 is 219.6, so the columns stand at 140.4, 360
        // and 579.6.
        EXPECT_FLOAT_EQ(all[i]->getPositionX(), 360 + 0.305f * 720 * (i % 3 - 1));
        // The first row's centre lies half a row, 125.5, below the top of the content, and each
        // further row lies 251 lower.
        EXPECT_FLOAT_EQ(all[i]->getPositionY(), page_->getContentHeight() - 125.5f - 251.f * (i / 3));
    }
    EXPECT_EQ(all[0]->getNameLabel()->getString(), manager()->getRecords()[0]->getNameEN());
    // The top of the list shows first.
    EXPECT_FLOAT_EQ(page_->getScrollView()->getContentOffset().y,
                    page_->getViewHeight() - page_->getContentHeight());
    EXPECT_NE(page_->getVideoButton(), nullptr);
    EXPECT_EQ(findByName(ChallengeLayer::kAppWallName), nullptr);
    test_support::Screenshot shot;
    ASSERT_TRUE(shot.ok());
    shot.save("challenge_list");
}

TEST_F(ChallengeListPageTest, SevenChallengesMakeThreeRows) {
    manager()->setRecordCount(7);
    openPage();
    EXPECT_EQ(page_->getChallengeCount(), 7);
    // Three rows of 251 plus 168.
    EXPECT_FLOAT_EQ(page_->getContentHeight(), 921);
    const std::vector<ChallengeItem*> all = cards();
    ASSERT_EQ(all.size(), 7u);
    // The seventh card is alone in the third row and keeps to the left column instead of being
    // centred.
    EXPECT_FLOAT_EQ(all[6]->getPositionX(), 360 - 0.305f * 720);
}

TEST_F(ChallengeListPageTest, LikedViewAlertsWhenEmptyAndLikesShowAfterARefill) {
    openPage();
    TabRankControl* tabs = page_->getRankControl();
    ASSERT_NE(tabs, nullptr);
    tap(centreOf(tabs->getRightTab()));
    step(2);
    EXPECT_EQ(GameData::getInstance()->getChallengeRankType(), SONG_RANK_LIKE);
    EXPECT_EQ(page_->getChallengeCount(), 0);
    EXPECT_TRUE(cards().empty());
    EXPECT_EQ(calls("alert"), 1);

    tap(centreOf(tabs->getLeftTab()));
    step(2);
    ASSERT_EQ(page_->getChallengeCount(), manager()->getRecordCount());
    // Like the second card: saved, "game_collect" sent.
    ChallengeItem* second = cards()[1];
    tap(centreOf(second->getLikeButton()));
    step(2);
    EXPECT_TRUE(second->getChallengeModel()->getIsLiked());
    EXPECT_EQ(events("game_collect"), 1);
    EXPECT_EQ(running(), scene_);  // the like button is not the card

    tap(centreOf(tabs->getRightTab()));
    step(2);
    ASSERT_EQ(page_->getChallengeCount(), 1);
    ChallengeItem* liked = cards()[0];
    EXPECT_EQ(liked->getChallengeModel(), manager()->getRecords()[1]);
    // Unliked in the liked view it stays until the list is filled again.
    tap(centreOf(liked->getLikeButton()));
    step(2);
    // The event is sent for taking a like back as well as for giving one.
    EXPECT_EQ(events("game_collect"), 2);
    EXPECT_EQ(page_->getChallengeCount(), 1);
    // Only this refill drops the unliked card; the list is then empty, which raises the second
    // alert.
    page_->initChallengeItems();
    EXPECT_EQ(page_->getChallengeCount(), 0);
    EXPECT_EQ(calls("alert"), 2);
}

TEST_F(ChallengeListPageTest, ACardStartsItsChallengeOnceUntilThePageEntersAgain) {
    openPage();
    ChallengeItem* card = cards()[2];
    const int id = card->getChallengeModel()->getID();
    // Worked out before the first tap, so the second needs nothing from the card. With no step
    // between them, both taps reach the page before the scene can change.
    const engine::Vec2 at = centreOf(card);
    tap(at);
    tap(at);
    step(3);
    ASSERT_NE(running(), scene_);
    ASSERT_NE(manager()->getCurrentChallenge(), nullptr);
    EXPECT_EQ(manager()->getCurrentChallenge()->getID(), id);
    EXPECT_EQ(engine::Director::getInstance()->getSceneCount(), 2u);
}

TEST_F(ChallengeListPageTest, SongButtonOpensTheSongList) {
    openPage();
    tap(centreOf(page_->getSongButton()));
    step(3);
    EXPECT_NE(dynamic_cast<SongSelectScene*>(running()), nullptr);
}

TEST_F(ChallengeListPageTest, AWatchedVideoPaysFiftyGoldOnceAndACancelFreesTheButton) {
    GameData::getInstance()->setGoldNum(10);
    openPage();
    int flights = 0;
    // The callback holds a reference to the local counter, so the observer must be removed before
    // the test returns.
    engine::NotificationCenter::getInstance().addObserver(this, notification::kUpdateGold,
                                                          [&](engine::Ref*) { ++flights; });
    tap(centreOf(page_->getVideoButton()));
    step(2);
    tap(centreOf(page_->getVideoButton()));  // under the blocker, and the page waits anyway
    step(2);
    // One event and one video for two taps: the second had no effect.
    EXPECT_EQ(events("menu_topbtn_AD"), 1);
    EXPECT_EQ(calls("showReardedAd", kRewarded), 1);
    EXPECT_TRUE(page_->getIsVideoShowing());
    Java_cn_velmora_toolkit_RewardedAdsLibrary_onRewardedAdViewed(nullptr, nullptr);
    advance(0.6f);
    step(2);
    // 10 gold plus the 50 for the video.
    EXPECT_EQ(GameData::getInstance()->getGoldNum(), 60);
    EXPECT_EQ(flights, 1);
    EXPECT_FALSE(page_->getIsVideoShowing());

    // The button works again after a paid video; this time the cancel pays nothing, and the page
    // stops waiting.
    tap(centreOf(page_->getVideoButton()));
    step(2);
    Java_cn_velmora_toolkit_RewardedAdsLibrary_onRewardedAdCanceled(nullptr, nullptr);
    advance(0.6f);
    step(2);
    EXPECT_EQ(GameData::getInstance()->getGoldNum(), 60);
    EXPECT_FALSE(page_->getIsVideoShowing());
    engine::NotificationCenter::getInstance().removeAllObservers(this);
}

TEST_F(ChallengeListPageTest, WithoutAVideoTheAppWallButtonStands) {
    videoLoaded = false;
    openPage();
    EXPECT_EQ(page_->getVideoButton(), nullptr);
    EXPECT_NE(findByName(ChallengeLayer::kAppWallName), nullptr);
    // The ad becomes ready only now, and covering and uncovering the scene makes the page enter
    // again. The app wall button must stay, so the choice made on opening is not repeated on
    // entering.
    videoLoaded = true;
    engine::Director::getInstance()->pushScene(engine::Scene::create());
    step();
    engine::Director::getInstance()->popScene();
    step();
    EXPECT_EQ(page_->getVideoButton(), nullptr);
    EXPECT_NE(findByName(ChallengeLayer::kAppWallName), nullptr);
}

}  // namespace
