/*
 * Checks how the game picks a language, looks up its texts and passes a change on to sprites and
 * labels already on show. A saved choice goes before the device language, and English, type 0, is
 * the fallback. changeLanguage loads the new table and sheet, saves the type and posts a
 * notification, to which the sprites and labels react by themselves. Manager, settings and
 * notification centre are shared singletons, so device codes and saved values must be in place
 * before start() runs init.
 */
#include "CStrinCfg.h"
#include "MultiLangLabelTTF.h"
#include "MultiLangSprite.h"
#include "MultiLanguageManager.h"

#include "NotificationNames.h"
#include "engine/base/Ref.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/services/Device.h"
#include "engine/services/NotificationCenter.h"
#include "engine/services/UserDefault.h"
#include "engine/testing/EngineTest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr char kList[] = "data/language_support.json";

// Points the engine at small test tables and counts language notifications in posts_. It is an
// observer itself, which matters wherever observers are counted.
class LanguageManagerTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        setResourceRoot(BRISVALE_TEST_DATA_DIR "/frame_texts");
        engine::NotificationCenter::getInstance().addObserver(this, notification::kLanguage,
                                                              [this](engine::Ref*) { ++posts_; });
    }
    void TearDown() override {
        // The observer's callback captures this fixture, so it must not outlive it.
        engine::NotificationCenter::getInstance().removeAllObservers(this);
        EngineTest::TearDown();
    }
    // The device codes are set first because init reads them to choose the language. It may be
    // called repeatedly within one test.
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
    int savedType() {
        // The default of -1 tells "nothing saved" apart from 0, which is English.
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
    // Taiwan's Chinese is type 21 only when the list offers it; the second row uses a list without
    // it and gets English, as does a language that is not listed or a list that cannot be read.
    const std::vector<Case> cases = {
        {"zh", "TW", kList, 21, "chinese_tradition", "返回"},
        {"zh", "TW", "data/language_no_tw.json", 0, "english", "Back"},
        {"tr", "TR", kList, 0, "english", "Back"},
        {"fr", "FR", kList, 2, "french", "Retour"},
        {"th", "TH", kList, 0, "english", "Back"},  // listed with "support": false
        {"fr", "FR", "data/missing.json", 0, "english", "Back"},
    };
    // All rows share one manager and one settings store. This works because starting up saves
    // nothing; a saved type would decide every later row.
    for (const auto& c : cases) {
        auto* manager = start(c.language, c.country, c.list);
        EXPECT_EQ(manager->getCurLanguageType(), c.type) << c.language << " " << c.list;
        EXPECT_EQ(manager->getCurLanguageString(), c.folder) << c.language << " " << c.list;
        EXPECT_EQ(getLocalString("back"), c.back) << c.language << " " << c.list;
        EXPECT_FALSE(saved());
    }
    EXPECT_EQ(posts_, 0);
}

TEST_F(LanguageManagerTest, OffersTheListedLanguagesInFileOrder) {
    auto* manager = start("en", "US");
    ASSERT_EQ(manager->getSupportLanguageCount(), 4);
    const auto& list = manager->getDisplayNameList();
    EXPECT_EQ(list[0].type, 0);
    EXPECT_EQ(list[1].type, 2);
    EXPECT_EQ(list[1].name, "Français");
    EXPECT_EQ(list[2].type, 4);
    EXPECT_EQ(list[3].type, 21);
    // The display list also holds a language that is switched off, so it is longer than the count
    // of four supported ones.
    EXPECT_FALSE(list[4].isSupport);
    EXPECT_TRUE(manager->isSupport(21));
    EXPECT_FALSE(manager->isSupport(22));
}

TEST_F(LanguageManagerTest, SavedChoiceWinsOverTheDevice) {
    // Stored before start(), since init looks for it; the French device is then ignored in favour
    // of German.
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
    // A new table is laid over the earlier ones and does not replace them, so the French text
    // remains where German has none.
    EXPECT_EQ(getLocalString("only_fr"), "Seulement");  // the German table lacks it
    EXPECT_EQ(getLocalString("nowhere"), "nowhere");

    // A type that is not offered turns into English, and it is the English type that is saved, not
    // the requested one. The notification goes out all the same.
    manager->changeLanguage(22);  // not offered
    EXPECT_EQ(manager->getCurLanguageType(), 0);
    EXPECT_EQ(savedType(), 0);
    EXPECT_EQ(posts_, 2);
    EXPECT_EQ(getLocalString("back"), "Back");

    // The language is English already, yet the post is repeated: observers cannot take a
    // notification as proof of a change.
    manager->changeLanguage(-3);
    EXPECT_EQ(manager->getCurLanguageType(), 0);
    EXPECT_EQ(posts_, 3);
}

TEST_F(LanguageManagerTest, LanguageSheetIsSwappedWithTheLanguage) {
    auto& frames = engine::SpriteFrameCache::getInstance();
    auto* manager = start("fr", "FR");
    ASSERT_NE(frames.getSpriteFrameByName("title_lang.png"), nullptr);
    // Both sheets use the same frame name, so the picture size shows which one is loaded: 4 x 2
    // for French, 2 x 3 for German.
    EXPECT_EQ(frames.getSpriteFrameByName("title_lang.png")->getOriginalSize(), engine::Size(4, 2));
    manager->changeLanguage(4);
    ASSERT_NE(frames.getSpriteFrameByName("title_lang.png"), nullptr);
    EXPECT_EQ(frames.getSpriteFrameByName("title_lang.png")->getOriginalSize(), engine::Size(2, 3));
    // The old sheet is removed even though there is no new one to take its place.
    manager->changeLanguage(0);  // English has no sheet
    EXPECT_EQ(frames.getSpriteFrameByName("title_lang.png"), nullptr);
}

TEST_F(LanguageManagerTest, LanguageSpriteFollowsTheLanguage) {
    auto* manager = start("fr", "FR");
    // One sprite finds its picture by frame name, the other by a path in which %s becomes the
    // language folder. The references keep both alive across the changes.
    engine::RefPtr<MultiLangSprite> framed = MultiLangSprite::createWithSpriteFrameName("title_lang.png");
    engine::RefPtr<MultiLangSprite> filed =
        MultiLangSprite::createWithFileNameFormat("language/%s/multilanguage.png");
    ASSERT_TRUE(framed && filed);
    EXPECT_TRUE(framed->getIsUsingSpriteCache());
    EXPECT_FALSE(filed->getIsUsingSpriteCache());
    EXPECT_EQ(framed->getContentSize(), engine::Size(4, 2));
    EXPECT_EQ(filed->getContentSize(), engine::Size(4, 2));

    manager->changeLanguage(4);
    EXPECT_EQ(framed->getContentSize(), engine::Size(2, 3));
    EXPECT_EQ(filed->getContentSize(), engine::Size(2, 3));

    manager->changeLanguage(0);  // neither the frame nor the file exists: both keep their picture
    EXPECT_EQ(framed->getContentSize(), engine::Size(2, 3));
    EXPECT_EQ(filed->getContentSize(), engine::Size(2, 3));

    EXPECT_EQ(MultiLangSprite::createWithSpriteFrameName("missing.png"), nullptr);
    EXPECT_EQ(MultiLangSprite::createWithFileNameFormat("language/%s/missing.png"), nullptr);
    // Only the first %s is filled in. The rest of the pattern is kept as text and is never treated
    // as a format.
    EXPECT_EQ(MultiLangSprite::fileNameFor("a/%s/b_%s_%d.png", "thai"), "a/thai/b_%s_%d.png");
}

TEST_F(LanguageManagerTest, LabelFollowsTheLanguageKeepingItsLook) {
    constexpr char kRegular[] = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    constexpr char kBold[] = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    auto* manager = start("fr", "FR");
    // Each language gets its own font before the labels are made, so that a change of language
    // must also change the font file.
    manager->bindLanguageFont(2, kRegular);
    manager->bindLanguageFont(4, kBold);

    engine::RefPtr<MultiLangLabelTTF> label =
        MultiLangLabelTTF::create("only_de", 33.f, engine::Color3B{10, 20, 30});
    engine::RefPtr<MultiLangLabelTTF> boxed = MultiLangLabelTTF::create(
        "back", 20.f, engine::Size(200, 50), engine::TextHAlignment::Center, engine::TextVAlignment::Bottom);
    ASSERT_TRUE(label && boxed);
    EXPECT_EQ(label->getString(), "only_de");  // no table has it yet
    EXPECT_EQ(label->getResolvedFontFile(), kRegular);
    EXPECT_EQ(boxed->getString(), "Retour");
    // Kept for comparison: a different width later shows that the line was measured again for the
    // new text and font.
    float frenchWidth = boxed->getLineWidths().at(0);

    manager->changeLanguage(4);
    EXPECT_EQ(label->getString(), "Nur Deutsch");
    EXPECT_EQ(label->getResolvedFontFile(), kBold);
    EXPECT_EQ(label->getColor(), (engine::Color3B{10, 20, 30}));
    EXPECT_FLOAT_EQ(label->getFontSize(), 33.f);
    EXPECT_EQ(boxed->getString(), "Zurück");
    EXPECT_NE(boxed->getLineWidths().at(0), frenchWidth);
    // The box and both alignments were given only at creation and must survive the update.
    EXPECT_EQ(boxed->getDimensions(), engine::Size(200, 50));
    EXPECT_EQ(boxed->getHorizontalAlignment(), engine::TextHAlignment::Center);
    EXPECT_EQ(boxed->getVerticalAlignment(), engine::TextVAlignment::Bottom);

    label->setLocalStringKey("play");  // stored only
    EXPECT_EQ(label->getString(), "Nur Deutsch");
    // Unlike the setter, this resolves the key and redraws the text at once.
    label->updateView("play");
    EXPECT_EQ(label->getString(), "Spielen");

    auto& center = engine::NotificationCenter::getInstance();
    // The two labels and the fixture itself.
    EXPECT_EQ(center.observerCount(notification::kLanguage), 3u);
    label.reset();
    boxed.reset();
    // Dropping the references is not enough: create() also left the labels in the autorelease
    // pool, and only when that lets go are they destroyed and their observers removed.
    engine::AutoreleasePool::getInstance().clear();
    EXPECT_EQ(center.observerCount(notification::kLanguage), 1u);  // the test's own
}

}  // namespace
