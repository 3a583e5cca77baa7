// The rewarded-video flow as a screen sees it: overlays on the running scene, the Java side's
// reports through the exported entry points, and the outcome delivered later on the game thread.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "platform/JniEntryPoints.h"
#include "platform/ads/VideoAdsHandler.h"
#include "platform/dialogs/ProgressTouchDialog.h"
#include "support/ProfileTestSupport.h"

namespace {

// Follows a rewarded video from request to outcome: showVideo() puts an overlay on the running
// scene, a Java report ends the wait, and half a second later one of the two stored callbacks
// runs. The overlay is a spinner while the video loads and a blocker while it plays, and both keep
// touches from the counting screen below. A test sets videoLoaded, sends reports and advances
// time, then looks at the overlays, the recorded Java calls and the two result vectors. Delivery
// needs both the stored callbacks and a scene still marked active; cleanVideoCallbacks() clears
// both.
class VideoAdsTest : public ProfileTest {
protected:
    void SetUp() override {
        ProfileTest::SetUp();
        usePackageResources();
        // Java's answer is read through the pointer, so setting videoLoaded in the middle of a
        // test changes the next query.
        answerFlag(kRewarded, "isRewardedAdLoaded", &videoLoaded);
        scene = runScene();
        addCountingScreen(scene);
    }
    void TearDown() override {
        // The callbacks from show() capture the fixture, while the handler is a singleton that
        // outlives it.
        VideoAdsHandler::getInstance()->cleanVideoCallbacks();
        ProfileTest::TearDown();
    }

    void show() {
        // The argument is stored and not just counted, so a test can check that the handler passes
        // itself.
        VideoAdsHandler::getInstance()->showVideo([this](engine::Ref* r) { rewarded.push_back(r); },
                                                  [this](engine::Ref* r) { canceled.push_back(r); }, "");
    }
    // The Java side reports; the report reaches the game at the next frame.
    void report(void (*entryPoint)(JniEnv, JniClass)) {
        entryPoint(nullptr, nullptr);
        step();
    }
    int tapScreen() { return tapThrough({360, 640}); }
    engine::Node* spinner() const { return findByName("dialog_progress"); }
    engine::Node* blocker() const { return findByName("dialog_banLayer"); }
    size_t alerts() const { return textsOf(kGeneral, "alert").size(); }

    bool videoLoaded = true;
    engine::Scene* scene = nullptr;
    std::vector<engine::Ref*> rewarded, canceled;
};

TEST_F(VideoAdsTest, WatchedVideoIsRewardedHalfASecondAfterTheReport) {
    show();
    EXPECT_EQ(spinner(), nullptr);
    ASSERT_NE(blocker(), nullptr);
    EXPECT_EQ(blocker()->getLocalZOrder(), 1001);
    EXPECT_EQ(countOf(kRewarded, "showReardedAd"), 1u);
    EXPECT_TRUE(CAdsDelegate::getInstance()->getIsCurrentSceneActive());
    EXPECT_EQ(tapScreen(), 0);

    advance(2.f);  // the video plays
    report(Java_cn_velmora_toolkit_RewardedAdsLibrary_onRewardedAdViewed);
    // Brackets the delay: nothing after 0.45 s with the blocker still up, delivered by 0.55 s.
    advance(0.45f);
    EXPECT_TRUE(rewarded.empty());
    EXPECT_NE(blocker(), nullptr);
    advance(0.1f);
    ASSERT_EQ(rewarded.size(), 1u);
    EXPECT_EQ(rewarded[0], VideoAdsHandler::getInstance());
    EXPECT_TRUE(canceled.empty());
    EXPECT_EQ(blocker(), nullptr);
    EXPECT_EQ(tapScreen(), 1);

    // A second report finds its slot emptied.
    report(Java_cn_velmora_toolkit_RewardedAdsLibrary_onRewardedAdViewed);
    advance(1.f);
    EXPECT_EQ(rewarded.size(), 1u);
}

TEST_F(VideoAdsTest, SkippedVideoIsCancelledHalfASecondAfterTheReport) {
    show();
    report(Java_cn_velmora_toolkit_RewardedAdsLibrary_onRewardedAdCanceled);
    advance(0.45f);
    EXPECT_TRUE(canceled.empty());
    advance(0.1f);
    EXPECT_EQ(canceled.size(), 1u);
    EXPECT_TRUE(rewarded.empty());
    EXPECT_EQ(blocker(), nullptr);
    // A skipped video ends silently; the alert is for one that could not be loaded.
    EXPECT_EQ(alerts(), 0u);
}

TEST_F(VideoAdsTest, VideoNeverLoadedCancelsAtTheTimeoutWithAnAlert) {
    // With no video ready, the request must ask Java for one and show the spinner in place of the
    // blocker.
    videoLoaded = false;
    show();
    ASSERT_NE(spinner(), nullptr);
    EXPECT_EQ(spinner()->getLocalZOrder(), 1001);
    EXPECT_EQ(blocker(), nullptr);
    EXPECT_EQ(countOf(kRewarded, "requestAds"), 1u);
    EXPECT_EQ(tapScreen(), 0);

    // The spinner turns 20 degrees a tick.
    auto* dialog = dynamic_cast<ProgressTouchDialog*>(spinner());
    ASSERT_NE(dialog, nullptr);
    ASSERT_NE(dialog->getSpinner(), nullptr);
    advance(1.f);
    // 200 degrees are ten ticks of 20, that is one every tenth of a second. The margin allows for
    // one tick more or less.
    EXPECT_NEAR(dialog->getSpinner()->getRotation(), 200.f, 20.f);

    // Together with the second above this makes 4.9 s, just short of the five-second timeout; the
    // next 0.4 s cross it.
    advance(3.9f);
    EXPECT_TRUE(canceled.empty());
    advance(0.4f);
    ASSERT_EQ(canceled.size(), 1u);
    EXPECT_EQ(canceled[0], VideoAdsHandler::getInstance());
    EXPECT_EQ(alerts(), 1u);
    EXPECT_EQ(textsOf(kGeneral, "alert").front(), "Video cannot be loaded!");
    EXPECT_EQ(spinner(), nullptr);
    EXPECT_EQ(tapScreen(), 1);

    // A video that arrives after the timeout is not shown.
    videoLoaded = true;
    report(Java_cn_velmora_toolkit_RewardedAdsLibrary_onNativeRewardedAdLoaded);
    EXPECT_EQ(countOf(kRewarded, "showReardedAd"), 0u);
    EXPECT_EQ(blocker(), nullptr);
    EXPECT_EQ(canceled.size(), 1u);
}

TEST_F(VideoAdsTest, VideoLoadingLateIsShownWithoutAlert) {
    videoLoaded = false;
    show();
    advance(3.f);
    // Set before the report, because the handler asks again whether a video is there when the
    // loaded report arrives. The next test leaves it false and gets a cancel instead.
    videoLoaded = true;
    report(Java_cn_velmora_toolkit_RewardedAdsLibrary_onNativeRewardedAdLoaded);
    EXPECT_EQ(spinner(), nullptr);
    EXPECT_NE(blocker(), nullptr);
    EXPECT_EQ(countOf(kRewarded, "showReardedAd"), 1u);
    // The 3 s of waiting and these 6 s would add up to well past five, so the spinner's timeout
    // must have gone with the spinner.
    advance(6.f);  // past the spinner's timeout: the blocker has none
    EXPECT_TRUE(canceled.empty());
    EXPECT_EQ(alerts(), 0u);
    EXPECT_NE(blocker(), nullptr);
    report(Java_cn_velmora_toolkit_RewardedAdsLibrary_onRewardedAdViewed);
    advance(0.6f);
    EXPECT_EQ(rewarded.size(), 1u);
    EXPECT_EQ(blocker(), nullptr);
}

TEST_F(VideoAdsTest, LoadedReportWithTheVideoGoneEndsInTheCancelCallback) {
    videoLoaded = false;
    show();
    advance(1.f);
    // The Java side says loaded, then has nothing to show.
    report(Java_cn_velmora_toolkit_RewardedAdsLibrary_onNativeRewardedAdLoaded);
    EXPECT_EQ(spinner(), nullptr);
    // This cancel is delivered after the same half second as a reported one.
    advance(0.6f);
    EXPECT_EQ(canceled.size(), 1u);
    EXPECT_EQ(countOf(kRewarded, "showReardedAd"), 0u);
    EXPECT_EQ(blocker(), nullptr);
    EXPECT_EQ(tapScreen(), 1);
    // The removed spinner's timeout would fall in this span and must not cancel a second time.
    advance(6.f);
    EXPECT_EQ(canceled.size(), 1u);
}

TEST_F(VideoAdsTest, OutcomeAfterTheScreenLeftReachesNobody) {
    struct Case {
        const char* what;
        void (*entryPoint)(JniEnv, JniClass);
        bool reportBeforeLeaving;
    };
    // In the first two cases the report comes when the slots are already empty. In the third the
    // outcome is waiting out its half second as the screen leaves, so the clean-up has to stop a
    // delivery already under way.
    const Case cases[] = {
        {"watched after leaving", Java_cn_velmora_toolkit_RewardedAdsLibrary_onRewardedAdViewed, false},
        {"cancelled after leaving", Java_cn_velmora_toolkit_RewardedAdsLibrary_onRewardedAdCanceled, false},
        {"watched, delivery pending", Java_cn_velmora_toolkit_RewardedAdsLibrary_onRewardedAdViewed, true},
    };
    for (const Case& c : cases) {
        rewarded.clear();
        canceled.clear();
        show();
        // Steps a single frame, far less than the half second, so the outcome is still pending
        // when the callbacks are cleaned.
        if (c.reportBeforeLeaving) report(c.entryPoint);
        // The screen leaves the stage.
        VideoAdsHandler::getInstance()->cleanVideoCallbacks();
        EXPECT_FALSE(CAdsDelegate::getInstance()->getIsCurrentSceneActive()) << c.what;
        report(c.entryPoint);
        advance(1.f);
        EXPECT_TRUE(rewarded.empty()) << c.what;
        EXPECT_TRUE(canceled.empty()) << c.what;
        EXPECT_EQ(blocker(), nullptr) << c.what;
    }
}

TEST_F(VideoAdsTest, InactiveSceneDropsTheOutcome) {
    show();
    // A dialog offering the video closed and cleared only the flag.
    CAdsDelegate::getInstance()->setIsCurrentSceneActive(false);
    report(Java_cn_velmora_toolkit_RewardedAdsLibrary_onRewardedAdViewed);
    advance(1.f);
    EXPECT_TRUE(rewarded.empty());
}

TEST_F(VideoAdsTest, LatestRequestGetsTheOutcome) {
    std::vector<int> got;
    auto* handler = VideoAdsHandler::getInstance();
    // The number tells which request was answered and the sign how: positive for a reward,
    // negative for a cancel.
    handler->showVideo([&](engine::Ref*) { got.push_back(1); }, [&](engine::Ref*) { got.push_back(-1); },
                       "a");
    handler->showVideo([&](engine::Ref*) { got.push_back(2); }, [&](engine::Ref*) { got.push_back(-2); },
                       "b");
    report(Java_cn_velmora_toolkit_RewardedAdsLibrary_onRewardedAdViewed);
    advance(0.6f);
    EXPECT_EQ(got, std::vector<int>{2});
    EXPECT_EQ(blocker(), nullptr);  // neither request left its blocker behind
    EXPECT_EQ(tapScreen(), 1);

    // The stored pair survives delivery: the next video goes to it too.
    report(Java_cn_velmora_toolkit_RewardedAdsLibrary_onRewardedAdViewed);  // slot already empty
    // Takes no callbacks, so the -2 below can only come from the pair stored by the second
    // request.
    handler->showAvailableVideo();
    report(Java_cn_velmora_toolkit_RewardedAdsLibrary_onRewardedAdCanceled);
    advance(0.6f);
    EXPECT_EQ(got, (std::vector<int>{2, -2}));
}

TEST_F(VideoAdsTest, BlockerModeHidesTheSpinnerAndNeverTimesOut) {
    auto* dialog = ProgressTouchDialog::create();
    ASSERT_NE(dialog, nullptr);
    // Set before the dialog joins the scene, so that it is in blocker mode from its first frame.
    dialog->setmBanLayer(true);
    bool timedOut = false;
    dialog->setTimeoutCallback([&](engine::Ref*) { timedOut = true; });
    scene->addChild(dialog, 1001, "overlay");
    // The spinner node exists in this mode too; it is made invisible and is not left out.
    ASSERT_NE(dialog->getSpinner(), nullptr);
    EXPECT_EQ(dialog->getSpinner()->getOpacity(), 0);
    // More than twice the five seconds after which a spinner would give up. The timeout callback
    // is set, so a timeout would be noticed.
    advance(12.f);
    EXPECT_FALSE(timedOut);
    EXPECT_EQ(findByName("overlay"), dialog);
    // Ticks of 20 degrees would have turned it many times over by now; in this mode it does not
    // turn at all.
    EXPECT_FLOAT_EQ(dialog->getSpinner()->getRotation(), 0.f);
    touchDown({100, 100});
    touchMove({120, 120});
    touchUp({120, 120});
    // The whole gesture is swallowed, the move and the release as well as the first touch.
    EXPECT_EQ(screenTouches, 0);
}

}  // namespace
