#pragma once

#include <cstdint>
#include <string>

#include "engine/base/Ref.h"

// Typed remote-configuration values; each answers the caller's default when the Java side
// cannot. An empty text from Java is an answer, not a miss.
class RemoteConfigLibrary : public engine::Ref {
public:
    RemoteConfigLibrary() = default;

    std::string getString(const std::string& key, const std::string& defaultValue);
    bool getBoolean(const std::string& key, bool defaultValue);
    int64_t getLong(const std::string& key, int64_t defaultValue);
    double getDouble(const std::string& key, double defaultValue);

private:
    std::string classPath = "cn/velmora/toolkit/RemoteConfigLibrary";
};
