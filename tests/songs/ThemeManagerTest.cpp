/*
 * Checks how ThemeManager turns a JSON theme list into ThemeModel objects, restores and saves the
 * chosen theme, and answers when the list or the choice gives it nothing to work with. The manager
 * is a singleton that picks up the list and the saved choice when it is created, so a test puts
 * the file and the "theme" key in place first and only then asks for an instance. The fixture
 * drops the instance after each test so that the next one does not inherit its themes.
 */
#include <gtest/gtest.h>

#include <string>

#include "SongTestSupport.h"
#include "song/ThemeManager.h"

namespace {

class ThemeManagerTest : public SongsTest {
protected:
    void TearDown() override {
        ThemeManager::destroyInstance();
        SongsTest::TearDown();
    }

    // The old instance has to go before the new one is requested, or getInstance() would return
    // the manager built from the previous list. Pointers from an earlier call must not be used
    // afterwards.
    ThemeManager* themes(const std::string& list) {
        ThemeManager::destroyInstance();
        writePackageFile("data/theme_list.json", list);
        return ThemeManager::getInstance();
    }
};

// Eight entries, of which six count: the object without a type and the bare 7 are skipped, while
// the unknown name is kept.
const char* kList = R"([
    {"type":"black","bg":1,"press_color":[1,2,3],"score_color":[4,5,6]},
    {"type":"ice","bg":3},
    {"type":"rabbit","bg":2,"unlock":false,"iscartoon":true,"press_color":[10,20],"score_color":[10,20,30,40]},
    {"type":"claus","bg":5,"press_color":[300,-1,7.9]},
    {"type":"ice","bg":9},
    {"bg":4}, 7,
    {"type":"nosuch","bg":6}
])";

TEST_F(ThemeManagerTest, ListEntriesAndDefaults) {
    ThemeManager* manager = themes(kList);
    ASSERT_EQ(manager->getThemeCount(), 6);
    ThemeModel* ice = manager->getTheme(THEME_ICE);
    ASSERT_NE(ice, nullptr);
    EXPECT_EQ(ice->getBgIndex(), 3);  // the first of its type
    EXPECT_TRUE(ice->getUnlock());
    EXPECT_EQ(ice->getPressColor(), engine::Color3B::white());
    EXPECT_EQ(ice->getScoreColor(), engine::Color3B::white());
    EXPECT_FALSE(ice->getIsCartoon());
    ThemeModel* rabbit = manager->getTheme(THEME_RABBIT);
    EXPECT_FALSE(rabbit->getUnlock());
    EXPECT_TRUE(rabbit->getIsCartoon());
    // Two components are too few for a colour, so white is used; the fourth component of the score
    // colour is ignored.
    EXPECT_EQ(rabbit->getPressColor(), engine::Color3B::white());
    EXPECT_EQ(rabbit->getScoreColor(), engine::Color3B(10, 20, 30));
    // Components lose their fraction and wrap to a byte: 300 - 256 = 44, -1 becomes 255 and 7.9
    // becomes 7.
    EXPECT_EQ(manager->getTheme(THEME_CLAUS)->getPressColor(), engine::Color3B(44, 255, 7));
    EXPECT_EQ(manager->getThemeList().back()->getType(), THEME_BLACK);  // unknown names read as black
    EXPECT_EQ(manager->getTheme(THEME_PANDA), nullptr);

    EXPECT_EQ(manager->getCurrentThemeType(), THEME_BLACK);
    EXPECT_EQ(manager->getTheme(), manager->getThemeList().front());
    EXPECT_EQ(manager->getThemePressColor(), engine::Color3B(1, 2, 3));
    EXPECT_EQ(manager->getThemeScoreColor(), engine::Color3B(4, 5, 6));
    EXPECT_EQ(manager->getThemeBgIndex(), 1);
    EXPECT_EQ(manager->getThemeStr(), "black");
    EXPECT_FALSE(manager->isTxBlock());
}

TEST_F(ThemeManagerTest, SavedChoiceAndPictureThemes) {
    auto& defaults = engine::UserDefault::getInstance();
    // The stored number is the type's position in the name table of NamesAndTypes, counted from 0:
    // 12 is claus, 9 is rabbit.
    defaults.setIntegerForKey("theme", 12);
    EXPECT_EQ(themes(kList)->getCurrentThemeType(), THEME_BLACK);  // picture themes are not restored
    defaults.setIntegerForKey("theme", 9);
    ThemeManager* manager = themes(kList);
    EXPECT_EQ(manager->getCurrentThemeType(), THEME_RABBIT);
    EXPECT_EQ(manager->getThemeStr(), "rabbit");

    // With the key gone, a later write shows up as the key's return.
    defaults.deleteValueForKey("theme");
    manager->setCurrentThemeType(THEME_RABBIT);  // already chosen: not written
    EXPECT_FALSE(defaults.hasKey("theme"));
    manager->setCurrentThemeType(THEME_CLAUS);
    EXPECT_EQ(defaults.getIntegerForKey("theme"), 12);
    EXPECT_TRUE(manager->isTxBlock());
    EXPECT_EQ(manager->getThemeBgIndex(), 5);
    // The choice changes even without a matching model: the name follows the type, while the
    // background index falls back to 0.
    manager->setCurrentThemeType(THEME_PANDA);  // no such theme in the list
    EXPECT_EQ(manager->getTheme(), nullptr);
    EXPECT_FALSE(manager->isTxBlock());
    EXPECT_EQ(manager->getThemeStr(), "panda");
    EXPECT_EQ(manager->getThemeBgIndex(), 0);
    manager->setCurrentThemeType(static_cast<THEME_TYPE>(40));
    EXPECT_EQ(manager->getThemeStr(), "black");
}

TEST_F(ThemeManagerTest, UnusableListsGiveNoThemes) {
    for (const char* text : {"", "[]", "{}", "[{\"type\":\"ice\"}", "\"ice\""}) {
        ThemeManager* manager = themes(text);
        SCOPED_TRACE(text);
        EXPECT_EQ(manager->getThemeCount(), 0);
        EXPECT_EQ(manager->getTheme(), nullptr);
        EXPECT_EQ(manager->getThemePressColor(), engine::Color3B::white());
        EXPECT_EQ(manager->getThemeScoreColor(), engine::Color3B::white());
        EXPECT_EQ(manager->getThemeBgIndex(), 0);
    }
    std::filesystem::remove(root_ / "package/data/theme_list.json");
    // The live manager was built before the file was removed, so only a new one meets the missing
    // file.
    ThemeManager::destroyInstance();
    EXPECT_EQ(ThemeManager::getInstance()->getThemeCount(), 0);
}

TEST_F(ThemeManagerTest, AtMostTwentyThemes) {
    std::string list = "[";
    // Backgrounds run from 0 to 24, so the last theme kept shows which end was cut: 19 means the
    // first twenty stayed.
    for (int i = 0; i < 25; ++i)
        list += std::string(i ? "," : "") + R"({"type":"pink","bg":)" + std::to_string(i) + "}";
    ThemeManager* manager = themes(list + "]");
    EXPECT_EQ(manager->getThemeCount(), ThemeManager::MAX_THEMES);
    EXPECT_EQ(manager->getThemeList().back()->getBgIndex(), 19);
    EXPECT_TRUE(logged("more than 20 themes; 5 dropped"));
    manager->setThemeCount(30);
    EXPECT_EQ(manager->getThemeList().size(), 20u);
}

TEST(ThemeNames, NamesAndTypes) {
    // Order matters, as each index must equal its enum value, and the loop needs at least
    // THEME_TYPE_COUNT names here.
    const char* names[] = {"black", "pink",   "yellow",  "violet",  "blue",  "cyan", "green", "pig",
                           "ice",   "rabbit", "snowman", "oranges", "claus", "dog",  "cat",   "panda"};
    for (int i = 0; i < THEME_TYPE_COUNT; ++i) EXPECT_EQ(parseThemeType(names[i]), i) << names[i];
    EXPECT_EQ(parseThemeType("Ice"), THEME_BLACK);
    EXPECT_EQ(parseThemeType(nullptr), THEME_BLACK);
}

TEST_F(ThemeManagerTest, PackagedListHasEveryTheme) {
    std::filesystem::path package(BRISVALE_PACKAGE_DIR);
    if (!std::filesystem::exists(package / ThemeManager::THEME_FILE)) GTEST_SKIP() << "no package";
    // The resource root must change before the first getInstance(), which then reads the packaged
    // list instead of a written one.
    engine::FileUtils::getInstance().setResourceRoot(package.string());
    ThemeManager* manager = ThemeManager::getInstance();
    for (int type = 0; type < THEME_TYPE_COUNT; ++type) {
        EXPECT_NE(manager->getTheme(static_cast<THEME_TYPE>(type)), nullptr) << type;
    }
    EXPECT_TRUE(logLines_.empty());
}

}  // namespace
