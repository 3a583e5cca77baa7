// The gold dialog with the video flow behind it, and the top bar answering the gift.
#include <gtest/gtest.h>

#include "GameData.h"
#include "OverlayNames.h"
#include "engine/services/AudioEngine.h"
#include "engine/services/NotificationCenter.h"
#include "home/TopLayer.h"
#include "platform/JniEntryPoints.h"
#include "platform/ads/NativeAdsDelegate.h"
#include "platform/dialogs/PurchaseDialog.h"
#include "support/AdDialogTest.h"

namespace {

// The fixture answers the two Java calls the dialog path needs, starts the player at 100 gold, and
// puts a top bar and an open dialog on the scene. Tests then act as the player through taps and as
// the ad library through report(), and read the result from GameData, the two gold labels and
// goldPosts, which counts "update_ani" posts.
class PurchaseDialogTest : public AdDialogTest {
protected:
    void SetUp() override {
        AdDialogTest::SetUp();
        engine::JavaBridge::getInstance().registerStaticMethod(
            kRewarded, "isRewardedAdLoaded", "()Z",
            [](const std::vector<engine::JavaValue>&) { return engine::JavaValue(true); });
        // The lambda reads bannerHeight each time it is called, so a test changes the measured
        // height just by assigning the field before it reports a measurement.
        engine::JavaBridge::getInstance().registerStaticMethod(
            kNative, "getBannerHeight", "()F",
            [this](const std::vector<engine::JavaValue>&) { return engine::JavaValue(bannerHeight); });
        // Gold is set before the bar and the dialog are created, because the tests expect both
        // labels to start at 100.
        GameData::getInstance()->setGoldNum(100);
        engine::NotificationCenter::getInstance().addObserver(this, "update_ani",
                                                              [this](engine::Ref*) { ++goldPosts; });
        topBar = TopLayer::create();
        topBar->setAnchorPoint(engine::Vec2(0.5f, 1));
        topBar->setPosition(360, 1280);
        scene_->addChild(topBar, 1);
        open();
    }
    void TearDown() override {
        // The observer captures this fixture, so it has to go before the fixture does; a later
        // post would otherwise call into a destroyed object.
        engine::NotificationCenter::getInstance().removeAllObservers(this);
        AdDialogTest::TearDown();
    }
    void open() {
        dialog = PurchaseDialog::create();
        dialog->setName(overlay::kPurchase);
        scene_->addChild(dialog.get(), overlay::kOverlayZOrder);
        advance(0.3f);  // on stage, popped in
    }
    engine::Node* offer() const { return findByName("purchase/btn_bg.png", dialog.get()); }
    // Calls a JNI entry point directly, with null for the environment and the class, then steps so
    // that the engine can take up the outcome.
    void report(void (*entryPoint)(JniEnv, JniClass)) {
        entryPoint(nullptr, nullptr);
        step();
    }
    // The comparison adds 0 or 1 per recorded call. The method name has to match the recorded
    // spelling exactly, or the count stays 0.
    static size_t videosShown() {
        size_t n = 0;
        for (const auto& call : callsTo(kRewarded)) n += call == "showReardedAd";
        return n;
    }
    // Counts by file name, so the dialog and the top bar playing the same sound add up to 2.
    static size_t bonusSounds() {
        size_t n = 0;
        for (const auto& call : engine::AudioEngine::getInstance().headless()->callsOf("playEffect")) {
            n += call.file == PurchaseDialog::kBonusSound;
        }
        return n;
    }
    // The bottom edge of an unscaled panel anchored at its middle: a position of 640 and a height
    // of 400 would give 440.
    float panelBottom() const {
        return dialog->getBg()->getPosition().y - dialog->getBg()->getContentSize().height / 2;
    }

    engine::RefPtr<PurchaseDialog> dialog;
    TopLayer* topBar = nullptr;
    float bannerHeight = 0;
    int goldPosts = 0;
};

TEST_F(PurchaseDialogTest, WatchedVideoAddsFiftyGoldAndTheTopBarShowsIt) {
    ASSERT_NE(offer(), nullptr);
    EXPECT_EQ(dialog->getGoldLabel()->getString(), "100");
    tap(centreOf(offer()));
    // This tap and the press below come while the first video is still open, so three attempts
    // must leave one show call.
    tap(centreOf(offer()));
    step(3);
    press(offer());
    EXPECT_EQ(videosShown(), 1u) << "one video at a time";
    EXPECT_TRUE(dialog->isVideoBusy());

    report(Java_cn_velmora_toolkit_RewardedAdsLibrary_onRewardedAdViewed);
    // The outcome is not applied at once: it has to be in place by 0.55 s, while a dialog removed
    // 0.1 s after the report gives no gold.
    advance(0.55f);
    EXPECT_EQ(GameData::getInstance()->getGoldNum(), 150);
    // Dropping the instance makes the next getInstance() build a new one, so the 150 below can
    // only come from the saved value.
    GameData::destroyInstance();
    EXPECT_EQ(GameData::getInstance()->getGoldNum(), 150) << "saved";
    EXPECT_EQ(goldPosts, 1);
    EXPECT_FALSE(dialog->isVideoBusy());
    EXPECT_EQ(dialog->getGoldLabel()->getString(), "150");
    advance(0.21f);
    EXPECT_FLOAT_EQ(dialog->getGoldLabel()->getScale(), 0.9f) << "pulsed to 1.0 and back";
    // The dialog's sound and the top bar's own.
    EXPECT_EQ(bonusSounds(), 2u);

    // The top bar flies coins over its parent, then refreshes its count.
    engine::Node* flight = findByName(TopLayer::kFlightName);
    ASSERT_NE(flight, nullptr);
    EXPECT_EQ(flight->getParent(), scene_);
    EXPECT_EQ(flight->getLocalZOrder(), 1001);
    // The bar lags behind the saved gold: it reads 100 while the coins fly and 150 once the flight
    // has ended.
    EXPECT_EQ(topBar->getGoldLabel()->getString(), "100");
    advance(1.1f);
    EXPECT_EQ(findByName(TopLayer::kFlightName), nullptr);
    EXPECT_EQ(topBar->getGoldLabel()->getString(), "150");

    press(offer());
    EXPECT_EQ(videosShown(), 2u) << "the offer can be taken again";
}

TEST_F(PurchaseDialogTest, SkippedVideoAddsNothingAndFreesTheOffer) {
    press(offer());
    report(Java_cn_velmora_toolkit_RewardedAdsLibrary_onRewardedAdCanceled);
    advance(0.55f);
    EXPECT_EQ(GameData::getInstance()->getGoldNum(), 100);
    EXPECT_EQ(goldPosts, 0);
    EXPECT_FALSE(dialog->isVideoBusy());
    EXPECT_EQ(dialog->getGoldLabel()->getString(), "100");
    press(offer());
    EXPECT_EQ(videosShown(), 2u);
}

// Covers both orders, since a report can be waiting when the dialog goes or arrive after it has
// gone. Either way gold stays at 100 and nothing is posted. Each round ends by opening a new
// dialog for the next one.
TEST_F(PurchaseDialogTest, OutcomeAfterTheDialogClosedIsDropped) {
    struct Case {
        const char* name;
        bool reportBeforeClosing;
    };
    for (const Case& c : {Case{"reported, then closed", true}, Case{"closed, then reported", false}}) {
        press(offer());
        if (c.reportBeforeClosing) report(Java_cn_velmora_toolkit_RewardedAdsLibrary_onRewardedAdViewed);
        advance(0.1f);
        // The video's blocker covers the close button; the home scene's back key removes the
        // dialog by name.
        EXPECT_EQ(tapThrough(centreOf(dialog->getCloseBtn())), 0);
        ASSERT_NE(findByName(overlay::kPurchase), nullptr);
        findByName(overlay::kPurchase)->removeFromParent();
        // The blocker has to leave together with the dialog, or it would go on swallowing touches
        // meant for the scene.
        EXPECT_EQ(findByName("dialog_banLayer"), nullptr) << c.name;
        // This reference would keep the removed dialog alive, so it is released before the late
        // report of the second case.
        dialog.reset();
        if (!c.reportBeforeClosing) report(Java_cn_velmora_toolkit_RewardedAdsLibrary_onRewardedAdViewed);
        advance(1.f);
        EXPECT_EQ(GameData::getInstance()->getGoldNum(), 100) << c.name;
        EXPECT_EQ(goldPosts, 0) << c.name;
        EXPECT_FALSE(CAdsDelegate::getInstance()->getIsCurrentSceneActive()) << c.name;
        open();
    }
}

TEST_F(PurchaseDialogTest, PanelRisesAboveATallNativeBanner) {
    const float before = panelBottom();
    bannerHeight = before - 50;  // the banner fits under the panel
    NativeAdsDelegate::getInstance()->onBannerHeightMeasured();
    advance(0.55f);
    EXPECT_FLOAT_EQ(panelBottom(), before);

    // The banner now reaches 100 above the old bottom edge, so with the gap of 10 the panel has to
    // end 110 higher than before.
    bannerHeight = before + 100;
    NativeAdsDelegate::getInstance()->onBannerHeightMeasured();
    advance(0.45f);
    EXPECT_FLOAT_EQ(panelBottom(), before) << "measured again 0.5 s after the report";
    advance(0.1f);
    EXPECT_FLOAT_EQ(panelBottom(), bannerHeight + 10);

    // A dialog opened over a banner already there starts above it.
    press(dialog->getCloseBtn());
    dialog.reset();
    NativeAdsDelegate::getInstance()->onBannerHeightMeasured();  // the slot went with the dialog
    step(60);
    open();
    EXPECT_FLOAT_EQ(panelBottom(), bannerHeight + 10);
}

// The coins fly over the bar's parent, so a bar without one skips the flight and refreshes its
// label at once. The label shows the saved total: the bar is made at 100 gold and told of 50, yet
// reads 170, not 150.
TEST_F(PurchaseDialogTest, TopBarWithoutParentShowsTheGiftAtOnce) {
    engine::RefPtr<TopLayer> bar(TopLayer::create());
    GameData::getInstance()->setGoldNum(170);
    bar->addGoldAni(50);
    EXPECT_EQ(bar->getGoldLabel()->getString(), "170");
    EXPECT_EQ(findByName(TopLayer::kFlightName), nullptr);
}

}  // namespace
