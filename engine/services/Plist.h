#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Types.h"

namespace engine {

// One value of a property list (the XML form). Dates and data blobs are kept as their text.
class PlistValue {
public:
    enum class Type { Null, Dict, Array, String, Integer, Real, Bool };

    PlistValue() = default;
    static PlistValue makeDict() { return PlistValue(Type::Dict); }
    static PlistValue makeArray() { return PlistValue(Type::Array); }
    static PlistValue makeString(std::string text);
    static PlistValue makeInteger(int64_t value);
    static PlistValue makeReal(double value);
    static PlistValue makeBool(bool value);

    Type type() const { return type_; }
    bool isNull() const { return type_ == Type::Null; }
    bool isDict() const { return type_ == Type::Dict; }
    bool isArray() const { return type_ == Type::Array; }

    // Scalars convert between each other where it makes sense ("2" reads as 2, 1 as true);
    // anything else gives the fallback.
    std::string asString(const std::string& fallback = "") const;
    int64_t asInteger(int64_t fallback = 0) const;
    double asReal(double fallback = 0.0) const;
    bool asBool(bool fallback = false) const;

    // Dict access, in file order. A missing key gives a null value.
    const PlistValue& operator[](const std::string& key) const;
    bool hasKey(const std::string& key) const;
    const std::vector<std::string>& keys() const { return keys_; }
    // Replaces an existing key.
    void set(const std::string& key, PlistValue value);

    // Array access; an index out of range gives a null value.
    const PlistValue& operator[](size_t index) const;
    void append(PlistValue value);

    // Entries of a dict or an array; 0 for scalars.
    size_t size() const { return children_.size(); }
    const std::vector<PlistValue>& children() const { return children_; }

private:
    explicit PlistValue(Type type) : type_(type) {}

    Type type_ = Type::Null;
    std::string text_;
    int64_t integer_ = 0;
    double real_ = 0.0;
    bool bool_ = false;
    std::vector<std::string> keys_;  // dicts only, parallel to children_
    std::vector<PlistValue> children_;
};

namespace Plist {

// Parses an XML property list. Malformed input gives a null value and a log line.
PlistValue parse(const char* data, size_t length);
PlistValue parse(const std::string& xml);
// Reads a file through FileUtils (search paths, decode hook); a missing file gives null.
PlistValue readFile(const std::string& filename);

// "{x,y}", "{w,h}" and "{{x,y},{w,h}}" as sheet files write them; nullopt when malformed.
std::optional<Vec2> parsePoint(const std::string& text);
std::optional<Size> parseSize(const std::string& text);
std::optional<Rect> parseRect(const std::string& text);

}  // namespace Plist

}  // namespace engine
