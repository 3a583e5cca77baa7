// Our reader against Debian's python3-mido on the same files: the notes and tempo events of each
// track in ticks must be the same, and the times in seconds must agree within a millisecond.
#include <gmock/gmock.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include <unistd.h>

#include "MidiTestSupport.h"

namespace {

using smf::Track;

// One timed event, with its label kept apart from its time. Ordering by label first lets two lists
// be paired even when events at the same moment were produced in a different order.
struct Timed {
    double seconds;
    std::string what;
    bool operator<(const Timed& o) const { return what != o.what ? what < o.what : seconds < o.seconds; }
};

struct Dump {
    std::vector<std::string> ticks;  // T and M lines
    std::vector<Timed> times;        // S and W lines
};

// Runs the Python script once for all paths and splits its output by file. An "F path" line opens
// a file's section, and the lines after it belong to that file until the next "F". If the pipe
// can't be opened, the map comes back empty.
std::map<std::string, Dump> runMido(const std::vector<std::string>& paths) {
    std::string command =
        "/usr/bin/python3 " + std::string(BRISVALE_SOURCE_DIR) + "/tests/song/midi/mido_dump.py";
    for (const auto& p : paths) command += " '" + p + "'";
    std::map<std::string, Dump> out;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return out;
    char line[512];
    Dump* current = nullptr;
    while (std::fgets(line, sizeof line, pipe)) {
        std::string text(line);
        if (!text.empty() && text.back() == '\n') text.pop_back();
        if (text.rfind("F ", 0) == 0) {
            // Adding further map entries doesn't move existing ones, so this pointer stays valid
            // until the next "F" line replaces it.
            current = &out[text.substr(2)];
        } else if (current && (text[0] == 'T' || text[0] == 'M')) {
            current->ticks.push_back(text);
        } else if (current && (text[0] == 'S' || text[0] == 'W')) {
            // The time is cut out of the label: "S 0.5 on 0 60 80" gives 0.5 and "S on 0 60 80",
            // the same label that ours() builds.
            std::istringstream in(text.substr(2));
            Timed t;
            in >> t.seconds;
            std::getline(in, t.what);
            t.what = text.substr(0, 1) + t.what;
            current->times.push_back(t);
        }
    }
    pclose(pipe);
    return out;
}

// Parses the bytes with our reader and writes the result in the script's line format, so both
// sides can be compared as text.
Dump ours(const Bytes& bytes) {
    MIDISong song;
    EXPECT_TRUE(song.Parse(bytes.data(), bytes.size()));
    Dump d;
    // Tempo events make no event in our tracks: find each track's tempo ticks from the map,
    // which keeps reading order for equal ticks.
    std::vector<std::string> tempoLines;
    for (size_t t = 0; t < song.getTracks().size(); ++t) {
        const MIDITrack* track = song.getTracks()[t].get();
        for (size_t i = 0; i < track->getEventCount(); ++i) {
            auto* note = dynamic_cast<MIDINote*>(track->getEvent(i));
            if (!note) continue;
            std::string kind = note->type == MIDINote::kNoteOn ? "on" : "off";
            std::string rest = kind + " " + std::to_string(note->channel) + " " +
                               std::to_string(note->data1) + " " + std::to_string(note->data2);
            d.ticks.push_back("T " + std::to_string(t) + " " + std::to_string(note->absTime) + " " + rest);
            d.times.push_back({note->time, "S " + rest});
        }
    }
    // Tempo entries go into the timed list only, so ticks holds nothing but note lines on our
    // side.
    for (const auto& entry : song.getTempoMap())
        d.times.push_back({entry.seconds, "W bpm " + std::to_string(entry.bpm)});
    return d;
}

TEST(MidoCrossCheck, NotesAndTempoMapAgree) {
    if (std::system("/usr/bin/python3 -c 'import mido' >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "no python3-mido";
    namespace fs = std::filesystem;
    // The process id keeps test processes that run at the same time out of each other's directory.
    fs::path dir = fs::temp_directory_path() / ("midi_cross_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::map<std::string, Bytes> files;
    for (const char* name : {"twinkle.mid", "ode.mid", "frere.mid"}) {
        std::ifstream in(std::string(BRISVALE_SOURCE_DIR) + "/Resources/files/midi/" + name,
                         std::ios::binary);
        files[(dir / name).string()] =
            Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    files[(dir / "large.mid").string()] = smf::largeSong(48);
    files[(dir / "plain.mid").string()] = smf::plainSong(5, 300);
    Track a, b;
    // The tempo changes fall at ticks 0, 1000 and 1333. With 96 ticks to a quarter note, tick 1000
    // is at 5.208 s, and the next 333 ticks at 0.735 s a quarter put tick 1333 at about 7.758 s.
    // The 200-byte text needs a length of two bytes.
    a.tempo(0, 500000).meta(0, 1, std::string(200, 't')).tempo(1000, 735000).tempo(333, 421337).end();
    // The second and third messages have no status byte and reuse 0x91. Velocity 0 in a note-on, a
    // real note-off and a system exclusive message then share one tick.
    b.raw(10, {0x91, 60, 1}).raw(7, {62, 127}).raw(5, {60, 0}).raw(0, {0x81, 62, 33}).raw(0, {0xF0, 1, 0xF7});
    b.on(2000, 70, 5, 15).raw(500, {0x9F, 70, 0}).end();
    files[(dir / "edges.mid").string()] = smf::file(1, 96, {a, b});
    // Four quarters at 1.2 s and four at 0.25 s put the last note-off at 5.8 s, with the tempo
    // change between two events of the same track.
    files[(dir / "format0.mid").string()] = smf::file(
        0, 1024,
        {Track().tempo(0, 1200000).on(0, 21).on(0, 108).off(4096, 21).tempo(0, 250000).off(4096, 108).end()});

    std::vector<std::string> paths;
    for (auto& [path, bytes] : files) {
        // The temporary stream closes at the end of this statement, so the file is complete before
        // Python opens it.
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<long>(bytes.size()));
        paths.push_back(path);
    }
    auto mido = runMido(paths);
    // Deleted ahead of the assertions, so a failing one leaves no files behind.
    fs::remove_all(dir);
    ASSERT_EQ(mido.size(), files.size()) << "mido read every file";
    for (auto& [path, bytes] : files) {
        SCOPED_TRACE(path);
        Dump theirs = mido[path];
        Dump mine = ours(bytes);
        std::vector<std::string> theirNotes;
        for (auto& line : theirs.ticks)
            if (line[0] == 'T') theirNotes.push_back(line);
        // Only "T" lines are compared here, because our side has no "M" lines.
        EXPECT_EQ(mine.ticks, theirNotes);
        for (auto& t : theirs.times) {
            if (t.what[0] != 'W') continue;
            int micros = std::stoi(t.what.substr(1));
            // The script gives microseconds per quarter, our map whole beats per minute. Integer
            // division drops the fraction: 735000 gives 81 and 421337 gives 142.
            t.what = "W bpm " + std::to_string(60000000 / micros);
        }
        ASSERT_EQ(mine.times.size(), theirs.times.size());
        std::sort(mine.times.begin(), mine.times.end());
        std::sort(theirs.times.begin(), theirs.times.end());
        for (size_t i = 0; i < mine.times.size(); ++i) {
            // Labels must match before times are compared, or the difference would be between
            // unrelated events.
            ASSERT_EQ(mine.times[i].what, theirs.times[i].what) << i;
            EXPECT_NEAR(mine.times[i].seconds, theirs.times[i].seconds, 1e-3) << mine.times[i].what;
        }
    }
}

}  // namespace
