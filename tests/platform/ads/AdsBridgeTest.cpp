// The rewarded-video and native-ad bridges: slot clean-up and the scheduler steps.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/base/Scheduler.h"
#include "engine/scene/Director.h"
#include "platform/JniEntryPoints.h"
#include "platform/ads/NativeAdsDelegate.h"
#include "support/ProfileTestSupport.h"

namespace {

// Drives the rewarded-video and banner-height callback slots from both ends: the exported Java
// entry points that report an event, and the scheduler steps that run the stored functions. The
// fixture fills the four rewarded slots with lambdas that append a word to one vector, so which
// slots ran, how often and in what order is compared as a single list. reportAll() ends in step()
// because a report reaches the game only with the next frame.
class AdsBridgeTest : public ProfileTest {
protected:
    // The lambdas hold `ran` by reference while the delegate is a singleton, so the slots must be
    // cleaned before the caller's vector goes out of scope.
    void fillAll(std::vector<std::string>& ran) {
        auto* ads = CAdsDelegate::getInstance();
        ads->setRewardedAdLoadedCallback([&ran] { ran.push_back("loaded"); });
        ads->setRewardedAdViewedCallback([&ran] { ran.push_back("viewed"); });
        ads->setRewardedAdClickedCallback([&ran] { ran.push_back("clicked"); });
        ads->setRewardedAdCanceledCallback([&ran] { ran.push_back("canceled"); });
    }
    void reportAll() {
        Java_cn_velmora_toolkit_RewardedAdsLibrary_onNativeRewardedAdLoaded(nullptr, nullptr);
        Java_cn_velmora_toolkit_RewardedAdsLibrary_onRewardedAdViewed(nullptr, nullptr);
        Java_cn_velmora_toolkit_RewardedAdsLibrary_onRewardedAdClicked(nullptr, nullptr);
        Java_cn_velmora_toolkit_RewardedAdsLibrary_onRewardedAdCanceled(nullptr, nullptr);
        step();
    }
};

TEST_F(AdsBridgeTest, CleanedSlotsRunNothing) {
    runScene();
    std::vector<std::string> ran;
    fillAll(ran);
    reportAll();
    EXPECT_EQ(ran, (std::vector<std::string>{"loaded", "viewed", "clicked", "canceled"}));
    ran.clear();
    CAdsDelegate::getInstance()->cleanRewardedCallbacks();
    reportAll();
    EXPECT_TRUE(ran.empty());
}

TEST_F(AdsBridgeTest, ShowingWithoutTheJavaMethodStillMarksTheSceneActive) {
    // No Java answer is set up in this test; the flag, the recorded call and the zero height have
    // to come out right all the same.
    CAdsDelegate::getInstance()->showReardedAd();
    EXPECT_TRUE(CAdsDelegate::getInstance()->getIsCurrentSceneActive());
    EXPECT_EQ(countOf(kRewarded, "showReardedAd"), 1u);
    EXPECT_FLOAT_EQ(NativeAdsDelegate::getInstance()->getBannerHeight(), 0.f);
}

TEST_F(AdsBridgeTest, ScheduledStepsRunOnceAndKeepOrEmptyTheirSlot) {
    runScene();
    auto* ads = CAdsDelegate::getInstance();
    auto* native = NativeAdsDelegate::getInstance();
    std::vector<std::string> ran;
    fillAll(ran);
    native->setBannerHeightMeasuredCallback([&ran] { ran.push_back("height"); });
    struct Step {
        const char* key;
        void* target;
        std::function<void(float)> run;
    };
    const Step steps[] = {
        {"onUpdateRewardedAdLoaded", ads, [ads](float dt) { ads->onUpdateRewardedAdLoaded(dt); }},
        {"onUpdateRewardedAdViewed", ads, [ads](float dt) { ads->onUpdateRewardedAdViewed(dt); }},
        {"onUpdateRewardedAdClicked", ads, [ads](float dt) { ads->onUpdateRewardedAdClicked(dt); }},
        {"onUpdateRewardedAdCanceled", ads, [ads](float dt) { ads->onUpdateRewardedAdCanceled(dt); }},
        {"onUpdateBannerHeightMeasured", native,
         [native](float dt) { native->onUpdateBannerHeightMeasured(dt); }},
    };
    // At an interval of 0.1 the second that follows has room for about ten ticks. One word per
    // step in the list therefore means that each step ended its own schedule on its first run.
    for (const Step& s : steps) scheduler()->schedule(s.run, s.target, 0.1f, false, s.key);
    advance(1.f);
    EXPECT_EQ(ran, (std::vector<std::string>{"loaded", "viewed", "clicked", "canceled", "height"}));
    ran.clear();
    // The rewarded slots keep their function; the height slot was emptied.
    reportAll();
    native->onBannerHeightMeasured();
    EXPECT_EQ(ran, (std::vector<std::string>{"loaded", "viewed", "clicked", "canceled"}));
    // The rewarded slots are still filled at this point and refer to the local `ran`.
    ads->cleanRewardedCallbacks();
}

}  // namespace
