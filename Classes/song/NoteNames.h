#pragma once

#include <array>

// One note name of the song files and its MIDI note number (0 for "empty" and "mute").
struct NoteNameEntry {
    const char* name;
    int midiNumber;
};

constexpr int kNoteNameCount = 90;
constexpr int kNoteNameEmptyIndex = 88;
constexpr int kNoteNameMuteIndex = 89;

// The 88 piano keys from the lowest A up (index i is MIDI 21 + i, sharps with a leading "#"),
// then "empty" and "mute".
extern const std::array<NoteNameEntry, kNoteNameCount> NOTE_NAME_TABLE;
