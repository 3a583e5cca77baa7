#pragma once

#include <map>
#include <string>

namespace engine {

// The player's saved values by key. Kept in one file in the writable folder, read on first use
// and rewritten atomically at every set, so a crash never leaves half a file behind. A file that
// is not well-formed is taken as empty (and moved aside as "<name>.corrupt"); one that cannot be
// read at all is left alone and never written over, the values then living in memory only.
class UserDefault {
public:
    static constexpr const char* kFileName = "UserDefault.json";

    static UserDefault& getInstance();

    bool getBoolForKey(const std::string& key, bool defaultValue = false);
    int getIntegerForKey(const std::string& key, int defaultValue = 0);
    float getFloatForKey(const std::string& key, float defaultValue = 0.f);
    double getDoubleForKey(const std::string& key, double defaultValue = 0.0);
    std::string getStringForKey(const std::string& key, const std::string& defaultValue = std::string());

    void setBoolForKey(const std::string& key, bool value);
    void setIntegerForKey(const std::string& key, int value);
    void setFloatForKey(const std::string& key, float value);
    void setDoubleForKey(const std::string& key, double value);
    void setStringForKey(const std::string& key, const std::string& value);

    bool hasKey(const std::string& key);
    void deleteValueForKey(const std::string& key);

    // Full path of the file in the current writable folder.
    std::string getFilePath() const;

    // Forgets what is in memory; the next use reads the file again (a restart, or a fresh test).
    void reset();

    // Parses the text of a defaults file into `values`; false (and `values` empty) when the text is
    // not a whole, well-formed file. A number beyond a double leaves out only its own key, counted
    // in `outOfRange`.
    static bool parse(const std::string& text, std::map<std::string, std::string>& values,
                      int* outOfRange = nullptr);
    static std::string serialize(const std::map<std::string, std::string>& values);

private:
    UserDefault() = default;
    void ensureLoaded();
    const std::string* find(const std::string& key);
    void store(const std::string& key, std::string text);
    void save();
    void noticeOtherWriters();

    bool loaded_ = false;
    bool leaveFile_ = false;
    int folderLock_ = -1;
    std::map<std::string, std::string> values_;
};

}  // namespace engine
