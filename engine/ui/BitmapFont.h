#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// A bitmap font in the text ".fnt" form: "common" (lineHeight, base, scaleW, scaleH), "page"
// (id, file), "char" (id, x, y, width, height, xoffset, yoffset, xadvance, page) and "kerning"
// (first, second, amount) lines of key=value pairs. Unknown lines and keys are skipped.
struct BitmapFont {
    struct Glyph {
        int x = 0, y = 0, width = 0, height = 0;
        int xOffset = 0, yOffset = 0, xAdvance = 0;
        int page = 0;
    };

    static constexpr int kMaxPages = 16;
    static constexpr int kMaxCoordinate = 1 << 16;

    int lineHeight = 0;
    int base = 0;
    int scaleW = 0;
    int scaleH = 0;
    // Page files as written (relative to the .fnt file's folder), by page id.
    std::vector<std::string> pages;
    std::map<uint32_t, Glyph> glyphs;
    std::map<std::pair<uint32_t, uint32_t>, int> kerning;

    // Nullopt (logged) when the text is no font: no "common" line with a positive line height,
    // or no page. Values out of range and page names leaving the package drop their line.
    static std::optional<BitmapFont> parse(const std::string& text);
    int kerningBetween(uint32_t first, uint32_t second) const;
};

}  // namespace engine
