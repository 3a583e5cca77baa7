/*
 * Formats printf-style lines and passes them to the installed sink, or to stderr when the sink is
 * empty. The three log functions differ only in the prefix they add before emit. A mutex guards
 * the sink but is not held while a line is written.
 */
#include "engine/base/Log.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <utility>

namespace engine {
namespace {

std::mutex& sinkMutex() {
    static std::mutex mutex;
    return mutex;
}

LogSink& currentSink() {
    static LogSink sink;
    return sink;
}

std::string format(const char* fmt, va_list args) {
    va_list copy;
    // The measuring pass uses up the list it is given, so it gets a copy and args stays fresh for
    // the second pass.
    va_copy(copy, args);
    int length = std::vsnprintf(nullptr, 0, fmt, copy);
    va_end(copy);
    if (length <= 0) return {};
    std::string text(static_cast<size_t>(length), '\0');
    // The extra byte is the terminator, which lands on the string's own.
    std::vsnprintf(text.data(), text.size() + 1, fmt, args);
    return text;
}

void emit(const std::string& line) {
    LogSink sink;
    {
        std::lock_guard<std::mutex> lock(sinkMutex());
        // Copied so the call runs unlocked; a sink may itself log or install another sink.
        sink = currentSink();
    }
    if (sink) {
        sink(line);
    } else {
        std::fprintf(stderr, "%s\n", line.c_str());
    }
}

}  // namespace

void logAt(LogLevel level, const char* tag, const char* fmt, ...) {
    static constexpr char kLetters[] = {'D', 'I', 'W', 'E'};
    va_list args;
    va_start(args, fmt);
    std::string line = format(fmt, args);
    va_end(args);
    // The level indexes kLetters, so both must keep the same order: Warning is 2 and gives 'W'.
    emit(std::string(1, kLetters[static_cast<int>(level)]) + "/" + (tag ? tag : "") + ": " + line);
}

void log(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    std::string line = format(fmt, args);
    va_end(args);
    emit(line);
}

void logTagged(const char* tag, const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    std::string line = format(fmt, args);
    va_end(args);
    emit(std::string("[") + tag + "] " + line);
}

LogSink setLogSink(LogSink sink) {
    std::lock_guard<std::mutex> lock(sinkMutex());
    return std::exchange(currentSink(), std::move(sink));
}

}  // namespace engine
