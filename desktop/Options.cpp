/*
 * Walks the arguments once from left to right and fills an Options as it goes. An option with a
 * value takes the next argument through a small lambda, and the strict readers check form and
 * range before anything is stored. The first problem ends the walk with a message in `error`,
 * while the fields set before it keep their new values; an option given twice keeps its last
 * value.
 */
#include "Options.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "engine/backends/sdl/AudioSdl.h"

namespace desktop {

namespace {

// The whole text must be a number: "12x" stops at the x and is refused, and so is an empty text,
// where `end` never moves. errno is cleared first because strtol sets it on overflow but does not
// reset it. `out` is written only on success.
bool readLong(const char* text, long lo, long hi, long& out) {
    char* end = nullptr;
    errno = 0;
    const long v = std::strtol(text, &end, 10);
    if (errno || end == text || *end || v < lo || v > hi) return false;
    out = v;
    return true;
}

// Needs no errno check: a number too large for a float comes back infinite, which isfinite
// refuses. NaN has to be caught there too, as it would pass both range comparisons.
bool readFloat(const char* text, float lo, float hi, float& out) {
    char* end = nullptr;
    const float v = std::strtof(text, &end);
    if (end == text || *end || !std::isfinite(v) || v < lo || v > hi) return false;
    out = v;
    return true;
}

}  // namespace

const char* usage() {
    return "usage: brisvale [--headless] [--seed N] [--screenshot-after FRAMES] [--screenshot-dir DIR]\n"
           "                [--scale FACTOR] [--seconds S] [--audio-buffer FRAMES]\n"
           "  --headless          no window: run the start-up offscreen and write a screenshot\n"
           "  --seed N            seed the random generators with N\n"
           "  --screenshot-after  write a screenshot once this many frames are drawn\n"
           "  --screenshot-dir    where screenshots go (default: screenshots/ in the data folder)\n"
           "  --scale FACTOR      window size as a share of 720x1280 (default 0.5)\n"
           "  --seconds S         stop after S seconds (headless default 4; a window runs until closed)\n"
           "  --audio-buffer N    frames of the sound mixer's buffer (default 256); a larger one stops\n"
           "                      stutter on a slow machine but sounds each tap later\n";
}

bool parseOptions(int argc, const char* const* argv, Options& out, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        // Moves `i` past the value so that the loop does not read it as an option; null when the
        // option is the last argument.
        auto value = [&]() -> const char* {
            if (i + 1 >= argc) return nullptr;
            return argv[++i];
        };
        // `arg` was taken before `i` moved, so the message still names the option and not its
        // value.
        auto bad = [&](const char* what) {
            error = std::string("bad value for ") + arg + ": " + (what ? what : "(missing)");
            return false;
        };
        if (!std::strcmp(arg, "--headless")) {
            out.headless = true;
        } else if (!std::strcmp(arg, "--help") || !std::strcmp(arg, "-h")) {
            // Does not end the walk: a bad option further on still makes the parse fail.
            out.help = true;
        } else if (!std::strcmp(arg, "--seed")) {
            const char* v = value();
            long n = 0;
            // The upper bound is the largest uint32_t, so the cast below loses nothing, and "-1"
            // is refused instead of wrapping round.
            if (!v || !readLong(v, 0, 4294967295L, n)) return bad(v);
            out.seed = uint32_t(n);
        } else if (!std::strcmp(arg, "--screenshot-after")) {
            const char* v = value();
            long n = 0;
            if (!v || !readLong(v, 1, 1000000, n)) return bad(v);
            out.screenshotAfter = int(n);
        } else if (!std::strcmp(arg, "--screenshot-dir")) {
            const char* v = value();
            // An empty name is refused because an empty `screenshotDir` stands for the default
            // folder.
            if (!v || !*v) return bad(v);
            out.screenshotDir = v;
        } else if (!std::strcmp(arg, "--scale")) {
            const char* v = value();
            if (!v || !readFloat(v, 0.1f, 4.f, out.scale)) return bad(v);
        } else if (!std::strcmp(arg, "--seconds")) {
            const char* v = value();
            float seconds = 0.f;
            if (!v || !readFloat(v, 0.1f, 3600.f, seconds)) return bad(v);
            out.seconds = seconds;
        } else if (!std::strcmp(arg, "--audio-buffer")) {
            const char* v = value();
            long n = 0;
            if (!v || !readLong(v, engine::SdlAudioBackend::kMinBufferFrames,
                                engine::SdlAudioBackend::kMaxBufferFrames, n))
                return bad(v);
            out.audioBuffer = int(n);
        } else {
            error = std::string("unknown option ") + arg;
            return false;
        }
    }
    return true;
}

}  // namespace desktop
