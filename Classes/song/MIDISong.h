#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/base/Ref.h"
#include "song/MIDIEvent.h"
#include "song/MIDITrack.h"

// Speed of the play clock for the difficulty levels 0 to 3.
extern const double DifficultyTime[4];

// One note of a track as start and end times, written by MIDISong::ExtractNotes.
struct MIDINoteGame {
    double start = 0.0;
    double end = 0.0;  // 0 while the note is open
    uint8_t onStatus = 0;
    uint8_t key = 0;
    uint8_t velocity = 0;
    uint8_t offStatus = 0;  // 0 while the note is open
    uint8_t offKey = 0;
    uint8_t offVelocity = 0;
};

// A Standard MIDI File (format 0 or 1) read into tracks of events timed in seconds, with a play
// clock and step-by-step note readers.
class MIDISong : public engine::Ref {
public:
    static constexpr int32_t kDefaultTempo = 120;
    static constexpr uint32_t kDefaultMicros = 500000;

    struct TempoChange {
        int64_t tick = 0;
        int32_t bpm = 0;
        double seconds = 0.0;
        // Times are computed from the exact tempo; `bpm` is its whole part.
        uint32_t microsPerQuarter = 0;
    };

    MIDISong();
    ~MIDISong() override;

    // Reads a whole file of `size` bytes. The bytes are only read (never past `size`) and may be
    // released afterwards: every track keeps its own copy. Failures show an "Error" message box.
    bool Parse(const unsigned char* data, size_t size);
    void Clear();

    // Seconds of an absolute tick; sets `tempo` to the tempo in force there.
    double CalcRealTime(int64_t tick);
    // The same for ticks in rising order, as a track's events are: `next` carries the tempo entry
    // reached from one call to the next (0 to start), so no call searches the whole map.
    double CalcRealTime(int64_t tick, size_t& next);
    // Seconds of a tick count at the current tempo.
    double TempoTime(int64_t ticks) const;
    void ResetTempoChanges();
    // Microseconds per quarter note given (0: taken from the BPM).
    void AddTempoChange(int64_t tick, int32_t bpm, uint32_t microsPerQuarter = 0);
    void CalcTempoChanges();
    void CalcVoilinNotesCount();

    // Rewinding before a walk.
    void Ready();
    void ReadyBGMusic();
    void Reset();
    void Play();
    void SetPlay(int32_t track, int32_t channel) {
        playTrack_ = track;
        playChannel_ = channel;
    }
    void PlayOpts(bool selectedOnly) { playSelectedOnly_ = selectedOnly; }
    // Advances the play clock by `dt` seconds and sends what is due; true once every track ended.
    bool PlayUpdate(double dt, bool playAll, bool playNotes);
    void markNoteOn(int channel, int key, bool on);
    bool isNoteOn(int channel, int key) const;
    // Note-off for every sounding note.
    void StopAllTracks();
    // The notes of track `playTrack` (keys marked 255 in `keyMap` left out) as records; returns
    // how many were written. `total` is the Mapper's note count, `songLength` the last event time.
    int32_t ExtractNotes(std::vector<MIDINoteGame>& records, int32_t& total, const uint8_t keyMap[128],
                         double& songLength);
    // Sends everything up to the next selected violin note-off; true when one was reached.
    bool nextNote(MIDINote& on, MIDINote& off, std::vector<MIDIEvent*>& others);
    // The next violin note pair; `wrapped` when the list starts over.
    bool nextVoilinNote(MIDINote& on, MIDINote& off, float& gap, bool& wrapped);

    int32_t getTrackCount() const { return trackCount_; }
    int32_t getDivision() const { return division_; }
    int32_t getTempo() const { return tempo_; }
    int32_t getFormat() const { return format_; }
    // The tracks read; fewer than the announced count when a chunk was bad.
    const std::vector<std::unique_ptr<MIDITrack>>& getTracks() const { return tracks_; }
    MIDITrack* getTrack(int32_t index) const;
    bool getIsValid() const { return isValid_; }
    bool isSmpte() const { return (division_ & 0x8000) != 0; }
    double getPlayClock() const { return playClock_; }
    int32_t getDifficulty() const { return difficulty_; }
    int32_t getPlayTrack() const { return playTrack_; }
    int32_t getPlayChannel() const { return playChannel_; }
    bool getPlaySelectedOnly() const { return playSelectedOnly_; }
    int32_t getMaxMetaLength() const { return maxMetaLength_; }
    size_t getMessageBufferSize() const { return messageBuffer_.size(); }
    int32_t getTempoCount() const { return tempoCount_; }
    const std::vector<TempoChange>& getTempoMap() const { return tempoMap_; }
    double getFirstBeatTime() const { return firstBeatTime_; }
    int32_t getViolinPairCount() const { return violinPairCount_; }
    int32_t getViolinTrack() const { return violinTrack_; }
    const std::vector<MIDINote*>& getViolinNotes() const { return violinNotes_; }
    int32_t getViolinCount() const { return static_cast<int32_t>(violinNotes_.size()); }
    int32_t getViolinCursor() const { return violinCursor_; }

    // Used by the tracks while reading.
    void countTempoEvent() { ++tempoCount_; }
    void addViolinNote(MIDINote* note) { violinNotes_.push_back(note); }

private:
    void rewindTracks();
    double secondsOf(int64_t ticks, uint32_t microsPerQuarter) const;

    int32_t trackCount_ = 0;
    int32_t division_ = 0;
    int32_t tempo_ = kDefaultTempo;
    int32_t format_ = 0;
    std::vector<std::unique_ptr<MIDITrack>> tracks_;
    bool isValid_ = false;
    double playClock_ = 0.0;
    int32_t difficulty_ = 0;
    int32_t playTrack_ = 0;
    int32_t playChannel_ = 0;
    bool playSelectedOnly_ = false;
    int32_t maxMetaLength_ = 0;
    std::vector<unsigned char> messageBuffer_;
    int32_t tempoCount_ = 0;
    std::vector<TempoChange> tempoMap_;
    double firstBeatTime_ = 0.0;
    int32_t violinPairCount_ = 0;
    int32_t violinTrack_ = -1;
    std::array<std::array<bool, 128>, 16> noteOn_{};
    std::vector<MIDINote*> violinNotes_;
    int32_t violinCursor_ = 0;
};

// Relates each of the 128 note numbers to a keyboard key, a MIDI code and a gamepad code.
class Mapper {
public:
    static constexpr uint8_t kNone = 255;

    static Mapper* Map();
    static void Destroy();

    void InitMaps();
    void ClearKeys();
    uint8_t AddIndex(uint8_t note, int32_t count);
    uint8_t AddIndex(uint8_t note);
    uint8_t NoteIndex(uint8_t note) const;
    void SwapIndices(uint8_t a, uint8_t b);
    void MIDICode(uint8_t position, uint8_t code);
    uint8_t FindKey(int32_t key) const;
    uint8_t FindMIDI(uint8_t code) const;
    uint8_t FindGamepad(uint8_t code) const;
    uint8_t CodeKey(int32_t key) const;
    uint8_t CodeMIDI(uint8_t code) const;
    uint8_t CodeGamepad(uint8_t code) const;
    uint8_t GetUsedInd(uint8_t position) const;
    const wchar_t* NoteCountS(uint8_t position);
    const wchar_t* MIDIS(uint8_t position);
    const wchar_t* GamepadS(uint8_t position);
    const wchar_t* UseS(uint8_t position) const;
    void FindRange(int32_t& min, int32_t& max, bool& ordered, int32_t& count);
    bool LoadMap(const wchar_t*) { return true; }
    bool SaveMap(const wchar_t*) { return true; }

    // Sum of the note counts of the listed notes.
    int32_t listedNoteTotal() const;
    uint8_t getNoteListCount() const { return noteListCount_; }
    uint8_t getListedNote(uint8_t position) const {
        return position < noteListCount_ ? noteList_[position] : kNone;
    }
    uint8_t getMidiCode(uint8_t note) const { return midiCode_[note & 0x7F]; }
    int32_t getNoteCount(uint8_t note) const { return noteCounts_[note & 0x7F]; }

private:
    Mapper();
    bool listed(uint8_t position) const { return position < noteListCount_; }

    std::array<bool, 128> used_{};
    std::array<int32_t, 128> keyCode_{};
    std::array<uint8_t, 128> midiCode_{};
    std::array<uint8_t, 128> gamepadCode_{};
    std::array<int32_t, 128> noteCounts_{};
    std::array<uint8_t, 128> noteList_{};
    uint8_t noteListCount_ = 0;
    int32_t rangeMin_ = 0;
    int32_t rangeMax_ = 0;
    int32_t rangeCount_ = 0;
    bool rangeOrdered_ = false;
    wchar_t countText_[16] = {};
    wchar_t midiText_[16] = {};
    wchar_t gamepadText_[16] = {};
};
