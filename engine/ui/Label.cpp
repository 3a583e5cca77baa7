#include "engine/ui/Label.h"

#include <algorithm>
#include <new>

namespace engine {
namespace {

bool isSpace(uint32_t cp) {
    return cp == ' ' || cp == '\t' || cp == 0x3000;
}

// Scripts written without spaces may break between any two characters.
bool breaksAnywhere(uint32_t cp) {
    return (cp >= 0x2E80 && cp <= 0x9FFF) || (cp >= 0xAC00 && cp <= 0xD7AF) ||
           (cp >= 0xF900 && cp <= 0xFAFF) || (cp >= 0xFF00 && cp <= 0xFFEF) ||
           (cp >= 0x20000 && cp <= 0x2FFFF);
}

struct Item {
    uint32_t cp;
    GlyphMetrics glyph;
};

float widthOf(const std::vector<Item>& line) {
    float pen = 0.f, width = 0.f;
    for (const Item& it : line) {
        pen += it.glyph.advance;
        if (!isSpace(it.cp)) width = pen;
    }
    return width;
}

// Largest i in (0, size] where the line may end before line[i] (`next` follows the line).
size_t lastBreak(const std::vector<Item>& line, uint32_t next) {
    for (size_t i = line.size(); i > 0; --i) {
        uint32_t before = line[i - 1].cp;
        uint32_t after = i < line.size() ? line[i].cp : next;
        if (isSpace(before) || breaksAnywhere(before) || breaksAnywhere(after) || isSpace(after)) return i;
    }
    return 0;
}

}  // namespace

std::vector<uint32_t> decodeUtf8(const std::string& text) {
    static const uint32_t kMin[4] = {0, 0x80, 0x800, 0x10000};
    std::vector<uint32_t> out;
    out.reserve(text.size());
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    const size_t n = text.size();
    size_t i = 0;
    while (i < n) {
        unsigned char c = s[i];
        size_t extra = 0;
        uint32_t cp = 0;
        if (c < 0x80) {
            out.push_back(c);
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            extra = 1, cp = c & 0x1Fu;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2, cp = c & 0x0Fu;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3, cp = c & 0x07u;
        } else {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        bool ok = i + extra < n;
        for (size_t k = 1; ok && k <= extra; ++k) {
            unsigned char cc = s[i + k];
            if ((cc & 0xC0) != 0x80)
                ok = false;
            else
                cp = (cp << 6) | (cc & 0x3Fu);
        }
        if (!ok || cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        out.push_back(cp);
        i += extra + 1;
    }
    return out;
}

Label::Label() {
    setAnchorPoint(Vec2::anchorMiddle());
}

Label* Label::create() {
    Label* label = new (std::nothrow) Label();
    if (label && label->init()) {
        label->autorelease();
        return label;
    }
    delete label;
    return nullptr;
}

Label* Label::createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                            const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment) {
    Label* label = new (std::nothrow) Label();
    if (label && label->initWithTTF(text, fontFile, fontSize, dimensions, hAlignment, vAlignment)) {
        label->autorelease();
        return label;
    }
    delete label;
    return nullptr;
}

Label* Label::createWithSystemFont(const std::string& text, const std::string& fontName, float fontSize,
                                   const Size& dimensions, TextHAlignment hAlignment,
                                   TextVAlignment vAlignment) {
    Label* label = new (std::nothrow) Label();
    if (label && label->initWithSystemFont(text, fontName, fontSize, dimensions, hAlignment, vAlignment)) {
        label->autorelease();
        return label;
    }
    delete label;
    return nullptr;
}

bool Label::initWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                        const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment) {
    if (!Node::init()) return false;
    text_ = text;
    fontName_ = fontFile;
    systemFont_ = false;
    fontFile_ = FontLibrary::getInstance().resolve(fontFile);
    fontSize_ = fontSize;
    dimensions_ = dimensions;
    hAlignment_ = hAlignment;
    vAlignment_ = vAlignment;
    relayout();
    return true;
}

bool Label::initWithSystemFont(const std::string& text, const std::string& fontName, float fontSize,
                               const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment) {
    if (!Node::init()) return false;
    text_ = text;
    fontName_ = fontName;
    systemFont_ = true;
    fontFile_ = FontLibrary::getInstance().resolveSystemFont(fontName);
    fontSize_ = fontSize;
    dimensions_ = dimensions;
    hAlignment_ = hAlignment;
    vAlignment_ = vAlignment;
    relayout();
    return true;
}

void Label::setString(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    relayout();
}

void Label::setTTFFontFile(const std::string& fontFile) {
    fontName_ = fontFile;
    systemFont_ = false;
    fontFile_ = FontLibrary::getInstance().resolve(fontFile);
    relayout();
}

void Label::setSystemFontName(const std::string& fontName) {
    fontName_ = fontName;
    systemFont_ = true;
    fontFile_ = FontLibrary::getInstance().resolveSystemFont(fontName);
    relayout();
}

void Label::setFontSize(float size) {
    fontSize_ = size;
    relayout();
}

void Label::setDimensions(float width, float height) {
    dimensions_ = Size(std::max(0.f, width), std::max(0.f, height));
    relayout();
}

void Label::setAlignment(TextHAlignment h, TextVAlignment v) {
    hAlignment_ = h;
    vAlignment_ = v;
    relayout();
}

void Label::relayout() {
    glyphs_.clear();
    lineWidths_.clear();
    lineCount_ = 0;
    FontLibrary& fonts = FontLibrary::getInstance();
    metrics_ = fontFile_.empty() ? LineMetrics{} : fonts.lineMetrics(fontFile_, fontSize_);

    const float wrap = dimensions_.width;
    std::vector<std::vector<Item>> lines;
    std::vector<Item> line;
    bool wrapped = false;  // the current line began at a wrap, not at a line feed
    if (!text_.empty() && !fontFile_.empty()) {
        for (uint32_t cp : decodeUtf8(text_)) {
            if (cp == '\n') {
                lines.push_back(std::move(line));
                line.clear();
                wrapped = false;
                continue;
            }
            if (cp == '\r') continue;
            Item item{cp, {}};
            if (!fonts.glyph(fontFile_, cp, fontSize_, item.glyph))
                fonts.glyph(fontFile_, 0xFFFD, fontSize_, item.glyph);
            if (wrapped && line.empty() && isSpace(cp)) continue;
            if (wrap > 0.f && !line.empty() && !isSpace(cp)) {
                std::vector<Item> probe = line;
                probe.push_back(item);
                if (widthOf(probe) > wrap) {
                    size_t cut = lastBreak(line, cp);
                    if (cut == 0) cut = line.size();
                    std::vector<Item> rest(line.begin() + long(cut), line.end());
                    line.resize(cut);
                    lines.push_back(std::move(line));
                    line.clear();
                    for (Item& r : rest) {
                        if (line.empty() && isSpace(r.cp)) continue;
                        line.push_back(r);
                    }
                    wrapped = true;
                }
            }
            if (wrapped && line.empty() && isSpace(cp)) continue;
            line.push_back(item);
        }
        lines.push_back(std::move(line));
    }

    lineCount_ = lines.size();
    float textWidth = 0.f;
    for (const auto& l : lines) {
        lineWidths_.push_back(widthOf(l));
        textWidth = std::max(textWidth, lineWidths_.back());
    }
    const float lineHeight = metrics_.lineHeight;
    const float textHeight = lineHeight * float(lineCount_);
    Size size(wrap > 0.f ? wrap : textWidth, dimensions_.height > 0.f ? dimensions_.height : textHeight);
    if (lineCount_ == 0 && dimensions_.height <= 0.f) size.height = 0.f;

    float top = size.height;
    if (vAlignment_ == TextVAlignment::Center)
        top = (size.height + textHeight) * 0.5f;
    else if (vAlignment_ == TextVAlignment::Bottom)
        top = textHeight;

    for (size_t i = 0; i < lines.size(); ++i) {
        float lineWidth = lineWidths_[i];
        float x = 0.f;
        if (hAlignment_ == TextHAlignment::Center)
            x = (size.width - lineWidth) * 0.5f;
        else if (hAlignment_ == TextHAlignment::Right)
            x = size.width - lineWidth;
        float baseline = top - metrics_.ascender - lineHeight * float(i);
        for (const Item& it : lines[i]) {
            const GlyphMetrics& g = it.glyph;
            if (g.bitmap && g.bitmap->width > 0 && g.bitmap->height > 0) {
                Glyph out;
                out.codepoint = it.cp;
                out.line = int(i);
                out.bitmap = g.bitmap;
                out.rect = Rect(x + float(g.bearingX), baseline + float(g.bearingY) - float(g.bitmap->height),
                                float(g.bitmap->width), float(g.bitmap->height));
                glyphs_.push_back(std::move(out));
            }
            x += g.advance;
        }
    }
    Node::setContentSize(size);
}

}  // namespace engine
