// Our MIDI file reader against Debian's libsmf on the same bytes: both read every event from
// memory and time it in seconds through the tempo map.
#include <benchmark/benchmark.h>

#include <smf.h>

#include <fstream>
#include <iterator>
#include <string>

#include "song/MIDISong.h"
#include "song/midi/MidiFileBuilder.h"

namespace {

const Bytes& input(int64_t bars) {
    static Bytes packaged = [] {
        std::ifstream in(std::string(BRISVALE_SOURCE_DIR) + "/Resources/files/midi/ode.mid",
                         std::ios::binary);
        return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }();
    static Bytes medium = smf::largeSong(200);
    static Bytes large = smf::largeSong(4000);
    return bars == 0 ? packaged : bars == 200 ? medium : large;
}

void ReadOurs(benchmark::State& state) {
    const Bytes& bytes = input(state.range(0));
    size_t events = 0;
    for (auto _ : state) {
        MIDISong song;
        bool ok = song.Parse(bytes.data(), bytes.size());
        if (!ok) state.SkipWithError("not read");
        events = 0;
        for (auto& track : song.getTracks()) events += track->getEventCount();
        benchmark::DoNotOptimize(song.getTracks().back()->getLastTime());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
    state.counters["events"] = static_cast<double>(events);
}

void ReadLibsmf(benchmark::State& state) {
    const Bytes& bytes = input(state.range(0));
    for (auto _ : state) {
        smf_t* smf = smf_load_from_memory(bytes.data(), static_cast<int>(bytes.size()));
        if (!smf) {
            state.SkipWithError("not read");
            break;
        }
        benchmark::DoNotOptimize(smf_get_length_seconds(smf));
        smf_delete(smf);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}

// 0: a packaged song (404 bytes); 200 and 4000 bars of a generated two-hand piece.
BENCHMARK(ReadOurs)->Arg(0)->Arg(200)->Arg(4000);
BENCHMARK(ReadLibsmf)->Arg(0)->Arg(200)->Arg(4000);

}  // namespace

BENCHMARK_MAIN();
