// Loading the largest song (packaged, else a generated long one) and feeding it tile by tile,
// reported against one 60 Hz frame (16.7 ms): the "frame_%" column is the percent of a frame per
// iteration (the library prints it with a seconds suffix).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "ValueCodec.h"
#include "engine/base/Log.h"
#include "engine/services/FileUtils.h"
#include "song/SongManager.h"

namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;

// Percent of one frame per iteration.
benchmark::Counter frameShare(benchmark::State& state, double perIterationUnits = 1.0) {
    return benchmark::Counter(
        static_cast<double>(state.iterations()) * perIterationUnits * kFrameSeconds / 100.0,
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// A long song: 3 chapters of 30 periods, each with 24 melody and 24 accompaniment notes.
std::string generatedSong() {
    const char* tokens[] = {"c1[L]",    "(e1&g1)[M]", "d1[M]",      "#f1[K]",
                            "c2~d2[L]", "O[M]",       "(c&e&g)[N]", "a1[N]"};
    std::string json = R"({"chapters":[)";
    for (int c = 0; c < 3; ++c) {
        json += std::string(c ? "," : "") + R"({"bpm":)" + std::to_string(100 + 10 * c) +
                R"(,"baseBeats":32,"periods":[)";
        for (int p = 0; p < 30; ++p) {
            std::string main;
            std::string second;
            for (int k = 0; k < 24; ++k) {
                main += std::string(k ? "," : "") + tokens[(k + p) % 8];
                second += std::string(k ? "," : "") + tokens[(k * 3 + c) % 8];
            }
            json += std::string(p ? "," : "") + R"({"main":")" + main + R"(","second":")" + second + R"("})";
        }
        json += "]}";
    }
    json += "]}";
    return vunaSaveData(json.data(), static_cast<uint32_t>(json.size()));
}

// The Base64 text of the largest packaged song file, or of the generated song.
const std::string& songText() {
    static const std::string text = [] {
        std::filesystem::path package(BRISVALE_PACKAGE_DIR);
        std::string largest;
        if (std::filesystem::exists(package / "song")) {
            for (const auto& entry : std::filesystem::directory_iterator(package / "song")) {
                if (!entry.is_regular_file()) continue;
                auto& files = engine::FileUtils::getInstance();
                std::string candidate = files.getStringFromFile(entry.path().string());
                if (candidate.size() > largest.size()) largest = candidate;
            }
        }
        return largest.empty() ? generatedSong() : largest;
    }();
    return text;
}

engine::RefPtr<SongModel> loadedSong() {
    engine::RefPtr<SongModel> song = engine::adopt<SongModel>(SongModel::create());
    song->readSongData(vunaParseData(songText()));
    song->setIsSongLoaded(true);
    return song;
}

int feedAll(SongManager* manager) {
    manager->reset();
    int rows = 0;
    SongManager::NoteList accompaniment;
    while (!manager->getIsSongFinished()) {
        SongNoteModel pair;
        if (!manager->nextTile(accompaniment, pair)) break;
        ++rows;
    }
    return rows;
}

void LoadSong(benchmark::State& state) {
    engine::setLogSink([](const std::string&) {});
    for (auto _ : state) {
        auto song = loadedSong();
        benchmark::DoNotOptimize(song.get());
        state.PauseTiming();  // a loaded song is never unloaded in the game
        song.reset();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * songText().size()));
    state.counters["frame_%"] = frameShare(state);
}
BENCHMARK(LoadSong)->Unit(benchmark::kMicrosecond);

void FeedWholeSong(benchmark::State& state) {
    auto song = loadedSong();
    SongManager* manager = SongManager::getInstance();
    manager->setSong(song.get());
    int rows = 0;
    for (auto _ : state) rows = feedAll(manager);
    state.counters["rows"] = rows;
    state.counters["frame_%"] = frameShare(state);
    manager->setSong(nullptr);
}
BENCHMARK(FeedWholeSong)->Unit(benchmark::kMicrosecond);

// What the song game pays once when it starts: read the file, then take every row.
void LoadAndFeedSong(benchmark::State& state) {
    SongManager* manager = SongManager::getInstance();
    int rows = 0;
    for (auto _ : state) {
        auto song = loadedSong();
        manager->setSong(song.get());
        rows = feedAll(manager);
        state.PauseTiming();
        manager->setSong(nullptr);
        song.reset();
        state.ResumeTiming();
    }
    state.counters["rows"] = rows;
    state.counters["frame_%"] = frameShare(state);
}
BENCHMARK(LoadAndFeedSong)->Unit(benchmark::kMicrosecond);

// What a tile field pays when it adds one row.
void NextTile(benchmark::State& state) {
    auto song = loadedSong();
    SongManager* manager = SongManager::getInstance();
    manager->setSong(song.get());
    manager->reset();
    SongManager::NoteList accompaniment;
    for (auto _ : state) {
        SongNoteModel pair;
        SongNoteModel* note = manager->nextTile(accompaniment, pair);
        if (!note) {
            state.PauseTiming();
            manager->reset();
            state.ResumeTiming();
        }
        benchmark::DoNotOptimize(note);
    }
    state.counters["frame_%"] = frameShare(state);
    manager->setSong(nullptr);
}
BENCHMARK(NextTile)->Unit(benchmark::kNanosecond);

}  // namespace

BENCHMARK_MAIN();
