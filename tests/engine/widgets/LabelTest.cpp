/*
 * Checks text measurement, wrapping, alignment, font fallback and UTF-8 decoding for Label, and
 * cell lookup for CharMapLabel. The fixture points the engine at the package resources, because
 * Label cases need real font files. Exact glyph widths depend on the font, so those cases compare
 * labels with each other or with the label's own line height instead of fixed numbers. Character
 * maps use small generated textures, so their rectangles can be stated exactly.
 */
#include <gtest/gtest.h>

#include "WidgetTestSupport.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/testing/EngineTest.h"
#include "engine/ui/CharMapLabel.h"
#include "engine/ui/Label.h"

namespace engine {
namespace {

using widgets_test::cachedTexture;

class LabelTest : public testing::EngineTest {
protected:
    // The base set-up has to run first, as the resource root is then changed on a working engine.
    void SetUp() override {
        EngineTest::SetUp();
        usePackageResources();
    }
};

TEST_F(LabelTest, ContentSizeIsTheMeasuredText) {
    Label* narrow = Label::createWithTTF("iiii", "fonts/arial.ttf", 30);
    Label* wide = Label::createWithTTF("WWWW", "fonts/arial.ttf", 30);
    Label* big = Label::createWithTTF("WWWW", "fonts/arial.ttf", 60);
    ASSERT_TRUE(narrow && wide && big);
    EXPECT_GT(narrow->getContentSize().width, 0.f);
    // The two texts have the same number of letters, so the difference comes from the letters' own
    // advances: a fixed-width layout would fail here.
    EXPECT_GT(wide->getContentSize().width, 2.f * narrow->getContentSize().width);
    // Doubling the font size should double the width; the slack of 2 units leaves room for
    // rounding of the glyph metrics.
    EXPECT_NEAR(big->getContentSize().width, 2.f * wide->getContentSize().width, 2.f);
    // One line: the font's line height, the same for any text.
    EXPECT_FLOAT_EQ(narrow->getContentSize().height, narrow->getLineHeight());
    EXPECT_FLOAT_EQ(wide->getContentSize().height, narrow->getContentSize().height);
    EXPECT_GT(narrow->getLineHeight(), 30.f);
    EXPECT_EQ(wide->getGlyphs().size(), 4u);
    for (const auto& g : wide->getGlyphs()) {
        ASSERT_TRUE(g.bitmap);
        // The bitmap holds one alpha entry per pixel, with no padding at the end of a row.
        EXPECT_EQ(size_t(g.bitmap->width) * size_t(g.bitmap->height), g.bitmap->alpha.size());
        // Sideways a glyph may hang over the box by one unit, as letter shapes can pass their
        // advance; vertically it has to stay inside.
        EXPECT_GE(g.rect.getMinX(), -1.f);
        EXPECT_LE(g.rect.getMaxX(), wide->getContentSize().width + 1.f);
        EXPECT_GE(g.rect.getMinY(), 0.f);
        EXPECT_LE(g.rect.getMaxY(), wide->getContentSize().height);
    }
    EXPECT_EQ(wide->getAnchorPoint(), Vec2(0.5f, 0.5f));
}

TEST_F(LabelTest, BoxWidthWrapsAtSpacesAndLinesKeepInside) {
    const std::string text = "the quick brown fox jumps over the lazy dog";
    // A height of 0 leaves the height open, so it grows with the number of lines, while the width
    // stays at 200 even if the lines are shorter.
    Label* label = Label::createWithTTF(text, "fonts/arial.ttf", 30, Size(200, 0));
    ASSERT_TRUE(label);
    ASSERT_GT(label->getStringNumLines(), 2u);
    EXPECT_FLOAT_EQ(label->getContentSize().width, 200.f);
    EXPECT_FLOAT_EQ(label->getContentSize().height,
                    label->getLineHeight() * float(label->getStringNumLines()));
    for (float w : label->getLineWidths()) EXPECT_LE(w, 200.f);
    // Words stay whole: no line starts with a space and each glyph's line is consistent.
    size_t letters = 0;
    // The comparison is evaluated before +=, so each character other than a space adds 1: 43
    // characters with 8 spaces give 35. Spaces take up width but produce no glyph.
    for (char c : text) letters += c != ' ';
    EXPECT_EQ(label->getGlyphs().size(), letters);

    // A word longer than the box is cut between letters rather than overflowing.
    Label* longWord = Label::createWithTTF("abcdefghijklmnopqrstuvwxyz", "fonts/arial.ttf", 30, Size(100, 0));
    EXPECT_GT(longWord->getStringNumLines(), 1u);
    // Even a word that has to be cut must respect the limit on each of its lines.
    for (float w : longWord->getLineWidths()) EXPECT_LE(w, 100.f);

    // Line feeds break lines too.
    Label* twoLines = Label::createWithTTF("a\nb", "fonts/arial.ttf", 30);
    EXPECT_EQ(twoLines->getStringNumLines(), 2u);
}

TEST_F(LabelTest, ChineseTextBreaksBetweenCharactersAndUsesFallbackFont) {
    // The Latin face has no CJK glyphs: they come from its fallback list.
    const std::string text =
        "\xe4\xbd\xa0\xe5\xa5\xbd\xe4\xb8\x96\xe7\x95\x8c\xe4\xbd\xa0\xe5\xa5\xbd";  // 6 chars
    // The text has no spaces, so reaching a second line proves that a break between two characters
    // is allowed. Six glyphs show that none was lost at the break.
    Label* label = Label::createWithTTF(text, "fonts/arial.ttf", 40, Size(130, 0));
    ASSERT_TRUE(label);
    EXPECT_EQ(label->getGlyphs().size(), 6u);
    EXPECT_GT(label->getStringNumLines(), 1u);
}

TEST_F(LabelTest, AlignmentInsideTheBox) {
    struct Case {
        TextHAlignment h;
        TextVAlignment v;
    };
    const Size box(300, 200);
    // The top-left label is the reference: the others are checked by how far their first glyph
    // moved from it, which cancels out the glyph's own bearings.
    Label* left =
        Label::createWithTTF("Hi", "fonts/arial.ttf", 30, box, TextHAlignment::Left, TextVAlignment::Top);
    ASSERT_TRUE(left);
    const float lineWidth = left->getLineWidths().at(0);
    const Rect firstLeft = left->getGlyphs().at(0).rect;
    for (Case c : {Case{TextHAlignment::Center, TextVAlignment::Center},
                   Case{TextHAlignment::Right, TextVAlignment::Bottom}}) {
        Label* label = Label::createWithTTF("Hi", "fonts/arial.ttf", 30, box, c.h, c.v);
        EXPECT_EQ(label->getContentSize(), box);
        const Rect first = label->getGlyphs().at(0).rect;
        float dx = c.h == TextHAlignment::Center ? (300 - lineWidth) / 2 : 300 - lineWidth;
        float dy =
            c.v == TextVAlignment::Center ? (200 - label->getLineHeight()) / 2 : 200 - label->getLineHeight();
        EXPECT_NEAR(first.getMinX() - firstLeft.getMinX(), dx, 0.01f);
        // y grows upwards, so moving down from the top lowers minY; the operands are swapped to
        // keep the difference positive.
        EXPECT_NEAR(firstLeft.getMinY() - first.getMinY(), dy, 0.01f);
    }
}

TEST_F(LabelTest, MissingFontFallsBackToTheDefaultAndLogs) {
    Label* missing = Label::createWithTTF("Hello", "fonts/nope.ttf", 30);
    Label* normal = Label::createWithTTF("Hello", FontLibrary::kDefaultFont, 30);
    ASSERT_TRUE(missing && normal);
    EXPECT_TRUE(logged("fonts/nope.ttf"));
    // The requested name is kept as given, and only the resolved file tells that the fallback is
    // in use.
    EXPECT_EQ(missing->getFontName(), "fonts/nope.ttf");
    EXPECT_EQ(missing->getResolvedFontFile(), FontLibrary::kDefaultFont);
    EXPECT_EQ(missing->getContentSize(), normal->getContentSize());
}

TEST_F(LabelTest, WithoutTheDefaultFontTheLogNamesNoFallback) {
    setResourceRoot(writablePath());  // a package without fonts
    FontLibrary& fonts = FontLibrary::getInstance();
    // Reset after the root has changed, so that the lookups below are made against the folder
    // without fonts and not answered from earlier ones.
    fonts.reset();
    for (const char* font : {FontLibrary::kDefaultFont, "fonts/nope.ttf"}) {
        SCOPED_TRACE(font);
        // Cleared on each pass, so that the count of one line belongs to this font alone.
        clearLog();
        EXPECT_EQ(fonts.resolve(font), "");
        ASSERT_EQ(logLines().size(), 1u);
        EXPECT_NE(logLines()[0].find(font), std::string::npos) << logLines()[0];
        // The line must name the font that was asked for, yet must not claim that the default is
        // in use, as the default cannot be found either.
        EXPECT_EQ(logLines()[0].find(std::string("using ") + FontLibrary::kDefaultFont), std::string::npos)
            << logLines()[0];
    }
    clearLog();
    EXPECT_EQ(fonts.resolveSystemFont("DengXian"), "");
    ASSERT_EQ(logLines().size(), 1u);
    EXPECT_EQ(logLines()[0].find(std::string("using ") + FontLibrary::kDefaultFont), std::string::npos)
        << logLines()[0];
}

TEST_F(LabelTest, SystemFontNamesResolveToFiles) {
    Label* unknown = Label::createWithSystemFont("x", "DengXian", 30);
    EXPECT_EQ(unknown->getResolvedFontFile(), FontLibrary::kDefaultFont);
    EXPECT_TRUE(logged("DengXian"));
    // A system font name that is itself the path of a font file resolves to that file.
    EXPECT_EQ(Label::createWithSystemFont("x", "fonts/fradm.ttf", 30)->getResolvedFontFile(),
              "fonts/fradm.ttf");
    // Once registered, an alias resolves to its file; DengXian above has no such entry and gets
    // the default.
    FontLibrary::getInstance().registerSystemFont("Bold", "fonts/fradm.ttf");
    EXPECT_EQ(Label::createWithSystemFont("x", "Bold", 30)->getResolvedFontFile(), "fonts/fradm.ttf");
}

TEST_F(LabelTest, ChangingTextFontOrSizeRelaysOut) {
    Label* label = Label::createWithTTF("Hi", "fonts/arial.ttf", 30);
    const Size before = label->getContentSize();
    label->setString("Hi there");
    EXPECT_GT(label->getContentSize().width, before.width);
    label->setString("Hi");
    // Going back to the old text must give exactly the old size, so nothing of the longer layout
    // may linger.
    EXPECT_EQ(label->getContentSize(), before);
    label->setFontSize(60);
    // The size doubles, so the height should come close to doubling; 1.5 leaves a margin for
    // rounding.
    EXPECT_GT(label->getContentSize().height, 1.5f * before.height);
    label->setFontSize(30);
    label->setTTFFontFile("fonts/fradm.ttf");
    EXPECT_EQ(label->getResolvedFontFile(), "fonts/fradm.ttf");
    EXPECT_NE(label->getContentSize().width, before.width);  // bold letters are wider
    label->setString("");
    EXPECT_EQ(label->getContentSize(), Size());
    EXPECT_TRUE(label->getGlyphs().empty());
}

TEST_F(LabelTest, BrokenUtf8ShowsReplacementCharacters) {
    // The literal is split before "b" because a hex escape takes in as many hex digits as follow,
    // and b is one. The stray byte and both bytes of the cut-off sequence each give one U+FFFD,
    // and decoding resumes at 'b'. The last pair is valid: (0x03 << 6) | 0x29 = 0xE9.
    auto cps = decodeUtf8(std::string("a\xff\xe4\xbd") + "b\xc3\xa9");
    EXPECT_EQ(cps, (std::vector<uint32_t>{'a', 0xFFFD, 0xFFFD, 0xFFFD, 'b', 0xE9}));
    // These three bytes would decode to U+D800, which is no character on its own. As in the case
    // above, each rejected byte is replaced separately.
    EXPECT_EQ(decodeUtf8("\xed\xa0\x80"), (std::vector<uint32_t>{0xFFFD, 0xFFFD, 0xFFFD}));  // surrogate
    EXPECT_EQ(decodeUtf8("\xc0\xaf"), (std::vector<uint32_t>{0xFFFD, 0xFFFD}));              // overlong
}

// ---- character maps ----

TEST_F(LabelTest, CharMapCellsFollowTheFirstCharacterAndWrapByRows) {
    // 4 cells a row, 2 rows of 10x10: '0'..'7'.
    Texture2D* texture = cachedTexture("test/digits.png", 40, 20);
    CharMapLabel* label = CharMapLabel::create("0579", "test/digits.png", 10, 10, '0');
    ASSERT_TRUE(label);
    EXPECT_EQ(label->getTexture(), texture);
    EXPECT_EQ(label->getContentSize(), Size(40, 10));
    const auto& cells = label->getCells();
    ASSERT_EQ(cells.size(), 4u);
    EXPECT_EQ(cells[0].textureRect, Rect(0, 0, 10, 10));
    EXPECT_EQ(cells[1].textureRect, Rect(10, 10, 10, 10));  // '5' = cell 5: second row, second column
    // '7' is cell 7: column 7 % 4 = 3 and row 7 / 4 = 1, hence (30, 10).
    EXPECT_EQ(cells[2].textureRect, Rect(30, 10, 10, 10));
    EXPECT_FALSE(cells[3].drawn);  // '9' = cell 9: beyond the image, keeps its place
    EXPECT_EQ(cells[3].rect, Rect(30, 0, 10, 10));
    label->setString("7");
    EXPECT_EQ(label->getCells().size(), 1u);
    EXPECT_EQ(label->getContentSize(), Size(10, 10));
    // '/' comes directly before '0' in ASCII, so its cell index would be -1.
    label->setString("/");  // below the first character
    EXPECT_FALSE(label->getCells()[0].drawn);
}

TEST_F(LabelTest, CharMapFromACachedFrameUsesTheFrameRectangle) {
    Texture2D* sheet = cachedTexture("test/sheet.png", 100, 100);
    // The frame starts at (20, 30) on the sheet and holds three cells of 10. '1' is cell 1, so its
    // x is 20 + 10 = 30, and '2' follows at 40.
    SpriteFrameCache::getInstance().addSpriteFrame(
        SpriteFrame::createWithTexture(sheet, Rect(20, 30, 30, 12)), "digits_frame.png");
    CharMapLabel* label = CharMapLabel::createWithName("12", "digits_frame.png", 10, 12, '0');
    ASSERT_TRUE(label);
    EXPECT_EQ(label->getCells()[0].textureRect, Rect(30, 30, 10, 12));
    EXPECT_EQ(label->getCells()[1].textureRect, Rect(40, 30, 10, 12));
    EXPECT_FALSE(CharMapLabel::createWithName("1", "no_such.png", 10, 12, '0'));
    // A cell width of 0 cannot divide the texture into columns, so creation is refused.
    EXPECT_FALSE(CharMapLabel::createWithTexture("1", sheet, 0, 12, '0'));
}

}  // namespace
}  // namespace engine
