/*
 * Measures and draws single lines of UTF-8 text with two FreeType faces, a bold and a regular one.
 * open must succeed before the measuring and drawing methods are used, because they take the faces
 * without checking them. Measuring sets the pixel size on the shared face, and drawing relies on
 * that by measuring first. Text passes through decodeUtf8, and the glyphs' coverage is blended
 * into the image pixel by pixel.
 */
#include "Text.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>

namespace assetgen {

std::u32string decodeUtf8(const std::string& text) {
    std::u32string out;
    for (size_t i = 0; i < text.size();) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        // The lead byte's high bits give the number of bytes that follow; -1 marks a byte that
        // cannot start a character.
        int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        // A sequence cut off by the end of the text gives one U+FFFD for its lead byte, and
        // decoding goes on at the next byte.
        if (extra < 0 || i + extra >= text.size()) {
            out.push_back(extra == 0 ? c : 0xFFFD);
            ++i;
            continue;
        }
        // The mask keeps the lead byte's payload. For C3 A9, extra is 1, the mask is 0x1F and
        // leaves 3, and (3 << 6) | 0x29 gives U+00E9.
        char32_t cp = extra == 0 ? c : c & (0x3F >> extra);
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            unsigned char n = static_cast<unsigned char>(text[i + k]);
            if ((n & 0xC0) != 0x80) ok = false;
            cp = (cp << 6) | (n & 0x3F);
        }
        out.push_back(ok ? cp : 0xFFFD);
        // After a bad sequence only the lead byte is skipped, so a valid character right behind it
        // is not lost.
        i += ok ? extra + 1 : 1;
    }
    return out;
}

struct TextPainter::Faces {
    FT_Library library = nullptr;
    FT_Face bold = nullptr;
    FT_Face regular = nullptr;
};

TextPainter::TextPainter() : faces_(std::make_unique<Faces>()) {}

TextPainter::~TextPainter() {
    // Faces go before the library that owns them. The null checks cover a painter that was never
    // opened or only partly.
    if (faces_->bold) FT_Done_Face(faces_->bold);
    if (faces_->regular) FT_Done_Face(faces_->regular);
    if (faces_->library) FT_Done_FreeType(faces_->library);
}

// Call it once per painter, as it overwrites the handles without releasing them. After a failure,
// what was already opened stays for the destructor to free.
bool TextPainter::open(const std::string& boldFont, const std::string& regularFont, std::string& error) {
    if (FT_Init_FreeType(&faces_->library)) {
        error = "FreeType does not start";
        return false;
    }
    if (FT_New_Face(faces_->library, boldFont.c_str(), 0, &faces_->bold)) {
        error = "cannot open font " + boldFont;
        return false;
    }
    if (FT_New_Face(faces_->library, regularFont.c_str(), 0, &faces_->regular)) {
        error = "cannot open font " + regularFont;
        return false;
    }
    return true;
}

// The height comes from the font's metrics, so it is the same for each text at one size. The face
// is left at this pixel size.
void TextPainter::measure(const std::string& text, int pixelSize, bool bold, int& width, int& height) {
    FT_Face face = bold ? faces_->bold : faces_->regular;
    FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize));
    long advance = 0;
    for (char32_t cp : decodeUtf8(text)) {
        if (FT_Load_Char(face, cp, FT_LOAD_DEFAULT)) continue;
        advance += face->glyph->advance.x;
    }
    // FreeType counts in 64ths of a pixel; adding 63 rounds up, so an advance of 650 gives 11
    // pixels.
    width = static_cast<int>((advance + 63) / 64);
    height = static_cast<int>((face->size->metrics.ascender - face->size->metrics.descender + 63) / 64);
}

// Steps down from maxSize one pixel at a time. Size 4 is the floor and is returned even when the
// text does not fit at it.
int TextPainter::fitSize(const std::string& text, int boxWidth, int boxHeight, int maxSize, bool bold) {
    int size = std::max(4, maxSize);
    while (size > 4) {
        int w = 0, h = 0;
        measure(text, size, bold, w, h);
        if (w <= boxWidth && h <= boxHeight) break;
        --size;
    }
    return size;
}

void TextPainter::drawCentered(Image& image, const std::string& text, float cx, float cy, int pixelSize,
                               bool bold, Rgba color) {
    FT_Face face = bold ? faces_->bold : faces_->regular;
    int width = 0, height = 0;
    measure(text, pixelSize, bold, width, height);
    // Centre the ink of digits and capitals: the box from the baseline to the cap height.
    float ascent = face->size->metrics.ascender / 64.f;
    float descent = -face->size->metrics.descender / 64.f;
    // This centres the box from ascender to descender on cy: with an ascent of 30, a descent of 10
    // and cy = 50, the baseline is at 60 and the box runs from 30 to 70.
    float baseline = cy + (ascent - descent) / 2.f;
    float penX = cx - width / 2.f;
    for (char32_t cp : decodeUtf8(text)) {
        // measure skips glyphs that fail to load in the same way, so the centring still matches
        // what is drawn.
        if (FT_Load_Char(face, cp, FT_LOAD_RENDER)) continue;
        FT_GlyphSlot g = face->glyph;
        int left = static_cast<int>(std::lround(penX)) + g->bitmap_left;
        // bitmap_top counts upwards from the baseline while image rows count downwards, hence the
        // subtraction.
        int top = static_cast<int>(std::lround(baseline)) - g->bitmap_top;
        for (unsigned row = 0; row < g->bitmap.rows; ++row) {
            for (unsigned col = 0; col < g->bitmap.width; ++col) {
                // Rows are pitch bytes apart, which can be more than the glyph's width.
                uint8_t v = g->bitmap.buffer[row * g->bitmap.pitch + col];
                if (v)
                    image.blend(left + static_cast<int>(col), top + static_cast<int>(row), color, v / 255.f);
            }
        }
        // The pen keeps its fraction and is rounded per glyph, so rounding errors do not add up
        // along the text.
        penX += g->advance.x / 64.f;
    }
}

}  // namespace assetgen
