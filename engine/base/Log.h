#pragma once

#include <functional>
#include <string>

namespace engine {

// printf-style log line. Goes to stderr unless a sink is installed (tests capture it).
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Same, under a tag, as the phone's logging does.
void logTagged(const char* tag, const char* format, ...) __attribute__((format(printf, 2, 3)));

using LogSink = std::function<void(const std::string& line)>;
// Installs a sink and returns the previous one; an empty sink restores stderr.
LogSink setLogSink(LogSink sink);

}  // namespace engine
