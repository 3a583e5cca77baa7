// Every process-wide instance registers its own reset with the ResetRegistry when it is first
// made, so each test starts from a fresh game without resetting anything by hand.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

#include "CSingleton.h"
#include "CStrinCfg.h"
#include "GameConfig.h"
#include "GameData.h"
#include "LittleGames/CGameBlockColorConfig.h"
#include "LittleGames/CGameDataMgr.h"
#include "LittleGames/CMusicManager.h"
#include "LittleGames/LittleGames_GameData.h"
#include "LittleGames/ObstacleManaer.h"
#include "LittleGames/chicken/DataManager.h"
#include "LittleGames/huan/CircleManager.h"
#include "LittleGames/huan/Utilities.h"
#include "MultiLanguageManager.h"
#include "SourceTree.h"
#include "challenge/ChallengesManager.h"
#include "engine/base/ResetRegistry.h"
#include "engine/testing/EngineTest.h"
#include "gui/zoxUiGlobalData.h"
#include "home/SignInManager.h"
#include "platform/CPlatformDelegate.h"
#include "platform/ads/AdsViewManager.h"
#include "platform/ads/CAdsDelegate.h"
#include "platform/ads/FullAdsHandler.h"
#include "platform/ads/NativeAdsDelegate.h"
#include "platform/ads/VideoAdsHandler.h"
#include "platform/dialogs/RateData.h"
#include "platform/jni/CAndroidIosDelegate.h"
#include "platform/jni/CJavaHelper.h"
#include "platform/jni/CSocialShareDelegate.h"
#include "platform/jni/FirebaseAnalyticsService.h"
#include "platform/jni/GameCenterPlatform.h"
#include "platform/jni/MyAppDelegate.h"
#include "platform/web/COnlineParamsManager.h"
#include "platform/web/CWorldBestRecordManager.h"
#include "song/MIDIDriver.h"
#include "song/SongKeyboardManager.h"
#include "song/SongManager.h"
#include "song/SongRecordManager.h"
#include "song/ThemeManager.h"

namespace {

// A row of the table: type is the class name as the source scan reads it, make creates the
// instance by asking for it, and registeredAs is the name its reset must have in the
// ResetRegistry.
struct Instance {
    std::string type;
    std::function<void()> make;
    std::string registeredAs;
};

// For classes with a getInstance() of their own. The text passed in must be the exact class name,
// since it serves both as the reset's name and as the word the source scan looks up.
template <typename T>
Instance byGetInstance(const std::string& type) {
    return {type, [] { T::getInstance(); }, type};
}
// For classes built on CSingleton<T>, where the template itself supplies the reset's name, so type
// is needed only for messages and for the source scan.
template <typename T>
Instance byCSingleton(const std::string& type) {
    return {type, [] { CSingleton<T>::getInstance(); }, CSingleton<T>::resetName()};
}

// Every process-wide instance of the game. A new one is added here, or the source scan fails.
std::vector<Instance> instances() {
    // Building the table creates no instance; that happens only when a row's make is called. This
    // lets the source scan read the type names without starting any part of the game. A class that
    // is removed stops its row from compiling.
    return {
        byGetInstance<ChallengesManager>("ChallengesManager"),
        byGetInstance<SignInManager>("SignInManager"),
        byGetInstance<CWorldBestRecordManager>("CWorldBestRecordManager"),
        byGetInstance<COnlineParamsManager>("COnlineParamsManager"),
        byGetInstance<RateData>("RateData"),
        byGetInstance<CPlatformDelegate>("CPlatformDelegate"),
        byGetInstance<GameCenterPlatform>("GameCenterPlatform"),
        byGetInstance<CSocialShareDelegate>("CSocialShareDelegate"),
        byGetInstance<MyAppDelegate>("MyAppDelegate"),
        byGetInstance<FirebaseAnalyticsService>("FirebaseAnalyticsService"),
        byGetInstance<CJavaHelper>("CJavaHelper"),
        byGetInstance<CAndroidIosDelegate>("CAndroidIosDelegate"),
        byGetInstance<AdsViewManager>("AdsViewManager"),
        byGetInstance<CAdsDelegate>("CAdsDelegate"),
        byGetInstance<FullAdsHandler>("FullAdsHandler"),
        byGetInstance<NativeAdsDelegate>("NativeAdsDelegate"),
        byGetInstance<VideoAdsHandler>("VideoAdsHandler"),
        byGetInstance<zoxUiGlobalData>("zoxUiGlobalData"),
        byGetInstance<GameConfig>("GameConfig"),
        byGetInstance<SongManager>("SongManager"),
        byGetInstance<SongRecordManager>("SongRecordManager"),
        byGetInstance<ThemeManager>("ThemeManager"),
        byGetInstance<SongKeyboardManager>("SongKeyboardManager"),
        byGetInstance<GameData>("GameData"),
        byGetInstance<MultiLanguageManager>("MultiLanguageManager"),
        byGetInstance<LittleGames_GameData>("LittleGames_GameData"),
        byGetInstance<ObjectManager>("ObjectManager"),
        byGetInstance<Audio>("Audio"),
        byCSingleton<MIDIDriver>("MIDIDriver"),
        byCSingleton<DataManager>("DataManager"),
        byCSingleton<CGameBlockColorConfig>("CGameBlockColorConfig"),
        byCSingleton<ObstacleManaer>("ObstacleManaer"),
        byCSingleton<CStrinCfg>("CStrinCfg"),
        byCSingleton<CMusicManager>("CMusicManager"),
        byCSingleton<CGameDataMgr>("CGameDataMgr"),
    };
}

// The two tests that really create instances run on this fixture; the source scan further down
// reads only text and is a plain TEST.
class SingletonsTest : public engine::testing::EngineTest {};

TEST_F(SingletonsTest, EveryInstanceRegistersItsResetWhenMade) {
    usePackageResources();
    for (const auto& instance : instances()) {
        SCOPED_TRACE(instance.type);
        // The value returned by getInstance() is dropped, as only the side effect counts: making
        // the instance has to enter its reset in the registry.
        instance.make();
        // EXPECT and not ASSERT, so one run names every class that does not register.
        EXPECT_TRUE(engine::ResetRegistry::has(instance.registeredAs)) << instance.registeredAs;
    }
}

// The test above shows that a reset is entered, this one that running it ends the instance. Two
// CSingleton classes stand for the rest, as they share the template's code.
TEST_F(SingletonsTest, ResettingEndsTheCSingletonInstances) {
    // Both are made first; otherwise hasInstance() could be false below simply because nothing had
    // asked for them.
    CSingleton<CStrinCfg>::getInstance();
    CSingleton<DataManager>::getInstance();
    engine::ResetRegistry::resetAll();
    EXPECT_FALSE(CSingleton<CStrinCfg>::hasInstance());
    EXPECT_FALSE(CSingleton<DataManager>::hasInstance());
}

// A getInstance() defined in Classes/ or a CSingleton<T> base the table above does not know.
TEST(SingletonSources, EveryInstanceInTheSourcesIsInTheTable) {
    // The comparison goes from the sources to the table: a singleton found in the code must have a
    // row here.
    std::set<std::string> known;
    for (const auto& instance : instances()) known.insert(instance.type);
    for (const auto& file : conventions::classesSources()) {
        // Judged for the file as a whole: one call to ResetRegistry::add or one use of CSingleton<
        // covers each getInstance() defined in it.
        const bool registers = file.code.find("ResetRegistry::add(") != std::string::npos ||
                               file.code.find("CSingleton<") != std::string::npos;
        // Matches a definition outside the class with its brace on the same line, and not a call,
        // which has no brace behind it. The word before it is the class: "GameData*
        // GameData::getInstance() {" gives GameData.
        for (size_t at : conventions::occurrences(file.code, "::getInstance() {")) {
            const std::string type = conventions::wordBefore(file.code, at);
            EXPECT_TRUE(known.count(type)) << file.path << ": " << type << " is not in the table";
            EXPECT_TRUE(registers) << file.path << ": " << type << " registers no reset";
        }
        // A class that inherits getInstance() from CSingleton has no definition for the first
        // search to find, so its base clause is searched instead.
        for (size_t at : conventions::occurrences(file.code, "public CSingleton<")) {
            // The word behind the angle bracket is the template argument: "class DataManager :
            // public CSingleton<DataManager>" gives DataManager, which must be the type text of
            // its row.
            const std::string type =
                conventions::wordAt(file.code, at + std::string("public CSingleton<").size());
            EXPECT_TRUE(known.count(type)) << file.path << ": " << type << " is not in the table";
        }
    }
}

}  // namespace
