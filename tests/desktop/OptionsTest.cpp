// The program's command line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Options.h"

namespace {

// Puts a program name before the arguments, as in a real argv, and hands them to the option
// parser. The tests check the values it stores, and that a refusal returns false. The list is
// taken by value, so the caller's stays unchanged.
bool parse(std::vector<const char*> args, desktop::Options& out, std::string& error) {
    args.insert(args.begin(), "brisvale");
    return desktop::parseOptions(int(args.size()), args.data(), out, error);
}

TEST(DesktopOptions, ReadsEveryOption) {
    desktop::Options o;
    std::string error;
    ASSERT_TRUE(parse({"--headless", "--seed", "4294967295", "--screenshot-after", "12", "--screenshot-dir",
                       "/tmp/x", "--scale", "1.5", "--seconds", "2.5"},
                      o, error))
        << error;
    EXPECT_TRUE(o.headless);
    // The largest 32-bit value; the refusal test tries one more.
    EXPECT_EQ(*o.seed, 4294967295u);
    EXPECT_EQ(*o.screenshotAfter, 12);
    EXPECT_EQ(o.screenshotDir, "/tmp/x");
    EXPECT_FLOAT_EQ(o.scale, 1.5f);
    EXPECT_FLOAT_EQ(*o.seconds, 2.5f);
}

TEST(DesktopOptions, RefusesBadValuesAndUnknownOptions) {
    const std::vector<std::vector<const char*>> bad = {
        {"--seed"},           {"--seed", "-1"},         {"--seed", "12x"}, {"--seed", "4294967296"},
        {"--scale", "0"},     {"--scale", "nan"},       {"--scale", "9"},  {"--screenshot-after", "0"},
        {"--seconds", "inf"}, {"--screenshot-dir", ""}, {"--fullscreen"},  {"headless"},
    };
    for (const auto& args : bad) {
        // Fresh for each case, so an earlier error message cannot satisfy the check below.
        desktop::Options o;
        std::string error;
        EXPECT_FALSE(parse(args, o, error)) << args[0] << (args.size() > 1 ? args[1] : "");
        EXPECT_FALSE(error.empty());
    }
}

TEST(DesktopOptions, TheAudioBufferIsAChoiceWithinTheMixersRange) {
    desktop::Options o;
    std::string error;
    ASSERT_TRUE(parse({}, o, error)) << error;
    // Tests whether a value is present, not whether it is zero.
    EXPECT_FALSE(o.audioBuffer) << "unset: the backend's default";
    ASSERT_TRUE(parse({"--audio-buffer", "1024"}, o, error)) << error;
    EXPECT_EQ(*o.audioBuffer, 1024);
    for (const char* bad : {"32", "16384", "512x", "-256"}) {
        // A separate object, because o already holds 1024 and could not show that a refused value
        // stays unset.
        desktop::Options refused;
        EXPECT_FALSE(parse({"--audio-buffer", bad}, refused, error)) << bad;
        EXPECT_FALSE(refused.audioBuffer) << bad;
    }
}

}  // namespace
