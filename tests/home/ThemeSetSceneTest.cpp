// The theme picker played by real touches: a self-playing preview that starts half a second in,
// a theme chosen on the strip that re-skins it and persists, and the back bar.
#include <gtest/gtest.h>

#include <string>

#include "../support/ScreenshotSupport.h"
#include "BackButton.h"
#include "SongListTestSupport.h"
#include "game/BlockNode.h"
#include "game/BlockRow.h"
#include "game/BlocksLayer.h"
#include "home/ThemeSelectSlider.h"
#include "home/ThemeSetScene.h"
#include "song/ThemeManager.h"

namespace {

// The tests push the theme picker over the base fixture's home scene and drive it with time and
// touches. The chosen theme lives in the ThemeManager singleton, so a test that depends on the
// starting theme sets it before openPicker() builds the scene. Re-skinning is checked by taking a
// Look of one tile before and after the tap.
class ThemePickerTest : public SongListTest {
protected:
    // Two frames bring the picker on the stage but stay well short of the half second after which
    // the preview starts. The scene stack keeps the returned pointer alive until the picker is
    // popped.
    ThemeSetScene* openPicker() {
        ThemeSetScene* picker = ThemeSetScene::create();
        EXPECT_NE(picker, nullptr);
        director()->pushScene(picker);
        step(2);
        return picker;
    }
    static ThemeManager* themes() { return ThemeManager::getInstance(); }
    // The first short note tile of the field.
    static BlockNode* firstTile(BlocksLayer* field) {
        // Empty lanes give null and are skipped, as are long tiles and tiles without a base image,
        // since the caller reads that sprite. The result is null if no tile fits.
        for (BlockRow* row : field->getRows())
            for (int lane = 0; lane < BlockRow::kLaneCount; ++lane)
                if (BlockNode* tile = row->getBlock(lane)) {
                    if (tile->getBlockType() == BLOCK_NOTE && !tile->getIsLongTile() && tile->getBaseImage())
                        return tile;
                }
        return nullptr;
    }
    // A theme may change a tile by its frame, its rectangle or its tint, so two looks are equal
    // only when all three agree.
    struct Look {
        engine::SpriteFrame* frame;
        engine::Rect rect;
        engine::Color3B color;
        bool operator==(const Look& o) const {
            return frame == o.frame && rect == o.rect && color == o.color;
        }
    };
    static Look lookOf(engine::Sprite* sprite) {
        engine::SpriteFrame* frame = sprite->getSpriteFrame();
        return {frame, frame ? frame->getRect() : engine::Rect(), sprite->getColor()};
    }
};

TEST_F(ThemePickerTest, ThePreviewStartsHalfASecondInAndNeverEnds) {
    ThemeSetScene* scene = openPicker();
    ASSERT_NE(scene->getBlocksLayer(), nullptr);
    EXPECT_EQ(scene->getBlocksLayer()->getGameMode(), EGAME_MODE_PREVIEW);
    EXPECT_FALSE(scene->getBlocksLayer()->getIsStarted());
    advance(0.6f);
    EXPECT_TRUE(scene->getBlocksLayer()->getIsStarted());
    // Nobody touches the field during these 30 s, so the preview has to play its own tiles to
    // avoid a game over.
    advance(30.f);
    EXPECT_FALSE(scene->getBlocksLayer()->getIsGameOver());
    EXPECT_EQ(director()->getRunningScene(), scene);
}

TEST_F(ThemePickerTest, AThemeFromTheStripReskinsThePreviewAndPersists) {
    themes()->setCurrentThemeType(THEME_BLACK);
    ThemeSetScene* scene = openPicker();
    advance(0.6f);
    // The same node is looked at before and after the tap, so the test also shows that the running
    // tiles are changed in place.
    BlockNode* tile = firstTile(scene->getBlocksLayer());
    ASSERT_NE(tile, nullptr);
    const Look before = lookOf(tile->getBaseImage());
    engine::Texture2D* bgBefore = scene->getBackground()->getTexture();
    engine::Node* icon = scene->getSlider()->getIcon(THEME_PINK);
    ASSERT_NE(icon, nullptr);
    tap(centreOf(icon));
    step(2);
    EXPECT_EQ(themes()->getCurrentThemeType(), THEME_PINK);
    EXPECT_FALSE(lookOf(tile->getBaseImage()) == before) << "the running preview's tiles take the new theme";
    // The index is read after the tap and so belongs to the new theme. With index 0 the background
    // is not required to change.
    if (themes()->getThemeBgIndex() != 0) {
        EXPECT_NE(scene->getBackground()->getTexture(), bgBefore);
    }

    // A restart reads the choice back.
    ThemeManager::destroyInstance();
    // The old instance is gone, so this value can only come from what was stored.
    EXPECT_EQ(ThemeManager::getInstance()->getCurrentThemeType(), THEME_PINK);
}

TEST_F(ThemePickerTest, TheBackBarPopsThePicker) {
    ThemeSetScene* scene = openPicker();
    BackButton* back = nullptr;
    // The bar is found by its type among the scene's direct children.
    for (engine::Node* child : scene->getChildren())
        if (auto* b = dynamic_cast<BackButton*>(child)) back = b;
    ASSERT_NE(back, nullptr);
    press(back);
    advance(0.3f);
    EXPECT_EQ(director()->getRunningScene(), home);
}

TEST_F(ThemePickerTest, Screenshot) {
    themes()->setCurrentThemeType(THEME_BLUE);
    openPicker();
    advance(1.5f);
    test_support::Screenshot shot;
    ASSERT_TRUE(shot.ok());
    shot.save("theme_picker");
}

}  // namespace
