/*
 * Keeps saved values as a map from key to text, backed by a JSON file in the writable folder. The
 * first access loads the file through ensureLoaded, and each getter then interprets the stored
 * text as its own type. A set changes the map and writes the whole of it back at once. When the
 * file could not be read, or a damaged one could not be moved aside, leaveFile_ turns saving off
 * until reset.
 */
#include "engine/services/UserDefault.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstring>
#include <optional>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <rapidjson/error/en.h>
#include <rapidjson/memorystream.h>
#include <rapidjson/reader.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "engine/base/Log.h"
#include "engine/base/ResetRegistry.h"
#include "engine/services/FileUtils.h"

namespace {
constexpr const char* kLogTag = "Services";
}  // namespace

namespace engine {
namespace {

// Values are kept as text, as they are in the file; each getter reads the text its own way.
std::optional<long long> parseInteger(const std::string& text) {
    // The whole text must be the number: " 5", "+5", "5.0" and values beyond 64 bits all give
    // nullopt. Unlike strtoll, from_chars skips no whitespace and ignores the locale.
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

// Gives the fewest digits that read back to the same value. T matters: 0.1f becomes "0.1", but
// widened to double first it would become "0.10000000149011612".
template <typename T>
std::string shortestText(T value) {
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof(buffer), value);
    return std::string(buffer, result.ptr);
}

// Reads the members of the top-level object; nested values (not ours) are skipped. Events, not a
// tree, so nesting costs no stack.
class TopLevelReader : public rapidjson::BaseReaderHandler<rapidjson::UTF8<>, TopLevelReader> {
public:
    explicit TopLevelReader(std::map<std::string, std::string>& values) : values_(values) {}

    bool Null() { return scalar(nullptr); }
    bool Bool(bool b) {
        std::string text = b ? "true" : "false";
        return scalar(&text);
    }
    bool Int(int i) { return Int64(i); }
    bool Uint(unsigned u) { return Int64(u); }
    bool Int64(int64_t i) {
        std::string text = std::to_string(i);
        return scalar(&text);
    }
    bool Uint64(uint64_t u) {
        if (u <= uint64_t(INT64_MAX)) return Int64(int64_t(u));
        return Double(double(u));
    }
    bool Double(double d) {
        std::string text = shortestText(d);
        return scalar(&text);
    }
    bool String(const char* text, rapidjson::SizeType length, bool) {
        std::string value(text, length);
        return scalar(&value);
    }
    bool StartObject() { return open(); }
    bool Key(const char* text, rapidjson::SizeType length, bool) {
        // Only names directly in the top-level object are remembered. In {"a":{"b":1},"c":2}, "b"
        // arrives at depth 2 and is ignored, its value is dropped by scalar, and only "c" ends up
        // in the map.
        if (depth_ == 1) key_.assign(text, length);
        return true;
    }
    bool EndObject(rapidjson::SizeType) { return close(); }
    // An array may not be the top-level value; returning false makes the reader stop with an
    // error.
    bool StartArray() { return depth_ > 0 && open(); }
    bool EndArray(rapidjson::SizeType) { return close(); }

private:
    bool scalar(const std::string* text) {
        if (depth_ == 0) return false;  // the file must be an object
        if (depth_ == 1 && text) values_[key_] = *text;
        // Null and anything nested were not written by us: the key is left out.
        return true;
    }
    bool open() {
        ++depth_;
        return true;
    }
    bool close() {
        --depth_;
        return true;
    }

    std::map<std::string, std::string>& values_;
    std::string key_;
    size_t depth_ = 0;
};

// Numbers beyond a double stop the reader; each is put out of the way as `null` and the text read
// again, so one such value costs only its own key. Past this many the file is taken as damaged.
constexpr int kMaxOutOfRange = 16;

// Overwrites the number in place without changing the length: "1e309" becomes "null" and one
// space, which JSON allows after a value. False means no long enough number starts at `offset`.
bool blankNumberAt(std::string& text, size_t offset) {
    size_t end = offset;
    while (end < text.size() && std::strchr("+-.eE0123456789", text[end]) && text[end] != '\0') ++end;
    // Such a number is at least five characters ("1e309"), room for "null".
    if (end - offset < 4) return false;
    text.replace(offset, 4, "null");
    std::fill(text.begin() + long(offset) + 4, text.begin() + long(end), ' ');
    return true;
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

// Nothing is saved here, since each set has already tried to write the file. Closing the
// descriptor also gives up the folder lock, which the next load tries to take again.
void UserDefault::reset() {
    loaded_ = false;
    leaveFile_ = false;
    values_.clear();
    if (folderLock_ >= 0) ::close(folderLock_);
    folderLock_ = -1;
}

void UserDefault::ensureLoaded() {
    if (loaded_) return;
    // Set before reading, so a missing, unreadable or damaged file is not tried again at each
    // access.
    loaded_ = true;
    leaveFile_ = false;
    values_.clear();
    std::string path = getFilePath();
    FileUtils& files = FileUtils::getInstance();
    noticeOtherWriters();
    files.removeStaleTemporaries(path);
    std::string text, why;
    switch (files.readWritableFile(path, text, why)) {
        case FileUtils::ReadStatus::Missing:
            return;
        case FileUtils::ReadStatus::Failed:
            // Whatever the file holds may be the player's progress: never write over it.
            leaveFile_ = true;
            logAt(LogLevel::Error, kLogTag,
                  "UserDefault: cannot read %s (%s); it is left alone and this run's values are not saved",
                  path.c_str(), why.c_str());
            return;
        case FileUtils::ReadStatus::Read:
            break;
    }
    int outOfRange = 0;
    if (parse(text, values_, &outOfRange)) {
        if (outOfRange > 0)
            logAt(LogLevel::Warning, kLogTag,
                  "UserDefault: %d number(s) in %s are out of range and were left out", outOfRange,
                  path.c_str());
        return;
    }
    // Once the damaged file is moved, the path is free and the next set starts a new one. If the
    // move fails, leaveFile_ stops save from overwriting it.
    logAt(LogLevel::Warning, kLogTag, "UserDefault: %s is damaged; starting with no saved values",
          path.c_str());
    // Moved, not copied: a large damaged file is set aside once, not at every start.
    if (!files.renameFile(path, path + ".corrupt")) leaveFile_ = true;
}

// Takes an advisory lock on the folder just to detect another running program; saving goes on
// either way. The descriptor stays open because closing it would release the lock. LOCK_NB makes
// the attempt return at once instead of waiting, and EWOULDBLOCK means the lock is held elsewhere;
// other failures pass silently.
void UserDefault::noticeOtherWriters() {
    std::string folder = FileUtils::getInstance().getWritablePath();
    folderLock_ = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderLock_ < 0) return;
    if (::flock(folderLock_, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
        logAt(LogLevel::Warning, kLogTag,
              "UserDefault: another program is using %s; its saves and ours replace each other, the last "
              "one wins",
              folder.c_str());
    }
}

// The getters go through here, so loading happens before the lookup. The pointer leads into the
// map: use it before the key is set or deleted, or the object reset.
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
    // Any non-zero number counts as true, "0.5" included; text that is not a number gives the
    // default.
    if (auto number = readNumber(*text)) return *number != 0.0;
    return defaultValue;
}

int UserDefault::getIntegerForKey(const std::string& key, int defaultValue) {
    const std::string* text = find(key);
    if (!text) return defaultValue;
    if (auto integer = parseInteger(*text)) {
        if (*integer >= INT_MIN && *integer <= INT_MAX) return static_cast<int>(*integer);
        // Out of range is not clamped: 3000000000 gives the default.
        return defaultValue;
    }
    if (auto number = readNumber(*text)) {
        // The range is tested on the truncated value, so "2147483647.5" still gives 2147483647 and
        // "-2.9" gives -2. NaN fails the comparison and ends at the default.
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
    // The raw text, whatever type was set: a stored bool reads as "true" or "false".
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
    // Must come first: without the saved values in the map, the save below would replace the file
    // with this one key.
    ensureLoaded();
    values_[key] = std::move(text);
    save();
}

void UserDefault::save() {
    std::string path = getFilePath();
    if (leaveFile_) return;
    if (!FileUtils::getInstance().writeStringToFile(serialize(values_), path)) {
        // The value stays in memory after a failed write, and the next save tries again with the
        // whole map.
        logAt(LogLevel::Error, kLogTag, "UserDefault: could not save %s", path.c_str());
    }
}

bool UserDefault::parse(const std::string& text, std::map<std::string, std::string>& values,
                        int* outOfRange) {
    if (outOfRange) *outOfRange = 0;
    std::string patched;
    const std::string* source = &text;
    // Each round parses the text from the start, and a number that stops it is blanked for the
    // next. For {"a":1e999,"b":2} round 0 fails at "1e999", round 1 succeeds, and the result holds
    // "b" alone with `outOfRange` 1. Sixteen numbers can be blanked; a seventeenth fails the
    // parse, as does an error of another kind.
    for (int blanked = 0;; ++blanked) {
        values.clear();
        TopLevelReader handler(values);
        rapidjson::MemoryStream stream(source->data(), source->size());
        rapidjson::Reader reader;
        reader.Parse<rapidjson::kParseIterativeFlag>(stream, handler);
        if (!reader.HasParseError()) {
            if (outOfRange) *outOfRange = blanked;
            return true;
        }
        if (reader.GetParseErrorCode() != rapidjson::kParseErrorNumberTooBig || blanked == kMaxOutOfRange)
            break;
        // The caller's text is const, so it is copied once, when the first number must be blanked.
        if (source == &text) source = &(patched = text);
        if (!blankNumberAt(patched, reader.GetErrorOffset())) break;
    }
    values.clear();
    return false;
}

// Values are written as JSON strings, numbers and bools too; the reader's String event returns the
// same text. Explicit lengths keep characters after an embedded zero. Keys come out sorted because
// the map is ordered.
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
