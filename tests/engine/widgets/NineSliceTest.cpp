/*
 * Checks how NineSliceSprite cuts a picture into a 3x3 grid and spreads it over a target size. The
 * insets follow from the source rectangle and the centre rectangle given at creation, and setting
 * a size changes only the drawn rectangles. Slices come row by row from the top left, and those
 * without any area are left out. Texture rectangles count y downwards, while drawn rectangles
 * count it upwards.
 */
#include <gtest/gtest.h>

#include "WidgetTestSupport.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/testing/EngineTest.h"
#include "engine/ui/NineSliceSprite.h"

namespace engine {
namespace {

using widgets_test::cachedTexture;

class NineSliceTest : public testing::EngineTest {};

// Corners stay, edges stretch one way, the centre both ways.
TEST_F(NineSliceTest, SlicesKeepTheCornersAndStretchTheMiddle) {
    cachedTexture("test/panel.png", 30, 20);
    // The centre spans x 10 to 20 and y 5 to 15 of a 30x20 picture, which leaves 10 on the left
    // and right and 5 at the top and bottom.
    NineSliceSprite* s = NineSliceSprite::create("test/panel.png", Rect(0, 0, 30, 20), Rect(10, 5, 10, 10));
    ASSERT_TRUE(s);
    EXPECT_EQ(s->getContentSize(), Size(30, 20));
    EXPECT_EQ(s->getInsetLeft(), 10.f);
    EXPECT_EQ(s->getInsetRight(), 10.f);
    EXPECT_EQ(s->getInsetTop(), 5.f);
    EXPECT_EQ(s->getInsetBottom(), 5.f);
    s->setPreferredSize(Size(100, 60));
    EXPECT_EQ(s->getContentSize(), Size(100, 60));
    auto slices = s->getSlices();
    ASSERT_EQ(slices.size(), 9u);
    // Top-left corner: texture (0, 0, 10, 5) drawn at the top-left of the box.
    EXPECT_EQ(slices[0].textureRect, Rect(0, 0, 10, 5));
    // The top row sits at 60 - 5 = 55, because drawn y starts at the bottom.
    EXPECT_EQ(slices[0].rect, Rect(0, 55, 10, 5));
    // Centre.
    EXPECT_EQ(slices[4].textureRect, Rect(10, 5, 10, 10));
    // The centre takes what the corners leave: 100 - 10 - 10 = 80 by 60 - 5 - 5 = 50.
    EXPECT_EQ(slices[4].rect, Rect(10, 5, 80, 50));
    // Bottom-right corner.
    EXPECT_EQ(slices[8].textureRect, Rect(20, 15, 10, 5));
    EXPECT_EQ(slices[8].rect, Rect(90, 0, 10, 5));

    // Smaller than the caps: the caps shrink in proportion, nothing overlaps.
    s->setContentSize(Size(10, 20));
    slices = s->getSlices();
    // The two side caps need 20 but only 10 is available, so each is halved to 5. The height of 20
    // still fits both 5-high caps, so three rows of two columns remain, which makes six slices.
    EXPECT_EQ(slices[0].rect.size.width, 5.f);
    EXPECT_EQ(slices.size(), 6u);  // the centre column has no width left
}

TEST_F(NineSliceTest, RectangleBeyondTheImageIsClamped) {
    cachedTexture("test/tiny.png", 8, 8);
    // Both rectangles reach past the 8x8 picture, so the centre has to be limited along with the
    // source.
    NineSliceSprite* s = NineSliceSprite::create("test/tiny.png", Rect(0, 0, 20, 20), Rect(1, 1, 18, 18));
    ASSERT_TRUE(s);
    EXPECT_TRUE(logged("clamped"));
    EXPECT_EQ(s->getSourceRect(), Rect(0, 0, 8, 8));
    EXPECT_EQ(s->getContentSize(), Size(8, 8));
    s->setPreferredSize(Size(120, 15));
    for (const auto& slice : s->getSlices()) {
        EXPECT_LE(slice.textureRect.getMaxX(), 8.f);
        EXPECT_LE(slice.textureRect.getMaxY(), 8.f);
        EXPECT_GE(slice.textureRect.getMinX(), 0.f);
    }
    // Wholly outside: an empty source, nothing drawn, no crash.
    NineSliceSprite* outside = NineSliceSprite::create("test/tiny.png", Rect(50, 50, 4, 4));
    // Creation still succeeds, so callers get a sprite that draws nothing and not a null pointer.
    ASSERT_TRUE(outside);
    EXPECT_TRUE(outside->getSlices().empty());
}

TEST_F(NineSliceTest, FromFramesAndNames) {
    Texture2D* sheet = cachedTexture("test/sheet.png", 64, 64);
    SpriteFrameCache::getInstance().addSpriteFrame(SpriteFrame::createWithTexture(sheet, Rect(4, 8, 30, 30)),
                                                   "item_bg_test.png");
    NineSliceSprite* fromFrame =
        NineSliceSprite::createWithSpriteFrameName("item_bg_test.png", Rect(10, 10, 10, 10));
    ASSERT_TRUE(fromFrame);
    EXPECT_EQ(fromFrame->getSourceRect(), Rect(4, 8, 30, 30));
    // Slices are given in sheet coordinates, so the frame's origin (4, 8) is added to the corner.
    EXPECT_EQ(fromFrame->getSlices()[0].textureRect, Rect(4, 8, 10, 10));
    // No insets: the middle third is the centre.
    NineSliceSprite* plain = NineSliceSprite::createWithName("item_bg_test.png");
    // A third of the 30-wide frame is 10.
    EXPECT_EQ(plain->getInsetLeft(), 10.f);
    // The same call also accepts a texture name, in which case the whole 64x64 picture is the
    // source.
    EXPECT_EQ(NineSliceSprite::createWithName("test/sheet.png")->getOriginalSize(), Size(64, 64));
    EXPECT_FALSE(NineSliceSprite::createWithSpriteFrameName("missing.png"));
    EXPECT_FALSE(NineSliceSprite::create("missing.png"));
    EXPECT_TRUE(NineSliceSprite::create()->getSlices().empty());
}

}  // namespace
}  // namespace engine
