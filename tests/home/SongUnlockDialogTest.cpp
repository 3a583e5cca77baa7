// The unlock dialog by itself on a scene: its button for each kind of song, the video flow and
// its run-long counter, and the fit above a native banner.
#include <gtest/gtest.h>

#include <vector>

#include "OverlayNames.h"
#include "SongListTestSupport.h"
#include "home/UnlockSongDialog.h"
#include "platform/JniEntryPoints.h"
#include "platform/dialogs/PurchaseDialog.h"

namespace {

// Each test puts a fresh unlock dialog on a newly pushed scene through show(), with a confirm
// callback that only counts. The tests press its button and, where a video is involved, play the
// Java side by calling the exported entry point themselves. The results are read from the count,
// the song record, the gold and the bridge's call log. show() replaces scene and dialog but leaves
// confirms alone, so a test that counts inside a loop clears it on each round.
class SongUnlockDialogTest : public SongListTest {
protected:
    // The returned pointer is kept alive by the dialog member, so it is good until the next show()
    // or TearDown. The dialog has been on the stage for 0.4 s by the time the caller gets it.
    UnlockSongDialog* show(int id) {
        scene = engine::Scene::create();
        director()->pushScene(scene);
        step();
        dialog = UnlockSongDialog::create(record(id));
        EXPECT_TRUE(dialog);
        dialog->setConfirmCallback([this](engine::Ref*) { ++confirms; });
        scene->addChild(dialog.get(), UnlockSongDialog::kZOrder);
        advance(0.4f);
        return dialog.get();
    }
    void TearDown() override {
        dialog.reset();
        SongListTest::TearDown();
    }
    static int videosShown() {
        int n = 0;
        // The comparison adds 1 for each matching entry over the whole log. The string has to keep
        // this spelling, because it is the name the call is logged under.
        for (const auto& call : engine::JavaBridge::getInstance().calls()) n += call.name == "showReardedAd";
        return n;
    }

    engine::Scene* scene = nullptr;
    engine::RefPtr<UnlockSongDialog> dialog;
    int confirms = 0;
};

TEST_F(SongUnlockDialogTest, ButtonShowsWhatTheSongNeeds) {
    // One song of each kind from the catalogue, for a new player at level 1.
    SongRecordModel* free = firstEarlyWhere([](SongRecordModel* r) { return isType(r, SONG_UNLOCK_FREE); });
    // The type alone is not enough here: the level text is expected only for a song whose level is
    // above the player's, so the value is compared as well.
    SongRecordModel* level = firstEarlyWhere([](SongRecordModel* r) {
        return isType(r, SONG_UNLOCK_LEVEL) && r->getUnlockVal() > GameData::getInstance()->getLevel();
    });
    SongRecordModel* gold = cheapGoldSong();
    SongRecordModel* video = firstEarlyWhere(
        [](SongRecordModel* r) { return isType(r, SONG_UNLOCK_VIDEO) && !r->getIsUnlcoked(); });
    // The table below reads an id from all four records, so a missing kind has to stop the test
    // here.
    ASSERT_TRUE(free && level && gold && video);
    struct Case {
        int id;
        bool play, level, gold, video;
    };
    // The columns are play, level, gold and video. The gold column stands for two nodes, the mark
    // and the price label, which must show or hide together.
    const Case cases[] = {
        {free->getID(), true, false, false, false},   // free: play
        {level->getID(), false, true, false, false},  // a level above the player's
        {gold->getID(), false, false, true, false},   // gold
        {video->getID(), true, false, false, true},   // video: the mark and the play text
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        UnlockSongDialog* d = show(c.id);
        EXPECT_EQ(d->getPlayText()->isVisible(), c.play);
        EXPECT_EQ(d->getLevelText()->isVisible(), c.level);
        EXPECT_EQ(d->getGoldMark()->isVisible(), c.gold);
        EXPECT_EQ(d->getPriceLabel()->isVisible(), c.gold);
        EXPECT_EQ(d->getVideoMark()->isVisible(), c.video);
        EXPECT_TRUE(previewing()) << "the song plays while the dialog is open";
        d->removeFromParent();
        // The preview is checked one frame after the dialog has left the scene, and it has to be
        // silent before the next case opens another dialog.
        step();
        EXPECT_FALSE(previewing());
    }
}

TEST_F(SongUnlockDialogTest, GoldEqualToThePriceConfirmsOneLessOpensTheOffer) {
    SongRecordModel* song = cheapGoldSong();
    ASSERT_NE(song, nullptr);
    const int price = song->getUnlockVal();
    // The two amounts sit on either side of the limit. Gold equal to the price gives one confirm
    // and no offer; one less gives no confirm and the purchase dialog.
    for (int gold : {price, price - 1}) {
        SCOPED_TRACE(gold);
        GameData::getInstance()->setGoldNum(gold);
        confirms = 0;
        UnlockSongDialog* d = show(song->getID());
        press(d->getUnlockButton());
        EXPECT_EQ(confirms, gold >= price ? 1 : 0);
        // scene is the one show() has just made, so an offer opened in an earlier round cannot be
        // found here.
        EXPECT_EQ(scene->getChildByName(overlay::kPurchase) != nullptr, gold < price);
        EXPECT_EQ(GameData::getInstance()->getGoldNum(), gold) << "the dialog spends nothing itself";
    }
}

TEST_F(SongUnlockDialogTest, VideoUnlocksRaiseTheRunLongCounterOnlyForTheFourSongs) {
    struct Case {
        int id;
        int counter;
    };
    // Songs 83 to 86 add 1, 10, 100 and 1000, one decimal place each, and song 10 stands for a
    // song that adds nothing. The counter goes back to 0 on each round, so a case sees only its
    // own amount.
    for (const Case& c : {Case{83, 1}, Case{84, 10}, Case{85, 100}, Case{86, 1000}, Case{10, 0}}) {
        SCOPED_TRACE(c.id);
        SongRecordManager::getInstance()->setRecoveryNumber(0);
        // The type and the lock are forced, so the video path runs whatever the catalogue says
        // about these ids.
        record(c.id)->setUnlockType(SONG_UNLOCK_VIDEO);
        record(c.id)->setIsUnlcoked(false);
        confirms = 0;
        UnlockSongDialog* d = show(c.id);
        press(d->getUnlockButton());
        // The report only queues work for the game thread. The unlock and the confirm come during
        // the 0.6 s that follow.
        Java_cn_velmora_toolkit_RewardedAdsLibrary_onRewardedAdViewed(nullptr, nullptr);
        advance(0.6f);
        EXPECT_EQ(SongRecordManager::getInstance()->getRecoveryNumber(), c.counter);
        EXPECT_TRUE(record(c.id)->getIsUnlcoked());
        EXPECT_EQ(confirms, 1) << "the now playable song goes back to the list";
        d->removeFromParent();
        step();
    }
}

TEST_F(SongUnlockDialogTest, ACancelledVideoSavesNothingAndReArmsTheButton) {
    record(10)->setUnlockType(SONG_UNLOCK_VIDEO);
    UnlockSongDialog* d = show(10);
    press(d->getUnlockButton());
    // The second press falls while the first video is still unanswered, so the log must hold one
    // request, not two.
    press(d->getUnlockButton());
    EXPECT_EQ(videosShown(), 1);
    Java_cn_velmora_toolkit_RewardedAdsLibrary_onRewardedAdCanceled(nullptr, nullptr);
    advance(0.6f);
    EXPECT_FALSE(record(10)->getIsUnlcoked());
    press(d->getUnlockButton());
    EXPECT_EQ(videosShown(), 2);
}

TEST_F(SongUnlockDialogTest, AVideoWatchedAfterTheDialogLeftSavesNothing) {
    record(10)->setUnlockType(SONG_UNLOCK_VIDEO);
    UnlockSongDialog* d = show(10);
    press(d->getUnlockButton());
    // The dialog member still holds a reference, so the object is alive when the report arrives.
    // The outcome is dropped because the dialog is off the stage, not because it is gone.
    d->removeFromParent();
    step();
    Java_cn_velmora_toolkit_RewardedAdsLibrary_onRewardedAdViewed(nullptr, nullptr);
    advance(0.6f);
    EXPECT_FALSE(record(10)->getIsUnlcoked());
    EXPECT_EQ(confirms, 0);
}

TEST_F(SongUnlockDialogTest, ATallNativeBannerLiftsThePanel) {
    struct Case {
        float banner;
        bool lifted;
    };
    for (const Case& c : {Case{0.f, false}, Case{700.f, true}}) {
        SCOPED_TRACE(c.banner);
        // The height is registered before show(), so it can be answered while the dialog is being
        // built. The lambda copies c because the bridge keeps it beyond this round.
        engine::JavaBridge::getInstance().registerStaticMethod(
            kNative, "getBannerHeight", "()F",
            [c](const std::vector<engine::JavaValue>&) { return engine::JavaValue(c.banner); });
        UnlockSongDialog* d = show(3);
        engine::Sprite* bg = d->getBg();
        // The position is the panel's centre, so half the height below it is the lower edge. With
        // a banner of 700 that edge must be at 710; with none it only has to be above 0.
        const float bottom = bg->getPosition().y - bg->getContentSize().height / 2;
        if (c.lifted) {
            EXPECT_FLOAT_EQ(bottom, c.banner + 10);
        } else {
            EXPECT_LT(c.banner, bottom);
        }
        d->removeFromParent();
        step();
    }
}

}  // namespace
