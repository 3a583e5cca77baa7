/*
 * Writes a particle entry as an XML property list. The kKeys table drives the work: it names the
 * accepted keys, gives each a type and a default, and sets the order of output. particlePlist
 * first refuses unknown keys, then takes each table key's value from the entry or the default,
 * checks it against the type and appends it. Values go out as the text given, without reformatting
 * numbers.
 */
#include "Particles.h"

#include <cstdlib>
#include <vector>

#include "Sheets.h"

namespace assetgen {

namespace {
enum class Type { Real, Integer, Text, Color, Bool };
// One row of the accepted set. An empty fallback means the default is worked out in particlePlist
// instead of being fixed here.
struct Key {
    const char* name;
    Type type;
    const char* fallback;
};
// emissionRate's default depends on maxParticles and life, see below.
const std::vector<Key> kKeys = {
    {"texture", Type::Text, "particle/dot.png"},
    {"duration", Type::Real, "-1"},
    {"maxParticles", Type::Integer, "50"},
    {"emissionRate", Type::Real, ""},
    {"life", Type::Real, "1"},
    {"lifeVariance", Type::Real, "0"},
    {"angle", Type::Real, "90"},
    {"angleVariance", Type::Real, "0"},
    {"speed", Type::Real, "100"},
    {"speedVariance", Type::Real, "0"},
    {"gravityX", Type::Real, "0"},
    {"gravityY", Type::Real, "0"},
    {"sourceVarianceX", Type::Real, "0"},
    {"sourceVarianceY", Type::Real, "0"},
    {"startSize", Type::Real, "16"},
    {"startSizeVariance", Type::Real, "0"},
    {"endSize", Type::Real, "-1"},
    {"endSizeVariance", Type::Real, "0"},
    {"startColor", Type::Color, "255,255,255,255"},
    {"startColorVariance", Type::Color, "0,0,0,0"},
    {"endColor", Type::Color, "255,255,255,0"},
    {"endColorVariance", Type::Color, "0,0,0,0"},
    {"spin", Type::Real, "0"},
    {"spinVariance", Type::Real, "0"},
    {"additive", Type::Bool, "false"},
};

// Accepts text only when the conversion consumes it to the end. As an integer "1.5" fails, since
// strtol stops at the dot; as a real it passes.
bool isNumber(const std::string& text, bool integer) {
    if (text.empty()) return false;
    char* end = nullptr;
    if (integer) {
        std::strtol(text.c_str(), &end, 10);
    } else {
        std::strtod(text.c_str(), &end);
    }
    return *end == '\0';
}

bool isColor(const std::string& text) {
    int parts = 0;
    size_t start = 0;
    // The <= lets a trailing comma yield an empty last part, which isNumber refuses, so "1,2,3,"
    // is not a color.
    while (start <= text.size()) {
        size_t comma = text.find(',', start);
        std::string part = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        if (!isNumber(part, true)) return false;
        long v = std::strtol(part.c_str(), nullptr, 10);
        if (v < 0 || v > 255) return false;
        ++parts;
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return parts == 4;
}
}  // namespace

bool particlePlist(const Entry& entry, std::string& plist, std::string& error) {
    // Checked before any output so that a misspelled key is reported instead of silently leaving
    // its default in place.
    for (auto& [name, value] : entry.keys) {
        bool known = false;
        for (auto& k : kKeys) known = known || name == k.name;
        if (!known) {
            error = "unknown particle key '" + name + "'";
            return false;
        }
    }
    plist =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
        "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
        "<plist version=\"1.0\">\n<dict>\n";
    for (auto& k : kKeys) {
        std::string value = entry.get(k.name, k.fallback);
        if (value.empty()) {  // emissionRate: keep the pool full
            double life = std::strtod(entry.get("life", "1").c_str(), nullptr);
            double count = std::strtod(entry.get("maxParticles", "50").c_str(), nullptr);
            // A pool of 50 particles living 2 seconds needs 50 / 2 = 25 new ones a second to stay
            // full. With a life of zero or less the rate is the pool size, which avoids the
            // division.
            value = std::to_string(life > 0 ? count / life : count);
        }
        bool ok = true;
        std::string element;
        switch (k.type) {
            case Type::Real:
                ok = isNumber(value, false);
                element = "<real>" + value + "</real>";
                break;
            case Type::Integer:
                ok = isNumber(value, true);
                element = "<integer>" + value + "</integer>";
                break;
            case Type::Text:
                // Free text is the one type without a check, so it is escaped to keep the XML well
                // formed.
                element = "<string>" + xmlEscape(value) + "</string>";
                break;
            case Type::Color:
                ok = isColor(value);
                element = "<string>" + value + "</string>";
                break;
            case Type::Bool:
                ok = value == "true" || value == "false";
                element = "<" + value + "/>";
                break;
        }
        // The element is already built but not yet appended. On this return plist holds the
        // document's beginning, so callers must go by the result, not by whether plist is empty.
        if (!ok) {
            error = std::string("bad value '") + value + "' for " + k.name;
            return false;
        }
        plist += "    <key>" + std::string(k.name) + "</key>\n    " + element + "\n";
    }
    plist += "</dict>\n</plist>\n";
    return true;
}

}  // namespace assetgen
