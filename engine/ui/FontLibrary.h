#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// An 8-bit coverage bitmap of one rendered glyph, rows from the top.
struct GlyphBitmap {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> alpha;
};

// One glyph at one size: where its bitmap sits against the pen (y up from the baseline) and how
// far the pen moves on.
struct GlyphMetrics {
    std::shared_ptr<const GlyphBitmap> bitmap;
    int bearingX = 0;
    int bearingY = 0;
    float advance = 0.f;
};

// One glyph of a shaped run: its id in the face that drew it, the character (index into the
// shaped text) it came from, and how far HarfBuzz moved it off the pen.
struct ShapedGlyph {
    uint32_t glyphId = 0;
    size_t cluster = 0;
    float xOffset = 0.f;
    float yOffset = 0.f;
    GlyphMetrics glyph;
};

struct LineMetrics {
    float ascender = 0.f;
    float descender = 0.f;  // below the baseline, negative
    float lineHeight = 0.f;
};

class FontFace;

// TrueType fonts through FreeType. Fonts are read from the package through FileUtils. A label font
// looks a character up in its own face first, then in the fonts that "fonts/fallback.json" lists
// for it, so one label can mix scripts no single face covers.
class FontLibrary {
public:
    static constexpr const char* kDefaultFont = "fonts/arial.ttf";
    static constexpr const char* kFallbackList = "fonts/fallback.json";

    static FontLibrary& getInstance();

    // True when FreeType can open the font file (name as the package knows it).
    bool canOpen(const std::string& fontFile);
    // The font a label uses for `fontFile`: the file itself when it opens, otherwise the default
    // font (logged once per name). "" when not even the default font opens.
    std::string resolve(const std::string& fontFile);

    // Names a font that is not a file ("DengXian") and the file it stands for.
    void registerSystemFont(const std::string& name, const std::string& fontFile);
    // The file behind a system font name: the name itself when it is a font file, a registered
    // file, else the default font (logged once per name).
    std::string resolveSystemFont(const std::string& name);

    // Metrics of the font's own face at `size` points (one point is one pixel).
    LineMetrics lineMetrics(const std::string& fontFile, float size);
    // The glyph from the font or, when it lacks the character, from its fallbacks; false when none
    // of them has it.
    bool glyph(const std::string& fontFile, uint32_t codepoint, float size, GlyphMetrics& out);

    // The font's own glyph id for a character (its character map), 0 when it lacks it.
    uint32_t charIndex(const std::string& fontFile, uint32_t codepoint);
    // Shapes one word of a single script with HarfBuzz, so joining forms and ligatures are chosen.
    // Each character goes to the first font of the chain that has it, and each stretch of one font
    // is shaped on its own. `out` is in logical order (clusters ascending); its advances include
    // the shaper's. False when no font of the chain has any of the characters.
    bool shape(const std::string& fontFile, const std::vector<uint32_t>& text, bool rightToLeft, float size,
               std::vector<ShapedGlyph>& out);

    // The fonts tried in order for `fontFile`.
    std::vector<std::string> chainFor(const std::string& fontFile);

    void reset();

    ~FontLibrary();

private:
    FontLibrary() = default;
    FontFace* face(const std::string& fontFile);
    const std::vector<std::string>& chain(const std::string& fontFile);
    void loadFallbacks();

    void* library_ = nullptr;                                 // FT_Library
    std::map<std::string, std::unique_ptr<FontFace>> faces_;  // by name; null when it failed
    std::map<std::string, std::string> systemFonts_;
    std::map<std::string, std::vector<std::string>> fallbacks_;
    std::map<std::string, std::vector<std::string>> chains_;
    std::map<std::string, bool> warned_;
    bool fallbacksLoaded_ = false;
};

}  // namespace engine
