// The desktop's Java side: every wire method answers, ads play and report through the entry
// points on the game thread, and calls land in their logs.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "JavaSide.h"
#include "engine/services/FileUtils.h"
#include "engine/services/JavaBridge.h"
#include "engine/testing/EngineTest.h"
#include "platform/CPlatformDelegate.h"
#include "platform/ads/CAdsDelegate.h"
#include "song/SongManager.h"

namespace engine {
namespace {

using desktop::JavaSide;

// Drives the desktop's JavaSide the way the game does, through JavaBridge and the ads, platform
// and song singletons, and checks what it reports back. Reports do not arrive inside the call that
// causes them: they wait until a frame starts, so tests move JavaSide's clock and then step the
// engine before looking at the counters. Taps on ads go straight to interceptTouch, and logged
// calls are checked by reading the files JavaSide writes.
std::string readFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class JavaSideTest : public testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        runScene();
        side_ = std::make_unique<JavaSide>(writablePath(), false);
        // Must come before any call through the bridge, as this is what puts the Java methods
        // there to be called.
        side_->install();
        // The delegate is a singleton and outlives the fixture, so callbacks that hold `this` have
        // to be taken off again in TearDown.
        CAdsDelegate* ads = CAdsDelegate::getInstance();
        ads->setRewardedAdLoadedCallback([this] { ++loaded_; });
        ads->setRewardedAdViewedCallback([this] { ++viewed_; });
        ads->setRewardedAdClickedCallback([this] { ++clicked_; });
        ads->setRewardedAdCanceledCallback([this] { ++canceled_; });
    }
    void TearDown() override {
        CAdsDelegate* ads = CAdsDelegate::getInstance();
        // The four setters have the same signature, so a list of member pointers can clear them in
        // one loop.
        for (auto set :
             {&CAdsDelegate::setRewardedAdLoadedCallback, &CAdsDelegate::setRewardedAdViewedCallback,
              &CAdsDelegate::setRewardedAdClickedCallback, &CAdsDelegate::setRewardedAdCanceledCallback})
            (ads->*set)(nullptr);
        // JavaSide goes while the engine is still up, after the callbacks that lead back into this
        // fixture are gone.
        side_.reset();
        EngineTest::TearDown();
    }

    // Time passes on the Java side, then a frame runs (its start delivers what was reported).
    void pass(float seconds) {
        // The order matters: update lets timers run out and queues their reports, and the step
        // after it delivers them. The other way round, a report would wait for the next frame.
        // With 0 seconds this just delivers what is queued.
        side_->update(seconds);
        step();
    }
    // A press and a release of the same touch id at one point, in design coordinates. They bypass
    // SdlInput, so the game's listeners do not see them.
    void tapAt(const Vec2& p) {
        side_->interceptTouch(SdlInput::Phase::Began, 0, p);
        side_->interceptTouch(SdlInput::Phase::Ended, 0, p);
    }
    void loadVideo() {
        CAdsDelegate::getInstance()->startLoadAds();
        // The extra hundredth of a second carries the clock past the load time, so that rounding
        // cannot leave it just short.
        pass(JavaSide::kVideoLoadTime + 0.01f);
        // A failed ASSERT leaves this helper but not the test that called it.
        ASSERT_TRUE(CAdsDelegate::getInstance()->isRewardedAdLoaded());
    }

    std::unique_ptr<JavaSide> side_;
    // The counters run on through a whole test and are not reset between showings.
    int loaded_ = 0, viewed_ = 0, clicked_ = 0, canceled_ = 0;
};

// Every class path, method and signature the game calls.
const char* const kWire[][3] = {
    {"cn/velmora/toolkit/FunctionLibrary", "alert", "(Ljava/lang/String;)V"},
    {"cn/velmora/toolkit/FunctionLibrary", "showAppWall", "()V"},
    {"cn/velmora/toolkit/FunctionLibrary", "doRate", "()V"},
    {"cn/velmora/toolkit/FunctionLibrary", "isNetworkConnected", "()Z"},
    {"cn/velmora/toolkit/FunctionLibrary", "doShowFullAd", "(Z)V"},
    {"cn/velmora/toolkit/FunctionLibrary", "canShowVedioAd", "()Z"},
    {"cn/velmora/toolkit/FunctionLibrary", "doShowVedioAd", "()V"},
    {"cn/velmora/toolkit/FunctionLibrary", "startLoadAds", "()V"},
    {"cn/velmora/toolkit/FunctionLibrary", "doRequestFullAd", "()V"},
    {"cn/velmora/toolkit/FunctionLibrary", "isFullAdFinished", "()Z"},
    {"cn/velmora/toolkit/FunctionLibrary", "isBannerAdLoaded", "()Z"},
    {"cn/velmora/toolkit/FunctionLibrary", "setBannerIsTop", "(Z)V"},
    {"cn/velmora/toolkit/FunctionLibrary", "setBannerVisible", "(Z)V"},
    {"cn/velmora/toolkit/FunctionLibrary", "setHalfBannerAdVisiable", "(Z)V"},
    {"cn/velmora/toolkit/FunctionLibrary", "getBannerHeight", "()F"},
    {"cn/velmora/toolkit/FunctionLibrary", "doEventByName", "(Ljava/lang/String;)V"},
    {"cn/velmora/toolkit/FunctionLibrary", "setPlayerLevel", "(I)V"},
    {"cn/velmora/toolkit/FunctionLibrary", "doEventVaule", "(Ljava/lang/String;I)V"},
    {"cn/velmora/toolkit/FunctionLibrary", "doEventPageStart", "(Ljava/lang/String;)V"},
    {"cn/velmora/toolkit/FunctionLibrary", "doEventPageEnd", "(Ljava/lang/String;)V"},
    {"cn/velmora/toolkit/FunctionLibrary", "doOpenStoreUrl", "(Ljava/lang/String;)V"},
    {"cn/velmora/toolkit/FunctionLibrary", "doOpenStoreUrlForCorlunet", "(Ljava/lang/String;)V"},
    {"cn/velmora/toolkit/FunctionLibrary", "doListDeveloperApps", "(Ljava/lang/String;)V"},
    {"cn/velmora/toolkit/FunctionLibrary", "doSendEmail", "()V"},
    {"cn/velmora/toolkit/FunctionLibrary", "copyToPhoto", "(Ljava/lang/String;Ljava/lang/String;)Z"},
    {"cn/velmora/toolkit/FunctionLibrary", "setHorizontalAlignment", "(I)V"},
    {"cn/velmora/toolkit/FunctionLibrary", "doShake", "(I)V"},
    {"cn/velmora/toolkit/FunctionLibrary", "doShareImage",
     "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V"},
    {"cn/velmora/toolkit/FunctionLibrary", "GetInstallApps", "()Ljava/lang/String;"},
    {"cn/velmora/toolkit/FunctionLibrary", "GetOnlineParam", "(Ljava/lang/String;)Ljava/lang/String;"},
    {"cn/velmora/toolkit/FunctionLibrary", "GetDeviceIdentify", "()Ljava/lang/String;"},
    {"cn/velmora/toolkit/FunctionLibrary", "GetReleaseVersion", "()Ljava/lang/String;"},
    {"cn/velmora/toolkit/FunctionLibrary", "vibrate", "(I)V"},
    {"cn/velmora/toolkit/FunctionLibrary", "cancelVibrate", "()V"},
    {"cn/velmora/toolkit/FunctionLibrary", "openWebUrl", "(Ljava/lang/String;)V"},
    {"cn/velmora/toolkit/FunctionLibrary", "getTotalMemory", "()Ljava/lang/String;"},
    {"cn/velmora/toolkit/FunctionLibrary", "getMemoryFree", "()Ljava/lang/String;"},
    {"cn/velmora/toolkit/FunctionLibrary", "getInternalToatalSpace", "()Ljava/lang/String;"},
    {"cn/velmora/toolkit/FunctionLibrary", "getCurVersionName", "()Ljava/lang/String;"},
    {"cn/velmora/toolkit/FunctionLibrary", "getCurVersionCode", "()I"},
    {"cn/velmora/toolkit/RewardedAdsLibrary", "startLoadAds", "()V"},
    {"cn/velmora/toolkit/RewardedAdsLibrary", "requestAds", "()V"},
    {"cn/velmora/toolkit/RewardedAdsLibrary", "isRewardedAdLoaded", "()Z"},
    {"cn/velmora/toolkit/RewardedAdsLibrary", "showReardedAd", "()V"},
    {"cn/velmora/toolkit/AdmobNativeUtils", "setVerticalGravity", "(I)V"},
    {"cn/velmora/toolkit/AdmobNativeUtils", "showBanner", "(Z)V"},
    {"cn/velmora/toolkit/AdmobNativeUtils", "hideBanner", "()V"},
    {"cn/velmora/toolkit/AdmobNativeUtils", "getBannerHeight", "()F"},
    {"cn/velmora/toolkit/AdmobNativeUtils", "loadAds", "()V"},
    {"org/appshell/cpp/AppWallActivity", "start", "()V"},
    {"cn/velmora/toolkit/FirebaseAnalyticsLibrary", "trackEvent", "(Ljava/lang/String;)V"},
    {"cn/velmora/toolkit/FirebaseAnalyticsLibrary", "trackEvent2",
     "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V"},
    {"cn/velmora/toolkit/FirebaseAnalyticsLibrary", "trackLevelUp", "(I)V"},
    {"cn/velmora/toolkit/GameAnalyticsLibrary", "doEventByName", "(Ljava/lang/String;)V"},
    {"cn/velmora/toolkit/GameAnalyticsLibrary", "doEventVaule", "(Ljava/lang/String;I)V"},
    {"cn/velmora/toolkit/GameAnalyticsLibrary", "setPlayerLevel", "(I)V"},
    {"cn/velmora/toolkit/GameAnalyticsLibrary", "startLevel", "(Ljava/lang/String;)V"},
    {"cn/velmora/toolkit/GameAnalyticsLibrary", "finishLevel", "(Ljava/lang/String;)V"},
    {"cn/velmora/toolkit/GameAnalyticsLibrary", "failLevel", "(Ljava/lang/String;)V"},
    {"cn/velmora/toolkit/GameAnalyticsLibrary", "buy", "(Ljava/lang/String;ID)V"},
    {"cn/velmora/toolkit/GameAnalyticsLibrary", "use", "(Ljava/lang/String;ID)V"},
    {"cn/velmora/toolkit/GameServiceLibrary", "isGooglePlayServicesAvailable", "()Z"},
    {"cn/velmora/toolkit/GameServiceLibrary", "isConnected", "()Z"},
    {"cn/velmora/toolkit/GameServiceLibrary", "reConnectGameService", "()V"},
    {"cn/velmora/toolkit/GameServiceLibrary", "connectForcely", "()V"},
    {"cn/velmora/toolkit/GameServiceLibrary", "submitScore", "(Ljava/lang/String;I)V"},
    {"cn/velmora/toolkit/GameServiceLibrary", "showLeaderboard", "(Ljava/lang/String;)V"},
    {"cn/velmora/toolkit/GameServiceLibrary", "unlockAchievement", "(Ljava/lang/String;)V"},
    {"cn/velmora/toolkit/GameServiceLibrary", "incrementAchievement", "(Ljava/lang/String;I)V"},
    {"cn/velmora/toolkit/GameServiceLibrary", "showAchievement", "()V"},
    {"cn/velmora/toolkit/GameServiceLibrary", "getTopScore", "(Ljava/lang/String;)Ljava/lang/String;"},
    {"cn/velmora/toolkit/GameServiceLibrary", "getLeaderboardRank", "(Ljava/lang/String;)Ljava/lang/String;"},
    {"cn/velmora/toolkit/RemoteConfigLibrary", "getString", "(Ljava/lang/String;)Ljava/lang/String;"},
    {"cn/velmora/toolkit/RemoteConfigLibrary", "getBoolean", "(Ljava/lang/String;)Z"},
    {"cn/velmora/toolkit/RemoteConfigLibrary", "getLong", "(Ljava/lang/String;)J"},
    {"cn/velmora/toolkit/RemoteConfigLibrary", "getDouble", "(Ljava/lang/String;)D"},
    {"cn/velmora/toolkit/SocialShareLibrary", "facebookShare",
     "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V"},
    {"cn/velmora/toolkit/SocialShareLibrary", "twitterShare",
     "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V"},
    {"cn/velmora/toolkit/SocialShareLibrary", "systemShare",
     "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V"},
    {"cn/velmora/toolkit/SocialShareLibrary", "getSharePlatform", "()I"},
    {"cn/velmora/toolkit/SocialShareLibrary", "inviteFriend", "(Ljava/lang/String;Ljava/lang/String;)V"},
    {"cn/velmora/toolkit/SocialShareLibrary", "alert", "(Ljava/lang/String;)V"},
    {"cn/velmora/toolkit/SocialShareLibrary", "feedback", "()V"},
    {"org/appshell/cpp/MyAppLibrary", "showExitDialog", "()V"},
    {"org/appshell/cpp/MyAppHelper", "correctLocalization", "()V"},
    {"org/appshell/cpp/SoundNotePlayer", "playSound", "(Ljava/lang/String;)V"},
    {"org/appshell/cpp/SoundNotePlayer", "startPreload", "()V"},
    {"org/appshell/cpp/MidiDriveLibrary", "sendMIDIEvent", "([B)V"},
    {"org/appshell/cpp/MidiDriveLibrary", "sendNoteOn", "(III)V"},
    {"org/appshell/cpp/MidiDriveLibrary", "sendNoteOff", "(III)V"},
    {"org/appshell/cpp/MidiDriveLibrary", "sendPolyphonicKeyPressure", "(III)V"},
    {"org/appshell/cpp/MidiDriveLibrary", "sendControlChange", "(III)V"},
    {"org/appshell/cpp/MidiDriveLibrary", "sendPitchBend", "(III)V"},
    {"org/appshell/cpp/MidiDriveLibrary", "sendProgramChange", "(II)V"},
    {"org/appshell/cpp/MidiDriveLibrary", "sendChannelPressure", "(II)V"},
    {"org/appshell/cpp/MidiDriveLibrary", "playMidiFile", "(Ljava/lang/String;)V"},
    {"org/appshell/cpp/MidiDriveLibrary", "stopPlayingMidiFile", "()V"},
};

// A method is looked up by class path, name and signature together, so a wrong signature fails as
// surely as a missing name. Signatures are in JNI form: "(Ljava/lang/String;ID)V" takes a String,
// an int and a double and returns nothing. EXPECT lets one run list every row that fails.
TEST_F(JavaSideTest, EveryWireMethodIsThere) {
    const JavaBridge& bridge = JavaBridge::getInstance();
    for (const auto& row : kWire)
        EXPECT_TRUE(bridge.hasStaticMethod(row[0], row[1], row[2])) << row[0] << " " << row[1];
}

// Three outcomes in one test: a click during the video, a video played to its end, and one closed
// early. The second showing relies on the first having been used up, so the parts cannot be
// reordered.
TEST_F(JavaSideTest, RewardedVideoPlaysToItsEndOrIsSkippedOrClicked) {
    CAdsDelegate* ads = CAdsDelegate::getInstance();
    EXPECT_FALSE(ads->isRewardedAdLoaded());
    loadVideo();
    EXPECT_EQ(loaded_, 1) << "the loaded report came through its entry point";

    ads->showReardedAd();
    EXPECT_TRUE(side_->isVideoShowing());
    // Half the length leaves the video on screen, so the tap below lands on it.
    pass(JavaSide::kVideoLength / 2.f);
    tapAt(Vec2(360.f, 640.f));  // on the video itself
    // No time passes on the Java side; the frame is needed to deliver the click.
    pass(0.f);
    EXPECT_EQ(clicked_, 1);
    EXPECT_EQ(viewed_, 0);
    // The two halves add up to the full length plus a hundredth, so the video ends here and is
    // reported as viewed. The click in between did not stop it.
    pass(JavaSide::kVideoLength / 2.f + 0.01f);
    EXPECT_EQ(viewed_, 1);
    EXPECT_FALSE(side_->isVideoShowing());
    EXPECT_FALSE(ads->isRewardedAdLoaded()) << "one video, one showing";

    // No load is asked for here: JavaSide starts the next one itself once the video has been used.
    pass(JavaSide::kVideoLoadTime + 0.01f);  // the next one loads by itself
    ads->showReardedAd();
    pass(0.5f);
    // The rectangle is asked for while the ad is showing, and its middle is tapped, so the test
    // does not depend on where the button is drawn.
    const Rect close = side_->closeButtonRect();
    tapAt(Vec2(close.getMidX(), close.getMidY()));
    // A full length is allowed to pass so that a video still running after the tap would end and
    // raise viewed_ to 2.
    pass(JavaSide::kVideoLength);
    EXPECT_EQ(canceled_, 1);
    // The 1 is left from the first showing.
    EXPECT_EQ(viewed_, 1) << "a skipped video rewards nothing";
}

// A game waiting for a reward must get an answer even when there was nothing to show, and that
// answer is "canceled".
TEST_F(JavaSideTest, ShowingAVideoThatIsNotLoadedReportsCanceled) {
    CAdsDelegate::getInstance()->showReardedAd();
    EXPECT_FALSE(side_->isVideoShowing());
    EXPECT_EQ(canceled_, 0) << "reports wait for the game thread";
    // A plain step is enough, as the report was queued by the call itself and no Java timer is
    // involved.
    step();
    EXPECT_EQ(canceled_, 1);
}

// The closing tap takes the ad off at once, while the game's own callback comes later, after the
// platform's delay.
TEST_F(JavaSideTest, InterstitialShowsAndCloses) {
    CPlatformDelegate* platform = CPlatformDelegate::getInstance();
    int closed = 0;
    // `closed` is a local held by reference in a singleton's callback, so the callback must be
    // cleared before the test returns. The checks in between are all EXPECT; an ASSERT could
    // return early and leave it behind.
    platform->setFullAdClosedCallback([&] { ++closed; });
    platform->doRequestFullAd();
    pass(JavaSide::kInterstitialLoadTime + 0.01f);
    // The name speaks of finishing, but here it turns true once the ad has loaded and before it is
    // shown.
    EXPECT_TRUE(platform->isFullAdFinished());
    platform->doShowInterstitialAd();
    EXPECT_TRUE(side_->isInterstitialShowing());
    const Rect close = side_->closeButtonRect();
    tapAt(Vec2(close.getMidX(), close.getMidY()));
    EXPECT_FALSE(side_->isInterstitialShowing());
    // This moves the engine's time, not JavaSide's, because the delay is counted on the game's
    // side. The extra tenth takes it past the limit.
    advance(CPlatformDelegate::kFullAdCloseDelay + 0.1f);
    EXPECT_EQ(closed, 1);
    platform->setFullAdClosedCallback(nullptr);
}

// Place and visibility are set before anything is loaded, so JavaSide has to remember both and
// apply them when the banner arrives.
TEST_F(JavaSideTest, BannerShowsOnceLoadedAndTellsTheGame) {
    CPlatformDelegate* platform = CPlatformDelegate::getInstance();
    platform->setBannerIsAtTop(true);
    platform->setBannerVisible(true);
    platform->startLoadBannerAd();
    EXPECT_FALSE(side_->isBannerShown());
    pass(JavaSide::kBannerLoadTime + 0.01f);
    EXPECT_TRUE(side_->isBannerShown());
    EXPECT_TRUE(side_->isBannerAtTop());
    // The platform learns of the banner through a report, so this holds only after the frame that
    // pass() runs.
    EXPECT_TRUE(platform->getIsBannerShow());
    platform->setBannerVisible(false);
    // Hiding needs neither time nor a frame.
    EXPECT_FALSE(side_->isBannerShown());
}

TEST_F(JavaSideTest, NotePreloadIsReportedComplete) {
    usePackageResources();
    SongManager* songs = SongManager::getInstance();
    songs->startPreloadingNotes();
    // Starting the preload is not finishing it: the flag changes when the completion report is
    // delivered, after kNotePreloadTime.
    EXPECT_FALSE(songs->getIsNotesPreloaded());
    pass(JavaSide::kNotePreloadTime + 0.01f);
    EXPECT_TRUE(songs->getIsNotesPreloaded());
}

TEST_F(JavaSideTest, CallsAreLoggedAndPhotosStayInTheirFolder) {
    JavaBridge& bridge = JavaBridge::getInstance();
    const std::string general = "cn/velmora/toolkit/FunctionLibrary";
    bridge.callStatic(general, "doEventVaule", "(Ljava/lang/String;I)V",
                      {std::string("level_end"), int32_t(7)});
    bridge.callStatic("cn/velmora/toolkit/GameAnalyticsLibrary", "buy", "(Ljava/lang/String;ID)V",
                      {std::string("gold"), int32_t(2), 1.5});
    bridge.callStatic(general, "openWebUrl", "(Ljava/lang/String;)V", {std::string("https://example.org/")});
    // side_ is still alive here, so the lines must already have reached the file when the call
    // returns.
    const std::string analytics = readFile(writablePath() + "/analytics.log");
    // A line names the class without its package, then the method and its arguments, with strings
    // in quotes.
    EXPECT_NE(analytics.find("FunctionLibrary.doEventVaule(\"level_end\", 7)"), std::string::npos)
        << analytics;
    // The text sought stops after 1.5, so it fits whether the number is written as 1.5 or
    // 1.500000.
    EXPECT_NE(analytics.find("GameAnalyticsLibrary.buy(\"gold\", 2, 1.5"), std::string::npos) << analytics;
    // Calls that are not analytics go to the second log.
    EXPECT_NE(readFile(writablePath() + "/java_side.log").find("openWebUrl(\"https://example.org/\")"),
              std::string::npos);

    const std::string picture = writablePath() + "/shot.png";
    std::ofstream(picture) << "png";
    // The name tries to climb out of the photo folder. Its last part alone is used, so
    // "../../escape.png" ends up as photos/escape.png, and the copy still counts as done.
    const auto copied = bridge.callStatic(general, "copyToPhoto", "(Ljava/lang/String;Ljava/lang/String;)Z",
                                          {picture, std::string("../../escape.png")});
    EXPECT_TRUE(javaBool(copied));
    EXPECT_EQ(readFile(writablePath() + "/photos/escape.png"), "png");
    // A source that does not exist makes the call answer false.
    EXPECT_FALSE(javaBool(bridge.callStatic(general, "copyToPhoto", "(Ljava/lang/String;Ljava/lang/String;)Z",
                                            {writablePath() + "/missing.png", std::string("x.png")})));
}

}  // namespace
}  // namespace engine
