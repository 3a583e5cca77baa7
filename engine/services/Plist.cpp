/*
 * Turns XML property lists into trees of PlistValue and reads the brace-and-comma geometry strings
 * found inside them. Bytes from a file or a string go through tinyxml2, then the recursive Reader
 * copies the elements into values, so the XML document can be dropped once parsing returns. The
 * finished tree is read through accessors that convert scalars and hand back a fallback or a
 * shared null value instead of failing. Points, sizes and rectangles take a separate path:
 * splitPair cuts the text and parseNumber checks each half.
 */
#include "engine/services/Plist.h"

#include <tinyxml2.h>

#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "engine/base/Log.h"
#include "engine/services/FileUtils.h"

namespace {
constexpr const char* kLogTag = "Services";
}  // namespace

namespace engine {
namespace {

// Failed lookups return a reference, so they need an object that outlives the call; this one lasts
// for the whole run. Being null, it answers further lookups with itself, and a chain such as
// root["a"]["b"] needs no check in between.
const PlistValue& nullValue() {
    static const PlistValue value;
    return value;
}

// Deeper nesting than any real file has; stops hostile input from exhausting the stack.
constexpr int kMaxDepth = 64;

// Accepts whitespace on both sides but nothing else around the number: " 42\n" gives 42, while
// "42px" and "4.2" fail. `out` changes only on success.
bool parseInteger(const std::string& text, int64_t& out) {
    if (text.empty()) return false;
    // strtoll reports overflow through errno and does not clear it on success, so an old error
    // would otherwise reject a good number.
    errno = 0;
    char* end = nullptr;
    long long value = std::strtoll(text.c_str(), &end, 10);
    if (errno != 0 || end == text.c_str()) return false;
    while (*end == ' ' || *end == '\t' || *end == '\n' || *end == '\r') ++end;
    if (*end != '\0') return false;
    out = value;
    return true;
}

// Same whitespace rule as parseInteger, but overflow is not an error here: "1e999" comes out as
// infinity. asInteger and parseNumber need a finite number and check for it themselves.
bool parseReal(const std::string& text, double& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    double value = std::strtod(text.c_str(), &end);
    if (end == text.c_str()) return false;
    while (*end == ' ' || *end == '\t' || *end == '\n' || *end == '\r') ++end;
    if (*end != '\0') return false;
    out = value;
    return true;
}

std::string elementText(const tinyxml2::XMLElement* element) {
    const char* text = element->GetText();
    return text ? std::string(text) : std::string();
}

class Reader {
public:
    // False (with `error` set) when the element is not a well-formed value.
    bool read(const tinyxml2::XMLElement* element, PlistValue& out, int depth) {
        // The root is read at depth 0, so 65 nested levels pass and the next one fails.
        if (depth > kMaxDepth) return fail("nesting too deep");
        const char* name = element->Name();
        if (std::strcmp(name, "dict") == 0) return readDict(element, out, depth);
        if (std::strcmp(name, "array") == 0) {
            out = PlistValue::makeArray();
            for (auto* child = element->FirstChildElement(); child; child = child->NextSiblingElement()) {
                PlistValue item;
                if (!read(child, item, depth + 1)) return false;
                out.append(std::move(item));
            }
            return true;
        }
        if (std::strcmp(name, "string") == 0 || std::strcmp(name, "date") == 0 ||
            std::strcmp(name, "data") == 0) {
            out = PlistValue::makeString(elementText(element));
            return true;
        }
        if (std::strcmp(name, "integer") == 0) {
            int64_t value = 0;
            if (!parseInteger(elementText(element), value)) return fail("bad integer");
            out = PlistValue::makeInteger(value);
            return true;
        }
        if (std::strcmp(name, "real") == 0) {
            double value = 0;
            if (!parseReal(elementText(element), value)) return fail("bad real");
            out = PlistValue::makeReal(value);
            return true;
        }
        if (std::strcmp(name, "true") == 0 || std::strcmp(name, "false") == 0) {
            out = PlistValue::makeBool(name[0] == 't');
            return true;
        }
        return fail(std::string("unknown element <") + name + ">");
    }

    const std::string& error() const { return error_; }

private:
    bool readDict(const tinyxml2::XMLElement* element, PlistValue& out, int depth) {
        out = PlistValue::makeDict();
        // Each round takes two siblings, a key and its value. Moving `child` on to the value lets
        // the loop's own step land on the next key; without it the value would be taken for a key
        // and refused.
        for (auto* child = element->FirstChildElement(); child; child = child->NextSiblingElement()) {
            if (std::strcmp(child->Name(), "key") != 0) return fail("dict entry without a key");
            const tinyxml2::XMLElement* valueElement = child->NextSiblingElement();
            if (!valueElement) return fail("key without a value");
            PlistValue value;
            if (!read(valueElement, value, depth + 1)) return false;
            // A repeated key keeps its first position but takes the last value, since set
            // replaces.
            out.set(elementText(child), std::move(value));
            child = valueElement;
        }
        return true;
    }

    bool fail(std::string message) {
        error_ = std::move(message);
        return false;
    }

    std::string error_;
};

// Splits "{a,b}" (after trimming) into its two parts at the top-level comma.
bool splitPair(const std::string& text, std::string& first, std::string& second) {
    // Commas inside inner braces are skipped by counting levels. In "{{1,2},{3,4}}" the comma at
    // index 3 is at level 1 and the one at index 6 at level 0, so the parts are "{1,2}" and
    // "{3,4}". Later commas stay in the second part: "{1,2,3}" gives "1" and "2,3", which
    // parseNumber then refuses.
    size_t begin = text.find_first_not_of(" \t\r\n");
    size_t end = text.find_last_not_of(" \t\r\n");
    if (begin == std::string::npos || text[begin] != '{' || text[end] != '}' || end <= begin) return false;
    int level = 0;
    for (size_t i = begin + 1; i < end; ++i) {
        char c = text[i];
        if (c == '{') ++level;
        // A closing brace with no partner inside the outer pair, as in "{1},2}", makes the text
        // malformed.
        if (c == '}' && --level < 0) return false;
        if (c == ',' && level == 0) {
            first = text.substr(begin + 1, i - begin - 1);
            second = text.substr(i + 1, end - i - 1);
            return true;
        }
    }
    return false;
}

bool parseNumber(const std::string& text, float& out) {
    double value = 0;
    size_t begin = text.find_first_not_of(" \t\r\n");
    if (begin == std::string::npos || !parseReal(text.substr(begin), value)) return false;
    // The range is checked before the cast because converting a double beyond float's range is
    // undefined behaviour.
    if (!std::isfinite(value) || std::fabs(value) > double(FLT_MAX)) return false;
    out = static_cast<float>(value);
    return true;
}

}  // namespace

PlistValue PlistValue::makeString(std::string text) {
    PlistValue value(Type::String);
    value.text_ = std::move(text);
    return value;
}

PlistValue PlistValue::makeInteger(int64_t number) {
    PlistValue value(Type::Integer);
    value.integer_ = number;
    return value;
}

PlistValue PlistValue::makeReal(double number) {
    PlistValue value(Type::Real);
    value.real_ = number;
    return value;
}

PlistValue PlistValue::makeBool(bool flag) {
    PlistValue value(Type::Bool);
    value.bool_ = flag;
    return value;
}

std::string PlistValue::asString(const std::string& fallback) const {
    switch (type_) {
        case Type::String:
            return text_;
        case Type::Integer:
            return std::to_string(integer_);
        case Type::Real:
            // to_string writes six decimals, so 0.5 reads as "0.500000".
            return std::to_string(real_);
        case Type::Bool:
            return bool_ ? "true" : "false";
        default:
            return fallback;
    }
}

int64_t PlistValue::asInteger(int64_t fallback) const {
    switch (type_) {
        case Type::Integer:
            return integer_;
        case Type::Real:
            // The limit lies just under 2^63, about 9.223e18, so the cast below cannot overflow.
            // The cast drops the fraction: 2.9 gives 2 and -2.9 gives -2.
            if (!std::isfinite(real_) || std::fabs(real_) >= 9.2e18) return fallback;
            return static_cast<int64_t>(real_);
        case Type::Bool:
            return bool_ ? 1 : 0;
        case Type::String: {
            int64_t value = 0;
            // Only whole numbers pass: the string "2.5" gives the fallback, while a Real of 2.5
            // gives 2.
            return parseInteger(text_, value) ? value : fallback;
        }
        default:
            return fallback;
    }
}

double PlistValue::asReal(double fallback) const {
    switch (type_) {
        case Type::Real:
            return real_;
        case Type::Integer:
            return static_cast<double>(integer_);
        case Type::Bool:
            return bool_ ? 1.0 : 0.0;
        case Type::String: {
            double value = 0;
            return parseReal(text_, value) ? value : fallback;
        }
        default:
            return fallback;
    }
}

bool PlistValue::asBool(bool fallback) const {
    switch (type_) {
        case Type::Bool:
            return bool_;
        case Type::Integer:
            return integer_ != 0;
        case Type::Real:
            return real_ != 0.0;
        case Type::String:
            if (text_ == "true" || text_ == "YES" || text_ == "1") return true;
            if (text_ == "false" || text_ == "NO" || text_ == "0") return false;
            return fallback;
        default:
            return fallback;
    }
}

// Linear search in file order. Values that are not dicts have no keys, so they fall through to the
// null value without a type check. The reference points into this value and lasts only while its
// entries are not changed.
const PlistValue& PlistValue::operator[](const std::string& key) const {
    for (size_t i = 0; i < keys_.size(); ++i) {
        if (keys_[i] == key) return children_[i];
    }
    return nullValue();
}

bool PlistValue::hasKey(const std::string& key) const {
    for (const auto& existing : keys_) {
        if (existing == key) return true;
    }
    return false;
}

void PlistValue::set(const std::string& key, PlistValue value) {
    if (type_ != Type::Dict) return;
    for (size_t i = 0; i < keys_.size(); ++i) {
        if (keys_[i] == key) {
            children_[i] = std::move(value);
            return;
        }
    }
    keys_.push_back(key);
    children_.push_back(std::move(value));
}

const PlistValue& PlistValue::operator[](size_t index) const {
    // A dict also fills children_, so the type is checked to keep its entries from being reached
    // by position.
    if (type_ != Type::Array || index >= children_.size()) return nullValue();
    return children_[index];
}

// Ignored unless this is an array; in a dict an extra child would have no key and break the
// pairing.
void PlistValue::append(PlistValue value) {
    if (type_ == Type::Array) children_.push_back(std::move(value));
}

namespace Plist {

PlistValue parse(const char* data, size_t length) {
    if (!data || length == 0) {
        logAt(LogLevel::Warning, kLogTag, "Plist: empty input");
        return {};
    }
    tinyxml2::XMLDocument document;
    if (document.Parse(data, length) != tinyxml2::XML_SUCCESS) {
        logAt(LogLevel::Warning, kLogTag, "Plist: malformed XML (%s)", document.ErrorStr());
        return {};
    }
    const tinyxml2::XMLElement* root = document.RootElement();
    // The plist wrapper is optional: a document whose root is itself a dict or another value
    // element is read directly. Only the first element inside the wrapper is used.
    if (root && std::strcmp(root->Name(), "plist") == 0) root = root->FirstChildElement();
    if (!root) {
        logAt(LogLevel::Warning, kLogTag, "Plist: no value in the document");
        return {};
    }
    Reader reader;
    PlistValue value;
    if (!reader.read(root, value, 0)) {
        logAt(LogLevel::Warning, kLogTag, "Plist: malformed property list (%s)", reader.error().c_str());
        // `value` may be half filled at this point, so a null value is returned in its place.
        return {};
    }
    return value;
}

PlistValue parse(const std::string& xml) {
    return parse(xml.data(), xml.size());
}

PlistValue readFile(const std::string& filename) {
    std::vector<uint8_t> data = FileUtils::getInstance().getDataFromFile(filename);
    if (data.empty()) {
        logAt(LogLevel::Error, kLogTag, "Plist: cannot read %s", filename.c_str());
        return {};
    }
    return parse(reinterpret_cast<const char*>(data.data()), data.size());
}

std::optional<Vec2> parsePoint(const std::string& text) {
    std::string first, second;
    Vec2 point;
    if (!splitPair(text, first, second) || !parseNumber(first, point.x) || !parseNumber(second, point.y)) {
        return std::nullopt;
    }
    return point;
}

std::optional<Size> parseSize(const std::string& text) {
    std::optional<Vec2> pair = parsePoint(text);
    if (!pair) return std::nullopt;
    return Size(pair->x, pair->y);
}

std::optional<Rect> parseRect(const std::string& text) {
    std::string first, second;
    // The outer split leaves two pairs that are parsed in turn: "{{1,2},{3,4}}" gives origin 1,2
    // and size 3,4. A flat "{1,2}" fails, since "1" is not a pair.
    if (!splitPair(text, first, second)) return std::nullopt;
    std::optional<Vec2> origin = parsePoint(first);
    std::optional<Size> size = parseSize(second);
    if (!origin || !size) return std::nullopt;
    return Rect(*origin, *size);
}

}  // namespace Plist
}  // namespace engine
