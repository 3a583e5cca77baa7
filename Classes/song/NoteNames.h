#pragma once

#include <array>

// One note name of the song files and its MIDI note number (0 for "empty" and "mute").
struct NoteNameEntry {
    const char* name;
    int midiNumber;
};

constexpr int NOTE_NAME_COUNT = 90;
constexpr int NOTE_NAME_EMPTY_INDEX = 88;
constexpr int NOTE_NAME_MUTE_INDEX = 89;

// The 88 piano keys from the lowest A up (index i is MIDI 21 + i, sharps with a leading "#"),
// then "empty" and "mute".
extern const std::array<NoteNameEntry, NOTE_NAME_COUNT> NOTE_NAME_TABLE;
