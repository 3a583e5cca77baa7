/*
 * Opens font files with FreeType, renders and measures their glyphs, and shapes text with
 * HarfBuzz, using fallback fonts for characters a font lacks. FontLibrary keeps one FontFace per
 * file name; glyph and shape walk the chain of fonts for a name, take the first face that has the
 * character, and leave rendering and caching to it. The sizes of a font share one FT_Face, so a
 * face sets the size before it measures or renders. Nothing here takes a lock, so calls must not
 * overlap across threads.
 */
#include "engine/ui/FontLibrary.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

#include <rapidjson/document.h>

#include "engine/base/Log.h"
#include "engine/base/ResetRegistry.h"
#include "engine/services/FileUtils.h"

namespace {
constexpr const char* kLogTag = "UI";
}  // namespace

namespace engine {

// One opened face with its rendered glyphs, cached per size.
class FontFace {
public:
    // Takes over the face and the file bytes it was opened from. Moving the vector keeps its
    // buffer at the same address, so the pointer FreeType holds stays valid.
    FontFace(FT_Face face, std::vector<uint8_t> data) : face_(face), data_(std::move(data)) {}
    // data_ is destroyed after this body, so the bytes outlast both the HarfBuzz font and the face
    // that read them.
    ~FontFace() {
        if (hbFont_) hb_font_destroy(hbFont_);
        FT_Done_Face(face_);
    }
    // A copy would release the same face and font a second time.
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    // FreeType returns index 0 for a character the face does not have.
    bool hasChar(uint32_t codepoint) const { return FT_Get_Char_Index(face_, codepoint) != 0; }
    uint32_t charIndex(uint32_t codepoint) const { return FT_Get_Char_Index(face_, codepoint); }

    LineMetrics lineMetrics(float size) {
        LineMetrics m;
        if (!setSize(size)) return m;
        // FreeType gives these in 1/64 units: 1280 means 20. If the size cannot be set, the
        // default metrics are returned instead.
        m.ascender = float(face_->size->metrics.ascender) / 64.f;
        m.descender = float(face_->size->metrics.descender) / 64.f;
        m.lineHeight = float(face_->size->metrics.height) / 64.f;
        return m;
    }

    bool glyph(uint32_t codepoint, float size, GlyphMetrics& out) {
        auto& cache = glyphs_[sizeKey(size)];
        auto it = cache.find(codepoint);
        if (it != cache.end()) {
            out = it->second;
            return true;
        }
        FT_UInt index = FT_Get_Char_Index(face_, codepoint);
        // A failure is not cached and leaves `out` untouched, because render writes it as its last
        // step.
        if (index == 0 || !render(index, size, out)) return false;
        cache.emplace(codepoint, out);
        return true;
    }

    bool glyphById(uint32_t index, float size, GlyphMetrics& out) {
        // Glyph ids number the shapes of this font and are not characters, so they need a cache of
        // their own. Index 0 is allowed here, which lets shaped text show the font's missing-glyph
        // shape.
        auto& cache = byId_[sizeKey(size)];
        auto it = cache.find(index);
        if (it != cache.end()) {
            out = it->second;
            return true;
        }
        if (!render(index, size, out)) return false;
        cache.emplace(index, out);
        return true;
    }

    // Appends the shaped glyphs of text[begin, end) in logical order; clusters index `text`.
    bool shape(const std::vector<uint32_t>& text, size_t begin, size_t end, bool rightToLeft, float size,
               std::vector<ShapedGlyph>& out) {
        long key = sizeKey(size);
        // A size that rounds to zero, or a range that is empty or runs past the text, fails before
        // `out` is touched.
        if (key <= 0 || begin >= end || end > text.size()) return false;
        if (!hbFont_) {
            // The blob borrows data_, which lives as long as this face.
            hb_blob_t* blob =
                hb_blob_create(reinterpret_cast<const char*>(data_.data()), unsigned(data_.size()),
                               HB_MEMORY_MODE_READONLY, nullptr, nullptr);
            hb_face_t* hbFace = hb_face_create(blob, unsigned(face_->face_index));
            hbFont_ = hb_font_create(hbFace);
            // HarfBuzz counts references: the font keeps the face and the face keeps the blob, so
            // the local references can go at once.
            hb_face_destroy(hbFace);
            hb_blob_destroy(blob);
        }
        // Set for each run, since one HarfBuzz font serves the different sizes. The scale is in
        // 1/64 units like FreeType's: size 20 gives 1280, and an advance of 640 then means 10.
        hb_font_set_scale(hbFont_, int(key), int(key));
        hb_buffer_t* buffer = hb_buffer_create();
        // The whole text is passed along with the range, so the shaper can see the neighbours of
        // the run, as joining scripts need, and clusters count from the start of `text`.
        hb_buffer_add_utf32(buffer, text.data(), int(text.size()), unsigned(begin), int(end - begin));
        hb_buffer_guess_segment_properties(buffer);
        // Must follow the guess, which fills in script and language but may also choose a
        // direction; the caller's choice has to win.
        hb_buffer_set_direction(buffer, rightToLeft ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
        hb_shape(hbFont_, buffer, nullptr, 0);
        unsigned count = 0;
        const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer, &count);
        const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buffer, &count);
        std::vector<ShapedGlyph> run;
        run.reserve(count);
        for (unsigned i = 0; i < count; ++i) {
            ShapedGlyph g;
            // After shaping, HarfBuzz's codepoint field holds a glyph id, no longer a character.
            g.glyphId = info[i].codepoint;
            g.cluster = info[i].cluster;
            g.xOffset = float(pos[i].x_offset) / 64.f;
            g.yOffset = float(pos[i].y_offset) / 64.f;
            // A glyph that cannot be rendered keeps its place, cluster and advance, with empty
            // metrics otherwise.
            if (!glyphById(g.glyphId, size, g.glyph)) g.glyph = GlyphMetrics{};
            // The shaped advance replaces the one from rendering, as it includes adjustments such
            // as kerning.
            g.glyph.advance = float(pos[i].x_advance) / 64.f;
            run.push_back(std::move(g));
        }
        hb_buffer_destroy(buffer);
        // A right-to-left run comes out in visual order; the label reorders whole lines itself.
        if (rightToLeft) std::reverse(run.begin(), run.end());
        out.insert(out.end(), run.begin(), run.end());
        return true;
    }

private:
    bool render(FT_UInt index, float size, GlyphMetrics& out) {
        if (!setSize(size)) return false;
        if (FT_Load_Glyph(face_, index, FT_LOAD_RENDER) != 0) return false;
        FT_GlyphSlot slot = face_->glyph;
        auto bitmap = std::make_shared<GlyphBitmap>();
        const FT_Bitmap& src = slot->bitmap;
        // For other pixel modes the bitmap stays as constructed, while bearings and advance are
        // still filled in.
        if (src.pixel_mode == FT_PIXEL_MODE_GRAY || src.pixel_mode == FT_PIXEL_MODE_MONO) {
            bitmap->width = int(src.width);
            bitmap->height = int(src.rows);
            bitmap->alpha.resize(size_t(bitmap->width) * size_t(bitmap->height));
            int pitch = std::abs(src.pitch);
            for (int y = 0; y < bitmap->height; ++y) {
                // Source rows lie a pitch apart, which may differ from the width through padding
                // or packed bits; the copy has no gaps.
                const unsigned char* row = src.buffer + size_t(y) * size_t(pitch);
                for (int x = 0; x < bitmap->width; ++x) {
                    // Mono rows pack eight pixels to a byte, the leftmost in the highest bit.
                    // Pixel 10 is in byte 1, shifted right by 7 - 2 = 5, and becomes 0 or 255.
                    uint8_t v = src.pixel_mode == FT_PIXEL_MODE_GRAY
                                    ? row[x]
                                    : ((row[x >> 3] >> (7 - (x & 7))) & 1 ? 255 : 0);
                    bitmap->alpha[size_t(y) * size_t(bitmap->width) + size_t(x)] = v;
                }
            }
        }
        GlyphMetrics g;
        g.bitmap = std::move(bitmap);
        g.bearingX = slot->bitmap_left;
        g.bearingY = slot->bitmap_top;
        g.advance = float(slot->advance.x) / 64.f;
        out = g;
        return true;
    }

    // Sizes become whole 1/64 steps, FreeType's own unit, so they can serve as map keys: 12.5
    // gives 800. Sizes that round to the same step share their glyphs.
    static long sizeKey(float size) { return std::lround(double(size) * 64.0); }

    bool setSize(float size) {
        long key = sizeKey(size);
        if (key <= 0) return false;
        // currentSize_ starts at 0, which no accepted key equals, so the first call does set the
        // size.
        if (key == currentSize_) return true;
        // At 72 dpi one point is one pixel, so the metrics come out in the units of `size`. The
        // zero width means the same as the height.
        if (FT_Set_Char_Size(face_, 0, FT_F26Dot6(key), 72, 72) != 0) return false;
        currentSize_ = key;
        return true;
    }

    FT_Face face_;
    std::vector<uint8_t> data_;  // FreeType reads the face from this memory
    long currentSize_ = 0;
    std::map<long, std::map<uint32_t, GlyphMetrics>> glyphs_;  // by size, then character
    std::map<long, std::map<uint32_t, GlyphMetrics>> byId_;    // by size, then glyph id
    hb_font_t* hbFont_ = nullptr;                              // made on first shaping
};

FontLibrary& FontLibrary::getInstance() {
    static FontLibrary instance;
    // The static flag makes the registration happen once, on the first call; the comma expression
    // just gives it a value.
    static bool registered = (ResetRegistry::add("FontLibrary", [] { instance.reset(); }), true);
    (void)registered;
    return instance;
}

FontLibrary::~FontLibrary() {
    // The faces must be closed while the library still exists; left to the member destructors,
    // they would be released after it.
    faces_.clear();
    if (library_) FT_Done_FreeType(static_cast<FT_Library>(library_));
}

// Destroys the faces, so FontFace pointers and chain references obtained earlier must not be used
// afterwards. library_ stays and serves the faces opened next.
void FontLibrary::reset() {
    faces_.clear();
    systemFonts_.clear();
    fallbacks_.clear();
    chains_.clear();
    warned_.clear();
    fallbacksLoaded_ = false;
}

// Returns a pointer owned by faces_, or null. A file that cannot be opened is stored as a null
// entry, so it is not read again until reset. A failed start of FreeType stores nothing and is
// tried again on the next call.
FontFace* FontLibrary::face(const std::string& fontFile) {
    if (fontFile.empty()) return nullptr;
    auto it = faces_.find(fontFile);
    if (it != faces_.end()) return it->second.get();
    if (!library_) {
        FT_Library lib = nullptr;
        if (FT_Init_FreeType(&lib) != 0) {
            logAt(LogLevel::Error, kLogTag, "FontLibrary: FreeType failed to start");
            return nullptr;
        }
        library_ = lib;
    }
    std::unique_ptr<FontFace> opened;
    std::vector<uint8_t> data = FileUtils::getInstance().getDataFromFile(fontFile);
    if (!data.empty()) {
        FT_Face ftFace = nullptr;
        if (FT_New_Memory_Face(static_cast<FT_Library>(library_), data.data(), FT_Long(data.size()), 0,
                               &ftFace) == 0) {
            // A font without a Unicode table is still accepted if it has some other character map;
            // with none, no character could be looked up.
            if (FT_Select_Charmap(ftFace, FT_ENCODING_UNICODE) != 0 && ftFace->num_charmaps == 0) {
                FT_Done_Face(ftFace);
            } else {
                opened = std::make_unique<FontFace>(ftFace, std::move(data));
            }
        }
    }
    // Taken before the move below empties `opened`.
    FontFace* result = opened.get();
    faces_.emplace(fontFile, std::move(opened));
    return result;
}

bool FontLibrary::canOpen(const std::string& fontFile) {
    return face(fontFile) != nullptr;
}

// Returns a name that face can open, or an empty string when the default font fails as well. The
// message is logged once per name until reset.
std::string FontLibrary::resolve(const std::string& fontFile) {
    if (canOpen(fontFile)) return fontFile;
    const bool fallback = canOpen(kDefaultFont);
    if (!warned_[fontFile]) {
        warned_[fontFile] = true;
        if (fallback)
            logAt(LogLevel::Error, kLogTag, "Label: font \"%s\" cannot be opened, using %s", fontFile.c_str(),
                  kDefaultFont);
        else
            logAt(LogLevel::Error, kLogTag,
                  "Label: font \"%s\" cannot be opened, nor can the default font; no text is drawn",
                  fontFile.c_str());
    }
    return fallback ? kDefaultFont : "";
}

void FontLibrary::registerSystemFont(const std::string& name, const std::string& fontFile) {
    systemFonts_[name] = fontFile;
}

// Tries the registered name first, then the name itself as a font file, then the default font. A
// registered file that does not open goes through resolve and its fallback.
std::string FontLibrary::resolveSystemFont(const std::string& name) {
    auto it = systemFonts_.find(name);
    if (it != systemFonts_.end()) return resolve(it->second);
    if (canOpen(name)) return name;
    const bool fallback = canOpen(kDefaultFont);
    if (!warned_[name]) {
        warned_[name] = true;
        if (fallback)
            logAt(LogLevel::Warning, kLogTag, "Label: system font \"%s\" is not known, using %s",
                  name.c_str(), kDefaultFont);
        else
            logAt(LogLevel::Error, kLogTag,
                  "Label: system font \"%s\" is not known and the default font cannot be opened; no text is "
                  "drawn",
                  name.c_str());
    }
    return fallback ? kDefaultFont : "";
}

void FontLibrary::loadFallbacks() {
    if (fallbacksLoaded_) return;
    // Set before reading, so a missing or malformed list is not loaded again at each lookup.
    fallbacksLoaded_ = true;
    std::string text = FileUtils::getInstance().getStringFromFile(kFallbackList);
    if (text.empty()) return;
    rapidjson::Document doc;
    // The iterative parser does not recurse, so deep nesting cannot exhaust the call stack.
    doc.Parse<rapidjson::kParseIterativeFlag>(text.c_str(), text.size());
    if (doc.HasParseError() || !doc.IsObject()) {
        logAt(LogLevel::Warning, kLogTag, "FontLibrary: %s is not a JSON object, no fallback fonts",
              kFallbackList);
        return;
    }
    // Each member maps a font file to an array of fallback files. Values that are not arrays are
    // skipped, and so are entries that are not strings or fail the path check. An empty array
    // still makes the font known, which keeps chainFor from adding the default font.
    for (auto m = doc.MemberBegin(); m != doc.MemberEnd(); ++m) {
        if (!m->value.IsArray()) continue;
        std::vector<std::string> list;
        for (const auto& v : m->value.GetArray()) {
            if (v.IsString() && FileUtils::isSafeRelativePath(v.GetString()))
                list.emplace_back(v.GetString());
        }
        fallbacks_[m->name.GetString()] = std::move(list);
    }
}

std::vector<std::string> FontLibrary::chainFor(const std::string& fontFile) {
    auto cached = chains_.find(fontFile);
    if (cached != chains_.end()) return cached->second;
    loadFallbacks();
    // The font itself comes first, so fallbacks serve just what it lacks. If the list does not
    // know a.ttf and gives the default font b.ttf and a.ttf, the chain is a.ttf, the default font,
    // b.ttf.
    std::vector<std::string> chain{fontFile};
    auto it = fallbacks_.find(fontFile);
    if (it == fallbacks_.end() && fontFile != kDefaultFont) {
        // A font the list does not know borrows the default font's fallbacks.
        chain.emplace_back(kDefaultFont);
        it = fallbacks_.find(kDefaultFont);
    }
    if (it != fallbacks_.end()) {
        for (const auto& f : it->second) {
            if (f != fontFile) chain.push_back(f);
        }
    }
    chains_[fontFile] = chain;
    return chain;
}

LineMetrics FontLibrary::lineMetrics(const std::string& fontFile, float size) {
    FontFace* f = face(fontFile);
    return f ? f->lineMetrics(size) : LineMetrics{};
}

// The reference points into chains_; std::map keeps it valid while other chains are added, but
// reset ends it.
const std::vector<std::string>& FontLibrary::chain(const std::string& fontFile) {
    if (chains_.find(fontFile) == chains_.end()) chainFor(fontFile);
    return chains_[fontFile];
}

bool FontLibrary::glyph(const std::string& fontFile, uint32_t codepoint, float size, GlyphMetrics& out) {
    for (const auto& name : chain(fontFile)) {
        FontFace* f = face(name);
        // A font that does not open, or cannot render the character, is passed over for the next
        // in the chain.
        if (f && f->hasChar(codepoint) && f->glyph(codepoint, size, out)) return true;
    }
    return false;
}

// Asks this font alone, without fallbacks; 0 means that the character is missing or the font did
// not open.
uint32_t FontLibrary::charIndex(const std::string& fontFile, uint32_t codepoint) {
    FontFace* f = face(fontFile);
    return f ? f->charIndex(codepoint) : 0;
}

bool FontLibrary::shape(const std::string& fontFile, const std::vector<uint32_t>& text, bool rightToLeft,
                        float size, std::vector<ShapedGlyph>& out) {
    out.clear();
    // face may add to faces_ during the loops below but does not touch chains_, so this reference
    // holds.
    const std::vector<std::string>& fonts = chain(fontFile);
    // The face each character is drawn from; a mark that no font has stays with its base's face.
    std::vector<FontFace*> owner(text.size(), nullptr);
    for (size_t i = 0; i < text.size(); ++i) {
        for (const auto& name : fonts) {
            FontFace* f = face(name);
            if (f && f->hasChar(text[i])) {
                owner[i] = f;
                break;
            }
        }
        // At the start of the text there is no earlier face to take over, so the owner stays null.
        if (!owner[i] && i > 0) owner[i] = owner[i - 1];
    }
    bool any = false;
    size_t begin = 0;
    while (begin < text.size()) {
        // Neighbours with the same face are shaped together, so ligatures and kerning work between
        // them. Owners A, A, B give the stretches [0, 2) and [2, 3).
        size_t end = begin + 1;
        while (end < text.size() && owner[end] == owner[begin]) ++end;
        // A stretch that no font covers is shaped with the first font of the chain, which yields
        // its missing-glyph shapes.
        FontFace* f = owner[begin] ? owner[begin] : face(fonts.front());
        if (f) {
            std::vector<ShapedGlyph> run;
            if (f->shape(text, begin, end, rightToLeft, size, run)) {
                // Such a stretch does not count as success: if no character has a face, the result
                // is false even though `out` may hold glyphs.
                any = any || owner[begin] != nullptr;
                // Stretches are kept in logical order; within one, the shaper's order stands.
                out.insert(out.end(), run.begin(), run.end());
            }
        }
        begin = end;
    }
    return any;
}

}  // namespace engine
