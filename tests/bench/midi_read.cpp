// Our MIDI file reader against Debian's libsmf on the same bytes: both read every event from
// memory and time it in seconds through the tempo map. "Read" times the reading alone; freeing
// is timed separately in "ReadAndFree", since libsmf's smf_delete grows with the square of a
// track's events and would otherwise swamp the reading.
#include <benchmark/benchmark.h>

#include <smf.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "song/MIDISong.h"
#include "song/midi/MidiFileBuilder.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Input {
    std::string name;
    Bytes bytes;
};

// Built on the first call and never changed, so pointers to its bytes stay valid for the
// benchmarks that main registers.
const std::vector<Input>& inputs() {
    static const std::vector<Input> all = [] {
        std::ifstream in(std::string(BRISVALE_SOURCE_DIR) + "/Resources/files/midi/ode.mid",
                         std::ios::binary);
        // The extra parentheses round the first argument keep this from being parsed as a function
        // declaration.
        Bytes packaged((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        return std::vector<Input>{
            {"packaged_song", packaged},
            // Our own generated two-hand pieces, with a tempo change every 16 bars.
            {"generated_200_bars", smf::largeSong(200)},
            {"generated_4000_bars", smf::largeSong(4000)},
            // A plain sequencer export: one tempo, 16 instruments, 640k events in 2.9 MB.
            {"plain_17_tracks", smf::plainSong(16, 19500)},
        };
    }();
    return all;
}

double seconds(Clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

// Throughput is measured in bytes of the MIDI file, the same for both readers.
void report(benchmark::State& state, const Bytes& bytes) {
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}

// The song lives on the heap so that its deletion can fall between two clock readings. It is
// deleted in either mode; free only chooses which reading ends the interval. Creating the empty
// object is not timed.
void ReadOurs(benchmark::State& state, const Bytes& bytes, bool free) {
    for (auto _ : state) {
        auto* song = new MIDISong();
        auto start = Clock::now();
        bool ok = song->Parse(bytes.data(), bytes.size());
        // Asks for a time in seconds, as the libsmf side does with the song's length, so that the
        // timing work counts for both.
        benchmark::DoNotOptimize(song->getTracks().back()->getLastTime());
        auto read = Clock::now();
        delete song;
        auto freed = Clock::now();
        if (!ok) state.SkipWithError("not read");
        // Handed over by hand, which is why main registers these benchmarks with UseManualTime.
        state.SetIterationTime(seconds((free ? freed : read) - start));
    }
    report(state, bytes);
}

void ReadLibsmf(benchmark::State& state, const Bytes& bytes, bool free) {
    for (auto _ : state) {
        auto start = Clock::now();
        smf_t* smf = smf_load_from_memory(bytes.data(), static_cast<int>(bytes.size()));
        if (!smf) {
            state.SkipWithError("not read");
            // SkipWithError does not leave the loop body by itself; without the break the null
            // pointer would be used below.
            break;
        }
        benchmark::DoNotOptimize(smf_get_length_seconds(smf));
        auto read = Clock::now();
        smf_delete(smf);
        auto freed = Clock::now();
        state.SetIterationTime(seconds((free ? freed : read) - start));
    }
    report(state, bytes);
}

// One channel message: status byte (note-on of velocity 0 as note-off), data bytes, seconds.
struct Message {
    int status, data1, data2;
    double time;
};

// One list per track, even when it stays empty, so that track indexes line up with libsmfMessages.
// Events that match none of the three casts are left out.
std::vector<std::vector<Message>> oursMessages(const MIDISong& song) {
    std::vector<std::vector<Message>> out;
    for (auto& track : song.getTracks()) {
        out.emplace_back();
        for (size_t i = 0; i < track->getEventCount(); ++i) {
            MIDIEvent* e = track->getEvent(i);
            // The type is the upper half of the status byte: type 9 on channel 2 gives 0x92.
            int status = (e->type << 4) | e->channel;
            if (auto* note = dynamic_cast<MIDINote*>(e)) {
                out.back().push_back({status, note->data1, note->data2, e->time});
            } else if (auto* two = dynamic_cast<MIDIChanDouble*>(e)) {
                out.back().push_back({status, two->data1, two->data2, e->time});
            } else if (auto* one = dynamic_cast<MIDIChanSingle*>(e)) {
                // The missing second data byte is set to 0, as libsmfMessages does for a two-byte
                // message.
                out.back().push_back({status, one->data1, 0, e->time});
            }
        }
    }
    return out;
}

std::vector<std::vector<Message>> libsmfMessages(const smf_t* smf) {
    std::vector<std::vector<Message>> out;
    // libsmf numbers tracks and events from 1, hence the bounds of both loops.
    for (int t = 1; t <= smf->number_of_tracks; ++t) {
        smf_track_t* track = smf_get_track_by_number(smf, t);
        out.emplace_back();
        for (int n = 1; n <= track->number_of_events; ++n) {
            smf_event_t* e = smf_track_get_event_by_number(track, n);
            int status = e->midi_buffer[0];
            // From 0xF0 up come system messages and meta events; only channel messages are
            // compared.
            if (status >= 0xF0) continue;
            int data1 = e->midi_buffer_length > 1 ? e->midi_buffer[1] : 0;
            int data2 = e->midi_buffer_length > 2 ? e->midi_buffer[2] : 0;
            // Status 0x93 with velocity 0 becomes 0x83, key unchanged. oursMessages makes no such
            // change, so the comparison holds only if our reader already delivers these as
            // note-offs.
            if ((status & 0xF0) == 0x90 && data2 == 0) status = 0x80 | (status & 0x0F);
            out.back().push_back({status, data1, data2, e->time_seconds});
        }
    }
    return out;
}

// Before any timing: both readers must see the same channel messages at the same times.
bool sameResults(const Input& input) {
    MIDISong song;
    if (!song.Parse(input.bytes.data(), input.bytes.size())) return false;
    smf_t* smf = smf_load_from_memory(input.bytes.data(), static_cast<int>(input.bytes.size()));
    if (!smf) return false;
    auto ours = oursMessages(song);
    auto theirs = libsmfMessages(smf);
    // The messages were copied out with their times, so the libsmf song can go before the early
    // returns below.
    smf_delete(smf);
    if (ours.size() != theirs.size()) return false;
    size_t count = 0;
    for (size_t t = 0; t < ours.size(); ++t) {
        // Equal lengths must be established before both lists are read with one index.
        if (ours[t].size() != theirs[t].size()) return false;
        for (size_t i = 0; i < ours[t].size(); ++i) {
            const Message &a = ours[t][i], &b = theirs[t][i];
            if (a.status != b.status || a.data1 != b.data1 || a.data2 != b.data2) return false;
            // The tolerance grows with the time, since rounding adds up along the tempo map: a
            // microsecond at the start, about 0.1 ms at 100 s.
            if (std::abs(a.time - b.time) > 1e-6 * (1.0 + b.time)) return false;
        }
        count += ours[t].size();
    }
    std::printf("%s: %zu bytes, %zu tracks, %zu channel messages, the same in both readers\n",
                input.name.c_str(), input.bytes.size(), ours.size(), count);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    // Drops the engine's log lines, so they neither mix with the results nor add output time to
    // the readings.
    engine::setLogSink([](const std::string&) {});
    // All inputs are checked before the first benchmark is registered; one disagreement ends the
    // program with an error.
    for (const Input& input : inputs()) {
        if (!sameResults(input)) {
            std::fprintf(stderr, "%s: the readers disagree\n", input.name.c_str());
            return 1;
        }
    }
    for (const Input& input : inputs()) {
        // The lambdas below capture by value. Taking a pointer makes them copy only that, where
        // capturing input would copy the whole file.
        const Bytes* bytes = &input.bytes;
        // Gives four benchmarks per input: each reader with and without its freeing.
        for (bool free : {false, true}) {
            const std::string kind = free ? "ReadAndFree" : "Read";
            benchmark::RegisterBenchmark((kind + "/ours/" + input.name).c_str(),
                                         [=](benchmark::State& s) { ReadOurs(s, *bytes, free); })
                ->UseManualTime()
                ->Unit(benchmark::kMillisecond);
            auto* peer =
                benchmark::RegisterBenchmark((kind + "/libsmf/" + input.name).c_str(),
                                             [=](benchmark::State& s) { ReadLibsmf(s, *bytes, free); })
                    ->UseManualTime()
                    ->Unit(benchmark::kMillisecond);
            // Its freeing takes seconds on the large inputs, timed or not: a few rounds each.
            if (bytes->size() > 1000000) {
                peer->Iterations(free ? 1 : 3);
            } else if (bytes->size() > 100000) {
                peer->Iterations(free ? 2 : 10);
            }
        }
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
