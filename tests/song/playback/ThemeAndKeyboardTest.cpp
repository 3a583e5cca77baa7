/*
 * Checks two singletons that read their state when first asked for: ThemeManager, from
 * data/theme_list.json and the saved "theme" number, and SongKeyboardManager, from the saved
 * "key_code" text. A test puts files and saved values in place first, and destroys the singleton
 * when it wants them read again. Other tests look at what the managers put on screen: particle
 * nodes added to a scene, and a guide node whose sprites change as frames are run.
 */
#include <gmock/gmock.h>

#include "GameData.h"
#include "PlaybackTestSupport.h"
#include "engine/input/KeyCode.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/ui/ParticleSystem.h"
#include "song/SongKeyboardManager.h"
#include "song/ThemeManager.h"

namespace {

using ::testing::ElementsAre;

class ThemeTest : public PlaybackTest {
protected:
    void savedTheme(int type) { engine::UserDefault::getInstance().setIntegerForKey("theme", type); }
    ThemeManager* themes() { return ThemeManager::getInstance(); }
};

TEST_F(ThemeTest, PackagedListHoldsEveryTheme) {
    usePackageResources();
    ASSERT_EQ(themes()->getThemeCount(), 16);
    for (int type = 0; type < 16; ++type) {
        ThemeModel* theme = themes()->getTheme(static_cast<THEME_TYPE>(type));
        ASSERT_NE(theme, nullptr) << type;
        EXPECT_TRUE(engine::FileUtils::getInstance().isFileExist(
            "img/game_bg_" + std::to_string(theme->getBgIndex()) + ".jpg"))
            << type;
    }
    EXPECT_EQ(themes()->getTheme(), themes()->getTheme(THEME_BLACK));
    EXPECT_EQ(themes()->getThemeStr(), "black");
    EXPECT_FALSE(themes()->isTxBlock());
}

TEST_F(ThemeTest, SavedChoiceIsRestoredExceptPictureThemes) {
    usePackageResources();
    // Types 10, 12 and 15 come back as black, while 8 and 9 are kept. The numbers 16 and -3 are
    // kept too, but they have no theme in the list and take the name "black".
    struct Case {
        int saved;
        int restored;
        const char* name;
    } cases[] = {{9, 9, "rabbit"}, {12, 0, "black"},  {10, 0, "black"}, {15, 0, "black"},
                 {8, 8, "ice"},    {16, 16, "black"}, {-3, -3, "black"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.saved);
        savedTheme(c.saved);
        ThemeManager::destroyInstance();
        EXPECT_EQ(themes()->getCurrentThemeType(), c.restored);
        EXPECT_EQ(themes()->getThemeStr(), c.name);
        EXPECT_EQ(themes()->getTheme() != nullptr, c.restored >= 0 && c.restored < 16);
    }
}

TEST_F(ThemeTest, ChoosingSavesOnlyAChange) {
    usePackageResources();
    themes()->setCurrentThemeType(THEME_BLACK);
    // Black was already current, so choosing it must not create the key.
    EXPECT_FALSE(engine::UserDefault::getInstance().hasKey("theme"));
    themes()->setCurrentThemeType(THEME_CLAUS);
    EXPECT_EQ(engine::UserDefault::getInstance().getIntegerForKey("theme", -1), 12);
    EXPECT_TRUE(themes()->isTxBlock());
    EXPECT_EQ(themes()->getThemeStr(), "claus");
    ThemeManager::destroyInstance();
    EXPECT_EQ(themes()->getCurrentThemeType(), THEME_BLACK) << "picture themes last one run";
}

TEST_F(ThemeTest, ListEntriesAndTheirDefaults) {
    std::string list = R"([
        {"type": "ice", "bg": 3},
        {"type": "pink", "bg": "2", "unlock": false, "press_color": [10, 20], "score_color": [10, 20, 30, 40],
         "iscartoon": true},
        {"type": "Pink", "unlock": 1, "press_color": [266, -1, 7.9], "score_color": [1, "2", 3]},
        {"bg": 4},
        "cat",
        {"type": 12}
    ])";
    // Twenty more: only the first twenty entries that are themes are kept.
    for (int i = 0; i < 20; ++i) list.insert(list.size() - 1, R"(,{"type": "panda"})");
    writePackageFile("data/theme_list.json", list);
    // Three of the six entries written out are themes, and with twenty pandas that makes 23; the
    // list stops at 20, so the last three pandas are dropped.
    ASSERT_EQ(themes()->getThemeCount(), 20);
    const auto& all = themes()->getThemeList();
    ThemeModel* ice = all[0].get();
    EXPECT_EQ(ice->getType(), THEME_ICE);
    EXPECT_EQ(ice->getBgIndex(), 3);
    // A missing "unlock" means unlocked, whereas the number 1 in the third entry means locked.
    EXPECT_TRUE(ice->getUnlock());
    EXPECT_EQ(ice->getPressColor(), engine::Color3B::white());
    EXPECT_EQ(ice->getScoreColor(), engine::Color3B::white());
    EXPECT_FALSE(ice->getIsCartoon());
    ThemeModel* pink = all[1].get();
    EXPECT_EQ(pink->getType(), THEME_PINK);
    // The "2" is a string and not a number, so the index falls back to 0.
    EXPECT_EQ(pink->getBgIndex(), 0);
    EXPECT_FALSE(pink->getUnlock());
    // Two components are too few and give white; of four, the first three are used.
    EXPECT_EQ(pink->getPressColor(), engine::Color3B::white());
    EXPECT_EQ(pink->getScoreColor(), engine::Color3B(10, 20, 30));
    EXPECT_TRUE(pink->getIsCartoon());
    ThemeModel* unknown = all[2].get();
    EXPECT_EQ(unknown->getType(), THEME_BLACK) << "names match exactly";
    EXPECT_FALSE(unknown->getUnlock()) << "only JSON true unlocks";
    // Components are cut to whole numbers and wrapped to one byte: 266 becomes 10, -1 becomes 255
    // and 7.9 becomes 7.
    EXPECT_EQ(unknown->getPressColor(), engine::Color3B(10, 255, 7));
    // One component that is not a number spoils the whole colour.
    EXPECT_EQ(unknown->getScoreColor(), engine::Color3B::white());
    EXPECT_EQ(all[3]->getType(), THEME_PANDA) << "entries without a type name are skipped";
    // The current type is black, and the unknown name made the third entry a black one.
    EXPECT_EQ(themes()->getTheme(), unknown);
}

TEST_F(ThemeTest, UnusableListsLoadNoThemes) {
    // Empty text, an object, an empty array, an array cut short and a bare string each leave zero
    // themes, and the getters must still answer.
    for (const char* text : {"", "{}", "[]", "[{\"type\":\"ice\"}", "\"black\""}) {
        SCOPED_TRACE(text);
        writePackageFile("data/theme_list.json", text);
        ThemeManager::destroyInstance();
        EXPECT_EQ(themes()->getThemeCount(), 0);
        EXPECT_EQ(themes()->getTheme(), nullptr);
        EXPECT_EQ(themes()->getThemePressColor(), engine::Color3B::white());
        EXPECT_EQ(themes()->getThemeScoreColor(), engine::Color3B::white());
        EXPECT_EQ(themes()->getThemeBgIndex(), 0);
        EXPECT_FALSE(themes()->isTxBlock());
    }
}

TEST_F(ThemeTest, ParticleEffectsAreReplacedNotPiledUp) {
    usePackageResources();
    engine::Node* scene = engine::Node::create();
    // Describes each child as "texture@x,y xscale #tag", so that one comparison covers number,
    // order and placing. The scale is cut to three characters, 2.000000 to "2.0".
    auto effects = [&] {
        std::vector<std::string> out;
        for (auto* child : scene->getChildren()) {
            auto* particles = dynamic_cast<engine::ParticleSystem*>(child);
            if (!particles) {
                out.push_back("not particles");
                continue;
            }
            EXPECT_TRUE(particles->isAutoRemoveOnFinish());
            EXPECT_EQ(child->getLocalZOrder(), -1);
            out.push_back(particles->getConfig().texture + "@" +
                          std::to_string(static_cast<int>(child->getPositionX())) + "," +
                          std::to_string(static_cast<int>(child->getPositionY())) + " x" +
                          std::to_string(child->getScale()).substr(0, 3) + " #" +
                          std::to_string(child->getTag()));
        }
        return out;
    };
    themes()->setParticleSystemQuad(THEME_BLUE, scene);
    themes()->setParticleSystemQuad(THEME_BLUE, scene);
    EXPECT_THAT(effects(),
                ElementsAre("particle/dot.png@0,0 x2.0 #-100", "particle/dot.png@720,0 x2.0 #-99"));
    // This theme has one emitter, so the old one tagged -99 has to go as well, not just the -100
    // whose tag is used again.
    themes()->setParticleSystemQuad(THEME_ORANGES, scene);
    EXPECT_THAT(effects(), ElementsAre("particle/star.png@360,1280 x1.0 #-100"));
    // A theme without particles still clears the ones before it.
    themes()->setParticleSystemQuad(THEME_DOG, scene);
    EXPECT_TRUE(effects().empty());
}

class KeyboardTest : public PlaybackTest {};

TEST_F(KeyboardTest, KeysMapToColumns) {
    // The row with nothing saved has to come first, since later rows leave a key behind. Empty
    // pieces are skipped, a piece without digits gives 0, missing columns keep their default and
    // codes after the fourth are ignored. 99999999999 stops at the int limit and -5 becomes 0.
    struct Case {
        const char* saved;  // null: nothing saved
        std::array<int32_t, 4> codes;
    } cases[] = {
        {nullptr, {124, 142, 127, 129}},
        {";;200;201;202;203;204", {200, 201, 202, 203}},
        {"1;x;7z", {1, 0, 7, 129}},
        {"", {124, 142, 127, 129}},
        {"99999999999;-5", {2147483647, 0, 127, 129}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.saved ? c.saved : "(none)");
        if (c.saved) engine::UserDefault::getInstance().setStringForKey("key_code", c.saved);
        SongKeyboardManager::destroyInstance();
        EXPECT_EQ(SongKeyboardManager::getInstance()->getKeyCodes(), c.codes);
    }
    SongKeyboardManager::destroyInstance();
    // With the key gone the defaults 124, 142, 127 and 129 apply, which are the letters A, S, D
    // and F from left to right; the G key belongs to no column and gives -1.
    engine::UserDefault::getInstance().deleteValueForKey("key_code");
    auto* keys = SongKeyboardManager::getInstance();
    EXPECT_EQ(keys->getBlockColIndex(static_cast<int>(engine::keyCodeForLetter('A'))), 0);
    EXPECT_EQ(keys->getBlockColIndex(static_cast<int>(engine::keyCodeForLetter('S'))), 1);
    EXPECT_EQ(keys->getBlockColIndex(static_cast<int>(engine::keyCodeForLetter('D'))), 2);
    EXPECT_EQ(keys->getBlockColIndex(static_cast<int>(engine::keyCodeForLetter('F'))), 3);
    EXPECT_EQ(keys->getBlockColIndex(static_cast<int>(engine::keyCodeForLetter('G'))), -1);
    EXPECT_FALSE(keys->isKeyboardModeSupport());
}

TEST_F(KeyboardTest, GuideFlashesEachColumnInTurn) {
    usePackageResources();
    // The guide is laid out from these sizes, so they are set before it is made: four columns of
    // 180 give the width 720, and one block gives the height 320.
    GameData::getInstance()->setBlockUnitWidth(180.f);
    GameData::getInstance()->setBlockUnitHeight(320.f);
    engine::RefPtr<engine::Node> guide(SongKeyboardManager::getInstance()->getKeyboardGuideInfo());
    ASSERT_NE(guide.get(), nullptr);
    EXPECT_EQ(guide->getContentSize().width, 720.f);
    EXPECT_EQ(guide->getContentSize().height, 320.f);
    ASSERT_EQ(guide->getChildren().size(), 4u);
    auto& frames = engine::SpriteFrameCache::getInstance();
    std::vector<engine::Sprite*> tips;
    for (auto* child : guide->getChildren()) tips.push_back(dynamic_cast<engine::Sprite*>(child));
    for (size_t c = 0; c < 4; ++c) {
        ASSERT_NE(tips[c], nullptr);
        // The column centres are 90, 270, 450 and 630.
        EXPECT_EQ(tips[c]->getPositionX(), (c + 0.5f) * 180.f);
        EXPECT_EQ(tips[c]->getPositionY(), 0.f);
        EXPECT_EQ(tips[c]->getAnchorPoint().y, 0.f);
        EXPECT_EQ(tips[c]->getOpacity(), 160);
        EXPECT_FLOAT_EQ(tips[c]->getScale(), 0.6f);
    }
    engine::Scene* scene = runScene();
    scene->addChild(guide.get());
    std::string up1 = "key_tip_1.png", up2 = "key_tip_2.png";
    // At 60 frames a second this is 9 frames; with the 60 of the next run the guide is 1.15
    // seconds in, within column 2's flash.
    run(0.15f);
    EXPECT_EQ(tips[0]->getSpriteFrame(), frames.getSpriteFrameByName(up1)) << "column 1 flashes at once";
    run(1.0f);
    EXPECT_EQ(tips[1]->getSpriteFrame(), frames.getSpriteFrameByName(up2)) << "column 2 a second later";
    EXPECT_NE(tips[0]->getSpriteFrame(), frames.getSpriteFrameByName(up1));
}

}  // namespace
