/*
 * Checks sprites, frame animations and colour layers against real picture files. The fixture
 * writes two pictures and a sprite sheet, then registers the sheet's frames in the shared
 * SpriteFrameCache, from which tests fetch them by name. Tests compare the size, rect, rotation
 * and frame a sprite reports after it is created or changed. Those with actions add the sprite to
 * a running scene and advance it with step().
 */
#include "engine/scene/Sprite.h"

#include <gtest/gtest.h>

#include <string>

#include "ResourceFixture.h"
#include "TestImages.h"
#include "engine/actions/Actions.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/TextureCache.h"

using namespace engine;

namespace {

// Each frame of the sheet covers one situation: a.png is trimmed and offset, b.png is rotated, and
// c.png is plain.
class SpriteTest : public ResourceTest {
protected:
    void SetUp() override {
        ResourceTest::SetUp();
        write("hero.png", testimages::png(30, 20));
        write("photo.jpg", testimages::jpeg(12, 34, 9, 9, 9));
        write("sheet.png", testimages::png(64, 64));
        // a.png keeps a 10x12 picture out of an original 16x16, so its frame and source sizes
        // differ. The frame size of b.png is given as 20x8, the size shown, although it is stored
        // rotated.
        write("sheet.plist",
              "<plist><dict><key>frames</key><dict>"
              "<key>a.png</key><dict><key>frame</key><string>{{0,0},{10,12}}</string>"
              "<key>offset</key><string>{1,-2}</string><key>rotated</key><false/>"
              "<key>sourceSize</key><string>{16,16}</string></dict>"
              "<key>b.png</key><dict><key>frame</key><string>{{10,0},{20,8}}</string>"
              "<key>offset</key><string>{0,0}</string><key>rotated</key><true/>"
              "<key>sourceSize</key><string>{20,8}</string></dict>"
              "<key>c.png</key><dict><key>frame</key><string>{{40,0},{4,4}}</string>"
              "<key>offset</key><string>{0,0}</string><key>rotated</key><false/>"
              "<key>sourceSize</key><string>{4,4}</string></dict>"
              "</dict><key>metadata</key><dict><key>format</key><integer>2</integer>"
              "<key>textureFileName</key><string>sheet.png</string></dict></dict></plist>");
        // Must come after both sheet files are written, because the plist names sheet.png as its
        // texture.
        ASSERT_TRUE(SpriteFrameCache::getInstance().addSpriteFramesWithFile("sheet.plist"));
    }
};

TEST_F(SpriteTest, ContentSizeComesFromTheRealPicture) {
    struct Case {
        const char* what;
        Sprite* sprite;
        Size size;
    };
    // Expected sizes differ from one another wherever a mix-up is likely: a.png must give its
    // untrimmed 16x16, not 10x12, and the sprite with a rect must give 5x6, not the 30x20 of the
    // file.
    const Case cases[] = {
        {"png file", Sprite::create("hero.png"), {30, 20}},
        {"jpeg file", Sprite::create("photo.jpg"), {12, 34}},
        {"file with rect", Sprite::create("hero.png", Rect(2, 2, 5, 6)), {5, 6}},
        {"trimmed frame: untrimmed size", Sprite::createWithSpriteFrameName("a.png"), {16, 16}},
        {"rotated frame: size as shown", Sprite::createWithSpriteFrameName("b.png"), {20, 8}},
        {"frame object",
         Sprite::createWithSpriteFrame(SpriteFrameCache::getInstance().getSpriteFrameByName("c.png")),
         {4, 4}},
        {"empty", Sprite::create(), {0, 0}},
    };
    for (const auto& c : cases) {
        ASSERT_NE(c.sprite, nullptr) << c.what;
        EXPECT_EQ(c.sprite->getContentSize(), c.size) << c.what;
        EXPECT_EQ(c.sprite->getAnchorPoint(), Vec2(0.5f, 0.5f)) << c.what;
    }
}

// A game sprite whose own init() builds itself from a file, as screens do.
class Badge : public Sprite {
public:
    bool init() override {
        // Counts calls, to show that initWithFile does not come back into this override; if it
        // did, the two would call each other without end.
        ++inits;
        return initWithFile("hero.png");
    }
    int inits = 0;
};

TEST_F(SpriteTest, SubclassInitMayBuildFromAFile) {
    // createInstance runs init() itself, so the sprite is ready here and the count is already 1.
    Badge* badge = createInstance<Badge>();
    ASSERT_NE(badge, nullptr);
    EXPECT_EQ(badge->inits, 1);
    EXPECT_EQ(badge->getContentSize(), Size(30, 20));
}

TEST_F(SpriteTest, MissingSourcesFailCreation) {
    EXPECT_EQ(Sprite::create("nope.png"), nullptr);
    EXPECT_EQ(Sprite::createWithSpriteFrameName("nope.png"), nullptr);
    EXPECT_EQ(Sprite::createWithSpriteFrame(nullptr), nullptr);
    EXPECT_EQ(Sprite::createWithTexture(nullptr), nullptr);
    // The eight signature bytes are right but no PNG chunk follows, so the failure has to come
    // from decoding and not from a missing file.
    write("broken.png", std::string("\x89PNG\r\n\x1a\nrest"));
    EXPECT_EQ(Sprite::create("broken.png"), nullptr);
    EXPECT_FALSE(logLines().empty());

    // An empty sprite still has a frame (an empty one), and a sprite made from it is empty too.
    SpriteFrame* blank = Sprite::create()->getSpriteFrame();
    ASSERT_NE(blank, nullptr);
    EXPECT_EQ(blank->getTexture(), nullptr);
    Sprite* fromBlank = Sprite::createWithSpriteFrame(blank);
    ASSERT_NE(fromBlank, nullptr);
    EXPECT_EQ(fromBlank->getContentSize(), Size(0, 0));
}

// Walks one sprite through successive changes, so each check depends on the state left by the step
// before. The first offset is the centring margin plus the frame's own offset: x is (16 - 10) / 2
// + 1 = 4 and y is (16 - 12) / 2 - 2 = 0.
TEST_F(SpriteTest, FramesTexturesAndRectsChangeWhatIsShown) {
    Sprite* sprite = Sprite::createWithSpriteFrameName("a.png");
    ASSERT_NE(sprite, nullptr);
    // Trimmed 10x12 picture centred in 16x16, moved by the offset (1, -2).
    EXPECT_EQ(sprite->getOffsetPosition(), Vec2(4, 0));
    EXPECT_TRUE(sprite->isFrameDisplayed(SpriteFrameCache::getInstance().getSpriteFrameByName("a.png")));

    sprite->setSpriteFrame("b.png");
    EXPECT_EQ(sprite->getContentSize(), Size(20, 8));
    EXPECT_TRUE(sprite->isTextureRectRotated());
    sprite->setSpriteFrame("missing.png");  // logged, nothing changes
    EXPECT_EQ(sprite->getContentSize(), Size(20, 8));

    // A new texture replaces the whole frame state: the rect grows to the full picture and the
    // rotation left by b.png is cleared.
    EXPECT_TRUE(sprite->setTexture("hero.png"));
    EXPECT_EQ(sprite->getContentSize(), Size(30, 20));
    EXPECT_EQ(sprite->getTextureRect(), Rect(0, 0, 30, 20));
    EXPECT_FALSE(sprite->isTextureRectRotated());
    // A failed load reports false and keeps the old texture, which is the very object the cache
    // holds for hero.png.
    EXPECT_FALSE(sprite->setTexture("missing.png"));
    EXPECT_EQ(sprite->getTexture(), TextureCache::getInstance().getTextureForKey("hero.png"));

    sprite->setTextureRect(Rect(1, 1, 3, 4));
    EXPECT_EQ(sprite->getContentSize(), Size(3, 4));
    // The frame reflects the sprite's current rect, not the one it was created with.
    SpriteFrame* current = sprite->getSpriteFrame();
    ASSERT_NE(current, nullptr);
    EXPECT_EQ(current->getRect(), Rect(1, 1, 3, 4));

    sprite->setFlippedX(true);
    EXPECT_TRUE(sprite->isFlippedX());
    EXPECT_FALSE(sprite->isFlippedY());
}

TEST_F(SpriteTest, AnimateShowsFramesAndRestoresTheOriginal) {
    auto& frames = SpriteFrameCache::getInstance();
    Scene* scene = runScene();
    // Each picture lasts 0.1 s, or two steps of 0.05 s. Two loops of three pictures take 0.6 s,
    // the 12 steps made by the loop below.
    setFrameDelta(0.05f);  // two frames per picture; checks fall mid-picture
    Sprite* sprite = Sprite::create("hero.png");
    scene->addChild(sprite);
    // Taken before the action starts, since the animation replaces what the sprite shows.
    SpriteFrame* original = sprite->getSpriteFrame();

    Animation* animation = Animation::createWithSpriteFrames(
        {frames.getSpriteFrameByName("a.png"), frames.getSpriteFrameByName("b.png"),
         frames.getSpriteFrameByName("c.png")},
        0.1f, 2);
    animation->setRestoreOriginalFrame(true);
    sprite->runAction(Animate::create(animation));
    const char* expected[] = {"a.png", "b.png", "c.png", "a.png", "b.png", "c.png"};
    for (const char* name : expected) {
        // One step before the check and one after keep the checks away from the moments when
        // pictures change.
        step(1);
        EXPECT_TRUE(sprite->isFrameDisplayed(frames.getSpriteFrameByName(name))) << name;
        step(1);
    }
    // The end of the second loop stopped the action, which put the file's picture back.
    EXPECT_TRUE(sprite->isFrameDisplayed(original));
    EXPECT_EQ(sprite->getContentSize(), Size(30, 20));

    // Without the flag the last frame stays.
    Animation* once = Animation::createWithSpriteFrames(
        {frames.getSpriteFrameByName("b.png"), frames.getSpriteFrameByName("c.png")}, 0.1f);
    sprite->runAction(Animate::create(once));
    // Two pictures need four steps; the fifth goes past the end, so the check sees what remains
    // after the action has finished.
    step(5);
    EXPECT_TRUE(sprite->isFrameDisplayed(frames.getSpriteFrameByName("c.png")));
}

TEST_F(SpriteTest, ColourLayersAreWindowSizedUnlessSized) {
    LayerColor* full = LayerColor::create(Color4B(10, 20, 30, 40));
    ASSERT_NE(full, nullptr);
    // With no size given, the layer takes the window size, here 720x1280.
    EXPECT_EQ(full->getContentSize(), Size(720, 1280));
    EXPECT_EQ(full->getColor(), Color3B(10, 20, 30));
    // The alpha of the Color4B becomes the opacity, while red, green and blue become the colour;
    // getColor4B joins them again.
    EXPECT_EQ(full->getOpacity(), 40);
    EXPECT_EQ(full->getColor4B(), Color4B(10, 20, 30, 40));

    LayerColor* bar = LayerColor::create(Color4B(0, 0, 0, 255), 100, 8);
    EXPECT_EQ(bar->getContentSize(), Size(100, 8));
    // Changes the width alone; the height of 8 must survive.
    bar->changeWidth(50);
    EXPECT_EQ(bar->getContentSize(), Size(50, 8));
    // A layer created without a colour is fully transparent.
    EXPECT_EQ(LayerColor::create()->getOpacity(), 0);

    LayerGradient* fade = LayerGradient::create(Color4B(255, 0, 0, 255), Color4B(0, 0, 255, 0));
    EXPECT_EQ(fade->getStartColor(), Color3B(255, 0, 0));
    EXPECT_EQ(fade->getEndColor(), Color3B(0, 0, 255));
    // Each end of the gradient keeps its own opacity, separate from its colour.
    EXPECT_EQ(fade->getEndOpacity(), 0);
    EXPECT_EQ(fade->getVector(), Vec2(0, -1));
}

TEST_F(SpriteTest, FlipActionsReachSprites) {
    Scene* scene = runScene();
    Sprite* sprite = Sprite::create("hero.png");
    scene->addChild(sprite);
    sprite->runAction(Sequence::create(FlipX::create(true), FlipY::create(true)));
    // Both flips are instant, so the whole sequence finishes within a single step.
    step(1);
    EXPECT_TRUE(sprite->isFlippedX());
    EXPECT_TRUE(sprite->isFlippedY());
}

}  // namespace
