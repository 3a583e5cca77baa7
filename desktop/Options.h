#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace desktop {

// What the command line asked for.
struct Options {
    bool headless = false;
    std::optional<uint32_t> seed;
    // Frames drawn before the screenshot; unset: the last frame of a headless run, none in a window.
    std::optional<int> screenshotAfter;
    std::string screenshotDir;  // empty: "screenshots" in the writable folder
    float scale = 0.5f;         // window size as a share of the 720x1280 design
    // Length of the run: a headless run defaults to 4 s, a window runs until closed.
    std::optional<float> seconds;
    // Frames of the mixer's buffer; unset: the audio backend's default.
    std::optional<int> audioBuffer;
    bool help = false;
};

// False with `error` set when an option is unknown or its value does not read.
bool parseOptions(int argc, const char* const* argv, Options& out, std::string& error);
const char* usage();

}  // namespace desktop
