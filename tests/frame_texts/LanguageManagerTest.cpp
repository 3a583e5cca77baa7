/*
 * Tests how the language manager picks a language at start, changes it later and carries the
 * change to strings, sprite sheets and sprites. A start sets the device language, then calls init,
 * which takes a saved choice first, the device language next and English last. A change saves the
 * choice, replaces the sheet, adds the string table and posts a notification, which the fixture
 * counts. The manager is a singleton whose init is run again by each start, while the engine
 * services around it are reset before and after each test.
 */
#include "CStrinCfg.h"
#include "MultiLangSprite.h"
#include "MultiLanguageManager.h"

#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/TextureCache.h"
#include "engine/services/Device.h"
#include "engine/services/NotificationCenter.h"
#include "engine/services/UserDefault.h"
#include "engine/testing/EngineTest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr char kList[] = "data/language_support.json";

class LanguageManagerTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // These singletons do not reset with the engine.
        engine::UserDefault::getInstance().reset();
        engine::SpriteFrameCache::getInstance().reset();
        engine::TextureCache::getInstance().reset();
        engine::Device::reset();
        setResourceRoot(BRISVALE_TEST_DATA_DIR "/frame_texts");
        // Registered under the fixture's address, with a lambda that uses the fixture, so it must
        // be removed before the fixture is destroyed.
        engine::NotificationCenter::getInstance().addObserver(this, MultiLanguageManager::kNotifyLanguage,
                                                              [this](engine::Ref*) { ++posts_; });
    }
    void TearDown() override {
        engine::NotificationCenter::getInstance().removeAllObservers(this);
        engine::UserDefault::getInstance().reset();
        engine::SpriteFrameCache::getInstance().reset();
        engine::TextureCache::getInstance().reset();
        engine::Device::reset();
        EngineTest::TearDown();
    }
    // The device values have to be set before init, which reads them. Calling this again within a
    // test starts over with the new values.
    MultiLanguageManager* start(const std::string& language, const std::string& country,
                                const std::string& list = kList) {
        engine::Device::setLanguageCode(language);
        engine::Device::setCountryCode(country);
        MultiLanguageManager::getInstance()->init(list);
        return MultiLanguageManager::getInstance();
    }
    bool saved() {
        return engine::UserDefault::getInstance().hasKey(MultiLanguageManager::kSavedLanguageKey);
    }
    // The default of -1 tells a missing entry apart from English, which is type 0.
    int savedType() {
        return engine::UserDefault::getInstance().getIntegerForKey(MultiLanguageManager::kSavedLanguageKey,
                                                                   -1);
    }

    int posts_ = 0;
};

TEST_F(LanguageManagerTest, StartsInTheDeviceLanguageWhenOffered) {
    struct Case {
        const char* language;
        const char* country;
        const char* list;
        int type;
        const char* folder;
        const char* back;
    };
    // Type 0, English, is the answer in every failing case: the language is not in the list, it is
    // listed but switched off, or the list file is missing.
    const std::vector<Case> cases = {
        {"zh", "TW", kList, 21, "chinese_tradition", "返回"},
        {"zh", "TW", "data/language_no_tw.json", 0, "english", "Back"},
        {"tr", "TR", kList, 0, "english", "Back"},
        {"fr", "FR", kList, 2, "french", "Retour"},
        {"th", "TH", kList, 0, "english", "Back"},  // listed with "support": false
        {"fr", "FR", "data/missing.json", 0, "english", "Back"},
    };
    for (const auto& c : cases) {
        auto* manager = start(c.language, c.country, c.list);
        EXPECT_EQ(manager->getCurLanguageType(), c.type) << c.language << " " << c.list;
        EXPECT_EQ(manager->getCurLanguageString(), c.folder) << c.language << " " << c.list;
        EXPECT_EQ(getLocalString("back"), c.back) << c.language << " " << c.list;
        // A language picked automatically is not saved, so the next start looks at the device
        // again. It is not posted either, as the count after the loop shows.
        EXPECT_FALSE(saved());
    }
    EXPECT_EQ(posts_, 0);
}

TEST_F(LanguageManagerTest, OffersTheListedLanguagesInFileOrder) {
    auto* manager = start("en", "US");
    // The count covers only the languages on offer. The list also holds the one switched off, at
    // index 4, so the count is not the length of the list.
    ASSERT_EQ(manager->getSupportLanguageCount(), 4);
    const auto& list = manager->getDisplayNameList();
    EXPECT_EQ(list[0].type, 0);
    EXPECT_EQ(list[1].type, 2);
    EXPECT_EQ(list[1].name, "Français");
    EXPECT_EQ(list[2].type, 4);
    EXPECT_EQ(list[3].type, 21);
    EXPECT_FALSE(list[4].isSupport);
    EXPECT_TRUE(manager->isSupport(21));
    EXPECT_FALSE(manager->isSupport(22));
}

TEST_F(LanguageManagerTest, SavedChoiceWinsOverTheDevice) {
    // Stored before init runs, as a choice from an earlier session would be; it then outranks the
    // French device.
    engine::UserDefault::getInstance().setIntegerForKey(MultiLanguageManager::kSavedLanguageKey, 4);
    auto* manager = start("fr", "FR");
    EXPECT_EQ(manager->getCurLanguageType(), 4);
    EXPECT_EQ(getLocalString("play"), "Spielen");
}

TEST_F(LanguageManagerTest, ChangeLanguageSavesPostsAndKeepsOlderKeys) {
    auto* manager = start("fr", "FR");
    manager->changeLanguage(4);
    EXPECT_EQ(posts_, 1);
    EXPECT_EQ(savedType(), 4);
    EXPECT_EQ(getLocalString("back"), "Zurück");
    // A new table is laid over the strings already loaded: shared keys such as "back" are
    // replaced, and keys found only in the older table keep their text. A key found nowhere comes
    // back as itself.
    EXPECT_EQ(getLocalString("only_fr"), "Seulement");  // the German table lacks it
    EXPECT_EQ(getLocalString("nowhere"), "nowhere");

    // A type not on offer turns into English, and that result, not the requested 22, is saved.
    manager->changeLanguage(22);  // not offered
    EXPECT_EQ(manager->getCurLanguageType(), 0);
    EXPECT_EQ(savedType(), 0);
    EXPECT_EQ(posts_, 2);
    EXPECT_EQ(getLocalString("back"), "Back");

    manager->changeLanguage(-3);
    EXPECT_EQ(manager->getCurLanguageType(), 0);
    // The language was English already, yet the change is posted again, so observers must cope
    // with a notification that changes nothing.
    EXPECT_EQ(posts_, 3);
}

TEST_F(LanguageManagerTest, LanguageSheetIsSwappedWithTheLanguage) {
    auto& frames = engine::SpriteFrameCache::getInstance();
    auto* manager = start("fr", "FR");
    ASSERT_NE(frames.getSpriteFrameByName("title_lang.png"), nullptr);
    // Both sheets use the same frame name, so the size tells them apart: 4 x 2 is French and 2 x 3
    // is German.
    EXPECT_EQ(frames.getSpriteFrameByName("title_lang.png")->getOriginalSize(), engine::Size(4, 2));
    manager->changeLanguage(4);
    ASSERT_NE(frames.getSpriteFrameByName("title_lang.png"), nullptr);
    EXPECT_EQ(frames.getSpriteFrameByName("title_lang.png")->getOriginalSize(), engine::Size(2, 3));
    // Frames do not pile up as strings do: the old sheet is taken out even when no new one
    // follows.
    manager->changeLanguage(0);  // English has no sheet
    EXPECT_EQ(frames.getSpriteFrameByName("title_lang.png"), nullptr);
}

TEST_F(LanguageManagerTest, LanguageSpriteFollowsTheLanguage) {
    auto* manager = start("fr", "FR");
    // These sprites are in no scene, so the RefPtr is what keeps them alive through the changes
    // below.
    engine::RefPtr<MultiLangSprite> framed = MultiLangSprite::createWithSpriteFrameName("title_lang.png");
    engine::RefPtr<MultiLangSprite> filed =
        MultiLangSprite::createWithFileNameFormat("language/%s/multilanguage.png");
    ASSERT_TRUE(framed && filed);
    EXPECT_TRUE(framed->getIsUsingSpriteCache());
    EXPECT_FALSE(filed->getIsUsingSpriteCache());
    EXPECT_EQ(framed->getContentSize(), engine::Size(4, 2));
    EXPECT_EQ(filed->getContentSize(), engine::Size(4, 2));

    // Neither sprite is told directly; each has a new picture by the time changeLanguage returns.
    manager->changeLanguage(4);
    EXPECT_EQ(framed->getContentSize(), engine::Size(2, 3));
    EXPECT_EQ(filed->getContentSize(), engine::Size(2, 3));

    manager->changeLanguage(0);  // neither the frame nor the file exists: both keep their picture
    EXPECT_EQ(framed->getContentSize(), engine::Size(2, 3));
    EXPECT_EQ(filed->getContentSize(), engine::Size(2, 3));

    // Keeping the old picture applies only to a sprite that has one. Creation returns null if the
    // first picture cannot be found.
    EXPECT_EQ(MultiLangSprite::createWithSpriteFrameName("missing.png"), nullptr);
    EXPECT_EQ(MultiLangSprite::createWithFileNameFormat("language/%s/missing.png"), nullptr);
    // Only the first %s takes the folder name. Later placeholders stay as they are and are not
    // read as format arguments.
    EXPECT_EQ(MultiLangSprite::fileNameFor("a/%s/b_%s_%d.png", "thai"), "a/thai/b_%s_%d.png");
}

}  // namespace
