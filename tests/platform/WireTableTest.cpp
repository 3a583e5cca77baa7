// Every static Java method the platform bridges call: reached with the right class, name,
// signature and arguments, its answer handed back, and the neutral result when it is missing.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "PlatformTestSupport.h"
#include "platform/CPlatformDelegate.h"
#include "platform/ads/CAdsDelegate.h"
#include "platform/ads/NativeAdsDelegate.h"
#include "platform/jni/CAndroidIosDelegate.h"
#include "platform/jni/CGameAnalyticsDelegate.h"
#include "platform/jni/CJavaHelper.h"
#include "platform/jni/CSocialShareDelegate.h"
#include "platform/jni/FirebaseAnalyticsService.h"
#include "platform/jni/GameCenterPlatform.h"
#include "platform/jni/MyAppDelegate.h"
#include "platform/jni/RemoteConfigLibrary.h"

using engine::JavaValue;

namespace {

// Class paths are in the slash-separated form JNI uses. The class is a real part of each lookup,
// because some method names occur under more than one class: "doEventByName" sits in both kGeneral
// and kGameAnalytics, and "getBannerHeight" in both kGeneral and kNative. A row with the wrong
// constant registers its method where the bridge does not look.
const std::string kGeneral = "cn/velmora/toolkit/FunctionLibrary";
const std::string kRewarded = "cn/velmora/toolkit/RewardedAdsLibrary";
const std::string kNative = "cn/velmora/toolkit/AdmobNativeUtils";
const std::string kAppWall = "org/appshell/cpp/AppWallActivity";
const std::string kFirebase = "cn/velmora/toolkit/FirebaseAnalyticsLibrary";
const std::string kGameAnalytics = "cn/velmora/toolkit/GameAnalyticsLibrary";
const std::string kGameService = "cn/velmora/toolkit/GameServiceLibrary";
const std::string kRemoteConfig = "cn/velmora/toolkit/RemoteConfigLibrary";
const std::string kShare = "cn/velmora/toolkit/SocialShareLibrary";
const std::string kMyApp = "org/appshell/cpp/MyAppLibrary";

// JNI descriptors shared by several rows: argument types stand inside the parentheses and the
// return type after them, so SI takes a String and an int and returns void, while SS takes a
// String and returns one. The semicolon that ends each class type belongs to the descriptor.
// Signatures used with other shapes are written out in their rows.
const char* S = "(Ljava/lang/String;)V";
const char* S2 = "(Ljava/lang/String;Ljava/lang/String;)V";
const char* S3 = "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V";
const char* SI = "(Ljava/lang/String;I)V";
const char* SS = "(Ljava/lang/String;)Ljava/lang/String;";
const char* STR = "()Ljava/lang/String;";

using V = std::vector<JavaValue>;
// Builds a std::string first, so the JavaValue is made from a string and not from a char pointer,
// which C++ would also convert to bool.
JavaValue str(const char* text) {
    return std::string(text);
}
// The default-constructed JavaValue, used for "no result". Void rows carry it both as answer and
// as neutral result, and v() returns the same value, so for those rows the result comparison says
// little and the recorded call is what proves the wiring.
const JavaValue none{};

// One expected Java call. Rows are brace-initialised by position, so the order of these fields
// matters to the whole table; a new field is best added at the end with a default, as box is,
// which lets existing rows stay unchanged.
struct Row {
    std::string classPath;
    std::string name;
    std::string signature;
    // Calls the native side; answers its result (none for void).
    std::function<JavaValue()> invoke;
    // The arguments as Java must receive them, which can differ from what the C++ caller passed.
    // doShowInterstitialAd() takes nothing yet must send true, doCopyPictureToPhoto() takes three
    // values and sends two, and the remote config getters send the key but keep the default on the
    // native side.
    V args;
    // In rows with a result this differs from neutral, so a wrapper that ignored Java and returned
    // its default would fail the first test. Keep the two apart when adding a row.
    JavaValue javaAnswer;  // what the stand-in answers; also what the caller must hand back
    JavaValue neutral;     // the caller's result when the method is missing
    // Set on four kGeneral rows whose last argument is an int. The signature alone does not decide
    // it: "vibrate" is (I)V as well and must stay silent, as must the kGameAnalytics methods of
    // the same names.
    bool box = false;      // a missing method shows the "function not exist!" box
};

// Looks the instance up at each use, so the lambdas for the general bridge need no capture.
CAndroidIosDelegate& general() {
    return *CAndroidIosDelegate::getInstance();
}

// Adapts a void call to Row::invoke: runs it, then returns the empty JavaValue that matches none.
// The callable is captured by copy, so it stays valid after the table expression that created it
// has ended.
template <typename F>
std::function<JavaValue()> v(F f) {
    return [f] {
        f();
        return JavaValue{};
    };
}
// Adapts a call with a result. The wrapper's C++ return type picks which JavaValue is built, which
// is why the expected values in the rows are typed explicitly, as with int32_t(12) or 50.0f.
template <typename F>
std::function<JavaValue()> r(F f) {
    return [f] { return JavaValue(f()); };
}

// Builds the table anew for each test that loops over it. Building it only fetches the bridge
// objects; the listed calls run later, when a test calls invoke() after setting up the Java side.
// One row added here is covered both with its method present and with it missing.
std::vector<Row> wireTable() {
    // The [=] lambdas copy these pointers, not the objects, so the rows may outlive this
    // function's locals but need the bridge objects to stay alive while they run.
    auto* ads = CAdsDelegate::getInstance();
    auto* native = NativeAdsDelegate::getInstance();
    auto* firebase = FirebaseAnalyticsService::getInstance();
    // Static because the rows are invoked after this function has returned. Static storage also
    // lets the lambdas name the object with an empty capture list. The object is built once and
    // shared by later calls of wireTable(), so any state it holds carries over between rows and
    // tests.
    static CGameAnalyticsDelegate gameAnalytics;
    auto* games = GameCenterPlatform::getInstance();
    static RemoteConfigLibrary remote;
    auto* share = CSocialShareDelegate::getInstance();
    // Typed values for the bool and string rows. The string is made explicitly because a default
    // JavaValue is what marks a void result here.
    const JavaValue t = true, f = false, empty = std::string();
    // Rows are grouped by Java class. Names are lookup keys, so keep spellings such as
    // "doEventVaule" in step with the bridge. Take the getLong row: Java answers int64_t(1) << 40,
    // which is 1099511627776 and would not survive a cut to 32 bits; Java sees just "k"; and with
    // the method missing the caller gets its own default, -5. The getBoolean row answers false
    // against a default of true, so a found false must not be replaced by the default.
    return {
        {kGeneral, "alert", S, v([] { general().doAlert("hi"); }), {str("hi")}, none, none},
        {kGeneral, "showAppWall", "()V", v([] { general().showAppWall(); }), {}, none, none},
        {kGeneral, "doRate", "()V", v([] { general().doRate(); }), {}, none, none},
        {kGeneral, "isNetworkConnected", "()Z", r([] { return general().isNetworkConnected(); }), {}, t, f},
        {kGeneral, "doShowFullAd", "(Z)V", v([] { general().doShowInterstitialAd(); }), {true}, none, none},
        {kGeneral, "canShowVedioAd", "()Z", r([] { return general().canShowVedioAd(); }), {}, t, f},
        {kGeneral, "doShowVedioAd", "()V", v([] { general().doShowVedioAd(); }), {}, none, none},
        {kGeneral, "startLoadAds", "()V", v([] { general().startLoadBannerAd(); }), {}, none, none},
        {kGeneral, "doRequestFullAd", "()V", v([] { general().doRequestFullAd(); }), {}, none, none},
        {kGeneral, "isFullAdFinished", "()Z", r([] { return general().isFullAdFinished(); }), {}, t, f},
        {kGeneral, "isBannerAdLoaded", "()Z", r([] { return general().isBannerAdLoaded(); }), {}, t, f},
        {kGeneral, "setBannerIsTop", "(Z)V", v([] { general().setBannerIsAtTop(true); }), {true}, none, none},
        {kGeneral,
         "setBannerVisible",
         "(Z)V",
         v([] { general().setBannerVisible(false); }),
         {false},
         none,
         none},
        {kGeneral,
         "setHalfBannerAdVisiable",
         "(Z)V",
         v([] { general().setHalfBannerAdVisiable(true); }),
         {true},
         none,
         none},
        {kGeneral, "getBannerHeight", "()F", r([] { return general().getBannerHeight(); }), {}, 50.0f, 0.0f},
        {kGeneral,
         "doEventByName",
         S,
         v([] { general().doEventByName("homepage"); }),
         {str("homepage")},
         none,
         none},
        {kGeneral,
         "setPlayerLevel",
         "(I)V",
         v([] { general().setPlayerLevel(3); }),
         {int32_t(3)},
         none,
         none,
         true},
        {kGeneral,
         "doEventVaule",
         SI,
         v([] { general().doEventVaule("challenge_07_time", 42); }),
         {str("challenge_07_time"), int32_t(42)},
         none,
         none,
         true},
        {kGeneral, "doEventPageStart", S, v([] { general().doEventPageStart("p"); }), {str("p")}, none, none},
        {kGeneral, "doEventPageEnd", S, v([] { general().doEventPageEnd("p"); }), {str("p")}, none, none},
        {kGeneral,
         "doOpenStoreUrl",
         S,
         v([] { general().doOpenStoreUrl("app.id"); }),
         {str("app.id")},
         none,
         none},
        {kGeneral,
         "doOpenStoreUrlForCorlunet",
         S,
         v([] { general().doOpenStoreUrlForCorlunet("x"); }),
         {str("x")},
         none,
         none},
        {kGeneral,
         "doListDeveloperApps",
         S,
         v([] { general().doListDeveloperApps("dev"); }),
         {str("dev")},
         none,
         none},
        {kGeneral, "doSendEmail", "()V", v([] { general().doSendEmail(); }), {}, none, none},
        {kGeneral,
         "copyToPhoto",
         "(Ljava/lang/String;Ljava/lang/String;)Z",
         r([] { return general().doCopyPictureToPhoto("/tmp/shot.png", "shot", true); }),
         {str("/tmp/shot.png"), str("shot")},
         t,
         f},
        {kGeneral,
         "setHorizontalAlignment",
         "(I)V",
         v([] { general().doHorizontalAlignment(2); }),
         {int32_t(2)},
         none,
         none,
         true},
        {kGeneral, "doShake", "(I)V", v([] { general().doShake(100); }), {int32_t(100)}, none, none, true},
        {kGeneral,
         "doShareImage",
         S3,
         v([] { general().doShareImage("img.png", "text", ""); }),
         {str("img.png"), str("text"), str("")},
         none,
         none},
        {kGeneral,
         "GetInstallApps",
         STR,
         r([] { return general().doGetInstalledGames(); }),
         {},
         str("a1;x,"),
         empty},
        {kGeneral,
         "GetOnlineParam",
         SS,
         r([] { return general().getOnlineParam("hotRank1"); }),
         {str("hotRank1")},
         str("7"),
         empty},
        {kGeneral,
         "GetDeviceIdentify",
         STR,
         r([] { return general().getDeviceIdentify(); }),
         {},
         str("dev-1"),
         empty},
        {kGeneral,
         "GetReleaseVersion",
         STR,
         r([] { return general().getReleaseVersion(); }),
         {},
         str("13"),
         empty},
        {kGeneral, "vibrate", "(I)V", v([] { general().vibrate(30); }), {int32_t(30)}, none, none},
        {kGeneral, "cancelVibrate", "()V", v([] { general().cancelVibrate(); }), {}, none, none},
        {kGeneral,
         "openWebUrl",
         S,
         v([] { general().openWebUrl("https://x.test"); }),
         {str("https://x.test")},
         none,
         none},
        {kGeneral, "getTotalMemory", STR, r([] { return general().getTotalMemory(); }), {}, str("4G"), empty},
        {kGeneral, "getMemoryFree", STR, r([] { return general().getMemoryFree(); }), {}, str("1G"), empty},
        {kGeneral,
         "getInternalToatalSpace",
         STR,
         r([] { return general().getInternalToatalSpace(); }),
         {},
         str("64G"),
         empty},
        {kGeneral,
         "getCurVersionName",
         STR,
         r([] { return general().getCurVersionName(); }),
         {},
         str("1.2"),
         empty},
        {kGeneral,
         "getCurVersionCode",
         "()I",
         r([] { return general().getCurVersionCode(); }),
         {},
         int32_t(12),
         int32_t(0)},

        {kRewarded, "startLoadAds", "()V", v([=] { ads->startLoadAds(); }), {}, none, none},
        {kRewarded, "requestAds", "()V", v([=] { ads->requestAds(); }), {}, none, none},
        {kRewarded, "isRewardedAdLoaded", "()Z", r([=] { return ads->isRewardedAdLoaded(); }), {}, t, f},
        {kRewarded, "showReardedAd", "()V", v([=] { ads->showReardedAd(); }), {}, none, none},

        {kNative,
         "setVerticalGravity",
         "(I)V",
         v([=] { native->setVerticalGravity(1); }),
         {int32_t(1)},
         none,
         none},
        {kNative, "showBanner", "(Z)V", v([=] { native->showNativeBanner(true); }), {true}, none, none},
        {kNative, "hideBanner", "()V", v([=] { native->hideNativeBanner(); }), {}, none, none},
        {kNative, "getBannerHeight", "()F", r([=] { return native->getBannerHeight(); }), {}, 88.5f, 0.0f},
        {kNative, "loadAds", "()V", v([=] { native->onLoadNativeAds(); }), {}, none, none},
        {kAppWall, "start", "()V", v([=] { native->showNativeAppWall(); }), {}, none, none},

        {kFirebase,
         "trackEvent",
         S,
         v([=] { firebase->trackEvent("addcoin"); }),
         {str("addcoin")},
         none,
         none},
        {kFirebase,
         "trackEvent2",
         S3,
         v([=] { firebase->trackEvent2("a", "b", "c"); }),
         {str("a"), str("b"), str("c")},
         none,
         none},
        {kFirebase, "trackLevelUp", "(I)V", v([=] { firebase->trackLevelUp(5); }), {int32_t(5)}, none, none},

        {kGameAnalytics,
         "doEventByName",
         S,
         v([] { gameAnalytics.doEventByName("e"); }),
         {str("e")},
         none,
         none},
        {kGameAnalytics,
         "doEventVaule",
         SI,
         v([] { gameAnalytics.doEventVaule("e", 9); }),
         {str("e"), int32_t(9)},
         none,
         none},
        {kGameAnalytics,
         "setPlayerLevel",
         "(I)V",
         v([] { gameAnalytics.setPlayerLevel(4); }),
         {int32_t(4)},
         none,
         none},
        {kGameAnalytics, "startLevel", S, v([] { gameAnalytics.startLevel("l"); }), {str("l")}, none, none},
        {kGameAnalytics, "finishLevel", S, v([] { gameAnalytics.finishLevel("l"); }), {str("l")}, none, none},
        {kGameAnalytics, "failLevel", S, v([] { gameAnalytics.failLevel("l"); }), {str("l")}, none, none},
        {kGameAnalytics,
         "buy",
         "(Ljava/lang/String;ID)V",
         v([] { gameAnalytics.buy("gold", 2, 0.99); }),
         {str("gold"), int32_t(2), 0.99},
         none,
         none},
        {kGameAnalytics,
         "use",
         "(Ljava/lang/String;ID)V",
         v([] { gameAnalytics.use("gold", 1, 1.5); }),
         {str("gold"), int32_t(1), 1.5},
         none,
         none},

        {kGameService,
         "isGooglePlayServicesAvailable",
         "()Z",
         r([=] { return games->isGooglePlayServicesAvailable(); }),
         {},
         t,
         f},
        {kGameService, "isConnected", "()Z", r([=] { return games->isConnected(); }), {}, t, f},
        {kGameService,
         "reConnectGameService",
         "()V",
         v([=] { games->reConnectGameService(); }),
         {},
         none,
         none},
        {kGameService, "connectForcely", "()V", v([=] { games->connectForcely(); }), {}, none, none},
        {kGameService,
         "submitScore",
         SI,
         v([=] { games->submitScore("board", 77); }),
         {str("board"), int32_t(77)},
         none,
         none},
        {kGameService,
         "showLeaderboard",
         S,
         v([=] { games->showLeaderboard("board"); }),
         {str("board")},
         none,
         none},
        {kGameService,
         "unlockAchievement",
         S,
         v([=] { games->unlockAchievement("ach"); }),
         {str("ach")},
         none,
         none},
        {kGameService,
         "incrementAchievement",
         SI,
         v([=] { games->incrementAchievement("ach", 3); }),
         {str("ach"), int32_t(3)},
         none,
         none},
        {kGameService, "showAchievement", "()V", v([=] { games->showAchievements(); }), {}, none, none},
        {kGameService,
         "getTopScore",
         SS,
         r([=] { return games->getTopScore("board"); }),
         {str("board")},
         str("900"),
         empty},
        {kGameService,
         "getLeaderboardRank",
         SS,
         r([=] { return games->getRank("board"); }),
         {str("board")},
         str("12"),
         empty},

        {kRemoteConfig,
         "getString",
         SS,
         r([] { return remote.getString("k", "dflt"); }),
         {str("k")},
         str(""),
         str("dflt")},
        {kRemoteConfig,
         "getBoolean",
         "(Ljava/lang/String;)Z",
         r([] { return remote.getBoolean("k", true); }),
         {str("k")},
         f,
         t},
        {kRemoteConfig,
         "getLong",
         "(Ljava/lang/String;)J",
         r([] { return remote.getLong("k", int64_t(-5)); }),
         {str("k")},
         int64_t(1) << 40,
         int64_t(-5)},
        {kRemoteConfig,
         "getDouble",
         "(Ljava/lang/String;)D",
         r([] { return remote.getDouble("k", 1.5); }),
         {str("k")},
         2.75,
         1.5},

        {kShare,
         "facebookShare",
         "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V",
         v([=] { share->facebookShare("a", "b", "c", "d"); }),
         {str("a"), str("b"), str("c"), str("d")},
         none,
         none},
        {kShare,
         "twitterShare",
         S3,
         v([=] { share->twitterShare("a", "b", "c"); }),
         {str("a"), str("b"), str("c")},
         none,
         none},
        {kShare,
         "systemShare",
         S3,
         v([=] { share->systemShare("a", "b", "c"); }),
         {str("a"), str("b"), str("c")},
         none,
         none},
        {kShare,
         "getSharePlatform",
         "()I",
         r([=] { return share->getSharePlatform(); }),
         {},
         int32_t(2),
         int32_t(0)},
        {kShare,
         "inviteFriend",
         S2,
         v([=] { share->inviteFriend("a", "b"); }),
         {str("a"), str("b")},
         none,
         none},
        {kShare, "alert", S, v([=] { share->alert("hello"); }), {str("hello")}, none, none},
        {kShare, "feedback", "()V", v([=] { share->doFeedback(); }), {}, none, none},

        {kMyApp,
         "showExitDialog",
         "()V",
         v([] { MyAppDelegate::getInstance()->showExitDialog(); }),
         {},
         none,
         none},
    };
}

// Gives a label such as "cn/velmora/toolkit/FunctionLibrary.vibrate(I)V", so a failure inside a
// loop names the row it came from.
std::string describe(const Row& row) {
    return row.classPath + "." + row.name + row.signature;
}

// Adds nothing to its base, but TEST_F takes the suite name from the fixture class, and deriving
// from it gives the tests access to the protected answeredCalls().
class WireTable : public PlatformTest {};

}  // namespace

// Registers one method at a time under its full class, name and signature, so an answered call
// shows that the bridge used all three correctly. For the "vibrate" row, vibrate(30) must leave
// one answered call whose arguments are {30}.
TEST_F(WireTable, EachCallReachesItsMethodWithItsArgumentsAndHandsBackTheAnswer) {
    CPlatformDelegate::getInstance();  // gives the general bridge its class path
    for (const Row& row : wireTable()) {
        // The trace lasts for one pass of the loop, so each failure carries its own row's label.
        SCOPED_TRACE(describe(row));
        auto& java = engine::JavaBridge::getInstance();
        // Drops the methods and calls of the previous row. Without it the count below would grow
        // with each row, and an earlier registration could answer for a later one.
        java.reset();
        // The handler ignores its arguments and returns a copy of the row's answer; the arguments
        // are checked afterwards from the recorded call.
        java.registerStaticMethod(row.classPath, row.name, row.signature,
                                  [answer = row.javaAnswer](const V&) { return answer; });
        const JavaValue result = row.invoke();
        const auto calls = answeredCalls();
        // A fatal check, because calls[0] below would read past the end of an empty vector. When
        // it fails the test returns at once and the remaining rows are not run.
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].args, row.args);
        EXPECT_EQ(result, row.javaAnswer);
        // Holds for the box rows too: the box belongs to a missing method, not to the call itself.
        // Unlike the next test, this loop does not clear the boxes, since no row here is expected
        // to show one.
        EXPECT_TRUE(engine::MessageBox::shown().empty());
    }
}

// Runs the same rows with the expected signature absent. The method registered in its place uses
// (J)V, which no row has, and answers true, so a lookup that matched on class and name alone would
// show up as an answered call. A new row with the signature (J)V would defeat this.
TEST_F(WireTable, AMissingMethodGivesTheNeutralResultAndBoxesOnlyWhereSaid) {
    // The general rows look methods up through a class path kept in the helper. Setting it here
    // makes their neutral result come from the missing signature and not from an unset path.
    CPlatformDelegate::getInstance();
    for (const Row& row : wireTable()) {
        SCOPED_TRACE(describe(row));
        engine::JavaBridge::getInstance().reset();
        // Needed for each row, because a box row leaves one box behind; without it the row after
        // "setPlayerLevel" would find a box it did not cause.
        engine::MessageBox::clear();
        // A method of the same name under another signature must not be taken for it.
        engine::JavaBridge::getInstance().registerStaticMethod(row.classPath, row.name, "(J)V",
                                                               [](const V&) { return JavaValue(true); });
        EXPECT_EQ(row.invoke(), row.neutral);
        // Needed beside the result check: for a void row, result and neutral are the same empty
        // value whether or not the (J)V method was wrongly called.
        EXPECT_TRUE(answeredCalls().empty());
        if (row.box) {
            // Fatal, so that shown()[0] below is not read from an empty list.
            ASSERT_EQ(engine::MessageBox::shown().size(), 1u);
            // The title is the Java name, not the C++ one: doHorizontalAlignment(2) must report
            // "setHorizontalAlignment".
            EXPECT_EQ(engine::MessageBox::shown()[0].title, row.name);
            EXPECT_EQ(engine::MessageBox::shown()[0].message, "function not exist!");
        } else {
            // Silence is checked as strictly as the box, so a wrapper that starts or stops
            // reporting a missing method needs its row's box flag changed with it.
            EXPECT_TRUE(engine::MessageBox::shown().empty());
        }
    }
}

// Shows that the general bridge depends on the class path held by the shared helper, then
// exercises helper wrappers directly. The steps build on each other: the path set in the first
// half is the one the direct calls use.
TEST_F(WireTable, GeneralWrappersUseTheClassPathOnceTheFacadeExists) {
    auto& java = engine::JavaBridge::getInstance();
    // Registered before the path is changed, so the 0.0f read below comes from the path and not
    // from a missing method.
    java.registerStaticMethod(kGeneral, "getBannerHeight", "()F", [](const V&) { return JavaValue(50.0f); });
    CJavaHelper::getInstance()->setClassPath("");
    EXPECT_EQ(CAndroidIosDelegate::getInstance()->getBannerHeight(), 0.0f);
    CPlatformDelegate::getInstance();
    // Set directly as well, so the 50.0f below holds whether or not the getInstance() call above
    // sets the path this time.
    CJavaHelper::getInstance()->setClassPath(kGeneral);
    EXPECT_EQ(CAndroidIosDelegate::getInstance()->getBannerHeight(), 50.0f);

    // Wrappers that no bridge method uses.
    auto* helper = CJavaHelper::getInstance();
    // Registered under kGeneral because the helper wrappers take just a method name and get the
    // class from the path set above.
    java.registerStaticMethod(kGeneral, "ping", "()V", [](const V&) { return JavaValue{}; });
    java.registerStaticMethod(kGeneral, "name", "(Ljava/lang/String;)V",
                              [](const V&) { return JavaValue{}; });
    java.registerStaticMethod(kGeneral, "flag", "(Z)V", [](const V&) { return JavaValue{}; });
    // Forgets the recorded calls but keeps the registered methods. The getBannerHeight call that
    // returned 50.0f was answered too, so without this the count below would be 4, not 3.
    java.clearCalls();
    helper->callStaticVoidVoidFunction("ping");
    helper->callStaticVoidStringFunction("name", "n");
    helper->callStaticVoidBoolFunction("flag", true);
    const auto calls = answeredCalls();
    ASSERT_EQ(calls.size(), 3u);
    // Calls are recorded in the order made: "ping" is 0, "name" is 1 and "flag" is 2.
    EXPECT_EQ(calls[1].args, V{str("n")});
    engine::MessageBox::clear();
    // No method of this name is registered, so the int wrapper must show a box titled with the
    // name it was given. The boxes are cleared just before, so the count of 1 belongs to this
    // call.
    helper->callStaticVoidIntFunction("missingIntCall", 1);
    ASSERT_EQ(engine::MessageBox::shown().size(), 1u);
    EXPECT_EQ(engine::MessageBox::shown()[0].title, "missingIntCall");
}

// Covers the case between the two table tests: the method is found under its right signature, but
// the value it returns cannot be used. The caller must then get the same neutral result as for a
// missing method.
TEST_F(WireTable, NullOrWronglyTypedAnswersReadAsNeutral) {
    CPlatformDelegate::getInstance();
    auto& java = engine::JavaBridge::getInstance();
    // An empty JavaValue from a method declared to return a String plays the part of a Java null.
    java.registerStaticMethod(kGeneral, "GetOnlineParam", SS, [](const V&) { return JavaValue{}; });
    // The signature promises a boolean but the handler returns the int 1. The bridge must read
    // this as false and not treat a nonzero int as true.
    java.registerStaticMethod(kGeneral, "isFullAdFinished", "()Z",
                              [](const V&) { return JavaValue(int32_t(1)); });
    EXPECT_EQ(general().getOnlineParam("hotRank1"), "");
    EXPECT_FALSE(general().isFullAdFinished());
}
