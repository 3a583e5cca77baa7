// A tap's note in the written stream. On SDL's disk driver the mixer's output goes to a file in
// the test's folder; the frame whose touch plays a note is placed in that stream, and the note's
// first sample must come within 10 ms of the start of the buffer that was sounding as the frame
// began, even for a frame just after a mix (which waits a whole buffer). The tap's frame and the
// two after it each do 16 ms of work: the note must go on through them without a hole.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "../support/DiskStream.h"
#include "../support/TapRig.h"
#include "JavaSide.h"
#include "engine/backends/sdl/AudioSdl.h"
#include "engine/backends/sdl/FluidSynthOutput.h"
#include "engine/services/AudioEngine.h"
#include "engine/testing/EngineTest.h"

namespace engine {
namespace {

using test_support::DiskStream;
using test_support::NotePath;
using test_support::Tap;
using test_support::TapInStream;
using test_support::TapRig;

constexpr int kTaps = 3;
// A frame is retried when the stream moved on before its touch had played the note: the machine
// held the game thread up (a loaded test machine does), which says nothing about the sound path.
constexpr int kAttempts = 12;
constexpr int kBusyFrames = 3;
constexpr double kBusyMillis = 16.0;
constexpr int64_t kLongestQuiet = 32;  // frames below -80 dBFS in a row: a hole

class TapLatencyTest : public testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        usePackageResources();
        file_ = writablePath() + "stream.raw";
        DiskStream::useDiskDriver(file_);
    }
    void TearDown() override {
        AudioEngine::getInstance().setBackend(nullptr);
        DiskStream::forgetDiskDriver();
        EngineTest::TearDown();
    }

    void tapAndCheck(NotePath path) {
        ASSERT_TRUE(installSdlAudio());
        DiskStream stream;
        ASSERT_TRUE(stream.attach());
        std::vector<Tap> taps;
        int clean = 0;
        {
            TapRig rig(stream, path, writablePath());
            ASSERT_TRUE(stream.waitUntil(4096));
            // The first note of a run decodes its sound; later ones are what a player hears.
            rig.tap(1, 0.0, false);
            rig.runFor(stream.rate() / 10);
            rig.silence();
            for (int attempt = 0; attempt < kAttempts && clean < kTaps; ++attempt) {
                taps.push_back(rig.tap(kBusyFrames, kBusyMillis, true));
                if (taps.back().handedOver == taps.back().frameStart) ++clean;
                rig.runFor(stream.rate() / 5);
                rig.silence();
            }
            rig.shutdown();
        }
        stream.detach();
        const int buffer = stream.bufferFrames();
        const int budget = stream.rate() / 100;          // 10 ms
        AudioEngine::getInstance().setBackend(nullptr);  // the driver closes its file

        const std::vector<float> written = stream.readMagnitudes(file_);
        ASSERT_FALSE(written.empty()) << "the written stream does not line up with the mix";
        EXPECT_GE(clean, kTaps) << "every frame was held up before its touch played the note";
        for (const Tap& tap : taps) {
            SCOPED_TRACE("tap at stream frame " + std::to_string(tap.frameStart));
            ASSERT_TRUE(tap.played);
            const TapInStream found = test_support::findInStream(written, tap, buffer);
            ASSERT_GE(found.onset, 0) << "the note is not in the written stream";
            EXPECT_LT(found.quietBefore, test_support::kOnsetLevel)
                << "the stream was not quiet before the tap";
            EXPECT_LT(found.longestGap, kLongestQuiet) << "the busy frames left a hole in the note";
            if (tap.handedOver != tap.frameStart) continue;
            EXPECT_LE(found.worstCase, budget) << "touch to onset " << stream.millis(double(found.worstCase))
                                               << " ms with a buffer of " << buffer << " frames";
        }
    }

    std::string file_;
};

TEST_F(TapLatencyTest, TheSynthesiserIsReadyBeforeTheFirstTap) {
    // Its soundfont takes a good part of a second to load: inside a tap's frame, that tap's note
    // would sound that much late.
    if (!std::filesystem::exists(FluidSynthOutput::kDefaultSoundFont)) GTEST_SKIP() << "no soundfont";
    ASSERT_TRUE(installSdlAudio());
    desktop::JavaSide side(writablePath(), true);
    side.install();
    EXPECT_TRUE(side.isSynthesiserOpen());
    side.shutdown();
}

TEST_F(TapLatencyTest, ATappedNoteSoundSoundsWithinTenMilliseconds) {
    tapAndCheck(NotePath::Effect);
}

TEST_F(TapLatencyTest, ATappedSynthesiserNoteSoundsWithinTenMilliseconds) {
    if (!std::filesystem::exists(FluidSynthOutput::kDefaultSoundFont)) GTEST_SKIP() << "no soundfont";
    tapAndCheck(NotePath::Synth);
}

}  // namespace
}  // namespace engine
