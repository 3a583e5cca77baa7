/*
 * Checks how a text-form bitmap font is parsed and how a label built from it lays out its glyphs.
 * Parsing is tested straight from strings, both well formed and damaged. For layout, writeFont()
 * puts a font description and its page image side by side in the writable folder, and
 * BitmapFontLabel::create() loads them by path. The expected positions come from the numbers in
 * kFont, with y growing upwards.
 */
#include <gtest/gtest.h>

#include "WidgetTestSupport.h"
#include "engine/scene/Image.h"
#include "engine/services/FileUtils.h"
#include "engine/testing/EngineTest.h"
#include "engine/ui/BitmapFont.h"
#include "engine/ui/BitmapFontLabel.h"

namespace engine {
namespace {

// The third glyph starts at x=60 and is 8 wide, so it ends at 68 on a 64-wide page; the label test
// relies on that. One line ends in CRLF and the others in LF, so parsing has to cope with both.
const char* kFont =
    "info face=\"Test\" size=20\n"
    "common lineHeight=20 base=16 scaleW=64 scaleH=32 pages=1\r\n"
    "page id=0 file=\"digits.png\"\n"
    "chars count=3\n"
    "char id=49 x=0 y=0 width=8 height=16 xoffset=1 yoffset=2 xadvance=10 page=0\n"
    "char id=50 x=8 y=0 width=8 height=16 xoffset=0 yoffset=2 xadvance=10 page=0\n"
    "char id=51 x=60 y=0 width=8 height=16 xoffset=0 yoffset=2 xadvance=10 page=0\n"
    "kerning first=49 second=50 amount=-2\n";

class BitmapFontTest : public testing::EngineTest {
protected:
    // Writes an opaque white 64x32 page, 4 bytes per pixel, and then the description. The page
    // name stays digits.png whatever the text says, so a text naming another page ends up without
    // its image.
    std::string writeFont(const std::string& text) {
        FileUtils& files = FileUtils::getInstance();
        std::vector<uint8_t> rgba(64 * 32 * 4, 255);
        files.writeDataToFile(Image::encodePng(rgba.data(), 64, 32), writablePath() + "digits.png");
        files.writeStringToFile(text, writablePath() + "digits.fnt");
        return writablePath() + "digits.fnt";
    }
};

TEST_F(BitmapFontTest, ParsesTheTextForm) {
    auto font = BitmapFont::parse(kFont);
    ASSERT_TRUE(font);
    EXPECT_EQ(font->lineHeight, 20);
    EXPECT_EQ(font->base, 16);
    EXPECT_EQ(font->pages, std::vector<std::string>{"digits.png"});
    ASSERT_EQ(font->glyphs.size(), 3u);
    EXPECT_EQ(font->glyphs.at('1').xAdvance, 10);
    EXPECT_EQ(font->kerningBetween('1', '2'), -2);
    EXPECT_EQ(font->kerningBetween('2', '1'), 0);
}

TEST_F(BitmapFontTest, DamagedFontsAreRefusedOrTrimmed) {
    struct Case {
        const char* text;
        bool font;
        size_t glyphs;
    };
    // The glyph count is compared only when a font comes back. In the row with four chars, a
    // negative x, an oversized width and a non-numeric id each drop their glyph, which leaves only
    // id 67.
    const Case cases[] = {
        {"", false, 0},
        {"common lineHeight=0\npage id=0 file=\"a.png\"\n", false, 0},      // no line height
        {"common lineHeight=10\n", false, 0},                               // no page
        {"common lineHeight=10\npage id=0 file=\"../a.png\"\n", false, 0},  // page leaves the package
        {"common lineHeight=10\npage id=99 file=\"a.png\"\n", false, 0},    // page id out of range
        {"common lineHeight=10\npage id=0 file=a.png\nchar id=65 x=-4\nchar id=66 width=99999999999\n"
         "char id=67 x=1 y=1 width=2 height=2 xadvance=3\nchar id=x\n",
         true, 1},
        {"common lineHeight=10 base\npage id=0 file=\"a.png\nchar id=65 xadvance=4", true, 1},  // cut short
    };
    for (const Case& c : cases) {
        auto font = BitmapFont::parse(c.text);
        EXPECT_EQ(bool(font), c.font) << c.text;
        if (font) {
            EXPECT_EQ(font->glyphs.size(), c.glyphs) << c.text;
        }
    }
}

TEST_F(BitmapFontTest, LabelPlacesGlyphsFromThePage) {
    BitmapFontLabel* label = BitmapFontLabel::create("12\n3", writeFont(kFont));
    ASSERT_TRUE(label);
    EXPECT_EQ(label->getContentSize(), Size(18, 40));  // 10 - 2 (kerning) + 10, two lines
    const auto& glyphs = label->getGlyphs();
    ASSERT_EQ(glyphs.size(), 2u);  // '3' lies outside the 64-pixel page and is not drawn
    EXPECT_EQ(glyphs[0].textureRect, Rect(0, 0, 8, 16));
    // x is the xoffset of 1. The first line's top is at 40; taking off the yoffset of 2 and the
    // height of 16 gives a bottom edge of 22.
    EXPECT_EQ(glyphs[0].rect, Rect(1, 40 - 2 - 16, 8, 16));
    EXPECT_EQ(glyphs[1].rect.origin.x, 8.f);
    ASSERT_NE(glyphs[0].texture, nullptr);
    label->setAlignment(TextHAlignment::Right);
    label->setString("1\n12");
    // The line "1" is 10 wide in a box of 18, so right alignment shifts it by 8, and the xoffset
    // adds 1.
    EXPECT_EQ(label->getGlyphs()[0].rect.origin.x, 1.f + 8.f);
    EXPECT_FALSE(BitmapFontLabel::create("1", writablePath() + "none.fnt"));
    std::string noPage = std::string(kFont);
    // 10 is the length of "digits.png", so the whole name is swapped for a page that writeFont()
    // does not create.
    noPage.replace(noPage.find("digits.png"), 10, "other.png");
    EXPECT_FALSE(BitmapFontLabel::create("1", writeFont(noPage)));
}

}  // namespace
}  // namespace engine
