#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Node.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/TextAlignment.h"

namespace engine {

// A line of text drawn with a TrueType font, measured and laid out with the real glyph metrics.
// A paragraph whose letters are mostly right-to-left (Arabic, Hebrew) runs right to left, with
// numbers and Latin words inside it kept left to right.
// The content size is the measured text, or the box given by the dimensions (a width wraps the
// text; a height fixes the box and the text is aligned inside it). Anchor: the centre.
// A font that cannot be opened falls back to the default font (logged).
class Label : public Node {
public:
    // One glyph placed in node space (y up), with the coverage bitmap a renderer tints. Arabic
    // and Hebrew words are shaped: `codepoint` is then the first character the glyph stands for and
    // `glyphId` its id in the face that drew it (0 for glyphs looked up by character).
    struct Glyph {
        uint32_t codepoint = 0;
        uint32_t glyphId = 0;
        Rect rect;
        int line = 0;
        std::shared_ptr<const GlyphBitmap> bitmap;
    };

    // `dimensions` (0, 0) = no box: the size of the text.
    static Label* createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                                const Size& dimensions = Size(),
                                TextHAlignment hAlignment = TextHAlignment::Left,
                                TextVAlignment vAlignment = TextVAlignment::Top);
    // A named font: a font file, a name registered with FontLibrary, else the default font.
    static Label* createWithSystemFont(const std::string& text, const std::string& fontName, float fontSize,
                                       const Size& dimensions = Size(),
                                       TextHAlignment hAlignment = TextHAlignment::Left,
                                       TextVAlignment vAlignment = TextVAlignment::Top);
    static Label* create();

    bool initWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                     const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment);
    bool initWithSystemFont(const std::string& text, const std::string& fontName, float fontSize,
                            const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment);

    virtual void setString(const std::string& text);
    const std::string& getString() const { return text_; }

    // Font as asked for, and the file actually used (after fallback).
    void setTTFFontFile(const std::string& fontFile);
    void setSystemFontName(const std::string& fontName);
    const std::string& getFontName() const { return fontName_; }
    const std::string& getResolvedFontFile() const { return fontFile_; }
    void setFontSize(float size);
    float getFontSize() const { return fontSize_; }

    void setDimensions(float width, float height);
    const Size& getDimensions() const { return dimensions_; }
    // Wrapping width only; the height follows the text.
    void setWidth(float width) { setDimensions(width, dimensions_.height); }
    void setMaxLineWidth(float width) { setWidth(width); }
    void setAlignment(TextHAlignment h, TextVAlignment v);
    void setHorizontalAlignment(TextHAlignment h) { setAlignment(h, vAlignment_); }
    void setVerticalAlignment(TextVAlignment v) { setAlignment(hAlignment_, v); }
    TextHAlignment getHorizontalAlignment() const { return hAlignment_; }
    TextVAlignment getVerticalAlignment() const { return vAlignment_; }

    // The colour of the glyphs; the node's colour and opacity multiply it when drawn.
    void setTextColor(const Color4B& color) { textColor_ = color; }
    const Color4B& getTextColor() const { return textColor_; }

    // ---- layout, for the renderer and for tests ----
    const std::vector<Glyph>& getGlyphs() const { return glyphs_; }
    size_t getStringNumLines() const { return lineCount_; }
    float getLineHeight() const { return metrics_.lineHeight; }
    // Width of each laid-out line, trailing spaces left out.
    const std::vector<float>& getLineWidths() const { return lineWidths_; }
    // A content size set by hand lasts until the next change of text or layout.

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

protected:
    Label();
    void relayout();

private:
    bool initWithFont(const std::string& text, const std::string& fontName, bool systemFont, float fontSize,
                      const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment);
    std::string text_;
    std::string fontName_;
    std::string fontFile_;
    float fontSize_ = 12.f;
    Size dimensions_;
    TextHAlignment hAlignment_ = TextHAlignment::Left;
    TextVAlignment vAlignment_ = TextVAlignment::Top;
    Color4B textColor_{255, 255, 255, 255};
    bool systemFont_ = false;

    LineMetrics metrics_;
    std::vector<Glyph> glyphs_;
    std::vector<float> lineWidths_;
    size_t lineCount_ = 0;
};

// UTF-8 to code points; a malformed byte becomes U+FFFD.
std::vector<uint32_t> decodeUtf8(const std::string& text);

}  // namespace engine
