// Bitmap-font (.fnt text form) reader on arbitrary bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/base/Log.h"
#include "engine/services/FileUtils.h"
#include "engine/ui/BitmapFont.h"

// Parses the input as a font and aborts when an accepted one breaks the promised ranges: a
// positive line height, a bounded page list, glyph fields that are not negative and page names
// that are relative paths. Input that gives no font ends the run early.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = (engine::setLogSink([](const std::string&) {}), true);
    (void)quiet;
    auto font = engine::BitmapFont::parse(std::string(reinterpret_cast<const char*>(data), size));
    if (!font) return 0;
    if (font->lineHeight <= 0 || font->pages.size() > size_t(engine::BitmapFont::kMaxPages)) std::abort();
    for (const auto& [id, g] : font->glyphs) {
        // A glyph's page is held to kMaxPages, not to pages.size(), so it may name a page the font
        // does not list. 0x10FFFF is the last Unicode code point.
        if (g.width < 0 || g.height < 0 || g.x < 0 || g.y < 0 || g.page < 0 ||
            g.page >= engine::BitmapFont::kMaxPages || id > 0x10FFFF)
            std::abort();
    }
    for (const auto& page : font->pages) {
        // An empty page name is accepted and skips the path check.
        if (!page.empty() && !engine::FileUtils::isSafeRelativePath(page)) std::abort();
    }
    return 0;
}
