/*
 * Parses the text of a bitmap font line by line into glyph, page and kerning tables. A line's
 * first word picks the branch, pairsOf splits the remainder into a map, and readInt takes
 * range-checked numbers from it. A bad line is counted and skipped instead of failing the parse;
 * the final check decides whether enough was found to be a font. Page names are checked as text
 * here, and loading the images is left to the user of the result.
 */
#include "engine/ui/BitmapFont.h"

#include <cerrno>
#include <cstdlib>
#include <sstream>

#include "engine/base/Log.h"
#include "engine/services/FileUtils.h"

namespace {
constexpr const char* kLogTag = "UI";
}  // namespace

namespace engine {
namespace {

// key=value pairs of one line; values may be quoted.
std::map<std::string, std::string> pairsOf(const std::string& line, size_t from) {
    // `face="My Font" size=-32 bold` gives face = My Font and size = -32; bold has no '=' and is
    // passed over. The '=' must touch its key, so `a = 1` yields nothing. A repeated key keeps its
    // last value.
    std::map<std::string, std::string> out;
    size_t i = from, n = line.size();
    while (i < n) {
        while (i < n && (line[i] == ' ' || line[i] == '\t')) ++i;
        size_t keyStart = i;
        while (i < n && line[i] != '=' && line[i] != ' ' && line[i] != '\t') ++i;
        std::string key = line.substr(keyStart, i - keyStart);
        if (i >= n || line[i] != '=') continue;
        ++i;
        std::string value;
        if (i < n && line[i] == '"') {
            size_t end = line.find('"', i + 1);
            if (end == std::string::npos) end = n;
            value = line.substr(i + 1, end - i - 1);
            // After an unclosed quote this is n + 1, which the `i < n` tests accept as the end of
            // the line.
            i = end + 1;
        } else {
            size_t start = i;
            while (i < n && line[i] != ' ' && line[i] != '\t') ++i;
            value = line.substr(start, i - start);
        }
        if (!key.empty()) out[key] = value;
    }
    return out;
}

// False means the key is there but unusable; `out` is then untouched, as it is for an absent key.
// Callers that require a key therefore start from -1 and test for it afterwards.
bool readInt(const std::map<std::string, std::string>& kv, const char* key, long lo, long hi, int& out) {
    auto it = kv.find(key);
    if (it == kv.end()) return true;  // absent keys keep their default
    const char* s = it->second.c_str();
    char* end = nullptr;
    errno = 0;
    long v = std::strtol(s, &end, 10);
    // The number must fill the whole value, so "12px" and an empty value are refused. The range
    // test comes before the narrowing to int.
    if (end == s || *end != '\0' || errno == ERANGE || v < lo || v > hi) return false;
    out = int(v);
    return true;
}

}  // namespace

std::optional<BitmapFont> BitmapFont::parse(const std::string& text) {
    BitmapFont font;
    bool haveCommon = false;
    const long big = kMaxCoordinate;
    std::istringstream in(text);
    std::string line;
    int dropped = 0;
    while (std::getline(in, line)) {
        // getline removes just the line feed. With CRLF text the '\r' would stick to the last
        // value and make readInt refuse it.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        size_t wordEnd = line.find_first_of(" \t");
        std::string word = line.substr(0, wordEnd);
        size_t rest = wordEnd == std::string::npos ? line.size() : wordEnd;
        // Words are compared whole, so a "chars count=95" line matches no branch and is ignored
        // without counting as damaged.
        if (word == "common") {
            auto kv = pairsOf(line, rest);
            if (!readInt(kv, "lineHeight", 1, big, font.lineHeight) ||
                !readInt(kv, "base", -big, big, font.base) || !readInt(kv, "scaleW", 0, big, font.scaleW) ||
                !readInt(kv, "scaleH", 0, big, font.scaleH)) {
                ++dropped;
                continue;
            }
            // A "common" line without lineHeight passes readInt but leaves the default 0, so it
            // does not count.
            haveCommon = font.lineHeight > 0;
        } else if (word == "page") {
            auto kv = pairsOf(line, rest);
            int id = -1;
            auto file = kv.find("file");
            if (!readInt(kv, "id", 0, kMaxPages - 1, id) || id < 0 || file == kv.end() ||
                !FileUtils::isSafeRelativePath(file->second) || file->second.empty()) {
                ++dropped;
                continue;
            }
            // Pages may come in any order: id 2 first makes three entries, with 0 and 1 empty
            // until their lines arrive. The id limit keeps this resize small.
            if (font.pages.size() <= size_t(id)) font.pages.resize(size_t(id) + 1);
            font.pages[size_t(id)] = file->second;
        } else if (word == "char") {
            auto kv = pairsOf(line, rest);
            int id = -1;
            Glyph g;
            // 0x10FFFF is the highest Unicode code point. Apart from id, missing keys leave the
            // glyph's field at 0.
            if (!readInt(kv, "id", 0, 0x10FFFF, id) || id < 0 || !readInt(kv, "x", 0, big, g.x) ||
                !readInt(kv, "y", 0, big, g.y) || !readInt(kv, "width", 0, big, g.width) ||
                !readInt(kv, "height", 0, big, g.height) || !readInt(kv, "xoffset", -big, big, g.xOffset) ||
                !readInt(kv, "yoffset", -big, big, g.yOffset) ||
                !readInt(kv, "xadvance", -big, big, g.xAdvance) ||
                !readInt(kv, "page", 0, kMaxPages - 1, g.page)) {
                ++dropped;
                continue;
            }
            font.glyphs[uint32_t(id)] = g;
        } else if (word == "kerning") {
            auto kv = pairsOf(line, rest);
            int first = -1, second = -1, amount = 0;
            if (!readInt(kv, "first", 0, 0x10FFFF, first) || !readInt(kv, "second", 0, 0x10FFFF, second) ||
                !readInt(kv, "amount", -big, big, amount) || first < 0 || second < 0) {
                ++dropped;
                continue;
            }
            font.kerning[{uint32_t(first), uint32_t(second)}] = amount;
        }
    }
    if (dropped) logAt(LogLevel::Warning, kLogTag, "BitmapFont: %d damaged lines skipped", dropped);
    bool anyPage = false;
    for (const auto& p : font.pages) anyPage |= !p.empty();
    if (!haveCommon || !anyPage) {
        logAt(LogLevel::Warning, kLogTag, "BitmapFont: no line height or no page, not a font");
        return std::nullopt;
    }
    return font;
}

// The pair is ordered, so (A, V) and (V, A) are separate entries; a pair not listed gives 0.
int BitmapFont::kerningBetween(uint32_t first, uint32_t second) const {
    auto it = kerning.find({first, second});
    return it == kerning.end() ? 0 : it->second;
}

}  // namespace engine
