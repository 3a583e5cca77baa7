// The Java side's reports: delivered on the game thread through the exported entry points, and
// turned by the facade into one-shot steps after their delays.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "PlatformTestSupport.h"
#include "engine/services/NotificationCenter.h"
#include "engine/services/UserDefault.h"
#include "platform/CPlatformDelegate.h"
#include "platform/JniEntryPoints.h"
#include "platform/ads/CAdsDelegate.h"
#include "platform/jni/CAndroidIosDelegate.h"
#include "platform/jni/CSocialShareDelegate.h"
#include "platform/jni/GameCenterPlatform.h"
#include "platform/jni/MyAppDelegate.h"

using engine::JavaValue;
using V = std::vector<JavaValue>;

namespace {

const std::string kGeneral = "cn/velmora/toolkit/FunctionLibrary";

class PlatformFacade : public PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        facade = CPlatformDelegate::getInstance();
    }

    // A Java stand-in that records nothing itself; the bridge's call log does.
    void standIn(const std::string& name, const std::string& signature, JavaValue answer = {}) {
        // The answer is copied into the lambda, because the bridge keeps it after this call
        // returns. The default is an empty value, which suits void methods.
        engine::JavaBridge::getInstance().registerStaticMethod(kGeneral, name, signature,
                                                               [answer](const V&) { return answer; });
    }
    // The arguments come back in call order, so comparing the whole result checks the number of
    // calls as well as their values.
    std::vector<V> callsOf(const std::string& name) const {
        std::vector<V> found;
        for (const auto& call : answeredCalls()) {
            if (call.name == name) found.push_back(call.args);
        }
        return found;
    }
    void observe(const std::string& name) {
        // Observers are registered under this fixture, which lets TearDown remove them all in one
        // call.
        engine::NotificationCenter::getInstance().addObserver(
            this, name, [this, name](engine::Ref*) { posted.push_back(name); });
    }
    void TearDown() override {
        // The observers write to posted, so they have to go before the fixture does.
        engine::NotificationCenter::getInstance().removeAllObservers(this);
        PlatformTest::TearDown();
    }

    CPlatformDelegate* facade = nullptr;
    std::vector<std::string> posted;
};

// One exported function paired with the slot it should run, so that a single loop can test them
// all. Passing nullptr to fill empties the slot.
struct EntryPoint {
    const char* name;
    std::function<void()> fire;                       // as the Java side calls it
    std::function<void(std::function<void()>)> fill;  // stores a slot it runs
};

std::vector<EntryPoint> entryPoints() {
    auto* ads = CAdsDelegate::getInstance();
    auto* games = GameCenterPlatform::getInstance();
    auto* share = CSocialShareDelegate::getInstance();
    return {
        {"onRewardedAdViewed",
         [] { Java_cn_velmora_toolkit_RewardedAdsLibrary_onRewardedAdViewed(nullptr, nullptr); },
         [=](std::function<void()> f) { ads->setRewardedAdViewedCallback(f); }},
        {"onRewardedAdClicked",
         [] { Java_cn_velmora_toolkit_RewardedAdsLibrary_onRewardedAdClicked(nullptr, nullptr); },
         [=](std::function<void()> f) { ads->setRewardedAdClickedCallback(f); }},
        {"onRewardedAdCanceled",
         [] { Java_cn_velmora_toolkit_RewardedAdsLibrary_onRewardedAdCanceled(nullptr, nullptr); },
         [=](std::function<void()> f) { ads->setRewardedAdCanceledCallback(f); }},
        {"onNativeRewardedAdLoaded",
         [] { Java_cn_velmora_toolkit_RewardedAdsLibrary_onNativeRewardedAdLoaded(nullptr, nullptr); },
         [=](std::function<void()> f) { ads->setRewardedAdLoadedCallback(f); }},
        {"GameService onFinish",
         [] { Java_cn_velmora_toolkit_GameServiceLibrary_onFinish(nullptr, nullptr); },
         [=](std::function<void()> f) { games->setFinishCallback(f); }},
        {"GameService onUnFinished",
         [] { Java_cn_velmora_toolkit_GameServiceLibrary_onUnFinished(nullptr, nullptr); },
         [=](std::function<void()> f) { games->setUnFinishedCallback(f); }},
        {"onGameServiceConnected",
         [] { Java_cn_velmora_toolkit_GameServiceLibrary_onGameServiceConnected(nullptr, nullptr); },
         [=](std::function<void()> f) { games->setConnectedCallback(f); }},
        {"onShareSuccess",
         [] { Java_cn_velmora_toolkit_SocialShareLibrary_onShareSuccess(nullptr, nullptr); },
         [=](std::function<void()> f) { share->setShareSuccessCallback(f); }},
        {"onShareError",
         [] { Java_cn_velmora_toolkit_SocialShareLibrary_onShareError(nullptr, nullptr, "denied"); },
         [=](std::function<void()> f) {
             // The error slot takes a text, so f is wrapped in another lambda. An empty f must be
             // passed on as nullptr: wrapped, it would make a filled slot that throws when it
             // calls f.
             if (!f) return share->setShareErrorCallback(nullptr);
             share->setShareErrorCallback([f](const std::string& error) {
                 EXPECT_EQ(error, "denied");
                 f();
             });
         }},
        {"onExitCompleted", [] { Java_org_appshell_cpp_MyAppLibrary_onExitCompleted(nullptr, nullptr); },
         [](std::function<void()> f) { MyAppDelegate::getInstance()->setExitCompletedCallback(f); }},
    };
}

}  // namespace

TEST_F(PlatformFacade, EntryPointsRunTheirSlotOnTheGameThreadAndKeepIt) {
    for (const auto& entry : entryPoints()) {
        SCOPED_TRACE(entry.name);
        int runs = 0;
        entry.fill([&runs] { ++runs; });
        entry.fire();
        EXPECT_EQ(runs, 0) << "ran inside the Java call";
        // The report is delivered in this frame, on the game thread.
        step();
        EXPECT_EQ(runs, 1);
        // Nothing refills the slot before this second report, so a count of 2 shows that running a
        // slot does not empty it.
        entry.fire();
        step();
        EXPECT_EQ(runs, 2);

        // A receiver that empties its own slot keeps running safely; the next report finds nothing.
        std::string seen;
        // The marker is 64 characters long so that its text lies on the heap in common string
        // implementations. If the slot were run in place, fill(nullptr) would destroy the closure
        // and the next line would read freed memory.
        std::function<void()> self = [&entry, &seen, marker = std::string(64, 'm')] {
            entry.fill(nullptr);
            seen = marker;
        };
        entry.fill(self);
        entry.fire();
        // Both reports are queued before the step. The first empties the slot and the second has
        // nothing to run; runs stays at 2 because self took the place of the counting callback.
        entry.fire();
        step();
        EXPECT_EQ(seen, std::string(64, 'm'));
        EXPECT_EQ(runs, 2);
        entry.fill(nullptr);
    }
}

TEST_F(PlatformFacade, ShareErrorWithoutTextGivesEmptyText) {
    // The text starts as something other than empty, so the final comparison also proves that the
    // callback ran.
    std::string seen = "unset";
    CSocialShareDelegate::getInstance()->setShareErrorCallback([&](const std::string& e) { seen = e; });
    Java_cn_velmora_toolkit_SocialShareLibrary_onShareError(nullptr, nullptr, nullptr);
    step();
    EXPECT_EQ(seen, "");
    CSocialShareDelegate::getInstance()->setShareErrorCallback(nullptr);
}

TEST_F(PlatformFacade, BannerShownIsAnsweredHalfASecondLaterAndRehiddenWhenAskedHidden) {
    standIn("setBannerVisible", "(Z)V");
    standIn("setBannerIsTop", "(Z)V");
    observe("BannerShow");
    observe("BannerShow2");
    facade->setBannerVisible(false);
    facade->setBannerIsAtTop(false);
    // The setup's own calls are wiped from the log, so whatever is found later was sent by the
    // delayed step.
    engine::JavaBridge::getInstance().clearCalls();

    Java_cn_velmora_toolkit_FunctionLibrary_onBannerShow(nullptr, nullptr);
    Java_cn_velmora_toolkit_FunctionLibrary_onBannerShow(nullptr, nullptr);  // still one step
    step();
    // The flag is set as soon as the report is delivered; only the notifications and the hiding
    // wait for the half second.
    EXPECT_TRUE(facade->getIsBannerShow());
    advance(0.4f);
    EXPECT_TRUE(posted.empty());
    advance(0.2f);
    // Two reports during one delay give one pair of notifications, in this order.
    EXPECT_EQ(posted, (std::vector<std::string>{"BannerShow", "BannerShow2"}));
    // The banner was asked to be hidden, so the step sends a single false to Java after it has
    // shown itself.
    EXPECT_EQ(callsOf("setBannerVisible"), std::vector<V>{V{false}});
    advance(1.0f);
    EXPECT_EQ(posted.size(), 2u);

    // Asked visible: the step leaves the banner alone, and runs the held action.
    int actionRuns = 0;
    facade->setBannerShowCall(engine::CallFunc::create([&] { ++actionRuns; }));
    facade->setBannerVisible(true);
    engine::JavaBridge::getInstance().clearCalls();
    // This calls the delegate directly, without the exported function and its queue, and must lead
    // to the same delayed step.
    CAndroidIosDelegate::getInstance()->onBannerShow();
    advance(0.6f);
    // The two earlier notifications plus one new pair make 4.
    EXPECT_EQ(posted.size(), 4u);
    EXPECT_TRUE(callsOf("setBannerVisible").empty());
    EXPECT_EQ(actionRuns, 1);
    // The held action refers to actionRuns by reference, so it must be let go before the test
    // ends.
    facade->setBannerShowCall(nullptr);
    EXPECT_TRUE(facade->getBannerIsVisible());
    EXPECT_FALSE(facade->getBannerIsAtTop());
}

TEST_F(PlatformFacade, InterstitialCloseRunsTheStoredCallbackOnceAfterAQuarterSecond) {
    standIn("doShowFullAd", "(Z)V");
    std::vector<bool> clickFlags;
    // The callback stores the click flag as it stands when it runs. The size of the list then
    // counts the runs, and each value tells a click close from an ordinary one.
    facade->setFullAdClosedCallback([&] { clickFlags.push_back(facade->getIsClickCloseFinish()); });
    Java_cn_velmora_toolkit_FunctionLibrary_onInterstitialClickClosed(nullptr, nullptr);
    advance(0.2f);
    EXPECT_TRUE(clickFlags.empty());
    // With this the total is 0.3 s, just past the quarter second; at 0.2 s nothing had run.
    advance(0.1f);
    EXPECT_EQ(clickFlags, std::vector<bool>{true});
    // The slot was emptied: a second close runs nothing.
    Java_cn_velmora_toolkit_FunctionLibrary_onInterstitialClosed(nullptr, nullptr);
    advance(0.5f);
    EXPECT_EQ(clickFlags.size(), 1u);

    // Showing resets the click flag; an ordinary close leaves it false.
    facade->setIsClickCloseFinish(true);
    facade->doShowInterstitialAd();
    EXPECT_FALSE(facade->getIsClickCloseFinish());
    EXPECT_EQ(callsOf("doShowFullAd"), std::vector<V>{V{true}});
    facade->setFullAdClosedCallback([&] { clickFlags.push_back(facade->getIsClickCloseFinish()); });
    Java_cn_velmora_toolkit_FunctionLibrary_onInterstitialClosed(nullptr, nullptr);
    advance(0.3f);
    EXPECT_EQ(clickFlags, (std::vector<bool>{true, false}));
}

TEST_F(PlatformFacade, ACallbackStoredWhileTheCloseStepRunsIsKeptForTheNextClose) {
    int second = 0;
    // The callback stores another one while it is itself running. The step therefore has to take
    // the callback out of the slot before it calls it; emptying the slot afterwards would wipe the
    // new one, and second would stay at 0.
    facade->setFullAdClosedCallback([&] { facade->setFullAdClosedCallback([&] { ++second; }); });
    facade->onFullAdClose();
    advance(0.3f);
    EXPECT_EQ(second, 0);
    facade->onFullAdClose();
    advance(0.3f);
    EXPECT_EQ(second, 1);
}

TEST_F(PlatformFacade, VideoEndRunsItsKeptCallbackHalfASecondLater) {
    int runs = 0;
    facade->setVedioPlayEnd_callBack([&] { ++runs; });
    CAndroidIosDelegate::getInstance()->onVedioAdEnd();
    advance(0.45f);
    EXPECT_EQ(runs, 0);
    advance(0.1f);
    EXPECT_EQ(runs, 1);
    // Unlike the interstitial's slot, this one is not emptied by running, so a second end runs the
    // same callback again.
    CAndroidIosDelegate::getInstance()->onVedioAdEnd();
    advance(0.6f);
    EXPECT_EQ(runs, 2);
    facade->setVedioPlayEnd_callBack(nullptr);
}

TEST_F(PlatformFacade, ShakeReachesJavaOnlyWhenEnabledAndTheSettingIsStored) {
    standIn("doShake", "(I)V");
    facade->setEnableShake(false);
    facade->doShake(100);
    EXPECT_TRUE(callsOf("doShake").empty());
    facade->setEnableShake(true);
    facade->doShake(100);
    EXPECT_EQ(callsOf("doShake"), std::vector<V>{V{int32_t(100)}});
    // Read back from the file, as after a restart.
    engine::UserDefault::getInstance().reset();
    EXPECT_TRUE(facade->getEnableShake());
    facade->setEnableShake(false);
}

TEST_F(PlatformFacade, AnswersOfItsOwn) {
    standIn("getBannerHeight", "()F", 50.0f);
    standIn("isNetworkConnected", "()Z", false);
    // The facade adds 15 to the height Java gives: 50 becomes 65. Below, with the bridge reset and
    // no answer, 0 becomes 15.
    EXPECT_FLOAT_EQ(facade->getBannerHeight(), 65.0f);
    // Java answers false here and the facade still says true, although it does make the call, as
    // the next line checks.
    EXPECT_TRUE(facade->isNetworkConnected());
    EXPECT_EQ(callsOf("isNetworkConnected").size(), 1u);
    engine::JavaBridge::getInstance().reset();
    EXPECT_FLOAT_EQ(facade->getBannerHeight(), 15.0f);
    EXPECT_EQ(facade->getCurVersionCode(), 0);
    EXPECT_FALSE(facade->isDeviceIPhoneX());
}

TEST_F(PlatformFacade, InstalledGamesKeepsMatchingEntriesClosedByAComma) {
    // An entry counts only if a comma closes it and it has a ";". The name is what stands before
    // the ";" less its last character, so "com.one1;v," gives "com.one". In the fifth row "plain"
    // has no ";" and the next entry is empty, so both drop out, and the filter "two" leaves only
    // "com.two". When no name is left the answer is the text "null".
    const struct {
        const char* installed;
        const char* filter;
        const char* expected;
    } cases[] = {
        {"", "", "null"},
        {"com.one1;v", "", "null"},  // the text after the last "," is no entry
        {"com.one1;v,com.two2;v,", "", "com.one,com.two"},
        {"com.one1;v,com.two2;v,com.three3;v", "", "com.one,com.two"},
        {"com.one1;v,plain,,com.two2;v,", "two", "com.two"},
        {"com.one1;v,", "zzz", "null"},
        {";v,", "", "null"},  // nothing before the ";": an empty name, so nothing to answer
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.installed);
        engine::JavaBridge::getInstance().reset();
        standIn("GetInstallApps", "()Ljava/lang/String;", std::string(c.installed));
        EXPECT_EQ(facade->getInstalledGames(c.filter), c.expected);
    }
}

TEST_F(PlatformFacade, SocialShareOrdersTheTextsByPlatform) {
    const std::string share = "cn/velmora/toolkit/SocialShareLibrary";
    auto& java = engine::JavaBridge::getInstance();
    const char* s3 = "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V";
    java.registerStaticMethod(share, "facebookShare",
                              "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V",
                              [](const V&) { return JavaValue{}; });
    java.registerStaticMethod(share, "twitterShare", s3, [](const V&) { return JavaValue{}; });
    java.registerStaticMethod(share, "systemShare", s3, [](const V&) { return JavaValue{}; });
    auto s = [](const char* t) { return JavaValue(std::string(t)); };
    // The four texts are named by their place in the request, so the arguments show the order
    // directly. Platform 1 gets the second, fourth, third and first; platform 2 leaves out the
    // first, and platform 3 the fourth. Platform 4 matches no method and must call nothing.
    const struct {
        int platform;
        const char* method;
        V args;
    } cases[] = {
        {1, "facebookShare", {s("2"), s("4"), s("3"), s("1")}},
        {2, "twitterShare", {s("2"), s("4"), s("3")}},
        {3, "systemShare", {s("2"), s("3"), s("1")}},
        {4, nullptr, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.platform);
        java.clearCalls();
        CSocialShareDelegate::getInstance()->socialShare({"1", "2", "3", "4", c.platform});
        const auto calls = answeredCalls();
        if (!c.method) {
            EXPECT_TRUE(calls.empty());
            continue;
        }
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].name, c.method);
        EXPECT_EQ(calls[0].args, c.args);
    }
}

TEST_F(PlatformFacade, GameServicesStartWithTheirCachedValues) {
    EXPECT_EQ(GameCenterPlatform::getInstance()->getTopScore(), 88245);
    EXPECT_EQ(GameCenterPlatform::getInstance()->getTmpRank(), -1);
}

TEST_F(PlatformFacade, ShowingARewardedVideoMarksTheSceneActiveEvenWithoutJava) {
    auto* ads = CAdsDelegate::getInstance();
    // The flag is cleared first, so the true below can only come from the show call.
    ads->setIsCurrentSceneActive(false);
    ads->showReardedAd();
    EXPECT_TRUE(ads->getIsCurrentSceneActive());
    EXPECT_FALSE(ads->isRewardedAdLoaded());
    // The flag sits in a singleton, so it is put back for whatever runs next.
    ads->setIsCurrentSceneActive(false);
}
