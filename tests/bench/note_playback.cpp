// CPU cost of the tap path, not its latency: a three-note chord handed to the Java-side stand-ins
// (sample player and synthesiser) and the note-off tick with a full pending list, against one
// 60 Hz frame. Nothing here is heard: the time from a tap to its first sample is the sound-latency
// measurement's to tell.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/services/JavaBridge.h"
#include "song/MIDIDriver.h"
#include "song/SongManager.h"

namespace {

void quietJavaSide() {
    engine::setLogSink([](const std::string&) {});
    auto& bridge = engine::JavaBridge::getInstance();
    bridge.reset();
    auto nothing = [](const std::vector<engine::JavaValue>&) { return engine::JavaValue(); };
    bridge.registerStaticMethod("org/appshell/cpp/SoundNotePlayer", "playSound", "(Ljava/lang/String;)V",
                                nothing);
    for (const char* name : {"sendNoteOn", "sendNoteOff"})
        bridge.registerStaticMethod(MIDIDriver::kClassPath, name, "(III)V", nothing);
    bridge.registerStaticMethod(MIDIDriver::kClassPath, "sendProgramChange", "(II)V", nothing);
}

void BM_ChordTapCpuCost(benchmark::State& state) {
    quietJavaSide();
    SongManager* songs = SongManager::getInstance();
    songs->setInstrumentsType(state.range(0) ? MUSIC_INSTRUMENTS_GUITAR : MUSIC_INSTRUMENTS_PIANO);
    engine::RefPtr<SongNoteModel> chord =
        engine::adopt<SongNoteModel>(SongNoteModel::create("(c1&e1&g1)[K]"));
    MIDIDriver* driver = MIDIDriver::getInstance();
    for (auto _ : state) {
        songs->playNote(chord.get());
        engine::JavaBridge::getInstance().clearCalls();
        // Note-offs come from the tick in the game; drop them here so the list stays short.
        if (driver->getPendingNotes().size() > 90) driver->onNoteOffUpdate(10.f);
    }
    state.SetLabel(state.range(0) ? "midi" : "samples");
}
BENCHMARK(BM_ChordTapCpuCost)->Arg(0)->Arg(1);

void BM_NoteOffTickCpuCost(benchmark::State& state) {
    quietJavaSide();
    MIDIDriver* driver = MIDIDriver::getInstance();
    for (auto _ : state) {
        state.PauseTiming();
        for (int i = 0; i < 100; ++i) driver->playOneNote(0, 40 + i % 40, 80);
        engine::JavaBridge::getInstance().clearCalls();
        state.ResumeTiming();
        driver->onNoteOffUpdate(0.1f);  // counts down, sends nothing
        driver->onNoteOffUpdate(10.f);  // sends all 100 note-offs
    }
}
BENCHMARK(BM_NoteOffTickCpuCost);

}  // namespace

BENCHMARK_MAIN();
