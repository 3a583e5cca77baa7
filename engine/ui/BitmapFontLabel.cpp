/*
 * Lays text out as textured rectangles taken from a bitmap font's page images. Initialising reads
 * and parses the font, loads its pages and calls relayout, which fills the glyph list that draw
 * replays in one colour. Changing the text or alignment rebuilds that list, so drawing does no
 * layout work. The glyphs hold plain texture pointers, which stay valid because pages_ keeps the
 * references.
 */
#include "engine/ui/BitmapFontLabel.h"

#include "engine/scene/Renderer.h"

#include <algorithm>
#include <new>

#include "engine/base/Log.h"
#include "engine/scene/TextureCache.h"
#include "engine/services/FileUtils.h"
#include "engine/ui/Label.h"

namespace {
constexpr const char* kLogTag = "UI";
}  // namespace

namespace engine {

BitmapFontLabel::BitmapFontLabel() {
    setAnchorPoint(Vec2::anchorMiddle());
}

BitmapFontLabel* BitmapFontLabel::create(const std::string& text, const std::string& fntFile,
                                         TextHAlignment alignment) {
    auto* label = new (std::nothrow) BitmapFontLabel();
    if (label && label->initWithFont(text, fntFile, alignment)) {
        label->autorelease();
        return label;
    }
    // Reached before autorelease, so nothing else is due to release the label; deleting null is
    // harmless.
    delete label;
    return nullptr;
}

bool BitmapFontLabel::initWithFont(const std::string& text, const std::string& fntFile,
                                   TextHAlignment alignment) {
    if (!Node::init()) return false;
    std::string data = FileUtils::getInstance().getStringFromFile(fntFile);
    if (data.empty()) {
        logAt(LogLevel::Error, kLogTag, "BitmapFontLabel: cannot read %s", fntFile.c_str());
        return false;
    }
    std::optional<BitmapFont> font = BitmapFont::parse(data);
    if (!font) {
        logAt(LogLevel::Warning, kLogTag, "BitmapFontLabel: %s is not a bitmap font", fntFile.c_str());
        return false;
    }
    // Page names are relative to the font: "fonts/score.fnt" with page "score_0.png" loads
    // "fonts/score_0.png". Without a slash the folder is empty.
    size_t slash = fntFile.find_last_of('/');
    const std::string folder = slash == std::string::npos ? "" : fntFile.substr(0, slash + 1);
    for (const std::string& page : font->pages) {
        // An unused page id still adds a null entry, so that an index into pages_ remains the page
        // id that glyphs refer to.
        Texture2D* texture = page.empty() ? nullptr : TextureCache::getInstance().addImage(folder + page);
        if (!page.empty() && !texture) {
            logAt(LogLevel::Warning, kLogTag, "BitmapFontLabel: page %s of %s is missing", page.c_str(),
                  fntFile.c_str());
            return false;
        }
        pages_.emplace_back(texture);
    }
    font_ = std::move(*font);
    fntFile_ = fntFile;
    text_ = text;
    alignment_ = alignment;
    relayout();
    return true;
}

void BitmapFontLabel::setString(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    relayout();
}

void BitmapFontLabel::setAlignment(TextHAlignment alignment) {
    alignment_ = alignment;
    relayout();
}

// Works in two passes, because alignment needs the widest line and the upward y needs the line
// count. The first places glyphs from x = 0 and down from their line's top; the second shifts and
// flips them.
void BitmapFontLabel::relayout() {
    glyphs_.clear();
    struct Line {
        std::vector<Glyph> glyphs;
        float width = 0.f;
    };
    // Starting with one line means a text without line feeds, even an empty one, has a line to
    // write to.
    std::vector<Line> lines(1);
    uint32_t previous = 0;
    float pen = 0.f;
    for (uint32_t cp : decodeUtf8(text_)) {
        if (cp == '\n') {
            lines.emplace_back();
            pen = 0.f;
            previous = 0;
            continue;
        }
        auto it = font_.glyphs.find(cp);
        // `previous` is kept, so the characters on either side of a skipped one are kerned as
        // neighbours.
        if (it == font_.glyphs.end()) continue;
        const BitmapFont::Glyph& g = it->second;
        if (previous) pen += float(font_.kerningBetween(previous, cp));
        previous = cp;
        Texture2D* page = size_t(g.page) < pages_.size() ? pages_[size_t(g.page)].get() : nullptr;
        // A glyph reaching outside its page is not drawn, nor is one without area such as a space,
        // but both still advance the pen below.
        bool inside =
            page && g.x + g.width <= page->getPixelsWide() && g.y + g.height <= page->getPixelsHigh();
        if (inside && g.width > 0 && g.height > 0) {
            Glyph out;
            out.codepoint = cp;
            out.texture = page;
            out.textureRect = Rect(float(g.x), float(g.y), float(g.width), float(g.height));
            // y measured down from the line's top for now.
            out.rect = Rect(pen + float(g.xOffset), float(g.yOffset), float(g.width), float(g.height));
            lines.back().glyphs.push_back(out);
        }
        pen += float(g.xAdvance);
        // The maximum is needed because negative advances or kerning can move the pen back.
        lines.back().width = std::max(lines.back().width, pen);
    }
    float width = 0.f;
    for (const Line& l : lines) width = std::max(width, l.width);
    const float lineHeight = float(font_.lineHeight);
    const float height = lineHeight * float(lines.size());
    for (size_t i = 0; i < lines.size(); ++i) {
        // With a widest line of 100, a line of 60 shifts by 20 when centred and by 40 when
        // right-aligned.
        float shift = 0.f;
        if (alignment_ == TextHAlignment::Center)
            shift = (width - lines[i].width) * 0.5f;
        else if (alignment_ == TextHAlignment::Right)
            shift = width - lines[i].width;
        const float top = height - lineHeight * float(i);
        for (Glyph g : lines[i].glyphs) {
            // With line height 20 and two lines, the second has its top at 20; a glyph there with
            // y offset 3 and height 12 gets y = 20 - 3 - 12 = 5.
            g.rect = Rect(g.rect.origin.x + shift, top - g.rect.origin.y - g.rect.size.height,
                          g.rect.size.width, g.rect.size.height);
            glyphs_.push_back(g);
        }
    }
    // Empty text still has one entry in `lines`, hence the explicit zero height.
    Node::setContentSize(Size(width, text_.empty() ? 0.f : height));
}

void BitmapFontLabel::draw(Renderer& renderer, const AffineTransform& m) {
    const Color4B color = Renderer::displayedColor(*this);
    for (const Glyph& glyph : glyphs_)
        renderer.drawTextureRect(glyph.texture, glyph.textureRect, glyph.rect, m, color);
}

}  // namespace engine
