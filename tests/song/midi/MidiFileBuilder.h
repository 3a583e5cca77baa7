/*
 * Assembles MIDI files byte by byte, so that tests can produce both valid and deliberately damaged
 * input. A Track collects events in its body, chunk puts the name and length in front of that
 * body, and file joins the header with one chunk per track. Nothing is validated and no
 * end-of-track event is added, so callers finish a track with end() unless they want it missing.
 * largeSong and plainSong build longer pieces whose content depends solely on their arguments.
 */
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

using Bytes = std::vector<uint8_t>;

// Builds Standard MIDI File bytes for the tests and the benchmark.
namespace smf {

// Takes int so that expressions such as 0x90 | channel fit in a brace list without narrowing
// errors; the cast keeps the low eight bits.
inline void append(Bytes& out, std::initializer_list<int> bytes) {
    for (int b : bytes) out.push_back(static_cast<uint8_t>(b));
}

// Splits the value into 7-bit groups, lowest first, then writes them in reverse with the high bit
// set on all but the last. 480 gives the groups 0x60 and 3 and is written as 83 60. The do loop
// makes 0 a single byte, and four groups are the limit, so bits above the 28th are dropped.
inline void varLen(Bytes& out, uint32_t value) {
    uint8_t groups[4];
    int n = 0;
    do {
        groups[n++] = value & 0x7F;
        value >>= 7;
    } while (value && n < 4);
    while (n-- > 0) out.push_back(static_cast<uint8_t>(groups[n] | (n ? 0x80 : 0)));
}

// Most significant byte first, keeping the low size bytes: 500000 in three bytes is 07 A1 20.
inline void big(Bytes& out, uint32_t value, int size) {
    for (int i = size - 1; i >= 0; --i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

// Events of one track, each with its delta time.
struct Track {
    Bytes body;
    // Bytes go in exactly as given after the delta time. Leaving out the status byte is how
    // callers write running status or malformed events. Like the other methods it returns the
    // track itself for chaining.
    Track& raw(uint32_t delta, std::initializer_list<int> bytes) {
        varLen(body, delta);
        append(body, bytes);
        return *this;
    }
    // channel must be 0 to 15, because it is or-ed into the low half of the status byte and a
    // larger value would change the event type.
    Track& on(uint32_t delta, int key, int velocity = 64, int channel = 0) {
        return raw(delta, {0x90 | channel, key, velocity});
    }
    Track& off(uint32_t delta, int key, int channel = 0) { return raw(delta, {0x80 | channel, key, 0}); }
    Track& program(uint32_t delta, int program, int channel = 0) {
        return raw(delta, {0xC0 | channel, program});
    }
    Track& tempo(uint32_t delta, uint32_t microsPerQuarter) {
        varLen(body, delta);
        append(body, {0xFF, 0x51, 0x03});
        big(body, microsPerQuarter, 3);
        return *this;
    }
    // The length is itself variable: a text of 200 bytes gets the two length bytes 81 48.
    Track& meta(uint32_t delta, int type, const std::string& text) {
        varLen(body, delta);
        append(body, {0xFF, type});
        varLen(body, static_cast<uint32_t>(text.size()));
        body.insert(body.end(), text.begin(), text.end());
        return *this;
    }
    Track& end(uint32_t delta = 0) { return raw(delta, {0xFF, 0x2F, 0x00}); }
};

// division is written as a plain 16-bit value, so an SMPTE division such as 0xE728 passes through
// unchanged.
inline Bytes header(int format, int tracks, int division) {
    Bytes out{'M', 'T', 'h', 'd', 0, 0, 0, 6};
    big(out, static_cast<uint32_t>(format), 2);
    big(out, static_cast<uint32_t>(tracks), 2);
    big(out, static_cast<uint32_t>(division), 2);
    return out;
}

inline void chunk(Bytes& out, const Bytes& body) {
    append(out, {'M', 'T', 'r', 'k'});
    big(out, static_cast<uint32_t>(body.size()), 4);
    out.insert(out.end(), body.begin(), body.end());
}

// The track count in the header comes from the list, so a test that wants a wrong count patches
// the bytes afterwards.
inline Bytes file(int format, int division, std::initializer_list<Track> tracks) {
    Bytes out = header(format, static_cast<int>(tracks.size()), division);
    for (const Track& t : tracks) chunk(out, t.body);
    return out;
}

// A long two-hand piece: `bars` bars of eighth notes with chords in the left hand, program and
// control changes, running status and a few tempo changes.
inline Bytes largeSong(int bars, int division = 480) {
    Track conductor;
    conductor.meta(0, 3, "conductor").tempo(0, 500000);
    // Changes fall on bars 1, 17, 33 and so on: the first delta is one bar of four quarters, the
    // later ones 16 bars.
    for (int b = 1; b < bars; b += 16)
        conductor.tempo(b == 1 ? 4u * division : 16u * 4 * division, 400000 + 1000 * (b % 97));
    conductor.end();
    Track right;
    right.meta(0, 3, "right").program(0, 0).raw(0, {0xB0, 7, 100});
    Track left;
    left.meta(0, 3, "left").program(0, 40, 1);
    for (int b = 0; b < bars; ++b) {
        for (int i = 0; i < 8; ++i) {
            int key = 60 + (b * 3 + i * 5) % 24;
            right.raw(0, {0x90, key, 80})
                .raw(static_cast<uint32_t>(division / 2), {key, 0});  // running status
        }
        int root = 36 + b % 12;
        // The pitch bend replaces the status in force, so the note-offs after it carry their own.
        // The chord lasts four quarters, the same as the eight eighths of the right hand, which
        // keeps both tracks in step for an even division.
        left.on(0, root, 70, 1).on(0, root + 7, 70, 1).raw(0, {0xE1, 0, 64});
        left.off(static_cast<uint32_t>(4 * division), root, 1).off(0, root + 7, 1);
    }
    right.end();
    left.end();
    return file(1, division, {conductor, right, left});
}

// A plain multi-track arrangement as sequencers write it: a conductor track with one tempo, then
// one instrument track per channel with `notesPerTrack` notes, a few control changes and pitch
// bends. One track in four uses running status with velocity-0 note-offs, the others explicit note-offs.
inline Bytes plainSong(int instruments, int notesPerTrack, int division = 480) {
    Bytes out = header(1, instruments + 1, division);
    Track conductor;
    conductor.meta(0, 3, "conductor")
        .raw(0, {0xFF, 0x58, 0x04, 4, 2, 24, 8})
        .raw(0, {0xFF, 0x59, 0x02, 0, 0})
        .tempo(0, 500000)
        .end(static_cast<uint32_t>(notesPerTrack) * static_cast<uint32_t>(division));
    chunk(out, conductor.body);
    for (int t = 0; t < instruments; ++t) {
        const int channel = t % 16;
        const bool running = t % 4 == 0;
        Track track;
        track.meta(0, 3, "instrument " + std::to_string(t))
            .program(0, (t * 8) % 128, channel)
            .raw(0, {0xB0 | channel, 7, 100})
            .raw(0, {0xB0 | channel, 10, (t * 17) % 128});
        // Ticks passed since the last written event. Whichever event comes next uses them as its
        // delta and, if it is not the note itself, sets them to 0 so that the time is not counted
        // twice.
        uint32_t rest = 0;
        bool noteStatus = false;  // whether the last status sent was this track's note-on
        for (int n = 0; n < notesPerTrack; ++n) {
            const int key = 36 + (n * 7 + t * 5) % 48;
            // At division 480 the lengths cycle through 240, 300 and 360 ticks. The rest after
            // each note fills up to one division, so the track ends at notesPerTrack * division,
            // where the conductor track ends too.
            const uint32_t length = static_cast<uint32_t>(division / 2 + (n % 3) * division / 8);
            if (n % 32 == 0) {
                track.raw(rest, {0xB0 | channel, 11, 64 + n % 64});
                rest = 0;
                // A control change or pitch bend ends the running note-on status, so the next note
                // has to send its status byte again.
                noteStatus = false;
            }
            if (n % 64 == 16) {
                track.raw(rest, {0xE0 | channel, 0, 64 + n % 32});
                rest = 0;
                noteStatus = false;
            }
            if (!running) {
                track.on(rest, key, 70 + n % 40, channel).off(length, key, channel);
            } else if (noteStatus) {
                track.raw(rest, {key, 70 + n % 40}).raw(length, {key, 0});
            } else {
                track.on(rest, key, 70 + n % 40, channel).raw(length, {key, 0});
                noteStatus = true;
            }
            rest = static_cast<uint32_t>(division) - length;
        }
        track.end(rest);
        chunk(out, track.body);
    }
    return out;
}

}  // namespace smf
