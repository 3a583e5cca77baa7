/*
 * Reads manifest text line by line into entries, collecting errors instead of stopping at the
 * first. splitWords breaks a line into words; parseManifest then takes them as a sheet command or
 * as a kind, a package name, a size where the kind needs one, and key options. A bad line adds a
 * message and no entry, and parsing goes on with the next. The open sheet is the one state carried
 * from line to line, and it lasts for a single parseManifest call.
 */
#include "Manifest.h"

#include <cstdlib>
#include <set>
#include <sstream>

namespace assetgen {

std::string Entry::get(const std::string& key, const std::string& fallback) const {
    auto it = keys.find(key);
    return it == keys.end() ? fallback : it->second;
}

float Entry::getFloat(const std::string& key, float fallback) const {
    auto it = keys.find(key);
    if (it == keys.end()) return fallback;
    char* end = nullptr;
    float v = std::strtof(it->second.c_str(), &end);
    // The number must reach the end of the value: "12px" gives the fallback, not 12.
    return end && *end == '\0' ? v : fallback;
}

std::vector<std::string> splitWords(const std::string& line, std::string& error) {
    std::vector<std::string> words;
    std::string word;
    // inWord is kept apart from word's contents so that "" still counts as a word, an empty one.
    // Quotes may also open inside a word: text="a b" is the single word text=a b.
    bool inWord = false, quoted = false;
    for (size_t i = 0; i < line.size(); ++i) {
        char c = line[i];
        if (quoted) {
            if (c == '"') {
                quoted = false;
            } else if (c == '\\' && i + 1 < line.size()) {
                // Inside quotes a backslash takes the next character literally, which is how a
                // quote gets into a value.
                word += line[++i];
            } else {
                word += c;
            }
            continue;
        }
        if (c == '"') {
            quoted = inWord = true;
        } else if (c == '#' && !inWord) {
            break;
        } else if (c == ' ' || c == '\t' || c == '\r') {
            if (inWord) words.push_back(word);
            word.clear();
            inWord = false;
        } else {
            word += c;
            inWord = true;
        }
    }
    if (quoted) error = "unterminated quote";
    if (inWord) words.push_back(word);
    return words;
}

namespace {

bool parseSize(const std::string& text, int& w, int& h) {
    auto x = text.find('x');
    if (x == std::string::npos) return false;
    char* end = nullptr;
    long a = std::strtol(text.c_str(), &end, 10);
    // The first number must end exactly at the 'x', as in 64x32. The outputs are written after the
    // last check, so a failed parse leaves them alone.
    if (end != text.c_str() + x) return false;
    long b = std::strtol(text.c_str() + x + 1, &end, 10);
    if (*end != '\0') return false;
    if (a <= 0 || b <= 0 || a > 4096 || b > 4096) return false;
    w = static_cast<int>(a);
    h = static_cast<int>(b);
    return true;
}

// A package name stays inside the package and has an extension.
bool isPackageName(const std::string& name) {
    if (name.empty() || name[0] == '/' || name.find('\\') != std::string::npos) return false;
    std::stringstream parts(name);
    std::string part;
    // Checking part by part refuses names such as a/../b.png and a//b.png.
    while (std::getline(parts, part, '/')) {
        if (part.empty() || part == "." || part == "..") return false;
    }
    return name.find('.') != std::string::npos;
}

const std::map<std::string, Entry::Kind> kKinds = {
    {"image", Entry::Kind::Image}, {"digits", Entry::Kind::Digits}, {"particle", Entry::Kind::Particle},
    {"sound", Entry::Kind::Sound}, {"font", Entry::Kind::Font},     {"copy", Entry::Kind::Copy}};

}  // namespace

void parseManifest(const std::string& text, const std::string& fileName, Manifest& out) {
    std::stringstream lines(text);
    std::string line, sheet;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        std::string where = fileName + ":" + std::to_string(number);
        auto fail = [&](const std::string& why) { out.errors.push_back(where + ": " + why); };
        std::string error;
        auto words = splitWords(line, error);
        if (!error.empty()) {
            fail(error);
            continue;
        }
        if (words.empty()) continue;
        if (words[0] == "sheet") {
            // Sheet names are written without an extension; adding ".png" lets them pass the
            // package name check.
            if (words.size() != 2 || !isPackageName(words[1] + ".png")) {
                fail("sheet needs one name");
                continue;
            }
            sheet = words[1];
            continue;
        }
        if (words[0] == "endsheet") {
            sheet.clear();
            continue;
        }
        auto kind = kKinds.find(words[0]);
        if (kind == kKinds.end()) {
            fail("unknown entry '" + words[0] + "'");
            continue;
        }
        if (words.size() < 2 || !isPackageName(words[1])) {
            fail("needs a package name");
            continue;
        }
        Entry e;
        e.kind = kind->second;
        e.name = words[1];
        e.where = where;
        size_t next = 2;
        bool sized = e.kind == Entry::Kind::Image || e.kind == Entry::Kind::Digits;
        if (sized) {
            if (words.size() < 3 || !parseSize(words[2], e.width, e.height)) {
                fail("needs a size WxH");
                continue;
            }
            next = 3;
            // Kinds without a size ignore the open sheet and stay files of their own.
            if (!sheet.empty()) e.sheet = sheet;
        }
        for (size_t i = next; i < words.size(); ++i) {
            // The split is at the first '=', so a=b=c stores "b=c" under a. A bare word is stored
            // as "1", and a repeated key keeps its last value.
            auto eq = words[i].find('=');
            if (eq == std::string::npos) {
                e.keys[words[i]] = "1";
            } else {
                e.keys[words[i].substr(0, eq)] = words[i].substr(eq + 1);
            }
        }
        out.entries.push_back(std::move(e));
    }
}

}  // namespace assetgen
