#pragma once

#include <functional>
#include <string>

namespace engine {

// How much a log line matters, as the phone's log has it.
enum class LogLevel { Debug, Info, Warning, Error };

// A printf-style line at a level under the module's fixed tag: "W/Songs: message", as logcat
// prints it. Goes to stderr unless a sink is installed (tests capture it).
void logAt(LogLevel level, const char* tag, const char* format, ...) __attribute__((format(printf, 3, 4)));

// printf-style log line without level or tag.
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Same, under a tag, as the phone's logging does.
void logTagged(const char* tag, const char* format, ...) __attribute__((format(printf, 2, 3)));

using LogSink = std::function<void(const std::string& line)>;
// Installs a sink and returns the previous one; an empty sink restores stderr.
LogSink setLogSink(LogSink sink);

}  // namespace engine
