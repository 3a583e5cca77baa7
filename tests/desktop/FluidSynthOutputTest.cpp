// The synthesiser behind the note player and the MIDI output, rendered without a sound card.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/backends/sdl/FluidSynthOutput.h"

namespace engine {
namespace {

float peak(FluidSynthOutput& synth, int frames = 8820) {
    std::vector<float> left(static_cast<size_t>(frames)), right(static_cast<size_t>(frames));
    synth.render(left.data(), right.data(), frames);
    float p = 0.f;
    for (int i = 0; i < frames; ++i)
        p = std::max({p, std::fabs(left[size_t(i)]), std::fabs(right[size_t(i)])});
    return p;
}

TEST(FluidSynthOutput, RawMessagesSoundOnlyWhenWellFormed) {
    if (!std::filesystem::exists(FluidSynthOutput::kDefaultSoundFont)) GTEST_SKIP() << "no soundfont";
    std::unique_ptr<FluidSynthOutput> synth =
        FluidSynthOutput::open(FluidSynthOutput::kDefaultSoundFont, "none");
    ASSERT_NE(synth, nullptr);
    EXPECT_LT(peak(*synth), 0.01f) << "silent before any note";

    const struct {
        std::vector<uint8_t> message;
        bool sounds;
    } cases[] = {
        {{0x90, 60}, false},          // cut short
        {{0x90, 200, 100}, false},    // key out of range
        {{0xF0, 0x7E, 0x7F}, false},  // system message
        {{0x90, 60, 0}, false},       // velocity 0 is a note-off
        {{0x9F, 64, 100}, true},      // note on, channel 16
    };
    for (const auto& c : cases) {
        synth->sendRaw(c.message);
        EXPECT_EQ(peak(*synth) > 0.01f, c.sounds) << int(c.message[0]) << " " << c.message.size();
    }
    synth->noteOff(15, 64);
    synth->noteOn(16, 60, 100);  // no such channel
    peak(*synth, 44100 * 3);     // the released note dies away
    EXPECT_LT(peak(*synth), 0.01f);
}

TEST(FluidSynthOutput, SharesTheMixersDeviceOnlyWhileItIsOpen) {
    if (!std::filesystem::exists(FluidSynthOutput::kDefaultSoundFont)) GTEST_SKIP() << "no soundfont";
    EXPECT_EQ(FluidSynthOutput::openOnMixer(), nullptr);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0);
    ASSERT_EQ(Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024), 0);
    {
        std::unique_ptr<FluidSynthOutput> synth = FluidSynthOutput::openOnMixer();
        ASSERT_NE(synth, nullptr);
        synth->noteOn(0, 60, 100);
        SDL_Delay(100);  // the mixer's thread adds the note to a few buffers meanwhile
    }
    SDL_Delay(50);  // and runs on without it
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    unsetenv("SDL_AUDIODRIVER");
}

TEST(FluidSynthOutput, AMissingSoundFontOpensNothing) {
    EXPECT_EQ(FluidSynthOutput::open("/nonexistent/none.sf2", "none"), nullptr);
}

}  // namespace
}  // namespace engine
