// Touch to sound: how many frames of the output stream lie between the frame whose touch played a
// note and the note's first sample, on SDL's disk driver (the stream goes to a file, no sound card
// needed). Both ways a tap sounds: a packaged note sound played as an SDL_mixer effect, and a piano
// note of the FluidSynth note player mixed into SDL_mixer's stream. For each mixer buffer size:
//   worst      the frame came just after a mix, so the note waits a whole buffer (what a test can
//              hold to: it does not depend on when the frame came)
//   phase      the frame came where it did: counted from where the sounding buffer had got to
//   gaps       notes with a hole in the written stream while the tap's frames were busy (16 ms each)
//   late mixes two mixes further apart than two buffers (a double-buffered device would run dry)
// Usage: bench_tap_latency [taps per row] [buffer sizes...]
#include <SDL.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "../support/DiskStream.h"
#include "../support/TapRig.h"
#include "engine/backends/sdl/AudioSdl.h"
#include "engine/backends/sdl/FluidSynthOutput.h"
#include "engine/base/Log.h"
#include "engine/base/ResetRegistry.h"
#include "engine/scene/Director.h"
#include "engine/services/AudioEngine.h"
#include "engine/services/FileUtils.h"

namespace {

using test_support::DiskStream;
using test_support::NotePath;
using test_support::Tap;
using test_support::TapInStream;
using test_support::TapRig;

constexpr double kBusyMillis = 16.0;
constexpr int kBusyFrames = 2;

struct Row {
    double worstMean = 0, worstMax = 0, phaseMean = 0, phaseMax = 0;
    int taps = 0, missing = 0, gaps = 0, noisyBefore = 0, straddled = 0;
    int lateMixes = 0;
    double longestMixGapMs = 0;
    double firstTapMs = -1, firstTapStallMs = -1;
    int buffer = 0;
    int rate = 0;
};

void freshEngine(const std::string& folder) {
    engine::Director* director = engine::Director::getInstance();
    director->reset();
    engine::ResetRegistry::resetAll();
    director->setFrameSize(720, 1280);
    director->setDesignResolutionSize(720, 1280, engine::ResolutionPolicy::ShowAll);
    engine::FileUtils& files = engine::FileUtils::getInstance();
    files.reset();
    files.setResourceRoot(BRISVALE_PACKAGE_DIR);
    files.setWritablePath(folder);
}

bool measure(NotePath path, int buffer, int taps, const std::string& folder, Row& row) {
    freshEngine(folder);
    const std::string file = folder + "stream.raw";
    DiskStream::useDiskDriver(file);
    std::unique_ptr<engine::SdlAudioBackend> backend = engine::SdlAudioBackend::open(buffer);
    if (!backend) return false;
    engine::AudioEngine::getInstance().setBackend(std::move(backend));
    DiskStream stream;
    if (!stream.attach()) return false;
    std::vector<Tap> made;
    {
        TapRig rig(stream, path, folder);
        stream.waitUntil(8 * int64_t(buffer));
        std::mt19937 random(7);
        for (int i = 0; i <= taps; ++i) {
            // A frame comes anywhere in a buffer; the first tap (which opens what it needs) too.
            const double period = 1e6 * buffer / std::max(stream.rate(), 1);
            std::this_thread::sleep_for(std::chrono::microseconds(
                int64_t(std::uniform_real_distribution<double>(0.0, period)(random))));
            made.push_back(rig.tap(kBusyFrames, kBusyMillis, false));
            rig.runFor(stream.rate() / 4);
            rig.silence();
        }
        rig.shutdown();
    }
    stream.detach();
    const std::vector<int64_t> mixes = stream.mixTimes();
    row.rate = stream.rate();
    row.buffer = stream.bufferFrames();
    engine::AudioEngine::getInstance().setBackend(nullptr);  // closes the file
    DiskStream::forgetDiskDriver();

    const std::vector<float> written = stream.readMagnitudes(file);
    std::filesystem::remove(file);
    const double ms = 1000.0 / row.rate;
    for (size_t i = 0; i < made.size(); ++i) {
        const TapInStream found = test_support::findInStream(written, made[i], row.buffer);
        if (i == 0) {
            row.firstTapMs = found.worstCase * ms;
            row.firstTapStallMs = double(made[i].handedOver - made[i].frameStart) * ms;
            continue;
        }
        if (found.onset < 0 || !made[i].played) {
            ++row.missing;
            continue;
        }
        ++row.taps;
        row.worstMean += double(found.worstCase);
        row.worstMax = std::max(row.worstMax, double(found.worstCase));
        row.phaseMean += found.withPhase;
        row.phaseMax = std::max(row.phaseMax, found.withPhase);
        if (found.longestGap >= 32) ++row.gaps;
        if (found.quietBefore >= test_support::kOnsetLevel) ++row.noisyBefore;
        if (made[i].handedOver > made[i].frameStart) ++row.straddled;
    }
    if (row.taps > 0) {
        row.worstMean = row.worstMean / row.taps * ms;
        row.phaseMean = row.phaseMean / row.taps * ms;
    }
    row.worstMax *= ms;
    row.phaseMax *= ms;
    const double period = 1e9 * row.buffer / row.rate;
    for (size_t i = 1; i < mixes.size(); ++i) {
        const double gap = double(mixes[i] - mixes[i - 1]);
        row.longestMixGapMs = std::max(row.longestMixGapMs, gap * 1e-6);
        if (gap > 2.0 * period) ++row.lateMixes;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    int taps = argc > 1 ? std::max(1, std::atoi(argv[1])) : 16;
    std::vector<int> buffers;
    for (int i = 2; i < argc; ++i) buffers.push_back(std::atoi(argv[i]));
    if (buffers.empty()) buffers = {1024, 512, 256, 128};

    engine::setLogSink([](const std::string&) {});
    std::string base = std::filesystem::temp_directory_path().string() + "/brisvale-tap-latency-XXXXXX";
    if (!mkdtemp(base.data())) {
        std::fprintf(stderr, "no temporary folder\n");
        return 1;
    }
    const std::string folder = base + "/";

    std::printf(
        "Touch to onset on SDL's disk driver; onset = first sample at -60 dBFS; %d taps a row,\n"
        "each tap frame and the one after it busy for %.0f ms. Milliseconds at the stream's rate.\n\n",
        taps, kBusyMillis);
    std::printf("%-30s %6s %7s | %6s %6s | %6s %6s | %5s %5s %5s | %10s %10s | %s\n", "path", "buffer",
                "buf ms", "worst", "max", "phase", "max", "gaps", "late", "mix", "first tap", "its stall",
                "taps (straddled, noisy, missing)");
    bool ok = true;
    for (NotePath path : {NotePath::Effect, NotePath::Synth}) {
        if (path == NotePath::Synth &&
            !std::filesystem::exists(engine::FluidSynthOutput::kDefaultSoundFont)) {
            std::printf("%-30s (no soundfont)\n", test_support::describe(path));
            continue;
        }
        for (int buffer : buffers) {
            Row row;
            if (!measure(path, buffer, taps, folder, row)) {
                std::printf("%-30s %6d  (the disk driver did not open)\n", test_support::describe(path),
                            buffer);
                ok = false;
                continue;
            }
            std::printf(
                "%-30s %6d %7.2f | %6.2f %6.2f | %6.2f %6.2f | %5d %5d %5.1f | %10.2f %10.2f | %d (%d, %d, "
                "%d)\n",
                test_support::describe(path), row.buffer, 1000.0 * row.buffer / row.rate, row.worstMean,
                row.worstMax, row.phaseMean, row.phaseMax, row.gaps, row.lateMixes, row.longestMixGapMs,
                row.firstTapMs, row.firstTapStallMs, row.taps, row.straddled, row.noisyBefore, row.missing);
            std::fflush(stdout);
            if (row.missing > 0 || row.gaps > 0) ok = false;
        }
    }
    std::printf(
        "\nworst/phase: mean and max over the taps; mix: the longest time between two mixes (ms);\n"
        "first tap: the first note of a run, which opens the synthesiser or decodes the sound;\n"
        "its stall: stream time that passed inside that frame before the note was handed over.\n");
    engine::Director::getInstance()->reset();
    engine::ResetRegistry::resetAll();
    std::filesystem::remove_all(base);
    return ok ? 0 : 1;
}
