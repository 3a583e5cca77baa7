/*
 * Checks off-screen pictures without a display. Saving must write the cleared pixels as a PNG and
 * report the full path, names and sizes that don't fit must be refused, and a rasterizer function
 * must be handed the node and the pixel buffer. The rasterizer is set on the class, not on one
 * texture, so it serves whichever render texture is drawn next.
 */
#include <gtest/gtest.h>

#include "WidgetTestSupport.h"
#include "engine/scene/Image.h"
#include "engine/services/FileUtils.h"
#include "engine/testing/EngineTest.h"
#include "engine/ui/RenderTexture.h"

namespace engine {
namespace {

class RenderTextureTest : public testing::EngineTest {};

TEST_F(RenderTextureTest, HeadlessSaveWritesAPngOfTheSizeIntoTheWritableFolder) {
    RenderTexture* rt = RenderTexture::create(10, 6);
    ASSERT_TRUE(rt);
    EXPECT_FALSE(RenderTexture::hasRasterizer());
    rt->clear(Color4F(1, 0, 0, 0.5f));
    rt->render(Node::create());  // nothing to draw with headless
    std::string written;
    ASSERT_TRUE(rt->saveToFile("shots/2026_1_2.png", true, [&](RenderTexture* t, const std::string& path) {
        EXPECT_EQ(t, rt);
        written = path;
    }));
    EXPECT_EQ(written, writablePath() + "shots/2026_1_2.png");
    Image image;
    ASSERT_TRUE(image.initWithImageFile(written));
    EXPECT_EQ(image.getWidth(), 10);
    EXPECT_EQ(image.getHeight(), 6);
    EXPECT_EQ(image.getData()[0], 255);
    // The first pixel is stored as red, green, blue, alpha; 0.5 * 255 = 127.5 is rounded up to
    // 128.
    EXPECT_EQ(image.getData()[3], 128);

    // Passing false drops transparency from the file: alpha reads 255 although the buffer was
    // cleared to half.
    ASSERT_TRUE(rt->saveToFile("opaque.png", false));
    Image opaque;
    ASSERT_TRUE(opaque.initWithImageFile(writablePath() + "opaque.png"));
    EXPECT_EQ(opaque.getData()[3], 255);
}

TEST_F(RenderTextureTest, BadNamesAndSizesAreRefused) {
    RenderTexture* rt = RenderTexture::create(4, 4);
    bool called = false;
    // Names that are absolute or climb out of the writable folder fail, even with the ".." hidden
    // in the middle, and the callback stays silent.
    for (const char* name : {"", "../out.png", "/tmp/out.png", "a/../../b.png"}) {
        EXPECT_FALSE(rt->saveToFile(name, true, [&](RenderTexture*, const std::string&) { called = true; }))
            << name;
    }
    EXPECT_FALSE(called);
    EXPECT_FALSE(RenderTexture::create(0, 4));
    EXPECT_FALSE(RenderTexture::create(100000, 4));
}

TEST_F(RenderTextureTest, AnInstalledRasterizerDrawsTheNode) {
    Node* node = Node::create();
    node->setPosition(2, 1);
    RenderTexture::setRasterizer(
        [](Node* drawn, const AffineTransform& parentToPicture, int w, int h, std::vector<uint8_t>& rgba) {
            // Marks the pixel under the node's origin (y up in the picture, rows from the top).
            Vec2 p = drawn->getNodeToParentTransform().then(parentToPicture).apply(Vec2());
            size_t row = size_t(h - 1 - int(p.y)), col = size_t(p.x);
            // For the node at (2, 1) in a 4x4 picture, row 4 - 1 - 1 = 2 and column 2 give byte (2
            // * 4 + 2) * 4 + 1 = 41, the green of that pixel.
            rgba[(row * size_t(w) + col) * 4 + 1] = 255;
        });
    RenderTexture* rt = RenderTexture::create(4, 4);
    Texture2D* before = rt->getTexture();
    rt->render(node);
    EXPECT_EQ(rt->getTexture()->getPixel(2, 2).g, 255);
    // Rendering puts a new texture object in place, so a pointer fetched earlier no longer names
    // the current picture.
    EXPECT_NE(rt->getTexture(), before);
}

}  // namespace
}  // namespace engine
