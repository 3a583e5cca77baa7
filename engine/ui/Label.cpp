/*
 * Turns UTF-8 text into placed glyph bitmaps and draws them tinted. Each text, font, size, box or
 * alignment setter stores its value and calls relayout(), which rebuilds lines, widths, glyphs and
 * content size from nothing. There the text is decoded, split at line feeds and wrapped by
 * layoutParagraph() in logical order, and visualOrder() then rearranges each finished line for
 * drawing. Reordering has to come after wrapping, because a break falls between characters in
 * reading order. draw() only transforms the stored glyphs_, so a layout field changed without
 * relayout() would leave the old picture standing.
 */
#include "engine/ui/Label.h"

#include "engine/scene/Renderer.h"

#include <algorithm>
#include <new>

namespace engine {
namespace {

// The no-break space U+00A0 is left out, so a line never breaks at it and its width counts even at
// the end of a line.
bool isSpace(uint32_t cp) {
    return cp == ' ' || cp == '\t' || cp == 0x3000;
}

// Scripts written without spaces may break between any two characters.
bool breaksAnywhere(uint32_t cp) {
    return (cp >= 0x2E80 && cp <= 0x9FFF) || (cp >= 0xAC00 && cp <= 0xD7AF) ||
           (cp >= 0xF900 && cp <= 0xFAFF) || (cp >= 0xFF00 && cp <= 0xFFEF) ||
           (cp >= 0x20000 && cp <= 0x2FFFF);
}

// Letters written right to left; these words are shaped. Digits and the Arabic comma are not.
bool isRightToLeft(uint32_t cp) {
    // These digits and the comma lie inside the first range below, so they have to be ruled out
    // before it is tested.
    if ((cp >= 0x0660 && cp <= 0x0669) || (cp >= 0x06F0 && cp <= 0x06F9) || cp == 0x060C) return false;
    return (cp >= 0x0590 && cp <= 0x08FF) || (cp >= 0xFB1D && cp <= 0xFDFF) || (cp >= 0xFE70 && cp <= 0xFEFF);
}

// Zero-width non-joiner and joiner. They decide how neighbouring letters connect, so
// layoutParagraph() keeps them inside the word it hands to the shaper.
bool isJoinControl(uint32_t cp) {
    return cp == 0x200C || cp == 0x200D;
}

bool isDigit(uint32_t cp) {
    return (cp >= '0' && cp <= '9') || (cp >= 0x0660 && cp <= 0x0669) || (cp >= 0x06F0 && cp <= 0x06F9);
}

// Neither direction of its own: spaces, punctuation and symbols.
bool isNeutral(uint32_t cp) {
    if (cp < 0x80) return !((cp >= 'a' && cp <= 'z') || (cp >= 'A' && cp <= 'Z') || isDigit(cp));
    return (cp >= 0x00A0 && cp <= 0x00BF) || cp == 0x00D7 || cp == 0x00F7 || cp == 0x060C ||
           (cp >= 0x2000 && cp <= 0x206F) || cp == 0x3000 || cp == 0xFFFD;
}

// One glyph of a line with the character that speaks for it. Break, space and direction tests read
// cp, while widths and placement read glyph; a ligature is a single item, so a wrap cannot split
// it.
struct Item {
    uint32_t cp;
    GlyphMetrics glyph;
    uint32_t glyphId = 0;
    float dx = 0.f, dy = 0.f;  // the shaper's offset from the pen
};

// Items stay in logical order here, and every line wrapped from one paragraph carries that
// paragraph's direction.
struct Line {
    std::vector<Item> items;
    bool rightToLeft = false;
};

// A paragraph runs right to left when most of its letters do.
bool paragraphIsRightToLeft(const std::vector<uint32_t>& text) {
    // Digits and neutrals vote for neither side: three Hebrew letters followed by 12345 count 3 to
    // 0, so the paragraph runs right to left.
    size_t rtl = 0, ltr = 0;
    for (uint32_t cp : text) {
        if (isRightToLeft(cp))
            ++rtl;
        else if (!isNeutral(cp) && !isDigit(cp) && !isJoinControl(cp))
            ++ltr;
    }
    // A tie, or a paragraph without letters, runs left to right.
    return rtl > ltr;
}

// Draw order of line[0, n): a small form of the bidi rules. Letters take their own direction,
// numbers run left to right at one level above the letters around them, and a neutral between two
// items of the same direction joins them (numbers count as right to left there); otherwise it
// takes the paragraph's. Runs are then reversed from the highest level down.
std::vector<size_t> visualOrder(const std::vector<Item>& line, size_t n, bool rtl) {
    enum Dir { L, R, Num, N };
    std::vector<Dir> dir(n);
    bool afterRtl = rtl;
    for (size_t i = 0; i < n; ++i) {
        uint32_t cp = line[i].cp;
        if (isRightToLeft(cp)) {
            dir[i] = R;
            afterRtl = true;
        } else if (isDigit(cp)) {
            // In a left-to-right paragraph digits are plain L until a right-to-left letter has
            // been seen; after one they belong to its run until the next left-to-right letter.
            dir[i] = rtl || afterRtl ? Num : L;
        } else if (isNeutral(cp) || isJoinControl(cp)) {
            dir[i] = N;
        } else {
            dir[i] = L;
            afterRtl = false;
        }
    }
    const Dir base = rtl ? R : L;
    auto side = [&](Dir d) { return d == Num ? R : d; };
    std::vector<int> level(n);
    for (size_t i = 0; i < n; ++i) {
        Dir d = dir[i];
        if (d == N) {
            // The scan reads dir, which is never overwritten, so each neutral in a run finds the
            // same two neighbours and the whole run gets one level.
            size_t a = i, b = i;
            while (a > 0 && dir[a - 1] == N) --a;
            while (b < n && dir[b] == N) ++b;
            Dir before = a > 0 ? side(dir[a - 1]) : base;
            Dir after = b < n ? side(dir[b]) : base;
            d = before == after ? before : base;
        }
        // Odd levels read right to left and even ones left to right. A Latin word in a
        // right-to-left paragraph gets 2, so it is reversed twice and keeps its own order.
        if (d == Num)
            level[i] = 2;
        else if (d == R)
            level[i] = 1;
        else
            level[i] = rtl ? 2 : 0;
    }
    std::vector<size_t> order(n);
    for (size_t i = 0; i < n; ++i) order[i] = i;
    int top = n ? *std::max_element(level.begin(), level.end()) : 0;
    // Two right-to-left letters, a space and "12" in a right-to-left paragraph have levels 1 1 1 2
    // 2. Level 2 turns the order 0 1 2 3 4 into 0 1 2 4 3, then level 1 reverses it all to 3 4 2 1
    // 0: the number stands at the left, its digits still in reading order.
    for (int lv = top; lv >= 1; --lv) {
        for (size_t i = 0; i < n;) {
            if (level[order[i]] < lv) {
                ++i;
                continue;
            }
            size_t j = i;
            while (j < n && level[order[j]] >= lv) ++j;
            std::reverse(order.begin() + long(i), order.begin() + long(j));
            i = j;
        }
    }
    return order;
}

// Width up to the last item that is not a space. With advances of 10, "ab " measures 20 and "a b"
// measures 30; a line of spaces measures 0.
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
    // Searching from the end keeps as much as possible on the line. For "ab cd" followed by 'e' it
    // returns 3, just after the space, so "cd" moves down with the 'e'.
    for (size_t i = line.size(); i > 0; --i) {
        uint32_t before = line[i - 1].cp;
        uint32_t after = i < line.size() ? line[i].cp : next;
        if (isSpace(before) || breaksAnywhere(before) || breaksAnywhere(after) || isSpace(after)) return i;
    }
    return 0;
}

}  // namespace

std::vector<uint32_t> decodeUtf8(const std::string& text) {
    // Smallest code point allowed for each count of continuation bytes. A smaller value is an
    // overlong form, such as C0 80 for 0, and is rejected below.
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
        // The whole sequence must fit in the text before its continuation bytes are read.
        bool ok = i + extra < n;
        for (size_t k = 1; ok && k <= extra; ++k) {
            unsigned char cc = s[i + k];
            if ((cc & 0xC0) != 0x80)
                ok = false;
            else
                cp = (cp << 6) | (cc & 0x3Fu);
        }
        // Surrogates and values past U+10FFFF are refused too. Only the lead byte is skipped, so a
        // good character after a broken sequence survives, while E2 82 at the end of the text
        // gives two U+FFFD.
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

// No font is set on this path: fontFile_ stays empty and relayout() produces no lines until one of
// the font setters has run.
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
    return initWithFont(text, fontFile, false, fontSize, dimensions, hAlignment, vAlignment);
}

bool Label::initWithSystemFont(const std::string& text, const std::string& fontName, float fontSize,
                               const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment) {
    return initWithFont(text, fontName, true, fontSize, dimensions, hAlignment, vAlignment);
}

// Both public init forms end here and differ only in how the name becomes a file. All fields have
// to be set before relayout(), which reads them rather than taking arguments.
bool Label::initWithFont(const std::string& text, const std::string& fontName, bool systemFont,
                         float fontSize, const Size& dimensions, TextHAlignment hAlignment,
                         TextVAlignment vAlignment) {
    if (!Node::init()) return false;
    text_ = text;
    fontName_ = fontName;
    systemFont_ = systemFont;
    fontFile_ = systemFont ? FontLibrary::getInstance().resolveSystemFont(fontName)
                           : FontLibrary::getInstance().resolve(fontName);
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

// Zero means no box on that axis, so negative values are brought to it.
void Label::setDimensions(float width, float height) {
    dimensions_ = Size(std::max(0.f, width), std::max(0.f, height));
    relayout();
}

void Label::setAlignment(TextHAlignment h, TextVAlignment v) {
    hAlignment_ = h;
    vAlignment_ = v;
    relayout();
}

namespace {

// Turns one paragraph into wrapped lines.
void layoutParagraph(const std::string& fontFile, float fontSize, const std::vector<uint32_t>& para,
                     float wrap, std::vector<Line>& lines) {
    FontLibrary& fonts = FontLibrary::getInstance();
    const bool rtl = paragraphIsRightToLeft(para);
    // Characters become items; a right-to-left word becomes its shaped glyphs, in logical order.
    std::vector<Item> items;
    items.reserve(para.size());
    for (size_t i = 0; i < para.size();) {
        if (isRightToLeft(para[i])) {
            // The word runs over right-to-left letters and join controls only; a space, digit or
            // Latin letter ends it and becomes an item of its own.
            size_t j = i + 1;
            while (j < para.size() && (isRightToLeft(para[j]) || isJoinControl(para[j]))) ++j;
            std::vector<uint32_t> word(para.begin() + long(i), para.begin() + long(j));
            std::vector<ShapedGlyph> shaped;
            if (fonts.shape(fontFile, word, true, fontSize, shaped)) {
                for (const ShapedGlyph& g : shaped) {
                    // cluster indexes word, not para. Taking the character from there lets the
                    // later direction tests still see a right-to-left letter.
                    Item item{word[g.cluster], g.glyph};
                    item.glyphId = g.glyphId;
                    item.dx = g.xOffset;
                    item.dy = g.yOffset;
                    items.push_back(std::move(item));
                }
                i = j;
                continue;
            }
        }
        // Reached by every other character, and by a right-to-left one whose word could not be
        // shaped; then only this character is consumed and the rest of the word is tried again.
        Item item{para[i], {}};
        if (!fonts.glyph(fontFile, para[i], fontSize, item.glyph))
            fonts.glyph(fontFile, 0xFFFD, fontSize, item.glyph);
        items.push_back(std::move(item));
        ++i;
    }

    std::vector<Item> line;
    bool wrapped = false;  // the current line began at a wrap, not at a line feed
    // Clearing after the move puts the vector back into a known empty state for the next line.
    auto finish = [&] {
        lines.push_back(Line{std::move(line), rtl});
        line.clear();
    };
    for (size_t i = 0; i < items.size(); ++i) {
        const Item& item = items[i];
        const uint32_t cp = item.cp;
        if (wrapped && line.empty() && isSpace(cp)) continue;
        // A space never starts a new line. It stays at the end of the current one, where widthOf()
        // ignores it, and an empty line takes its first item even when that alone is wider than
        // the box.
        if (wrap > 0.f && !line.empty() && !isSpace(cp)) {
            std::vector<Item> probe = line;
            probe.push_back(item);
            if (widthOf(probe) > wrap) {
                // With advances of 10 and a width of 45, the 'd' of "ab cd" would reach 50. The
                // cut falls at 3, so "ab " is finished at width 20 and 'c' is carried over to
                // stand before 'd'.
                size_t cut = lastBreak(line, cp);
                // A word with no break in it is split right before the item that does not fit.
                if (cut == 0) cut = line.size();
                std::vector<Item> rest(line.begin() + long(cut), line.end());
                line.resize(cut);
                finish();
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
    // Runs for an empty paragraph too, which is how a blank line gets its height.
    finish();
}

}  // namespace

void Label::relayout() {
    glyphs_.clear();
    lineWidths_.clear();
    lineCount_ = 0;
    metrics_ =
        fontFile_.empty() ? LineMetrics{} : FontLibrary::getInstance().lineMetrics(fontFile_, fontSize_);

    const float wrap = dimensions_.width;
    std::vector<Line> lines;
    if (!text_.empty() && !fontFile_.empty()) {
        std::vector<uint32_t> all = decodeUtf8(text_);
        // Carriage returns go first, so CR LF counts as one line feed.
        all.erase(std::remove(all.begin(), all.end(), uint32_t('\r')), all.end());
        size_t start = 0;
        // The test includes the end position, so text ending in a line feed gets a last empty
        // line: "a\n" makes two lines.
        while (start <= all.size()) {
            size_t stop = start;
            while (stop < all.size() && all[stop] != '\n') ++stop;
            std::vector<uint32_t> para(all.begin() + long(start), all.begin() + long(stop));
            layoutParagraph(fontFile_, fontSize_, para, wrap, lines);
            start = stop + 1;
        }
    }
    lineCount_ = lines.size();
    float textWidth = 0.f;
    for (const auto& l : lines) {
        lineWidths_.push_back(widthOf(l.items));
        textWidth = std::max(textWidth, lineWidths_.back());
    }
    const float lineHeight = metrics_.lineHeight;
    const float textHeight = lineHeight * float(lineCount_);
    Size size(wrap > 0.f ? wrap : textWidth, dimensions_.height > 0.f ? dimensions_.height : textHeight);
    if (lineCount_ == 0 && dimensions_.height <= 0.f) size.height = 0.f;

    // y of the upper edge of the text block. In a box 100 high, a block of 40 starts at 100 for
    // top, 70 for centre and 40 for bottom alignment.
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
        // With top 40, ascender 12 and line height 20, the first two baselines lie at 28 and 8.
        float baseline = top - metrics_.ascender - lineHeight * float(i);
        const std::vector<Item>& items = lines[i].items;
        // In a right-to-left line trailing spaces would be placed first and push the text away
        // from x, which was worked out from a width without them.
        size_t n = items.size();
        while (n > 0 && isSpace(items[n - 1].cp)) --n;  // trailing spaces take no room
        for (size_t k : visualOrder(items, n, lines[i].rightToLeft)) {
            const Item& it = items[k];
            const GlyphMetrics& g = it.glyph;
            if (g.bitmap && g.bitmap->width > 0 && g.bitmap->height > 0) {
                Glyph out;
                out.codepoint = it.cp;
                out.glyphId = it.glyphId;
                out.line = int(i);
                out.bitmap = g.bitmap;
                // bearingY gives the bitmap's upper edge above the baseline, so its height is
                // taken off to get the rectangle's lower edge. The shaper's offset moves this
                // glyph only, not the pen.
                out.rect = Rect(x + it.dx + float(g.bearingX),
                                baseline + it.dy + float(g.bearingY) - float(g.bitmap->height),
                                float(g.bitmap->width), float(g.bitmap->height));
                glyphs_.push_back(std::move(out));
            }
            // Glyphs without a bitmap, such as spaces, still move the pen.
            x += g.advance;
        }
    }
    // Naming Node's version keeps a subclass override of the size setter from being run by the
    // layout.
    Node::setContentSize(size);
}

void Label::draw(Renderer& renderer, const AffineTransform& m) {
    // The colour is combined at draw time, so changing it needs no new layout.
    const Color4B color = Renderer::multiply(textColor_, Renderer::displayedColor(*this));
    for (const Glyph& glyph : glyphs_) {
        if (!glyph.bitmap) continue;
        const Rect& r = glyph.rect;
        // All four corners are transformed, so a rotated or skewed label keeps its shape. The
        // order is lower left, lower right, upper left, upper right.
        const Vec2 corners[4] = {
            m.apply(Vec2(r.getMinX(), r.getMinY())), m.apply(Vec2(r.getMaxX(), r.getMinY())),
            m.apply(Vec2(r.getMinX(), r.getMaxY())), m.apply(Vec2(r.getMaxX(), r.getMaxY()))};
        renderer.drawGlyph(glyph.bitmap, corners, color);
    }
}

}  // namespace engine
