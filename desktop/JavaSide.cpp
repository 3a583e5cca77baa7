/*
 * Answers on the desktop the static Java methods that the game calls through JavaBridge. install
 * registers a lambda for each class, name and signature; a call is then logged, answered with a
 * fixed value, turned into sound or used to change the state of simulated ads. That state is
 * shared: update counts load and play times down, interceptTouch handles taps on a shown ad, and
 * refreshOverlay redraws the strips and the ad screen from it. Results go back to the game through
 * the Java_ entry points, some from inside the game's own call and some from update, which
 * therefore has to run on each frame.
 */
#include "JavaSide.h"

#include <fcntl.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <functional>

#include "engine/backends/sdl/FluidSynthOutput.h"
#include "engine/base/Log.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Node.h"
#include "engine/services/Device.h"
#include "engine/services/FileUtils.h"
#include "engine/services/JavaBridge.h"
#include "engine/services/MessageBox.h"
#include "engine/ui/Label.h"
#include "platform/JniEntryPoints.h"
#include "song/NoteNames.h"
#include "song/NotePlayerEntryPoints.h"

#include <rapidjson/document.h>

namespace {
constexpr const char* kLogTag = "Desktop";
}  // namespace

namespace desktop {

using engine::JavaValue;
using Args = std::vector<JavaValue>;
namespace fs = std::filesystem;

namespace {

// Class paths are written with slashes, as JNI spells them, and have to match the callers' text
// exactly.
constexpr const char* kGeneral = "cn/velmora/toolkit/FunctionLibrary";
constexpr const char* kRewarded = "cn/velmora/toolkit/RewardedAdsLibrary";
constexpr const char* kNativeAds = "cn/velmora/toolkit/AdmobNativeUtils";
constexpr const char* kAppWall = "org/appshell/cpp/AppWallActivity";
constexpr const char* kFirebase = "cn/velmora/toolkit/FirebaseAnalyticsLibrary";
constexpr const char* kGameAnalytics = "cn/velmora/toolkit/GameAnalyticsLibrary";
constexpr const char* kGameService = "cn/velmora/toolkit/GameServiceLibrary";
constexpr const char* kRemoteConfig = "cn/velmora/toolkit/RemoteConfigLibrary";
constexpr const char* kShare = "cn/velmora/toolkit/SocialShareLibrary";
constexpr const char* kMyApp = "org/appshell/cpp/MyAppLibrary";
constexpr const char* kMyAppHelper = "org/appshell/cpp/MyAppHelper";
constexpr const char* kNotePlayer = "org/appshell/cpp/SoundNotePlayer";
constexpr const char* kMidi = "org/appshell/cpp/MidiDriveLibrary";

// JNI descriptors, with the argument types in brackets and the return type behind them. The
// constants' names put the return type first: kVSI is a void method taking a String and an int,
// kSS a String method taking a String.
constexpr const char* kV = "()V";
constexpr const char* kZ = "()Z";
constexpr const char* kF = "()F";
constexpr const char* kI = "()I";
constexpr const char* kS = "()Ljava/lang/String;";
constexpr const char* kVZ = "(Z)V";
constexpr const char* kVI = "(I)V";
constexpr const char* kVS = "(Ljava/lang/String;)V";
constexpr const char* kVSS = "(Ljava/lang/String;Ljava/lang/String;)V";
constexpr const char* kVSSS = "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V";
constexpr const char* kVSI = "(Ljava/lang/String;I)V";
constexpr const char* kSS = "(Ljava/lang/String;)Ljava/lang/String;";
constexpr const char* kVIII = "(III)V";
constexpr const char* kVII = "(II)V";

// The synthesiser channel of the note-sample player (the MIDI output keeps the others).
constexpr int kSampleChannel = 15;
// Seconds until update sends the note-off for a sample.
constexpr float kSampleLength = 1.5f;

// The three readers below never fail: an argument that is missing or of another type reads as an
// empty string, 0 or false. No conversion takes place, so a bool read with integer gives 0.
std::string text(const Args& a, size_t i) {
    const auto* s = i < a.size() ? std::get_if<std::string>(&a[i]) : nullptr;
    return s ? *s : std::string();
}
int32_t integer(const Args& a, size_t i) {
    const auto* v = i < a.size() ? std::get_if<int32_t>(&a[i]) : nullptr;
    return v ? *v : 0;
}
bool boolean(const Args& a, size_t i) {
    const auto* v = i < a.size() ? std::get_if<bool>(&a[i]) : nullptr;
    return v && *v;
}

// Writes arguments as they would look in a call: a string "score" and the number 3 become "score",
// 3 with the quotes kept. No arguments give an empty text.
std::string describe(const Args& args) {
    std::string out;
    for (const JavaValue& v : args) {
        if (!out.empty()) out += ", ";
        std::visit(
            [&out](const auto& x) {
                using T = std::decay_t<decltype(x)>;
                if constexpr (std::is_same_v<T, std::monostate>) {
                    out += "null";
                } else if constexpr (std::is_same_v<T, bool>) {
                    // Booleans need a branch of their own, or std::to_string would print them as 1
                    // and 0.
                    out += x ? "true" : "false";
                } else if constexpr (std::is_same_v<T, std::string>) {
                    out += '"' + x + '"';
                } else if constexpr (std::is_same_v<T, std::vector<uint8_t>>) {
                    // Room for a space, two hex digits and the closing zero. The bytes 144, 60 and
                    // 100 come out as [90 3c 64].
                    char hex[4];
                    out += "[";
                    for (size_t i = 0; i < x.size(); ++i) {
                        std::snprintf(hex, sizeof hex, i ? " %02x" : "%02x", x[i]);
                        out += hex;
                    }
                    out += "]";
                } else {
                    out += std::to_string(x);
                }
            },
            v);
    }
    return out;
}

// Keeps what follows the last slash, so the log shows "FunctionLibrary" for kGeneral; a path
// without a slash is returned whole.
std::string shortClass(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string stamp() {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S", &tm);
    return buf;
}

// Appends to a log of the data folder; a link planted in its place is not followed.
int openLog(const std::string& path) {
    // O_APPEND puts each write at the current end of the file and keeps earlier runs' lines. On
    // failure the negative descriptor is returned and kept, and appendLine then drops its lines,
    // so a missing log does not stop the program.
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0)
        engine::logAt(engine::LogLevel::Error, kLogTag, "java side: cannot open %s: %s", path.c_str(),
                      std::strerror(errno));
    return fd;
}

// Takes the line by value so the newline can be added to it and both go out in one write, without
// a separate write for the line end.
void appendLine(int fd, std::string line) {
    if (fd < 0) return;
    line += '\n';
    if (::write(fd, line.data(), line.size()) < 0) return;  // a log line lost is not worth more
}

std::string bytesText(unsigned long long value) {
    return std::to_string(value);
}

void reg(const char* cls, const char* name, const char* sig, engine::JavaBridge::StaticMethod fn) {
    engine::JavaBridge::getInstance().registerStaticMethod(cls, name, sig, std::move(fn));
}

// The MIDI key of a note sample's path ("music/c4.mp3" -> the table's "c4"); 0 when unknown.
int keyOfSample(const std::string& path) {
    // The stem drops the folder and the last extension. The comparison is exact, so case matters.
    std::string name = fs::path(path).stem().string();
    for (const NoteNameEntry& entry : NOTE_NAME_TABLE)
        if (name == entry.name) return entry.midiNumber;
    return 0;
}

}  // namespace

JavaSide::JavaSide(const std::string& writableDir, bool withSound)
    : writableDir_(writableDir), withSound_(withSound) {
    // File names are appended directly to this path, so "/tmp/game" has to become "/tmp/game/". An
    // empty path stays empty, and the files then land in the working directory.
    if (!writableDir_.empty() && writableDir_.back() != '/') writableDir_ += '/';
    analyticsLog_ = openLog(writableDir_ + "analytics.log");
    callLog_ = openLog(writableDir_ + "java_side.log");

    // Builds the overlay's nodes once; from then on they are only shown, hidden, moved or resized.
    // The ad screen is added after the two strips so that it lies over them, and its title,
    // progress bar and close button are its children, so hiding it hides them too.
    overlay_ = engine::Node::create();
    nativeStrip_ = engine::LayerColor::create(engine::Color4B(40, 120, 200, 230), 720.f, 120.f);
    bannerStrip_ = engine::LayerColor::create(engine::Color4B(250, 200, 40, 230), 720.f, kBannerHeight);
    adScreen_ = engine::LayerColor::create(engine::Color4B(20, 20, 30, 240), 720.f, 1280.f);
    adProgress_ = engine::LayerColor::create(engine::Color4B(90, 200, 90, 255), 0.f, 16.f);
    adClose_ = engine::LayerColor::create(engine::Color4B(230, 230, 230, 255), 120.f, 80.f);
    // A cross on the close button, out of two turned bars.
    for (float angle : {45.f, -45.f}) {
        auto* bar = engine::LayerColor::create(engine::Color4B(40, 40, 40, 255), 60.f, 8.f);
        // A layer has to honour its anchor to turn about its own middle; both bars then cross at
        // (60, 40), the centre of the 120x80 button.
        bar->setIgnoreAnchorPointForPosition(false);
        bar->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        bar->setPosition(60.f, 40.f);
        bar->setRotation(angle);
        adClose_->addChild(bar);
    }
    adProgress_->setPosition(0.f, 300.f);
    // The button is placed from the same rectangle that interceptTouch tests, so the drawn and the
    // tappable area stay together.
    adClose_->setPosition(closeButtonRect().origin);
    // The label can come back null, for instance without the font; adTitle_ is therefore tested
    // here and in refreshOverlay.
    adTitle_ = engine::Label::createWithTTF("", "fonts/arial.ttf", 48.f);
    if (adTitle_) {
        adTitle_->setPosition(360.f, 700.f);
        adScreen_->addChild(adTitle_);
    }
    if (auto* bannerText = engine::Label::createWithTTF("banner ad", "fonts/arial.ttf", 36.f)) {
        bannerText->setTextColor(engine::Color4B(60, 40, 0, 255));
        bannerText->setPosition(360.f, kBannerHeight / 2.f);
        bannerStrip_->addChild(bannerText);
    }
    adScreen_->addChild(adProgress_);
    adScreen_->addChild(adClose_);
    overlay_->addChild(nativeStrip_);
    overlay_->addChild(bannerStrip_);
    overlay_->addChild(adScreen_);
    // Gives the new nodes their first visibility and positions, which hides the ad screen until an
    // ad starts.
    refreshOverlay();
}

JavaSide::~JavaSide() {
    shutdown();
    for (int fd : {analyticsLog_, callLog_})
        if (fd >= 0) ::close(fd);
    // The registered methods point at this object.
    engine::JavaBridge::getInstance().reset();
}

// Releases the synthesiser and forgets the sounding notes, whose note-offs would have no receiver.
// synthTried_ stays as it is, so after an attempt synth() returns null instead of opening a new
// one. Calling this twice does no harm, and the destructor calls it again.
void JavaSide::shutdown() {
    synth_.reset();
    held_.clear();
}

engine::Node* JavaSide::overlay() const {
    return overlay_.get();
}

// In the 720x1280 design space, x from 580 to 700 and y from 1180 to 1260. The points given to
// interceptTouch must use the same space.
engine::Rect JavaSide::closeButtonRect() const {
    return engine::Rect(580.f, 1180.f, 120.f, 80.f);
}

// Speaks of the full-width banner only; the half banner has its own flag, which refreshOverlay
// combines with bannerLoaded_.
bool JavaSide::isBannerShown() const {
    return bannerLoaded_ && bannerVisible_;
}

// Goes both to the engine's log and, with a time stamp, to java_side.log. Analytics lines below go
// to their file alone.
void JavaSide::note(const std::string& line) {
    engine::logAt(engine::LogLevel::Info, kLogTag, "java side: %s", line.c_str());
    appendLine(callLog_, stamp() + ' ' + line);
}

void JavaSide::analytics(const std::string& line) {
    appendLine(analyticsLog_, stamp() + ' ' + line);
}

// Opens the synthesiser on first use, on the mixer if that works and otherwise by itself. The
// attempt is made once: a failure is remembered and logged a single time, so later notes do not
// pay for another try. Callers must expect null, which is also the answer when sound is switched
// off.
engine::FluidSynthOutput* JavaSide::synth() {
    if (!withSound_) return nullptr;
    if (!synthTried_) {
        synthTried_ = true;
        synth_ = engine::FluidSynthOutput::openOnMixer();
        if (!synth_) synth_ = engine::FluidSynthOutput::open();
        if (!synth_) note("no synthesiser: notes and MIDI stay silent");
    }
    return synth_.get();
}

// The registered lambdas capture this object, so it must stay where it is until the destructor
// resets the bridge.
void JavaSide::install() {
    registerGeneral();
    registerAds();
    registerAnalytics();
    registerServices();
    registerSound();
    // Loading the soundfont takes a good part of a second: better at start-up than inside the
    // frame of the first tap, whose note would sound that much late.
    synth();
}

// Every call of these is only written down (store pages, share sheets, vibration...).
#define LOGGED(cls, name, sig, result)                                \
    reg(cls, name, sig, [this](const Args& a) -> JavaValue {          \
        note(shortClass(cls) + "." + name + "(" + describe(a) + ")"); \
        return result;                                                \
    })
// Like LOGGED, but written to analytics.log and always returning the empty value, so it fits void
// methods. In both macros the lambda captures nothing but this, so the name has to be a literal; a
// loop variable would not compile there, and the share methods further down write their lambda
// out.
#define ANALYTICS(cls, name, sig)                                          \
    reg(cls, name, sig, [this](const Args& a) -> JavaValue {               \
        analytics(shortClass(cls) + "." + name + "(" + describe(a) + ")"); \
        return {};                                                         \
    })

void JavaSide::registerGeneral() {
    reg(kGeneral, "alert", kVS, [this](const Args& a) -> JavaValue {
        note("FunctionLibrary.alert(" + describe(a) + ")");
        engine::MessageBox::show("", text(a, 0));
        return {};
    });
    LOGGED(kGeneral, "showAppWall", kV, JavaValue());
    LOGGED(kGeneral, "doRate", kV, JavaValue());
    reg(kGeneral, "isNetworkConnected", kZ, [](const Args&) -> JavaValue { return true; });
    // The flag in the signature is not read; each call tries to show the interstitial.
    reg(kGeneral, "doShowFullAd", kVZ, [this](const Args&) -> JavaValue {
        startInterstitial();
        return {};
    });
    reg(kGeneral, "canShowVedioAd", kZ, [this](const Args&) -> JavaValue { return video_.loaded; });
    reg(kGeneral, "doShowVedioAd", kV, [this](const Args&) -> JavaValue {
        startVideo();
        return {};
    });
    // A negative countdown means that no load is running. Testing it along with the loaded flag
    // makes repeated requests harmless: they neither restart a running load nor reload a finished
    // one. The interstitial and the video use the same test.
    reg(kGeneral, "startLoadAds", kV, [this](const Args&) -> JavaValue {
        if (!bannerLoaded_ && bannerLoadIn_ < 0.f) bannerLoadIn_ = kBannerLoadTime;
        return {};
    });
    reg(kGeneral, "doRequestFullAd", kV, [this](const Args&) -> JavaValue {
        if (!interstitial_.loaded && interstitial_.loadIn < 0.f) interstitial_.loadIn = kInterstitialLoadTime;
        return {};
    });
    reg(kGeneral, "isFullAdFinished", kZ, [this](const Args&) -> JavaValue { return interstitial_.loaded; });
    reg(kGeneral, "isBannerAdLoaded", kZ, [this](const Args&) -> JavaValue { return bannerLoaded_; });
    // Only the flag changes here; refreshOverlay works out the position, and does so even while
    // the banner is hidden, so it appears in the right place later.
    reg(kGeneral, "setBannerIsTop", kVZ, [this](const Args& a) -> JavaValue {
        bannerTop_ = boolean(a, 0);
        refreshOverlay();
        return {};
    });
    // The game hears onBannerShow only when the banner goes from hidden to shown, not on a
    // repeated "true". If the banner is still loading, nothing is reported here, and update makes
    // the call once the load ends.
    reg(kGeneral, "setBannerVisible", kVZ, [this](const Args& a) -> JavaValue {
        const bool wasShown = isBannerShown();
        bannerVisible_ = boolean(a, 0);
        refreshOverlay();
        if (!wasShown && isBannerShown())
            Java_cn_velmora_toolkit_FunctionLibrary_onBannerShow(nullptr, nullptr);
        return {};
    });
    reg(kGeneral, "setHalfBannerAdVisiable", kVZ, [this](const Args& a) -> JavaValue {
        halfBannerVisible_ = boolean(a, 0);
        refreshOverlay();
        return {};
    });
    reg(kGeneral, "getBannerHeight", kF, [](const Args&) -> JavaValue { return kBannerHeight; });
    ANALYTICS(kGeneral, "doEventByName", kVS);
    ANALYTICS(kGeneral, "setPlayerLevel", kVI);
    ANALYTICS(kGeneral, "doEventVaule", kVSI);
    ANALYTICS(kGeneral, "doEventPageStart", kVS);
    ANALYTICS(kGeneral, "doEventPageEnd", kVS);
    LOGGED(kGeneral, "doOpenStoreUrl", kVS, JavaValue());
    LOGGED(kGeneral, "doOpenStoreUrlForCorlunet", kVS, JavaValue());
    LOGGED(kGeneral, "doListDeveloperApps", kVS, JavaValue());
    LOGGED(kGeneral, "doSendEmail", kV, JavaValue());
    // Unlike the calls that are merely logged, this one does its work, and the game gets the real
    // outcome as the result.
    reg(kGeneral, "copyToPhoto", "(Ljava/lang/String;Ljava/lang/String;)Z",
        [this](const Args& a) -> JavaValue {
            bool ok = false;
            copyToPhotos(text(a, 0), text(a, 1), ok);
            return ok;
        });
    LOGGED(kGeneral, "setHorizontalAlignment", kVI, JavaValue());
    LOGGED(kGeneral, "doShake", kVI, JavaValue());
    LOGGED(kGeneral, "doShareImage", kVSSS, JavaValue());
    // These two queries have no source of data here, so they answer with an empty string.
    reg(kGeneral, "GetInstallApps", kS, [](const Args&) -> JavaValue { return std::string(); });
    reg(kGeneral, "GetOnlineParam", kSS, [](const Args&) -> JavaValue { return std::string(); });
    reg(kGeneral, "GetDeviceIdentify", kS,
        [](const Args&) -> JavaValue { return std::string("desktop-linux"); });
    reg(kGeneral, "GetReleaseVersion", kS,
        [](const Args&) -> JavaValue { return engine::Device::getOSVersion(); });
    LOGGED(kGeneral, "vibrate", kVI, JavaValue());
    LOGGED(kGeneral, "cancelVibrate", kV, JavaValue());
    LOGGED(kGeneral, "openWebUrl", kVS, JavaValue());
    // Sizes are returned as decimal text in bytes: 4194304 pages of 4096 bytes read "17179869184".
    // Each factor is widened before the multiplication, so the product does not overflow where
    // long has 32 bits.
    reg(kGeneral, "getTotalMemory", kS, [](const Args&) -> JavaValue {
        return bytesText((unsigned long long)sysconf(_SC_PHYS_PAGES) *
                         (unsigned long long)sysconf(_SC_PAGESIZE));
    });
    reg(kGeneral, "getMemoryFree", kS, [](const Args&) -> JavaValue {
        return bytesText((unsigned long long)sysconf(_SC_AVPHYS_PAGES) *
                         (unsigned long long)sysconf(_SC_PAGESIZE));
    });
    // Measures the file system that holds the writable folder. f_blocks counts units of f_frsize,
    // not of f_bsize, so these two belong together. If the query fails the answer is empty.
    reg(kGeneral, "getInternalToatalSpace", kS, [this](const Args&) -> JavaValue {
        struct statvfs fsStat {};
        if (statvfs(writableDir_.c_str(), &fsStat) != 0) return std::string();
        return bytesText((unsigned long long)fsStat.f_blocks * fsStat.f_frsize);
    });
    reg(kGeneral, "getCurVersionName", kS, [](const Args&) -> JavaValue { return std::string("1.0.0"); });
    reg(kGeneral, "getCurVersionCode", kI, [](const Args&) -> JavaValue { return int32_t(1); });
}

void JavaSide::registerAds() {
    // Both request names start the same countdown, and only if no video is loaded or loading;
    // calling one after the other is the same as calling one.
    reg(kRewarded, "startLoadAds", kV, [this](const Args&) -> JavaValue {
        if (!video_.loaded && video_.loadIn < 0.f) video_.loadIn = kVideoLoadTime;
        return {};
    });
    reg(kRewarded, "requestAds", kV, [this](const Args&) -> JavaValue {
        if (!video_.loaded && video_.loadIn < 0.f) video_.loadIn = kVideoLoadTime;
        return {};
    });
    reg(kRewarded, "isRewardedAdLoaded", kZ, [this](const Args&) -> JavaValue { return video_.loaded; });
    reg(kRewarded, "showReardedAd", kV, [this](const Args&) -> JavaValue {
        startVideo();
        return {};
    });

    // The number is stored as given; refreshOverlay puts the strip at the top for 1 and at the
    // bottom for any other value.
    reg(kNativeAds, "setVerticalGravity", kVI, [this](const Args& a) -> JavaValue {
        nativeGravity_ = integer(a, 0);
        refreshOverlay();
        return {};
    });
    reg(kNativeAds, "showBanner", kVZ, [this](const Args&) -> JavaValue {
        nativeBannerVisible_ = true;
        refreshOverlay();
        return {};
    });
    reg(kNativeAds, "hideBanner", kV, [this](const Args&) -> JavaValue {
        nativeBannerVisible_ = false;
        refreshOverlay();
        return {};
    });
    // Read from the node itself, so the answer follows the strip if its size is changed in the
    // constructor.
    reg(kNativeAds, "getBannerHeight", kF,
        [this](const Args&) -> JavaValue { return nativeStrip_->getContentSize().height; });
    LOGGED(kNativeAds, "loadAds", kV, JavaValue());
    LOGGED(kAppWall, "start", kV, JavaValue());
}

void JavaSide::registerAnalytics() {
    ANALYTICS(kFirebase, "trackEvent", kVS);
    ANALYTICS(kFirebase, "trackEvent2", kVSSS);
    ANALYTICS(kFirebase, "trackLevelUp", kVI);
    ANALYTICS(kGameAnalytics, "doEventByName", kVS);
    ANALYTICS(kGameAnalytics, "doEventVaule", kVSI);
    ANALYTICS(kGameAnalytics, "setPlayerLevel", kVI);
    ANALYTICS(kGameAnalytics, "startLevel", kVS);
    ANALYTICS(kGameAnalytics, "finishLevel", kVS);
    ANALYTICS(kGameAnalytics, "failLevel", kVS);
    // The descriptor stands for a String, an int and a double, all of which describe writes into
    // the line.
    ANALYTICS(kGameAnalytics, "buy", "(Ljava/lang/String;ID)V");
    ANALYTICS(kGameAnalytics, "use", "(Ljava/lang/String;ID)V");
}

void JavaSide::registerServices() {
    // No game services on the desktop: never available, never connected.
    reg(kGameService, "isGooglePlayServicesAvailable", kZ, [](const Args&) -> JavaValue { return false; });
    reg(kGameService, "isConnected", kZ, [](const Args&) -> JavaValue { return false; });
    LOGGED(kGameService, "reConnectGameService", kV, JavaValue());
    LOGGED(kGameService, "connectForcely", kV, JavaValue());
    LOGGED(kGameService, "submitScore", kVSI, JavaValue());
    LOGGED(kGameService, "showLeaderboard", kVS, JavaValue());
    LOGGED(kGameService, "unlockAchievement", kVS, JavaValue());
    LOGGED(kGameService, "incrementAchievement", kVSI, JavaValue());
    LOGGED(kGameService, "showAchievement", kV, JavaValue());
    // The result has to be a string to suit the signature, so the empty one is given instead of
    // JavaValue().
    LOGGED(kGameService, "getTopScore", kSS, std::string());
    LOGGED(kGameService, "getLeaderboardRank", kSS, std::string());

    // Remote config answers from "remote_config.json" in the writable folder, an object of
    // key -> value; a key it lacks reads as the empty value, as the real service answers.
    auto config = std::make_shared<rapidjson::Document>();
    {
        std::string data =
            engine::FileUtils::getInstance().getStringFromFile(writableDir_ + "remote_config.json");
        // The iterative parser does not recurse, so deeply nested input cannot use up the call
        // stack.
        config->Parse<rapidjson::kParseIterativeFlag>(data.c_str());
        // A missing file, broken JSON or a top level that is not an object all end as an empty
        // object. FindMember needs an object, so this has to come before the first lookup.
        if (!config->IsObject()) config->SetObject();
    }
    auto member = [config](const Args& a) -> const rapidjson::Value* {
        const std::string key = text(a, 0);
        auto it = config->FindMember(key.c_str());
        return it == config->MemberEnd() ? nullptr : &it->value;
    };
    // The getters do not convert between types: a value stored as "5" is a string for getString
    // and reads as 0 through getLong.
    reg(kRemoteConfig, "getString", kSS, [member](const Args& a) -> JavaValue {
        const rapidjson::Value* v = member(a);
        return v && v->IsString() ? std::string(v->GetString()) : std::string();
    });
    reg(kRemoteConfig, "getBoolean", "(Ljava/lang/String;)Z", [member](const Args& a) -> JavaValue {
        const rapidjson::Value* v = member(a);
        return v && v->IsBool() && v->GetBool();
    });
    // A number written with a fraction part is not an Int64, so 3.0 gives 0 here while getDouble
    // returns it. The other way round works: getDouble turns a plain 3 into 3.0.
    reg(kRemoteConfig, "getLong", "(Ljava/lang/String;)J", [member](const Args& a) -> JavaValue {
        const rapidjson::Value* v = member(a);
        return v && v->IsInt64() ? v->GetInt64() : int64_t(0);
    });
    reg(kRemoteConfig, "getDouble", "(Ljava/lang/String;)D", [member](const Args& a) -> JavaValue {
        const rapidjson::Value* v = member(a);
        return v && v->IsNumber() ? v->GetDouble() : 0.0;
    });

    // Sharing "succeeds" at once: the share sheet is only written down.
    for (const char* name : {"facebookShare", "twitterShare", "systemShare"}) {
        // facebookShare takes four strings and the other two take three, and the descriptor has to
        // say so for the call to be matched.
        const char* sig = std::string(name) == "facebookShare"
                              ? "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V"
                              : kVSSS;
        // Capturing the pointer is enough because the names are string literals, which last as
        // long as the program. The success callback runs before the game's share call returns.
        reg(kShare, name, sig, [this, name](const Args& a) -> JavaValue {
            note(std::string("SocialShareLibrary.") + name + "(" + describe(a) + ")");
            Java_cn_velmora_toolkit_SocialShareLibrary_onShareSuccess(nullptr, nullptr);
            return {};
        });
    }
    reg(kShare, "getSharePlatform", kI, [](const Args&) -> JavaValue { return int32_t(0); });
    LOGGED(kShare, "inviteFriend", kVSS, JavaValue());
    LOGGED(kShare, "alert", kVS, JavaValue());
    LOGGED(kShare, "feedback", kV, JavaValue());

    // No dialog appears: the exit is confirmed at once, from inside the game's own call.
    reg(kMyApp, "showExitDialog", kV, [this](const Args&) -> JavaValue {
        note("MyAppLibrary.showExitDialog()");
        Java_org_appshell_cpp_MyAppLibrary_onExitCompleted(nullptr, nullptr);
        return {};
    });
    LOGGED(kMyAppHelper, "correctLocalization", kV, JavaValue());
}

void JavaSide::registerSound() {
    reg(kNotePlayer, "playSound", kVS, [this](const Args& a) -> JavaValue {
        playSample(text(a, 0));
        return {};
    });
    reg(kNotePlayer, "startPreload", kV, [this](const Args&) -> JavaValue {
        if (notePreloadIn_ < 0.f) notePreloadIn_ = kNotePreloadTime;
        return {};
    });
    // Does nothing if the argument is missing or is not a byte array.
    reg(kMidi, "sendMIDIEvent", "([B)V", [this](const Args& a) -> JavaValue {
        const auto* bytes = a.empty() ? nullptr : std::get_if<std::vector<uint8_t>>(&a[0]);
        if (bytes && synth()) synth()->sendRaw(*bytes);
        return {};
    });
    // Registers a message that takes three integers. The synthesiser is looked up on each call and
    // not captured, since shutdown may have released it in the meantime.
    auto three = [this](const char* name, void (engine::FluidSynthOutput::*fn)(int, int, int)) {
        reg(kMidi, name, kVIII, [this, fn](const Args& a) -> JavaValue {
            if (engine::FluidSynthOutput* s = synth()) (s->*fn)(integer(a, 0), integer(a, 1), integer(a, 2));
            return {};
        });
    };
    three("sendNoteOn", &engine::FluidSynthOutput::noteOn);
    three("sendPolyphonicKeyPressure", &engine::FluidSynthOutput::keyPressure);
    three("sendControlChange", &engine::FluidSynthOutput::controlChange);
    three("sendPitchBend", &engine::FluidSynthOutput::pitchBend);
    // Registered by hand because noteOff takes only channel and key; the third value of the Java
    // signature is dropped.
    reg(kMidi, "sendNoteOff", kVIII, [this](const Args& a) -> JavaValue {
        if (engine::FluidSynthOutput* s = synth()) s->noteOff(integer(a, 0), integer(a, 1));
        return {};
    });
    reg(kMidi, "sendProgramChange", kVII, [this](const Args& a) -> JavaValue {
        if (engine::FluidSynthOutput* s = synth()) s->programChange(integer(a, 0), integer(a, 1));
        return {};
    });
    reg(kMidi, "sendChannelPressure", kVII, [this](const Args& a) -> JavaValue {
        if (engine::FluidSynthOutput* s = synth()) s->channelPressure(integer(a, 0), integer(a, 1));
        return {};
    });
    // The path is read through FileUtils and the bytes are handed over whole. An unreadable or
    // empty file and one the synthesiser refuses end in the same log line, and the game is not
    // told.
    reg(kMidi, "playMidiFile", kVS, [this](const Args& a) -> JavaValue {
        const std::string path = text(a, 0);
        note("MidiDriveLibrary.playMidiFile(" + describe(a) + ")");
        if (engine::FluidSynthOutput* s = synth()) {
            const std::vector<uint8_t> data = engine::FileUtils::getInstance().getDataFromFile(path);
            if (data.empty() || !s->playMidiFile(data)) note("MIDI file not played: " + path);
        }
        return {};
    });
    // Uses synth_ directly: stopping must not be what opens a synthesiser.
    reg(kMidi, "stopPlayingMidiFile", kV, [this](const Args&) -> JavaValue {
        if (synth_) synth_->stopMidiFile();
        return {};
    });
}

#undef LOGGED
#undef ANALYTICS

void JavaSide::playSample(const std::string& path) {
    const int key = keyOfSample(path);
    if (key <= 0) return;  // "empty", "mute" or a name the table lacks
    engine::FluidSynthOutput* s = synth();
    if (!s) return;
    // The note samples are piano notes, whatever the MIDI output's instrument is.
    s->programChange(kSampleChannel, 0);
    // The sample channel is separate from the channels of the MIDI output, so choosing the piano
    // above leaves their instruments alone.
    s->noteOn(kSampleChannel, key, 100);
    // Nobody else ends this note: update counts the entry down and sends the note-off after
    // kSampleLength seconds.
    held_.push_back({kSampleChannel, key, kSampleLength});
}

void JavaSide::copyToPhotos(const std::string& path, const std::string& name, bool& ok) {
    // Only the last part of the name is used: the album is one folder.
    std::string file = fs::path(name).filename().string();
    // The file name of "trips/cat.png" is "cat.png", while "trips/" leaves nothing and ".." would
    // name a folder, so such names become picture.png.
    if (file.empty() || file == "." || file == "..") file = "picture.png";
    // With an error code the call does not throw when the folder cannot be made; the write below
    // then fails and ok becomes false.
    std::error_code ec;
    fs::create_directories(writableDir_ + "photos", ec);
    engine::FileUtils& files = engine::FileUtils::getInstance();
    // Written as a new file renamed into place: a link planted in the album is replaced, not followed.
    std::vector<uint8_t> picture = files.getDataFromFile(path);
    // An empty result from reading stops the copy before the write, so a missing picture does not
    // leave an empty file in the album.
    ok = !picture.empty() && files.writeDataToFile(picture, writableDir_ + "photos/" + file);
    note("FunctionLibrary.copyToPhoto(\"" + path + "\", \"" + name + "\") -> " +
         (ok ? "photos/" + file : std::string("not copied")));
}

void JavaSide::startVideo() {
    // One ad at a time: update and interceptTouch rely on the two showing flags never being set
    // together.
    if (video_.showing || interstitial_.showing) return;
    // The game still gets an answer when no video is ready, so it does not wait for one; the
    // cancel callback runs inside its call.
    if (!video_.loaded) {
        note("RewardedAdsLibrary: no video ready, reported canceled");
        Java_cn_velmora_toolkit_RewardedAdsLibrary_onRewardedAdCanceled(nullptr, nullptr);
        return;
    }
    // The video stays marked as loaded while it plays; endVideo clears that. Play time starts at
    // zero because the same record serves one ad after another.
    video_.showing = true;
    video_.shownFor = 0.f;
    note("RewardedAdsLibrary: video playing");
    refreshOverlay();
}

// The state, including the countdown for the next video, is settled before the callback, so game
// code that asks about ads or starts one from there finds this ad finished. viewed is true only
// when the full length has played, and it decides between the viewed and the canceled callback.
void JavaSide::endVideo(bool viewed) {
    video_.showing = false;
    video_.loaded = false;
    video_.loadIn = kVideoLoadTime;  // the next one loads by itself
    refreshOverlay();
    note(std::string("RewardedAdsLibrary: video ") + (viewed ? "viewed" : "canceled"));
    if (viewed)
        Java_cn_velmora_toolkit_RewardedAdsLibrary_onRewardedAdViewed(nullptr, nullptr);
    else
        Java_cn_velmora_toolkit_RewardedAdsLibrary_onRewardedAdCanceled(nullptr, nullptr);
}

void JavaSide::startInterstitial() {
    if (video_.showing || interstitial_.showing) return;
    interstitial_.showing = true;
    interstitial_.shownFor = 0.f;
    // A click on the previous interstitial must not count for this one.
    interstitial_.clicked = false;
    note("FunctionLibrary: interstitial shown");
    refreshOverlay();
}

// As in endVideo, the callback comes last. No new load starts here, however: the game has to ask
// for it through doRequestFullAd.
void JavaSide::endInterstitial(bool clicked) {
    interstitial_.showing = false;
    interstitial_.loaded = false;
    refreshOverlay();
    note(std::string("FunctionLibrary: interstitial closed") + (clicked ? " after a click" : ""));
    if (clicked)
        Java_cn_velmora_toolkit_FunctionLibrary_onInterstitialClickClosed(nullptr, nullptr);
    else
        Java_cn_velmora_toolkit_FunctionLibrary_onInterstitialClosed(nullptr, nullptr);
}

// Each countdown runs while it is zero or more and fires in the frame that takes it below zero:
// with 0.010 left and a step of 0.016 it reaches -0.006 and fires. Setting it back to a negative
// value then keeps it from firing again until a new request.
void JavaSide::update(float dt) {
    if (video_.loadIn >= 0.f && (video_.loadIn -= dt) < 0.f) {
        // The flag and the countdown are set before the callback, so the game can show the video
        // straight from it.
        video_.loaded = true;
        video_.loadIn = -1.f;
        Java_cn_velmora_toolkit_RewardedAdsLibrary_onNativeRewardedAdLoaded(nullptr, nullptr);
    }
    if (interstitial_.loadIn >= 0.f && (interstitial_.loadIn -= dt) < 0.f) {
        interstitial_.loaded = true;
        interstitial_.loadIn = -1.f;
    }
    if (bannerLoadIn_ >= 0.f && (bannerLoadIn_ -= dt) < 0.f) {
        bannerLoadIn_ = -1.f;
        bannerLoaded_ = true;
        refreshOverlay();
        // Tells the game about a banner it made visible before the load was done; setBannerVisible
        // covers the opposite order.
        if (bannerVisible_) Java_cn_velmora_toolkit_FunctionLibrary_onBannerShow(nullptr, nullptr);
    }
    if (notePreloadIn_ >= 0.f && (notePreloadIn_ -= dt) < 0.f) {
        notePreloadIn_ = -2.f;  // once
        Java_org_appshell_cpp_SoundNotePlayer_onPreloadCompleted(nullptr, nullptr);
    }
    // With no video playing this refers to the interstitial, showing or not, hence the test that
    // follows. The address later tells which of the two it is.
    Ad& shown = video_.showing ? video_ : interstitial_;
    if (shown.showing) {
        shown.shownFor += dt;
        const float length = &shown == &video_ ? kVideoLength : kInterstitialLength;
        // The bar grows with the share of the play time, so half the length gives 360 points. The
        // cap keeps a long last frame from pushing it past the screen edge.
        adProgress_->changeWidth(720.f * std::min(1.f, shown.shownFor / length));
        // Running to the end counts as viewed for a video. An interstitial closes by itself too
        // and reports whether it was tapped along the way.
        if (shown.shownFor >= length) {
            if (&shown == &video_)
                endVideo(true);
            else
                endInterstitial(interstitial_.clicked);
        }
    }
    // The index moves on only when nothing is erased, because erasing shifts the next note into
    // the current place and it would be skipped otherwise.
    for (size_t i = 0; i < held_.size();) {
        if ((held_[i].left -= dt) <= 0.f) {
            if (synth_) synth_->noteOff(held_[i].channel, held_[i].key);
            held_.erase(held_.begin() + long(i));
        } else {
            ++i;
        }
    }
}

// Returns true for a touch that belongs to an ad, which the game should then not see. The owner is
// decided when the finger goes down and kept until it lifts: a touch begun on the game still
// reaches it if an ad appears meanwhile, and one begun on an ad stays swallowed if that ad runs
// out.
bool JavaSide::interceptTouch(engine::SdlInput::Phase phase, int, const engine::Vec2& point) {
    const bool covered = video_.showing || interstitial_.showing;
    if (phase == engine::SdlInput::Phase::Began) touchOnAd_ = covered;
    if (!touchOnAd_) return false;
    // Acts when the finger lifts, and only if an ad is still up; after one that ended by itself in
    // the meantime there is nothing left to close or click.
    if (phase == engine::SdlInput::Phase::Ended && covered) {
        if (closeButtonRect().containsPoint(point)) {
            // Closing a video early counts as canceled, even just before its end.
            if (video_.showing)
                endVideo(false);
            else
                endInterstitial(interstitial_.clicked);
        } else if (video_.showing) {
            // A tap on the video is reported at once and playback goes on, whereas a tap on an
            // interstitial is only remembered and decides which callback its closing makes.
            Java_cn_velmora_toolkit_RewardedAdsLibrary_onRewardedAdClicked(nullptr, nullptr);
        } else {
            interstitial_.clicked = true;
        }
    }
    // Cleared only after the branches above, so this last event is still swallowed along with the
    // rest of the touch.
    if (phase == engine::SdlInput::Phase::Ended || phase == engine::SdlInput::Phase::Cancelled)
        touchOnAd_ = false;
    return true;
}

// Derives the look of all overlay nodes from the flags without keeping anything of its own, so it
// can be called after any change and in any order.
void JavaSide::refreshOverlay() {
    const bool top = bannerTop_;
    // The half banner shows only while the full one does not. It is 360 points wide and starts at
    // 180, which centres it in 720; when both are wanted, the full width wins.
    bannerStrip_->setVisible(isBannerShown() || (bannerLoaded_ && halfBannerVisible_));
    bannerStrip_->changeWidth(isBannerShown() ? 720.f : 360.f);
    // The text is a child placed from the strip's left edge, so it has to be centred again after
    // each change of width: 360 for the full banner, 180 for the half one.
    for (size_t i = 0; i < bannerStrip_->getChildrenCount(); ++i)
        bannerStrip_->getChildren().at(i)->setPositionX(bannerStrip_->getContentSize().width / 2.f);
    bannerStrip_->setPosition(isBannerShown() ? 0.f : 180.f, top ? 1280.f - kBannerHeight : 0.f);
    // Positions are lower edges, so the top placement subtracts the height: the strip of 120 goes
    // to 1280 - 120 = 1160.
    nativeStrip_->setVisible(nativeBannerVisible_);
    nativeStrip_->setPosition(0.f,
                              nativeGravity_ == 1 ? 1280.f - nativeStrip_->getContentSize().height : 0.f);
    adScreen_->setVisible(video_.showing || interstitial_.showing);
    // One screen serves both kinds of ad, told apart by colour and title. The video's values are
    // set whenever it is showing, the interstitial's otherwise, even while the screen is hidden.
    adScreen_->setColor(video_.showing ? engine::Color3B(20, 20, 30) : engine::Color3B(60, 30, 70));
    if (adTitle_) adTitle_->setString(video_.showing ? "rewarded video playing" : "interstitial ad");
    // Makes a new ad start with an empty bar. If some other change calls this during an ad, the
    // next update restores the width from the time already shown.
    adProgress_->changeWidth(0.f);
}

}  // namespace desktop
