// The settings page on a home scene, played by real touches: the sound switch, the video for
// gold, the rows' actions and the language picker.
#include <gtest/gtest.h>

#include "../support/ScreenshotSupport.h"
#include "SongListTestSupport.h"
#include "engine/services/Clock.h"
#include "engine/services/UserDefault.h"
#include "home/HomeScene.h"
#include "home/LanguageSetScene.h"
#include "home/PersonLayer.h"
#include "home/SignInManager.h"
#include "home/TabUiControl.h"
#include "platform/JniEntryPoints.h"

namespace {

// Runs the settings page inside a real home scene and checks what its rows change or call.
// openSettings() builds the scene, taps the person tab and returns the page, which belongs to that
// scene and must not be used once the scene is popped. Results are read from three places:
// GameData for gold and sound, UserDefault for what was saved, and the Java bridge's list of
// recorded calls for requests to the platform. Answers from the video ad are given by calling the
// JNI entry points directly.
class SettingsPageTest : public SongListTest {
protected:
    PersonLayer* openSettings() {
        // Signed in today: no sign-in board over the page.
        const engine::LocalTime now = engine::Clock::localTime();
        // The value is year, month, day and day of year joined by commas. It is written before the
        // home scene is created, so that the scene finds it.
        engine::UserDefault::getInstance().setStringForKey(
            SignInManager::kLatestLoginKey, std::to_string(now.year) + "," + std::to_string(now.month) + "," +
                                                std::to_string(now.day) + "," +
                                                std::to_string(now.dayOfYear));
        homeScene = engine::createInstance<HomeScene>();
        EXPECT_NE(homeScene, nullptr);
        director()->pushScene(homeScene);
        step(2);
        tap(centreOf(homeScene->getTabControl()->getTab(HomeScene::kTabPerson).button));
        advance(1.0f);
        return homeScene->getPersonLayer();
    }
    // Counts recorded calls by name. Where earlier ones may be in the list, take the count before
    // the action and compare the difference.
    int calls(const char* name) const {
        int n = 0;
        for (const auto& call : engine::JavaBridge::getInstance().calls()) n += call.name == name;
        return n;
    }
    static int childrenNamed(engine::Node* node, const std::string& name) {
        int n = 0;
        for (engine::Node* child : node->getChildren()) n += child->getName() == name;
        return n;
    }
    HomeScene* homeScene = nullptr;
};

TEST_F(SettingsPageTest, TheSwitchFollowsTheSavedSettingAndSavesEachTap) {
    struct Case {
        const char* name;
        bool saved;
    };
    for (const Case& c : {Case{"saved on", true}, Case{"saved off", false}}) {
        SCOPED_TRACE(c.name);
        // Saved before the page is opened, because the switch takes its first status from the
        // setting.
        GameData::getInstance()->setIsVoiceEnable(c.saved);
        PersonLayer* page = openSettings();
        ASSERT_NE(page, nullptr);
        Switcher* sw = page->getSwitcher();
        ASSERT_NE(sw, nullptr);
        EXPECT_EQ(sw->getStatus(), c.saved ? SWITCHER_STATUS_ON : SWITCHER_STATUS_OFF);
        // The sum covers both ways of playing a sound, so silence means that neither count grew.
        const int notes = calls("playNote") + calls("playEffect");
        tap(centreOf(sw));
        step();
        EXPECT_TRUE(sw->isSwitching());
        tap(centreOf(sw));  // refused during the slide
        advance(0.3f);
        EXPECT_FALSE(sw->isSwitching());
        // Two taps were made but the setting has flipped once. Had the second been accepted, it
        // would be back at its saved value.
        EXPECT_EQ(GameData::getInstance()->getIsVoiceEnable(), !c.saved);
        EXPECT_EQ(sw->getStatus(), c.saved ? SWITCHER_STATUS_OFF : SWITCHER_STATUS_ON);
        // The default passed in is the opposite of the expected value, so a key that was never
        // written fails the check.
        EXPECT_EQ(engine::UserDefault::getInstance().getBoolForKey("voice", c.saved), !c.saved);
        if (c.saved) {
            EXPECT_EQ(calls("playNote") + calls("playEffect"), notes) << "switching off is silent";
        }
        // Removes this home scene, so that the next case builds a new page from its own saved
        // setting.
        director()->popScene();
        step(2);
    }
}

TEST_F(SettingsPageTest, AFinishedVideoPaysFiftyOnceACancelledOneNothing) {
    PersonLayer* page = openSettings();
    ASSERT_NE(page, nullptr);
    GameData::getInstance()->setGoldNum(100);
    press(page->getVideoRow());
    // Plays the part of the Java side reporting a finished video.
    Java_cn_velmora_toolkit_RewardedAdsLibrary_onRewardedAdViewed(nullptr, nullptr);
    advance(0.6f);
    // 100 + 50. After the cancelled video the amount must still be 150.
    EXPECT_EQ(GameData::getInstance()->getGoldNum(), 150);
    // The row has to be usable again, or the second press would prove nothing about cancelling.
    EXPECT_TRUE(page->getVideoRow()->isEnabled());

    press(page->getVideoRow());
    Java_cn_velmora_toolkit_RewardedAdsLibrary_onRewardedAdCanceled(nullptr, nullptr);
    advance(0.6f);
    EXPECT_EQ(GameData::getInstance()->getGoldNum(), 150);
    EXPECT_TRUE(page->getVideoRow()->isEnabled());
}

TEST_F(SettingsPageTest, RevisitingTheTabNeverDuplicatesTheVideoReward) {
    PersonLayer* page = openSettings();
    ASSERT_NE(page, nullptr);
    // Leaves the page and returns three times. Had each visit added its labels anew, the counts
    // below would exceed 1.
    for (int visit = 0; visit < 3; ++visit) {
        tap(centreOf(homeScene->getTabControl()->getTab(HomeScene::kTabHome).button));
        step(2);
        tap(centreOf(homeScene->getTabControl()->getTab(HomeScene::kTabPerson).button));
        step(2);
    }
    EXPECT_EQ(childrenNamed(page->getVideoRow(), "video_desc"), 1);
    EXPECT_EQ(childrenNamed(page->getVideoRow(), "video_desc_2"), 1);
}

TEST_F(SettingsPageTest, RowsOpenTheirPagesAndFollowALanguageChange) {
    PersonLayer* page = openSettings();
    ASSERT_NE(page, nullptr);
    press(page->getRatingRow());
    // The two names are added up, so either call will do, as long as there is one in total.
    EXPECT_EQ(calls("doRate") + calls("rate"), 1);
    const int urls = calls("openUrl") + calls("openWebUrl");
    press(page->getPrivacyRow());
    EXPECT_EQ(calls("openUrl") + calls("openWebUrl"), urls + 1);

    // A copy of the title in the old language, to compare after the change.
    const std::string title = page->getLanguageRow()->getTitleTTF()->getString();
    press(page->getLanguageRow());
    step(2);
    ASSERT_NE(dynamic_cast<LanguageSetScene*>(director()->getRunningScene()), nullptr);
    // The language changes while the picker covers the home scene, so the page must retitle its
    // rows without being on top.
    MultiLanguageManager::getInstance()->changeLanguage(MultiLanguageManager::parse("german"));
    step();
    EXPECT_NE(page->getLanguageRow()->getTitleTTF()->getString(), title);
}

TEST_F(SettingsPageTest, ThePrivacyRowIsTitledInEveryLanguage) {
    PersonLayer* page = openSettings();
    ASSERT_NE(page, nullptr);
    MultiLanguageManager* languages = MultiLanguageManager::getInstance();
    for (int i = 0; i < languages->getSupportLanguageCount(); ++i) {
        const LanguageEntry& entry = languages->getDisplayNameList()[static_cast<size_t>(i)];
        SCOPED_TRACE(entry.name);
        languages->changeLanguage(entry.type);
        step();
        const std::string title = page->getPrivacyRow()->getTitleTTF()->getString();
        EXPECT_FALSE(title.empty());
        // Compares two truths: the title is the English text exactly when the language is English.
        // A language that falls back to the English title fails, and so does English with any
        // other text.
        EXPECT_EQ(title == "Privacy Policy", MultiLanguageManager::toString(entry.type) == "english");
    }
}

}  // namespace
