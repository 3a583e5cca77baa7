// The song field drawn offscreen at the full 720x1280 design, as the desktop program draws it:
// the screenshot is written for a look, and a few tiles' places and colours are checked.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "FieldTestSupport.h"
#include "engine/backends/sdl/SdlRenderer.h"
#include "engine/scene/Sprite.h"
#include "song/ThemeManager.h"

namespace {

using field_test::FieldTest;
using field_test::onePeriodSong;
using Pixel = engine::Color4B;

class FieldDrawTest : public FieldTest {
protected:
    void SetUp() override {
        FieldTest::SetUp();
        renderer_ = engine::SdlRenderer::createOffscreen(720, 1280);
        ASSERT_NE(renderer_, nullptr);
        engine::Sprite* background = engine::Sprite::create("img/game_bg_0.jpg");
        ASSERT_NE(background, nullptr);
        background->setPosition(360.f, 640.f);
        scene_->addChild(background, -10);
    }

    // Draws the scene and writes it under screenshots/ in the build folder.
    void shoot(const std::string& name) {
        renderer_->drawFrame(scene_);
        pixels_ = renderer_->readPixels();
        // Beside the package in the build folder, where the other screens' shots go.
        const std::filesystem::path dir =
            std::filesystem::path(BRISVALE_PACKAGE_DIR).parent_path() / "screenshots";
        std::filesystem::create_directories(dir);
        EXPECT_TRUE(renderer_->saveScreenshot((dir / name).string()));
    }

    Pixel at(float x, float y) const {
        const engine::Vec2 p = renderer_->designToPixel(engine::Vec2(x, y));
        const uint8_t* q = &pixels_[(static_cast<size_t>(p.y) * 720 + static_cast<size_t>(p.x)) * 4];
        return Pixel(q[0], q[1], q[2], q[3]);
    }

    std::unique_ptr<engine::SdlRenderer> renderer_;
    std::vector<uint8_t> pixels_;
};

void expectNear(const Pixel& got, const Pixel& want, int slack = 12) {
    EXPECT_NEAR(got.r, want.r, slack);
    EXPECT_NEAR(got.g, want.g, slack);
    EXPECT_NEAR(got.b, want.b, slack);
}

int brightness(const Pixel& p) {
    return (p.r + p.g + p.b) / 3;
}

const Pixel kStartBlue(0x3d, 0xbe, 0xf5, 255);
const Pixel kBlackTile(0x15, 0x15, 0x15, 255);

TEST_F(FieldDrawTest, SongFieldShowsStartTileLanesAndTilesOfTheTheme) {
    startTileIn(1);
    // A short tile, a long tile of three units, then a half pair.
    useSong(onePeriodSong("c1[K],d1[JK],e1[L],f1[L],g1[K]"));
    makeField();
    step();
    shoot("field_song_start.png");

    // Start tile in lane 1 of the second unit row; the marker sits in its middle.
    expectNear(at(180.f + 30.f, 320.f + 30.f), kStartBlue);
    EXPECT_GT(brightness(at(270.f, 480.f)), 200) << "the white start marker";
    // The short tile above it, lane chosen for "c1".
    const int shortLane = firstTile(row(1))->getColIndex();
    expectNear(at(180.f * static_cast<float>(shortLane) + 90.f, 800.f), kBlackTile);
    // Lanes beside the tiles show the light background.
    const int emptyLane = shortLane == 0 ? 2 : 0;
    EXPECT_GT(brightness(at(180.f * static_cast<float>(emptyLane) + 90.f, 800.f)), 200);
    EXPECT_GT(brightness(at(180.f * static_cast<float>(emptyLane) + 90.f, 100.f)), 200)
        << "the bottom unit is empty";
    // The long tile: dark at its bottom, its lighter top segment three units up (off screen, so
    // its bottom unit is what shows).
    const int longLane = firstTile(row(2))->getColIndex();
    expectNear(at(180.f * static_cast<float>(longLane) + 90.f, 1000.f), kBlackTile);
    // Lane separators: light lines across the dark tiles' lanes edges.
    EXPECT_EQ(field_->getChildrenCount(), field_->getRows().size() + 3);
}

TEST_F(FieldDrawTest, ScrolledFieldWithAPressedAndAHeldTile) {
    startTileIn(2);
    useSong(onePeriodSong("c1[K],d1[JK],g1[K]"));
    makeField();
    start();
    BlockNode* shortTile = firstTile(row(1));
    tapTile(shortTile);
    BlockNode* longTile = firstTile(row(2));
    step(12);
    press(longTile);
    step(10);
    shoot("field_song_playing.png");

    // The held long tile: its bar in the theme's press colour climbs from the bottom, its body
    // above the cap is still dark.
    const engine::Color3B press = ThemeManager::getInstance()->getThemePressColor();
    const engine::Vec2 bar = longTile->convertToWorldSpace(engine::Vec2(90.f, 60.f));
    ASSERT_GT(bar.y, 0.f);
    expectNear(at(bar.x, bar.y), Pixel(press, 255));
    const float capTop = longTile->getHoldTop()->getPositionY() + longTile->getHoldTopHeight();
    ASSERT_LT(capTop + 60.f, 620.f) << "still in the middle segment";
    const engine::Vec2 body = longTile->convertToWorldSpace(engine::Vec2(90.f, capTop + 60.f));
    ASSERT_LT(body.y, 1270.f);
    expectNear(at(body.x, body.y), kBlackTile, 30);
    // The pressed short tile faded: lighter than a black tile.
    const engine::Vec2 pressed = shortTile->convertToWorldSpace(engine::Vec2(90.f, 160.f));
    if (pressed.y > 10.f) {
        EXPECT_GT(brightness(at(pressed.x, pressed.y)), 60);
    }
}

}  // namespace
