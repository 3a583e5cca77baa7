#include "engine/services/UserDefault.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <optional>

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "engine/base/Log.h"
#include "engine/base/ResetRegistry.h"
#include "engine/services/FileUtils.h"

namespace engine {
namespace {

// Values are kept as text, as they are in the file; each getter reads the text its own way.
std::optional<long long> parseInteger(const std::string& text) {
    long long value = 0;
    const char* end = text.data() + text.size();
    auto result = std::from_chars(text.data(), end, value);
    if (result.ec != std::errc() || result.ptr != end) return std::nullopt;
    return value;
}

std::optional<double> parseReal(const std::string& text) {
    double value = 0.0;
    const char* end = text.data() + text.size();
    auto result = std::from_chars(text.data(), end, value);
    if (result.ec != std::errc() || result.ptr != end) return std::nullopt;
    return value;
}

std::optional<double> readNumber(const std::string& text) {
    if (text == "true") return 1.0;
    if (text == "false") return 0.0;
    if (auto integer = parseInteger(text)) return static_cast<double>(*integer);
    return parseReal(text);
}

template <typename T>
std::string shortestText(T value) {
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof(buffer), value);
    return std::string(buffer, result.ptr);
}

}  // namespace

UserDefault& UserDefault::getInstance() {
    static UserDefault instance;
    static bool registered = (ResetRegistry::add("UserDefault", [] { instance.reset(); }), true);
    (void)registered;
    return instance;
}

std::string UserDefault::getFilePath() const {
    return FileUtils::getInstance().getWritablePath() + kFileName;
}

void UserDefault::reset() {
    loaded_ = false;
    values_.clear();
}

void UserDefault::ensureLoaded() {
    if (loaded_) return;
    loaded_ = true;
    values_.clear();
    std::string path = getFilePath();
    FileUtils& files = FileUtils::getInstance();
    if (!files.isFileExist(path)) return;
    std::string text = files.getStringFromFile(path);
    if (parse(text, values_)) return;
    log("UserDefault: %s is damaged; starting with no saved values", path.c_str());
    files.writeStringToFile(text, path + ".corrupt");
}

const std::string* UserDefault::find(const std::string& key) {
    ensureLoaded();
    auto found = values_.find(key);
    return found == values_.end() ? nullptr : &found->second;
}

bool UserDefault::getBoolForKey(const std::string& key, bool defaultValue) {
    const std::string* text = find(key);
    if (!text) return defaultValue;
    if (*text == "true") return true;
    if (*text == "false") return false;
    if (auto number = readNumber(*text)) return *number != 0.0;
    return defaultValue;
}

int UserDefault::getIntegerForKey(const std::string& key, int defaultValue) {
    const std::string* text = find(key);
    if (!text) return defaultValue;
    if (auto integer = parseInteger(*text)) {
        if (*integer >= INT_MIN && *integer <= INT_MAX) return static_cast<int>(*integer);
        return defaultValue;
    }
    if (auto number = readNumber(*text)) {
        double truncated = std::trunc(*number);
        if (truncated >= INT_MIN && truncated <= INT_MAX) return static_cast<int>(truncated);
    }
    return defaultValue;
}

float UserDefault::getFloatForKey(const std::string& key, float defaultValue) {
    const std::string* text = find(key);
    if (!text) return defaultValue;
    auto number = readNumber(*text);
    return number ? static_cast<float>(*number) : defaultValue;
}

double UserDefault::getDoubleForKey(const std::string& key, double defaultValue) {
    const std::string* text = find(key);
    if (!text) return defaultValue;
    auto number = readNumber(*text);
    return number ? *number : defaultValue;
}

std::string UserDefault::getStringForKey(const std::string& key, const std::string& defaultValue) {
    const std::string* text = find(key);
    return text ? *text : defaultValue;
}

void UserDefault::setBoolForKey(const std::string& key, bool value) {
    store(key, value ? "true" : "false");
}

void UserDefault::setIntegerForKey(const std::string& key, int value) {
    store(key, std::to_string(value));
}

void UserDefault::setFloatForKey(const std::string& key, float value) {
    store(key, shortestText(value));
}

void UserDefault::setDoubleForKey(const std::string& key, double value) {
    store(key, shortestText(value));
}

void UserDefault::setStringForKey(const std::string& key, const std::string& value) {
    store(key, value);
}

bool UserDefault::hasKey(const std::string& key) {
    return find(key) != nullptr;
}

void UserDefault::deleteValueForKey(const std::string& key) {
    ensureLoaded();
    if (values_.erase(key) > 0) save();
}

void UserDefault::store(const std::string& key, std::string text) {
    ensureLoaded();
    values_[key] = std::move(text);
    save();
}

void UserDefault::save() {
    std::string path = getFilePath();
    if (!FileUtils::getInstance().writeStringToFile(serialize(values_), path)) {
        log("UserDefault: could not save %s", path.c_str());
    }
}

bool UserDefault::parse(const std::string& text, std::map<std::string, std::string>& values) {
    values.clear();
    rapidjson::Document document;
    document.Parse(text.data(), text.size());
    if (document.HasParseError() || !document.IsObject()) return false;
    for (auto member = document.MemberBegin(); member != document.MemberEnd(); ++member) {
        const rapidjson::Value& value = member->value;
        std::string key(member->name.GetString(), member->name.GetStringLength());
        if (value.IsString()) {
            values[key] = std::string(value.GetString(), value.GetStringLength());
        } else if (value.IsBool()) {
            values[key] = value.GetBool() ? "true" : "false";
        } else if (value.IsInt64()) {
            values[key] = std::to_string(value.GetInt64());
        } else if (value.IsNumber()) {
            values[key] = shortestText(value.GetDouble());
        }
        // Anything else (null, arrays, objects) was not written by us: the key is left out.
    }
    return true;
}

std::string UserDefault::serialize(const std::map<std::string, std::string>& values) {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    writer.StartObject();
    for (const auto& [key, value] : values) {
        writer.Key(key.data(), static_cast<rapidjson::SizeType>(key.size()));
        writer.String(value.data(), static_cast<rapidjson::SizeType>(value.size()));
    }
    writer.EndObject();
    return std::string(buffer.GetString(), buffer.GetSize());
}

}  // namespace engine
