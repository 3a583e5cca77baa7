#pragma once

#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/scene/Node.h"
#include "engine/scene/Texture2D.h"
#include "engine/ui/BitmapFont.h"
#include "engine/ui/TextAlignment.h"

namespace engine {

// Text drawn with a bitmap font (".fnt" text form with its page images). Lines break at line
// feeds only and are aligned against the widest; the content size is (widest line, lines x line
// height). A character the font lacks is skipped. Anchor: the centre.
class BitmapFontLabel : public Node {
public:
    struct Glyph {
        uint32_t codepoint = 0;
        Rect rect;         // node space, y up
        Rect textureRect;  // page pixels, y down
        Texture2D* texture = nullptr;
    };

    // Null (logged) when the font or one of its pages cannot be read.
    static BitmapFontLabel* create(const std::string& text, const std::string& fntFile,
                                   TextHAlignment alignment = TextHAlignment::Left);
    bool initWithFont(const std::string& text, const std::string& fntFile, TextHAlignment alignment);

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    void setAlignment(TextHAlignment alignment);
    const std::string& getFontFile() const { return fntFile_; }
    const BitmapFont& getFont() const { return font_; }
    const std::vector<Glyph>& getGlyphs() const { return glyphs_; }

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

protected:
    BitmapFontLabel();

private:
    void relayout();

    std::string text_;
    std::string fntFile_;
    BitmapFont font_;
    std::vector<RefPtr<Texture2D>> pages_;
    TextHAlignment alignment_ = TextHAlignment::Left;
    std::vector<Glyph> glyphs_;
};

}  // namespace engine
