// Draws small known scenes offscreen and checks a few pixels of the result.
#include <gtest/gtest.h>

#include <memory>

#include "engine/backends/sdl/SdlRenderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Image.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Texture2D.h"
#include "engine/services/FileUtils.h"
#include "engine/testing/EngineTest.h"
#include "engine/ui/BitmapFontLabel.h"
#include "engine/ui/CharMapLabel.h"
#include "engine/ui/ClippingNode.h"
#include "engine/ui/DrawNode.h"
#include "engine/ui/Label.h"
#include "engine/ui/NineSliceSprite.h"
#include "engine/ui/ParticleSystem.h"
#include "engine/ui/ProgressTimer.h"
#include "engine/ui/RenderTexture.h"
#include "engine/ui/ScrollView.h"

namespace engine {
namespace {

using Pixel = Color4B;

// A w x h texture: opaque blue, with the top-left quarter green (so flips and turns show).
Texture2D* markedTexture(int w, int h) {
    // Widening w to size_t before multiplying keeps the byte count from being worked out in int.
    std::vector<uint8_t> rgba(size_t(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = &rgba[(size_t(y) * w + x) * 4];
            // For an 8x8 texture this marks x 0..3 and y 0..3. Row 0 is the top of the picture, so
            // green starts in the top-left.
            const bool mark = x < w / 2 && y < h / 2;
            p[0] = 0, p[1] = mark ? 255 : 0, p[2] = mark ? 0 : 255, p[3] = 255;
        }
    return Texture2D::createWithData(std::move(rgba), w, h);
}

// Gives each test an offscreen renderer and a copy of the output it last read back. A test builds
// a scene, steps the engine, calls draw(), then samples that copy through at() or countNear(),
// which take design coordinates with y running up. The copy changes only when it is read again, so
// checks made after a scene change need another draw().
class OffscreenRenderTest : public testing::EngineTest {
protected:
    // The 720x1280 design drawn at a quarter size: one output pixel is four design points.
    void SetUp() override {
        EngineTest::SetUp();
        renderer_ = SdlRenderer::createOffscreen(180, 320);
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs with a null
        // renderer.
        ASSERT_NE(renderer_, nullptr);
    }

    void draw(Node* root) {
        renderer_->drawFrame(root);
        pixels_ = renderer_->readPixels();
    }

    // The output pixel showing design point (x, y).
    Pixel at(float x, float y) const {
        // Design (360, 640) lands on output pixel (90, 160) at the quarter size, which is byte
        // (160 * 180 + 90) * 4 = 115560. The index is not range-checked, so the point must lie
        // inside the output and a frame must have been read first.
        const Vec2 p = renderer_->designToPixel(Vec2(x, y));
        const int px = int(p.x), py = int(p.y);
        const int w = renderer_->getOutputWidth();
        const uint8_t* q = &pixels_[(size_t(py) * w + px) * 4];
        return Pixel(q[0], q[1], q[2], q[3]);
    }

    // Output pixels inside the design rectangle that are near `want`.
    int countNear(const Rect& design, const Pixel& want) const {
        // Output rows run down while design y runs up, so the rectangle's origin gives the last
        // row and its far corner gives the first. That is why the loop below goes from b.y to a.y.
        const Vec2 a = renderer_->designToPixel(design.origin);
        const Vec2 b = renderer_->designToPixel(Vec2(design.getMaxX(), design.getMaxY()));
        const int w = renderer_->getOutputWidth();
        int n = 0;
        for (int y = int(b.y); y < int(a.y); ++y)
            for (int x = int(a.x); x < int(b.x); ++x) {
                const uint8_t* q = &pixels_[(size_t(y) * w + x) * 4];
                // The three channel differences are summed before the comparison, and the
                // resulting bool adds 0 or 1. Against white, (246, 246, 246) differs by 27 and
                // counts, while (245, 245, 245) differs by 30 and does not. Alpha plays no part.
                n += std::abs(q[0] - want.r) + std::abs(q[1] - want.g) + std::abs(q[2] - want.b) < 30;
            }
        return n;
    }

    // Owned by the fixture. A test that needs another output shape replaces it before drawing.
    std::unique_ptr<SdlRenderer> renderer_;
    // RGBA bytes, four to a pixel, row after row from the top of the output.
    std::vector<uint8_t> pixels_;
};

// Compares the colour channels but not alpha. The EXPECT form lets all three report, and the slack
// absorbs small rounding differences from blending and scaling.
void expectNear(const Pixel& got, const Pixel& want, int slack = 3) {
    EXPECT_NEAR(got.r, want.r, slack);
    EXPECT_NEAR(got.g, want.g, slack);
    EXPECT_NEAR(got.b, want.b, slack);
}

// Black also stands for places where a scene has drawn nothing.
const Pixel kRed(255, 0, 0, 255), kGreen(0, 255, 0, 255), kBlue(0, 0, 255, 255), kBlack(0, 0, 0, 255);

TEST_F(OffscreenRenderTest, SpriteCornersFlipsAndRotatedChild) {
    Scene* scene = runScene();
    scene->addChild(LayerColor::create(Color4B(255, 0, 0, 255)));

    // 80x80 picture centred at (200, 1000): its top-left quarter is green.
    Sprite* plain = Sprite::createWithTexture(markedTexture(8, 8));
    plain->setScale(10.f);
    plain->setPosition(200.f, 1000.f);
    scene->addChild(plain);

    // The same picture mirrored both ways: green moves to the bottom-right quarter.
    Sprite* flipped = Sprite::createWithTexture(markedTexture(8, 8));
    flipped->setScale(10.f);
    flipped->setFlippedX(true);
    flipped->setFlippedY(true);
    flipped->setPosition(500.f, 1000.f);
    scene->addChild(flipped);

    // A 200x40 bar as a child of a node turned a quarter clockwise: it stands upright.
    Node* turner = Node::create();
    turner->setPosition(360.f, 400.f);
    turner->setRotation(90.f);
    scene->addChild(turner);
    LayerColor* bar = LayerColor::create(Color4B(0, 0, 255, 255), 200.f, 40.f);
    // Puts the bar's middle on the turner's origin. Unturned it would cover 260..460 x 380..420;
    // turned it covers 340..380 x 300..500. The two bar checks below therefore both fail if the
    // parent's rotation is lost.
    bar->setPosition(-100.f, -20.f);
    turner->addChild(bar);
    step();
    draw(scene);

    expectNear(at(170.f, 1030.f), kGreen);  // top-left quarter
    expectNear(at(230.f, 970.f), kBlue);    // bottom-right quarter
    expectNear(at(245.f, 1000.f), kRed);    // just outside the right edge
    // These are the same offsets from the centre as for the plain sprite, with the colours
    // swapped. With just one axis flipped, green would sit in another corner and both points would
    // be blue.
    expectNear(at(470.f, 1030.f), kBlue);
    expectNear(at(530.f, 970.f), kGreen);
    expectNear(at(360.f, 480.f), kBlue);  // upright bar: tall...
    expectNear(at(450.f, 400.f), kRed);   // ...and narrow
}

TEST_F(OffscreenRenderTest, OpacityBlendsAndHiddenNodesDrawNothing) {
    Scene* scene = runScene();
    scene->addChild(LayerColor::create(Color4B(0, 0, 255, 255)));
    // Alpha 128 is about half: red becomes 128 and the blue beneath keeps 255 - 128 = 127. The
    // layer spans the left 360 points, so x = 600 still shows the plain backdrop.
    LayerColor* half = LayerColor::create(Color4B(255, 0, 0, 128), 360.f, 1280.f);
    scene->addChild(half);
    LayerColor* hidden = LayerColor::create(Color4B(0, 255, 0, 255));
    // This opaque green layer is added last and covers the whole design, so drawing it by mistake
    // would spoil both checks.
    hidden->setVisible(false);
    scene->addChild(hidden);
    step();
    draw(scene);

    expectNear(at(100.f, 640.f), Pixel(128, 0, 127, 255), 6);
    expectNear(at(600.f, 640.f), kBlue);
}

TEST_F(OffscreenRenderTest, ShowAllLeavesBlackBarsAroundTheDesign) {
    // A frame twice as wide as the design's shape: bars left and right, the design in the middle.
    Director::getInstance()->setFrameSize(1440.f, 1280.f);
    // ShowAll takes the smaller of 1440 / 720 = 2 and 1280 / 1280 = 1. At scale 1 the design fills
    // 720 of the 1440 points across, leaving 360 on each side.
    Director::getInstance()->setDesignResolutionSize(720.f, 1280.f, ResolutionPolicy::ShowAll);
    // The fixture's 180x320 output has the wrong shape for this frame. At a quarter size the frame
    // is 360x320, with the design in columns 90..269 and a 90-pixel bar on each side.
    renderer_ = SdlRenderer::createOffscreen(360, 320);
    Scene* scene = runScene();
    // Wider than the design: what falls outside must not reach the bars.
    LayerColor* wide = LayerColor::create(Color4B(255, 0, 0, 255), 2000.f, 1280.f);
    // Spans -640..1360, beyond the frame's own edges at -360 and 1080, so without clipping both
    // bars would turn red.
    wide->setPosition(-640.f, 0.f);
    scene->addChild(wide);
    step();
    draw(scene);

    const int w = renderer_->getOutputWidth();
    // Reads by output pixel instead of design point, because the bars lie outside the design.
    auto px = [&](int x, int y) {
        const uint8_t* q = &pixels_[(size_t(y) * w + x) * 4];
        return Pixel(q[0], q[1], q[2], 255);
    };
    expectNear(px(10, 160), kBlack);
    expectNear(px(350, 160), kBlack);
    expectNear(px(180, 160), kRed);
    expectNear(px(95, 5), kRed);  // design's left edge starts at x = 90
    expectNear(px(85, 5), kBlack);
}

// A 40x40 texture, opaque on its left half and clear on its right half.
Texture2D* halfClearTexture() {
    // Every byte starts at 255, which is opaque white. Clearing just the alpha byte leaves the
    // right half white but transparent, so alpha alone tells the halves apart.
    std::vector<uint8_t> rgba(40 * 40 * 4, 255);
    for (int y = 0; y < 40; ++y)
        for (int x = 20; x < 40; ++x) rgba[(size_t(y) * 40 + x) * 4 + 3] = 0;
    return Texture2D::createWithData(std::move(rgba), 40, 40);
}

struct ClipCase {
    // Shown in the trace of a failed check, to tell which case it came from.
    const char* name;
    bool inverted;
    // At 1 the stencil's alpha is ignored and its whole rectangle counts; at 0.5 its clear half is
    // cut away.
    float threshold;
    // Points (design space) and whether the red content shows there.
    std::vector<std::pair<Vec2, bool>> points;
};

// The stencil is a 400x400 picture centred at (360, 640) whose right half is clear.
const ClipCase kClipCases[] = {
    {"whole shape",
     false,
     1.f,
     {{{250, 640}, true}, {{470, 640}, true}, {{100, 640}, false}, {{360, 900}, false}}},
    {"alpha cut", false, 0.5f, {{{250, 640}, true}, {{470, 640}, false}, {{100, 640}, false}}},
    {"inverted",
     true,
     1.f,
     {{{250, 640}, false}, {{470, 640}, false}, {{100, 640}, true}, {{360, 900}, true}}},
    {"inverted alpha cut", true, 0.5f, {{{250, 640}, false}, {{470, 640}, true}, {{100, 640}, true}}},
};

TEST_F(OffscreenRenderTest, ClippingShowsChildrenOnlyWhereTheStencilCounts) {
    for (const ClipCase& c : kClipCases) {
        SCOPED_TRACE(c.name);
        // A new scene for each case keeps the previous case's nodes out of the picture.
        Scene* scene = runScene(Scene::create());
        scene->addChild(LayerColor::create(Color4B(0, 0, 255, 255)));
        Sprite* stencil = Sprite::createWithTexture(halfClearTexture());
        // 40 texels become 400 points, covering 160..560 x 440..840. So x = 250 is in the opaque
        // half and x = 470 in the clear half, while (100, 640) and (360, 900) are outside.
        stencil->setScale(10.f);
        stencil->setPosition(360.f, 640.f);
        ClippingNode* clip = ClippingNode::create(stencil);
        clip->setInverted(c.inverted);
        clip->setAlphaThreshold(c.threshold);
        // The content fills the design, so whether a point is red or blue depends on the clipping
        // alone.
        clip->addChild(LayerColor::create(Color4B(255, 0, 0, 255)));
        scene->addChild(clip);
        step();
        draw(scene);
        for (const auto& [point, red] : c.points) expectNear(at(point.x, point.y), red ? kRed : kBlue);
    }
}

TEST_F(OffscreenRenderTest, LabelProgressBarAndShapesLeaveTheirMarks) {
    // Comes before the label is created, since its font is named by a resource path.
    usePackageResources();
    Scene* scene = runScene();
    Label* label = Label::createWithTTF("WWWW", "fonts/arial.ttf", 120.f);
    ASSERT_NE(label, nullptr);
    label->setTextColor(Color4B(255, 255, 255, 255));
    label->setPosition(360.f, 1000.f);
    scene->addChild(label);

    // Half of a 400x100 white bar, filled from the left.
    std::vector<uint8_t> white(size_t(40) * 10 * 4, 255);
    Sprite* barPicture = Sprite::createWithTexture(Texture2D::createWithData(std::move(white), 40, 10));
    ProgressTimer* bar = ProgressTimer::create(barPicture);
    bar->setType(ProgressTimer::Type::Bar);
    // A midpoint at x = 0 anchors the fill to the left edge, and the change rate of (1, 0) shrinks
    // the width while leaving the full height.
    bar->setMidpoint(Vec2(0.f, 0.f));
    bar->setBarChangeRate(Vec2(1.f, 0.f));
    // The scaled bar spans 160..560, so half of it fills 160..360: x = 250 is white and x = 470 is
    // empty.
    bar->setPercentage(50.f);
    bar->setScale(10.f);
    bar->setPosition(360.f, 600.f);
    scene->addChild(bar);

    DrawNode* shapes = DrawNode::create();
    shapes->drawSolidCircle(Vec2(360.f, 300.f), 80.f, 0.f, 48, Color4F(0.f, 1.f, 0.f, 1.f));
    scene->addChild(shapes);
    step();
    draw(scene);

    // The label is a direct child of the scene, so its box in parent space can be used as a design
    // rectangle.
    const Rect box = label->getBoundingBox();
    const int inked = countNear(box, Pixel(255, 255, 255, 255));
    // A low bar on purpose: it shows that glyphs were drawn without depending on the exact shapes
    // in the font.
    EXPECT_GT(inked, 20) << "the text is drawn";
    // The strip is 100 points high and ends 20 below the text box, leaving a margin for the
    // glyphs' edges.
    EXPECT_EQ(countNear(Rect(box.getMinX(), box.getMinY() - 120.f, box.size.width, 100.f), kRed) +
                  countNear(Rect(box.getMinX(), box.getMinY() - 120.f, box.size.width, 100.f),
                            Pixel(255, 255, 255, 255)),
              0)
        << "and nothing below it";

    expectNear(at(250.f, 600.f), Pixel(255, 255, 255, 255));
    expectNear(at(470.f, 600.f), kBlack);
    expectNear(at(360.f, 300.f), kGreen);
    // 100 points above the centre, beyond the circle's radius of 80.
    expectNear(at(360.f, 300.f + 100.f), kBlack);
}

// w x h pixels, each from `colour(x, y)`.
template <typename F>
Texture2D* paintedTexture(int w, int h, F colour) {
    std::vector<uint8_t> rgba(size_t(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // The painter is called once for each pixel, with y = 0 as the top row. Its alpha is
            // ignored, as the texture is made opaque.
            const Pixel c = colour(x, y);
            uint8_t* p = &rgba[(size_t(y) * w + x) * 4];
            p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = 255;
        }
    return Texture2D::createWithData(std::move(rgba), w, h);
}

TEST_F(OffscreenRenderTest, NineSlicesKeepTheirCornersAndCharMapsPickTheirCells) {
    Scene* scene = runScene();
    // A 30x30 blue frame around a red 10x10 centre, stretched to 300x300: the border stays 10 wide.
    Texture2D* framed = paintedTexture(
        30, 30, [](int x, int y) { return x >= 10 && x < 20 && y >= 10 && y < 20 ? kRed : kBlue; });
    NineSliceSprite* nine = NineSliceSprite::create();
    ASSERT_TRUE(nine->initWithTexture(framed, Rect(0, 0, 30, 30), Rect(10, 10, 10, 10)));
    // Setting the size, not the scale, is what keeps the border at 10: the centre grows from 10 to
    // 300 - 20 = 280. Scaling by 10 would make the border 100 wide and turn the check at x = 80
    // blue.
    nine->setPreferredSize(Size(300.f, 300.f));
    nine->setPosition(200.f, 900.f);  // covers 50..350 x 750..1050
    scene->addChild(nine);

    // Cells of 10x10: '0' green, '1' blue; "10" shows blue then green.
    Texture2D* digits = paintedTexture(20, 10, [](int x, int) { return x < 10 ? kGreen : kBlue; });
    // A cell is picked by the character's distance from '0', so '1' takes the second cell,
    // starting at x = 10. Having the text in the opposite order to the cells shows that they are
    // looked up and not just copied across.
    CharMapLabel* number = CharMapLabel::createWithTexture("10", digits, 10, 10, '0');
    ASSERT_NE(number, nullptr);
    number->setScale(10.f);
    number->setPosition(500.f, 300.f);  // 200x100 centred: cells 400..500 and 500..600
    scene->addChild(number);
    step();
    draw(scene);

    expectNear(at(56.f, 1044.f), kBlue);  // top-left corner
    expectNear(at(200.f, 900.f), kRed);   // stretched centre
    expectNear(at(80.f, 900.f), kRed);    // 30 in from the edge: past the 10-wide border
    expectNear(at(344.f, 760.f), kBlue);  // bottom-right corner
    // No seam between the parts: every pixel of the frame is drawn.
    EXPECT_EQ(countNear(Rect(52.f, 752.f, 296.f, 296.f), kBlack), 0);
    expectNear(at(450.f, 300.f), kBlue);
    expectNear(at(550.f, 300.f), kGreen);
}

TEST_F(OffscreenRenderTest, RenderTexturesDrawIntoTheirPictureAndShowIt) {
    // Goes before the picture is created and drawn into, as this is what gives render textures
    // their rasterizer.
    SdlRenderer::installRenderTextureRasterizer();
    Scene* scene = runScene();
    RenderTexture* picture = RenderTexture::create(20, 20);
    ASSERT_NE(picture, nullptr);
    picture->clear(Color4F(0.f, 0.f, 1.f, 1.f));
    picture->render(LayerColor::create(Color4B(255, 0, 0, 255), 10.f, 10.f));  // bottom-left quarter
    auto pixel = [&](int x, int y) {
        // Indexes the picture's own 20-pixel-wide buffer, so these checks cover its contents
        // before it is shown on the screen.
        const uint8_t* p = &picture->getPixels()[(size_t(y) * 20 + x) * 4];
        return Pixel(p[0], p[1], p[2], p[3]);
    };
    // Row 17 from the top is among the lowest ten rows, where a layer placed at the origin
    // belongs.
    expectNear(pixel(2, 17), kRed);  // rows run from the top
    expectNear(pixel(15, 2), kBlue);
    expectNear(pixel(15, 17), kBlue);

    picture->setScale(10.f);
    picture->setPosition(200.f, 200.f);  // no anchor: the picture covers 200..400
    scene->addChild(picture);
    step();
    draw(scene);
    // 40 points in from the picture's corner is 4 of its pixels, inside the red 10x10 layer. The
    // next point is 16 pixels in, past it.
    expectNear(at(240.f, 240.f), kRed);
    expectNear(at(360.f, 360.f), kBlue);
    expectNear(at(450.f, 240.f), kBlack);
}

TEST_F(OffscreenRenderTest, ParticlesAreDrawnWhereTheyLive) {
    Scene* scene = runScene();
    ParticleSystem::Config config;
    config.texture = "";
    config.maxParticles = 4;
    config.emissionRate = 60.f;
    config.life = 10.f;
    // Without speed the particles stay where they are emitted, so the system's position is the
    // place to look.
    config.speed = 0.f;
    // A 60-point square around (360, 640) reaches y = 670, which leaves y = 700 black.
    config.startSize = 60.f;
    config.startColor = Color4F(0.f, 1.f, 0.f, 1.f);
    // Equal to the start colour, so the check does not depend on a particle's age.
    config.endColor = Color4F(0.f, 1.f, 0.f, 1.f);
    ParticleSystem* system = ParticleSystem::createWithConfig(config);
    ASSERT_NE(system, nullptr);
    std::vector<uint8_t> white(size_t(8) * 8 * 4, 255);
    // A white texture lets the particle colour through unchanged.
    system->setTexture(Texture2D::createWithData(std::move(white), 8, 8));
    system->setPosition(360.f, 640.f);
    scene->addChild(system);
    step(10);
    // Stops here if nothing was emitted, which would make the pixel checks pointless.
    ASSERT_GT(system->getParticleCount(), 0u);
    draw(scene);
    expectNear(at(360.f, 640.f), kGreen);
    expectNear(at(360.f, 700.f), kBlack);
}

// A node of the game that draws itself: its content rectangle in its colour.
class SelfDrawn : public Node {
public:
    // Counts calls to draw(), so a test can tell one draw per frame from several.
    int draws = 0;
    void draw(Renderer& renderer, const AffineTransform& m) override {
        ++draws;
        const Size& s = getContentSize();
        // Maps the local corners through the node's transform, in the order bottom-left,
        // bottom-right, top-left, top-right. They go row by row, not around the edge; swapping the
        // last two would cross the quad.
        const Vec2 corners[4] = {m.apply(Vec2(0.f, 0.f)), m.apply(Vec2(s.width, 0.f)),
                                 m.apply(Vec2(0.f, s.height)), m.apply(Vec2(s.width, s.height))};
        // A null texture makes this a plain fill in the node's displayed colour.
        renderer.drawQuad(nullptr, corners, Renderer::kWholeTexture, Renderer::displayedColor(*this));
    }
};

TEST_F(OffscreenRenderTest, TheDirectorsFrameDrawsNodesThatDrawThemselvesOnceAndTheOverlayOnTop) {
    Scene* scene = runScene();
    auto* node = createInstance<SelfDrawn>();
    node->setContentSize(Size(200.f, 200.f));
    node->setPosition(100.f, 100.f);
    node->setColor(Color3B(0, 255, 0));
    scene->addChild(node);
    LayerColor* overlay = LayerColor::create(Color4B(255, 0, 0, 255), 100.f, 100.f);
    overlay->setPosition(250.f, 250.f);  // over the node's top-right corner
    // The overlay goes to the renderer and is not added to the scene, so it can appear only if the
    // renderer draws it itself.
    renderer_->setOverlay(overlay);

    // The director gets a raw pointer while the fixture keeps ownership. It is taken back after
    // stepping, before the renderer can be destroyed.
    director()->setRenderer(renderer_.get());
    step(3);
    director()->setRenderer(nullptr);
    // Reads the director's last frame directly. Calling draw() here would render the scene once
    // more and raise the node's count to 4.
    pixels_ = renderer_->readPixels();
    EXPECT_EQ(node->draws, 3);
    expectNear(at(200.f, 200.f), kGreen);
    // Inside both the node (100..300) and the overlay (250..350), so red proves which one is on
    // top.
    expectNear(at(280.f, 280.f), kRed);
    expectNear(at(400.f, 400.f), kBlack);
    renderer_->setOverlay(nullptr);
}

TEST_F(OffscreenRenderTest, ScrollViewsClipTheirContentToTheViewUnlessToldNot) {
    for (const bool clipping : {true, false}) {
        SCOPED_TRACE(clipping ? "clipping" : "not clipping");
        Scene* scene = runScene();
        Node* content = Node::create();
        content->addChild(LayerColor::create(Color4B(255, 0, 0, 255), 400.f, 400.f));
        ScrollView* view = ScrollView::create(Size(200.f, 200.f), content);
        // The view covers 100..300 x 800..1000 and its content 100..500 x 800..1200. The point
        // (400, 1100) is in the content but outside the view, so it alone changes with clipping;
        // (200, 700) is below both.
        view->setPosition(100.f, 800.f);
        view->setClippingToBounds(clipping);
        scene->addChild(view);
        step();
        draw(scene);
        expectNear(at(200.f, 900.f), kRed);
        expectNear(at(400.f, 1100.f), clipping ? kBlack : kRed);
        expectNear(at(200.f, 700.f), kBlack);
    }
}

TEST_F(OffscreenRenderTest, ClippingNodesNestAndAStencilOffTheScreenShowsNothing) {
    Scene* scene = runScene();
    scene->addChild(LayerColor::create(Color4B(0, 0, 255, 255)));
    auto stencilOf = [](const Rect& r) {
        DrawNode* shape = DrawNode::create();
        // The shape is drawn in design coordinates, since the stencil and its clipping node stay
        // at the origin.
        shape->drawSolidRect(r.origin, Vec2(r.getMaxX(), r.getMaxY()), Color4F(1.f, 1.f, 1.f, 1.f));
        return shape;
    };
    ClippingNode* left = ClippingNode::create(stencilOf(Rect(0.f, 0.f, 360.f, 1280.f)));
    ClippingNode* top = ClippingNode::create(stencilOf(Rect(0.f, 640.f, 720.f, 640.f)));
    top->addChild(LayerColor::create(Color4B(255, 0, 0, 255)));
    // Nesting must intersect the stencils: the left half and the top half leave the top-left
    // quarter. The first four checks take one point in each quarter.
    left->addChild(top);
    scene->addChild(left);
    // A stencil off the screen shows nothing, and what comes after it draws as usual.
    ClippingNode* offScreen = ClippingNode::create(stencilOf(Rect(-500.f, 0.f, 100.f, 100.f)));
    // Covers the whole design, so any leak past its stencil would turn those points green.
    offScreen->addChild(LayerColor::create(Color4B(0, 255, 0, 255)));
    scene->addChild(offScreen);
    // Lies outside the earlier stencils, so it appears only if their clipping has ended.
    LayerColor* after = LayerColor::create(Color4B(0, 255, 0, 255), 100.f, 100.f);
    after->setPosition(600.f, 100.f);
    scene->addChild(after);
    step();
    draw(scene);
    expectNear(at(180.f, 960.f), kRed);
    expectNear(at(540.f, 960.f), kBlue);
    expectNear(at(180.f, 320.f), kBlue);
    expectNear(at(540.f, 320.f), kBlue);
    expectNear(at(650.f, 150.f), kGreen);
}

TEST_F(OffscreenRenderTest, BitmapFontLabelsDrawTheirGlyphs) {
    FileUtils& files = FileUtils::getInstance();
    std::vector<uint8_t> page(size_t(16) * 16 * 4, 255);
    for (size_t i = 0; i < page.size(); i += 4) page[i + 2] = 0;  // yellow
    // Both files go into the same folder before the label is created, because the description
    // refers to its page by bare file name.
    files.writeDataToFile(Image::encodePng(page.data(), 16, 16), writablePath() + "glyphs.png");
    files.writeStringToFile(
        "common lineHeight=16 base=16 scaleW=16 scaleH=16 pages=1\n"
        "page id=0 file=\"glyphs.png\"\n"
        "char id=49 x=0 y=0 width=16 height=16 xoffset=0 yoffset=0 xadvance=16 page=0\n",
        writablePath() + "glyphs.fnt");
    Scene* scene = runScene();
    // Character id 49 is '1', and its glyph is the whole 16x16 page. Scaled by 10 it covers
    // 280..440 x 560..720, which leaves y = 900 empty.
    BitmapFontLabel* label = BitmapFontLabel::create("1", writablePath() + "glyphs.fnt");
    ASSERT_NE(label, nullptr);
    label->setScale(10.f);
    label->setPosition(360.f, 640.f);
    scene->addChild(label);
    step();
    draw(scene);
    expectNear(at(360.f, 640.f), Pixel(255, 255, 0, 255));
    expectNear(at(360.f, 900.f), kBlack);
}

}  // namespace
}  // namespace engine
