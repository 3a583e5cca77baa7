#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/testing/EngineTest.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/Label.h"

namespace engine {
namespace {

const char* const kFont = "fonts/arial.ttf";
const char* const kArabicFace = "fonts/fallback/NotoSansArabic-Regular.ttf";

class ShapingTest : public testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        usePackageResources();
    }

    static std::vector<const Label::Glyph*> glyphsOf(const Label* label, uint32_t cp) {
        std::vector<const Label::Glyph*> out;
        for (const auto& g : label->getGlyphs())
            if (g.codepoint == cp) out.push_back(&g);
        return out;
    }
};

TEST_F(ShapingTest, ArabicLettersTakeTheirJoiningFormsAndLigatures) {
    FontLibrary& fonts = FontLibrary::getInstance();
    // "بيت": initial, medial and final forms, none of them the isolated glyph of the character map.
    const std::vector<uint32_t> word{0x0628, 0x064A, 0x062A};
    Label* label = Label::createWithTTF("\xd8\xa8\xd9\x8a\xd8\xaa", kFont, 40);
    ASSERT_TRUE(label);
    ASSERT_EQ(label->getGlyphs().size(), 3u);
    for (uint32_t cp : word) {
        auto found = glyphsOf(label, cp);
        ASSERT_EQ(found.size(), 1u) << std::hex << cp;
        uint32_t isolated = fonts.charIndex(kArabicFace, cp);
        ASSERT_NE(isolated, 0u);
        EXPECT_NE(found[0]->glyphId, 0u);
        EXPECT_NE(found[0]->glyphId, isolated) << std::hex << cp;
    }

    // Lam followed by alef is one ligature glyph.
    Label* lamAlef = Label::createWithTTF("\xd9\x84\xd8\xa7", kFont, 40);
    ASSERT_EQ(lamAlef->getGlyphs().size(), 1u);
    EXPECT_EQ(lamAlef->getGlyphs()[0].codepoint, 0x0644u);

    // A letter standing alone keeps its isolated glyph.
    Label* alone = Label::createWithTTF("\xd8\xa8", kFont, 40);
    ASSERT_EQ(alone->getGlyphs().size(), 1u);
    EXPECT_EQ(alone->getGlyphs()[0].glyphId, fonts.charIndex(kArabicFace, 0x0628));
}

TEST_F(ShapingTest, ArabicRunsRightToLeftAndKeepsNumbersInOrder) {
    // "مرحبا": the first letter is drawn rightmost, the last leftmost.
    Label* word = Label::createWithTTF("\xd9\x85\xd8\xb1\xd8\xad\xd8\xa8\xd8\xa7", kFont, 40);
    ASSERT_TRUE(word);
    const auto& glyphs = word->getGlyphs();
    ASSERT_FALSE(glyphs.empty());
    auto first = glyphsOf(word, 0x0645);
    auto last = glyphsOf(word, 0x0627);
    ASSERT_EQ(first.size(), 1u);
    ASSERT_EQ(last.size(), 1u);
    for (const auto& g : glyphs) {
        EXPECT_LE(g.rect.getMinX(), first[0]->rect.getMinX());
        EXPECT_GE(g.rect.getMinX(), last[0]->rect.getMinX());
    }
    EXPECT_LE(first[0]->rect.getMaxX(), word->getContentSize().width + 1.f);
    EXPECT_GE(last[0]->rect.getMinX(), -1.f);

    // "لديك 250 نقطة": the number reads 2, 5, 0 from left to right and sits between the words,
    // the first word on the right.
    Label* mixed = Label::createWithTTF(
        "\xd9\x84\xd8\xaf\xd9\x8a\xd9\x83 250 \xd9\x86\xd9\x82\xd8\xb7\xd8\xa9", kFont, 40);
    ASSERT_TRUE(mixed);
    auto two = glyphsOf(mixed, '2'), five = glyphsOf(mixed, '5'), zero = glyphsOf(mixed, '0');
    ASSERT_EQ(two.size(), 1u);
    ASSERT_EQ(five.size(), 1u);
    ASSERT_EQ(zero.size(), 1u);
    EXPECT_LT(two[0]->rect.getMaxX(), five[0]->rect.getMinX() + 1.f);
    EXPECT_LT(five[0]->rect.getMaxX(), zero[0]->rect.getMinX() + 1.f);
    auto firstWord = glyphsOf(mixed, 0x0644);  // lam, start of the first word
    auto lastWord = glyphsOf(mixed, 0x0646);   // noon, start of the last word
    ASSERT_EQ(firstWord.size(), 1u);
    ASSERT_EQ(lastWord.size(), 1u);
    EXPECT_GT(firstWord[0]->rect.getMinX(), zero[0]->rect.getMaxX());
    EXPECT_LT(lastWord[0]->rect.getMaxX(), two[0]->rect.getMinX());

    // A Latin line with an Arabic word inside stays left to right around it.
    Label* latin = Label::createWithTTF("Score \xd9\x85\xd8\xb1\xd8\xad\xd8\xa8\xd8\xa7 ok", kFont, 40);
    auto s = glyphsOf(latin, 'S');
    auto meem = glyphsOf(latin, 0x0645), alef = glyphsOf(latin, 0x0627);
    auto o = glyphsOf(latin, 'o');
    ASSERT_EQ(s.size(), 1u);
    ASSERT_EQ(meem.size(), 1u);
    ASSERT_EQ(alef.size(), 1u);
    ASSERT_EQ(o.size(), 2u);  // "Score" and "ok"
    EXPECT_LT(s[0]->rect.getMaxX(), alef[0]->rect.getMinX());
    EXPECT_LT(alef[0]->rect.getMinX(), meem[0]->rect.getMinX());
    EXPECT_LT(meem[0]->rect.getMaxX(), o[1]->rect.getMinX());
}

TEST_F(ShapingTest, WrappedArabicLinesEachRunRightToLeft) {
    // Three words of "مرحبا" in a box one word wide: three lines, each filling from the right.
    const std::string w = "\xd9\x85\xd8\xb1\xd8\xad\xd8\xa8\xd8\xa7";
    Label* one = Label::createWithTTF(w, kFont, 40);
    const float wordWidth = one->getContentSize().width;
    Label* label = Label::createWithTTF(w + " " + w + " " + w, kFont, 40, Size(wordWidth * 1.5f, 0),
                                        TextHAlignment::Right);
    ASSERT_TRUE(label);
    ASSERT_EQ(label->getStringNumLines(), 3u);
    EXPECT_EQ(label->getGlyphs().size(), 3 * one->getGlyphs().size());
    for (float width : label->getLineWidths()) EXPECT_NEAR(width, wordWidth, 0.01f);
    for (const auto& g : label->getGlyphs()) EXPECT_LE(g.rect.getMaxX(), wordWidth * 1.5f + 1.f);
    for (const auto* meem : glyphsOf(label, 0x0645)) {
        for (const auto& g : label->getGlyphs()) {
            if (g.line != meem->line) continue;
            EXPECT_LE(g.rect.getMinX(), meem->rect.getMinX());
        }
    }
    EXPECT_EQ(glyphsOf(label, 0x0645).size(), 3u);
}

TEST_F(ShapingTest, LatinGlyphsKeepTheFontsOwnMetrics) {
    // No kerning or shaping: every glyph sits at the sum of the advances before it.
    const std::string text = "AVAWA To, 42 fi";
    Label* label = Label::createWithTTF(text, kFont, 30);
    ASSERT_TRUE(label);
    FontLibrary& fonts = FontLibrary::getInstance();
    float pen = 0.f, width = 0.f;
    size_t drawn = 0;
    for (char c : text) {
        GlyphMetrics g;
        ASSERT_TRUE(fonts.glyph(kFont, uint32_t(c), 30, g));
        if (c != ' ') {
            ASSERT_LT(drawn, label->getGlyphs().size());
            const Label::Glyph& out = label->getGlyphs()[drawn++];
            EXPECT_EQ(out.codepoint, uint32_t(c));
            EXPECT_EQ(out.glyphId, 0u);
            EXPECT_FLOAT_EQ(out.rect.getMinX(), pen + float(g.bearingX)) << c;
            width = pen + g.advance;
        }
        pen += g.advance;
    }
    EXPECT_EQ(drawn, label->getGlyphs().size());
    EXPECT_FLOAT_EQ(label->getContentSize().width, width);
}

}  // namespace
}  // namespace engine
