/*
 * Reads a MIDI file into tracks, turns ticks into seconds and then plays the events, lists them as
 * game notes or steps through the violin part. Parse reads the chunks first, sorts the tempo
 * changes and only then has each track compute its times, since a tempo in one track governs the
 * others. Playback, ExtractNotes and nextNote all move the same track positions, so each use
 * should start from a rewind. The Mapper below is a separate shared table that ties listed notes
 * to keyboard, MIDI and gamepad codes; ExtractNotes takes its note total from there.
 */
#include "song/MIDISong.h"

#include <algorithm>
#include <cstring>
#include <cwchar>

#include "LogTags.h"
#include "engine/base/Log.h"
#include "engine/services/MessageBox.h"

// Song seconds that pass per real second, indexed by difficulty_. At level 2 a frame of 0.1 s
// moves the song 0.05 s, so it plays at half speed.
const double DifficultyTime[4] = {1.0, 0.75, 0.5, 0.33};

namespace {

// MIDI files store the high byte first: 0x01 0xE0 gives 480. The caller checks that the bytes
// exist.
uint32_t readBig16(const unsigned char* p) {
    return (uint32_t{p[0]} << 8) | p[1];
}
uint32_t readBig32(const unsigned char* p) {
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}

// Parse makes the first track whose program passes this test the violin track.
bool isViolinProgram(uint8_t program) {
    return program == 55 || (program >= 40 && program <= 51);
}

void notAMidiFile(const char* why) {
    engine::logAt(engine::LogLevel::Warning, logtag::kSongs, "MIDI file refused: %s", why);
    engine::MessageBox::show("Error", "This is not a MIDI file.");
}

}  // namespace

MIDISong::MIDISong() = default;

MIDISong::~MIDISong() {
    Clear();
}

// Also puts the difficulty back to 0, so a level set before Parse is lost. The tempo map is not
// touched here; Parse empties it itself.
void MIDISong::Clear() {
    tracks_.clear();
    violinNotes_.clear();
    trackCount_ = 0;
    tempoCount_ = 0;
    difficulty_ = 0;
    violinCursor_ = 0;
    violinPairCount_ = 0;
    isValid_ = false;
    tempo_ = kDefaultTempo;
    violinTrack_ = -1;
}

// Gives null for an index outside the list, including the -1 that means no violin track.
MIDITrack* MIDISong::getTrack(int32_t index) const {
    if (index < 0 || index >= static_cast<int32_t>(tracks_.size())) return nullptr;
    return tracks_[static_cast<size_t>(index)].get();
}

// On a bad track chunk the result is false and isValid_ stays false, but the tracks read before it
// remain in tracks_.
bool MIDISong::Parse(const unsigned char* data, size_t size) {
    Clear();
    tempoMap_.clear();
    // The size test comes first because the header reads reach up to byte 13: tag, length, format,
    // track count and division.
    if (!data || size < 14 || std::memcmp(data, "MThd", 4) != 0 || readBig32(data + 4) != 6) {
        notAMidiFile("no header chunk of length 6");
        return false;
    }
    uint32_t format = readBig16(data + 8);
    if (format >= 2) {
        engine::MessageBox::show("Error", "This is not MIDI specification 0 or 1.");
        return false;
    }
    uint32_t division = readBig16(data + 12);
    // With the top bit set, the low byte holds ticks per frame. Either zero would end up as a
    // divisor in the time calculations.
    if (division == 0 || ((division & 0x8000) && (division & 0xFF) == 0)) {
        notAMidiFile("time division of 0");
        return false;
    }
    format_ = static_cast<int32_t>(format);
    trackCount_ = static_cast<int32_t>(readBig16(data + 10));
    division_ = static_cast<int32_t>(division);
    messageBuffer_.clear();
    maxMetaLength_ = 0;

    // First pass, with the tempo changes. A bad chunk ends the reading: the chunks after it
    // cannot be found.
    ResetTempoChanges();
    const unsigned char* pos = data + 14;
    const unsigned char* end = data + size;
    isValid_ = true;
    int32_t mostNotes = 0;
    for (int32_t i = 0; i < trackCount_; ++i) {
        auto track = std::make_unique<MIDITrack>(this);
        int32_t trackMeta = 0;
        // Nothing in this loop moves pos, so the track's Parse has to leave it at the next chunk.
        if (!track->Parse(pos, end, trackMeta)) {
            isValid_ = false;
            if (trackCount_ - i > 1)
                engine::logAt(engine::LogLevel::Warning, logtag::kSongs,
                              "MIDI file: %d tracks after a bad chunk not read", trackCount_ - i - 1);
            break;
        }
        maxMetaLength_ = std::max(maxMetaLength_, trackMeta);
        mostNotes = std::max(mostNotes, track->getNoteCount());
        tracks_.push_back(std::move(track));
    }
    violinNotes_.reserve(static_cast<size_t>(mostNotes));
    if (!isValid_) {
        tempoMap_.clear();
        return false;
    }
    // Must come after all the tracks are read and before Parse2, which needs the finished tempo
    // map to place events in time.
    CalcTempoChanges();

    // Second pass: events in seconds.
    for (size_t i = 0; i < tracks_.size(); ++i) {
        MIDITrack* track = tracks_[i].get();
        track->Parse2();
        if (violinTrack_ == -1 && isViolinProgram(track->getCurrentProgram()))
            violinTrack_ = static_cast<int32_t>(i);
    }
    CalcVoilinNotesCount();
    // With a division in ticks per quarter note, this is the moment the first quarter note ends.
    // The call also leaves tempo_ at the tempo in force there.
    firstBeatTime_ = CalcRealTime(division_);
    return true;
}

void MIDISong::ResetTempoChanges() {
    tempoMap_.clear();
    tempoMap_.reserve(static_cast<size_t>(tempoCount_));
}

void MIDISong::AddTempoChange(int64_t tick, int32_t bpm, uint32_t microsPerQuarter) {
    if (bpm <= 0) return;  // a tempo of 0 would stop the clock
    // Derives the missing length from the rate: 120 beats per minute gives 500000 microseconds per
    // quarter note.
    if (microsPerQuarter == 0) microsPerQuarter = 60000000u / static_cast<uint32_t>(bpm);
    tempoMap_.push_back({tick, bpm, 0.0, microsPerQuarter});
}

// With a division of 480 and 500000 microseconds per quarter note, 480 ticks give 0.5 s. Parse has
// already refused a division of 0.
double MIDISong::secondsOf(int64_t ticks, uint32_t microsPerQuarter) const {
    return static_cast<double>(ticks) * microsPerQuarter / (1000000.0 * division_);
}

// Gives each change its start in seconds by adding the stretch since the one before, at that
// earlier tempo. With division 480, a change to 500000 at tick 0 and one to 250000 at tick 960
// start at 0 s and 1.0 s.
void MIDISong::CalcTempoChanges() {
    // Same ticks keep their reading order, so the later track's tempo wins.
    std::stable_sort(tempoMap_.begin(), tempoMap_.end(),
                     [](const TempoChange& a, const TempoChange& b) { return a.tick < b.tick; });
    for (size_t k = 0; k < tempoMap_.size(); ++k) {
        if (k == 0) {
            // Before the first tempo event the reset tempo applies.
            tempoMap_[0].seconds = secondsOf(tempoMap_[0].tick, kDefaultMicros);
            continue;
        }
        const TempoChange& before = tempoMap_[k - 1];
        tempoMap_[k].seconds =
            before.seconds + secondsOf(tempoMap_[k].tick - before.tick, before.microsPerQuarter);
    }
}

double MIDISong::CalcRealTime(int64_t tick) {
    if (isSmpte()) {
        // The high byte is the frame rate stored as a negative number. For 0xE728 it is 0xE7, or
        // -25, so 25 frames of 40 ticks make 1000 ticks per second.
        int framesPerSecond = -static_cast<int8_t>(static_cast<uint8_t>(division_ >> 8));
        int ticksPerFrame = division_ & 0xFF;
        return static_cast<double>(tick) / (double(framesPerSecond) * ticksPerFrame);
    }
    // Finds the first change after the tick; the one before it governs, even when it falls on this
    // very tick. In the example at CalcTempoChanges, tick 1200 gives 1.0 + 0.125 = 1.125 s.
    auto after = std::upper_bound(tempoMap_.begin(), tempoMap_.end(), tick,
                                  [](int64_t t, const TempoChange& e) { return t < e.tick; });
    if (after == tempoMap_.begin()) {
        tempo_ = kDefaultTempo;
        return secondsOf(tick, kDefaultMicros);
    }
    const TempoChange& entry = *(after - 1);
    tempo_ = entry.bpm;
    return entry.seconds + secondsOf(tick - entry.tick, entry.microsPerQuarter);
}

// Same result as the version above, but next remembers how many changes lie at or before the last
// tick. Rising ticks only step it forward; an earlier tick or a cursor past the end triggers a new
// binary search.
double MIDISong::CalcRealTime(int64_t tick, size_t& next) {
    if (isSmpte()) return CalcRealTime(tick);
    const size_t count = tempoMap_.size();
    if (next > count || (next > 0 && tempoMap_[next - 1].tick > tick)) {
        next =
            static_cast<size_t>(std::upper_bound(tempoMap_.begin(), tempoMap_.end(), tick,
                                                 [](int64_t t, const TempoChange& e) { return t < e.tick; }) -
                                tempoMap_.begin());
    }
    while (next < count && tempoMap_[next].tick <= tick) ++next;
    if (next == 0) {
        tempo_ = kDefaultTempo;
        return secondsOf(tick, kDefaultMicros);
    }
    const TempoChange& entry = tempoMap_[next - 1];
    tempo_ = entry.bpm;
    return entry.seconds + secondsOf(tick - entry.tick, entry.microsPerQuarter);
}

// Length of a span at the tempo last stored in tempo_, ignoring any change inside the span. At 120
// beats per minute and division 480, 240 ticks give 0.25 s.
double MIDISong::TempoTime(int64_t ticks) const {
    if (tempo_ <= 0 || division_ <= 0) return 0.0;
    return static_cast<double>(ticks) * 60.0 / (double(tempo_) * division_);
}

// Counts a note-off only when it matches the latest note-on, so overlapping notes are not all
// counted: on 60, on 64, off 60, off 64 makes one pair.
void MIDISong::CalcVoilinNotesCount() {
    violinPairCount_ = 0;
    int channel = -1;
    int key = -1;
    for (MIDINote* note : violinNotes_) {
        if (note->type == MIDINote::kNoteOn) {
            channel = note->channel;
            key = note->data1;
        } else if (note->channel == channel && note->data1 == key) {
            ++violinPairCount_;
            // Cleared so that a repeated note-off is not counted again.
            channel = key = -1;
        }
    }
    violinCursor_ = 0;
}

void MIDISong::rewindTracks() {
    for (auto& track : tracks_) track->ResetTrack();
}

// Forgets which notes are sounding without sending note-offs, so StopAllTracks has to come first
// if any still sound.
void MIDISong::Ready() {
    violinCursor_ = 0;
    playClock_ = 0.0;
    rewindTracks();
    noteOn_ = {};
}

// Leaves the violin cursor and the sounding-note marks as they are, unlike Ready.
void MIDISong::ReadyBGMusic() {
    playClock_ = 0.0;
    rewindTracks();
}

void MIDISong::Reset() {
    tempo_ = kDefaultTempo;
    playClock_ = 0.0;
    rewindTracks();
    violinCursor_ = 0;
}

void MIDISong::Play() {
    Reset();
    messageBuffer_.assign(static_cast<size_t>(maxMetaLength_) + 16, 0);
}

// Sends the events that have come due since the last call and returns true once every track is at
// its end. With playNotes false, notes are passed over but the other events still go out; with
// playAll false, only the violin track's notes are held back.
bool MIDISong::PlayUpdate(double dt, bool playAll, bool playNotes) {
    int level = difficulty_ >= 0 && difficulty_ < 4 ? difficulty_ : 0;
    playClock_ += DifficultyTime[level] * dt;
    // A millisecond of slack lets an event right on the frame's edge go out now instead of waiting
    // for the next frame because of rounding.
    const double limit = playClock_ + 0.001;
    unsigned char* buffer = messageBuffer_.empty() ? nullptr : messageBuffer_.data();
    bool allDone = true;
    for (size_t i = 0; i < tracks_.size(); ++i) {
        MIDITrack* track = tracks_[i].get();
        while (track->RealTime() <= limit) {
            MIDIEvent* event = track->GetCurEvent();
            if (!event) break;
            if (!event->IsNoteEv()) {
                event->SendMSG(buffer);
            } else if (playNotes && (playAll || static_cast<int32_t>(i) != violinTrack_)) {
                event->SendMSG(buffer);
                auto* note = static_cast<MIDINote*>(event);
                // Only notes that were sent are marked, which is what StopAllTracks relies on.
                markNoteOn(note->channel, note->data1, note->type == MIDINote::kNoteOn);
            }
            // Held-back notes are stepped over too; otherwise the track would stick at the first
            // of them.
            track->NextEventPlay();
        }
        allDone = allDone && track->AtEnd();
    }
    return allDone;
}

void MIDISong::markNoteOn(int channel, int key, bool on) {
    if (channel < 0 || channel > 15 || key < 0 || key > 127) return;
    noteOn_[static_cast<size_t>(channel)][static_cast<size_t>(key)] = on;
}

bool MIDISong::isNoteOn(int channel, int key) const {
    if (channel < 0 || channel > 15 || key < 0 || key > 127) return false;
    return noteOn_[static_cast<size_t>(channel)][static_cast<size_t>(key)];
}

// Silences the keys marked as sounding and clears their marks. The clock and track positions stay,
// so playback can go on from here.
void MIDISong::StopAllTracks() {
    for (int c = 0; c < 16; ++c) {
        for (int k = 0; k < 128; ++k) {
            if (!noteOn_[c][k]) continue;
            MIDINote off(MIDINote::kNoteOff, static_cast<uint8_t>(c), static_cast<uint8_t>(k), 0);
            off.SendMSG(nullptr);
            noteOn_[c][k] = false;
        }
    }
}

// Pairs the note-ons and note-offs of playTrack_ into records and returns how many there are.
// total comes from the Mapper's list and songLength from the longest track, so both are set even
// when there is no such track. The track is left at its end.
int32_t MIDISong::ExtractNotes(std::vector<MIDINoteGame>& records, int32_t& total, const uint8_t keyMap[128],
                               double& songLength) {
    tempo_ = kDefaultTempo;
    playClock_ = 0.0;
    rewindTracks();
    violinCursor_ = 0;
    total = Mapper::Map()->listedNoteTotal();
    songLength = 0.0;
    for (auto& track : tracks_) songLength = std::max(songLength, track->getLastTime());
    records.clear();
    MIDITrack* track = getTrack(playTrack_);
    if (!track) return 0;
    records.reserve(static_cast<size_t>(track->getNoteCount()));
    // Open records per key, oldest first.
    std::array<std::vector<size_t>, 128> open;
    // Works by index, because a pointer into records would break if the vector had to grow.
    auto close = [&](size_t index, const MIDINote* note, double end, uint8_t velocity) {
        MIDINoteGame& record = records[index];
        record.end = end;
        record.offStatus = static_cast<uint8_t>(0x80 + (note->channel & 0x0F));
        record.offKey = note->data1;
        record.offVelocity = velocity;
    };
    for (track->ResetTrack(); !track->AtEnd(); track->NextEventPlay()) {
        MIDIEvent* event = track->GetCurEvent();
        if (!event->IsNoteEv()) continue;
        auto* note = static_cast<MIDINote*>(event);
        // A map entry of 255 leaves the key out; a null map keeps every key.
        if (keyMap && keyMap[note->data1 & 0x7F] == 255) continue;
        std::vector<size_t>& sameKey = open[note->data1 & 0x7F];
        if (note->type == MIDINote::kNoteOn) {
            for (size_t index : sameKey) {
                double start = records[index].start;
                // A second note-on ends the note still open on that key. After a start at 1.000,
                // one at 1.500 ends it at 1.500, but one at 1.004 is within 5 ms and ends it at
                // 1.002, halfway between.
                close(index, note, note->time - start > 0.005 ? note->time : (start + note->time) / 2.0, 0);
            }
            // Leaves at most one open record per key once the new one is added.
            sameKey.clear();
            MIDINoteGame record;
            record.start = note->time;
            record.onStatus = static_cast<uint8_t>(0x90 + (note->channel & 0x0F));
            record.key = note->data1;
            record.velocity = note->data2;
            sameKey.push_back(records.size());
            records.push_back(record);
        } else if (!sameKey.empty()) {
            close(sameKey.front(), note, note->time, note->data2);
            sameKey.erase(sameKey.begin());
        }
    }
    return static_cast<int32_t>(records.size());
}

// Goes through one track to its end before the next, not in order of time. It sends the other
// events and selected plain notes on the way, and stops at a selected violin note-off with the
// pair in on and off. The pointers in others belong to the tracks and are valid only while those
// exist.
bool MIDISong::nextNote(MIDINote& on, MIDINote& off, std::vector<MIDIEvent*>& others) {
    others.clear();
    unsigned char* buffer = messageBuffer_.empty() ? nullptr : messageBuffer_.data();
    for (size_t i = 0; i < tracks_.size(); ++i) {
        MIDITrack* track = tracks_[i].get();
        for (; !track->AtEnd(); track->NextEventPlay()) {
            MIDIEvent* event = track->GetCurEvent();
            if (!event->IsNoteEv()) {
                event->SendMSG(buffer);
                others.push_back(event);
                continue;
            }
            auto* note = static_cast<MIDINote*>(event);
            bool selected = !playSelectedOnly_ ||
                            (static_cast<int32_t>(i) == playTrack_ && note->channel == playChannel_);
            if (!selected) continue;
            if (!note->isViolin) {
                note->SendMSG(buffer);
            } else if (note->type == MIDINote::kNoteOn) {
                on = *note;
            } else {
                off = *note;
                // The return skips the loop's own step, so without this the next call would meet
                // the same note-off again.
                track->NextEventPlay();
                return true;
            }
        }
    }
    return false;
}

// Takes the next matching pair from the violin list. wrapped is only ever set to true here, so the
// caller clears it, and gap keeps its old value when the note-on shares the previous event's tick.
bool MIDISong::nextVoilinNote(MIDINote& on, MIDINote& off, float& gap, bool& wrapped) {
    const int32_t count = getViolinCount();
    // A pair needs two more entries. If the list runs out without one, the cursor stays at the end
    // and calls keep failing until it is reset.
    if (violinCursor_ < 0 || violinCursor_ >= count - 1) return false;
    // The gap is measured from the event just before the cursor, or from tick 0 at the start of
    // the list.
    int64_t previous = violinCursor_ >= 2 ? violinNotes_[static_cast<size_t>(violinCursor_ - 1)]->absTime : 0;
    int channel = -1;
    int key = -1;
    while (violinCursor_ < count) {
        MIDINote* note = violinNotes_[static_cast<size_t>(violinCursor_)];
        ++violinCursor_;
        if (note->type == MIDINote::kNoteOn) {
            on = *note;
            channel = note->channel;
            key = note->data1;
            // The gap counts half quarter notes: at division 480, 240 ticks give 1.0 and 480 give
            // 2.0.
            if (note->absTime >= previous + 1)
                gap = static_cast<float>(2.0f * static_cast<float>(note->absTime - previous) /
                                         static_cast<float>(division_));
        } else if (note->channel == channel && note->data1 == key) {
            off = *note;
            // A single leftover entry cannot form a pair, so it also sends the cursor back to the
            // start.
            if (violinCursor_ >= count - 1) {
                wrapped = true;
                violinCursor_ = 0;
            }
            return true;
        }
    }
    return false;
}

// --- Mapper ---

namespace {
Mapper* gMapper = nullptr;
const wchar_t TNull[] = L"";
}  // namespace

Mapper::Mapper() {
    InitMaps();
}

// Creates the shared table on first use. Pointers kept from here are dead after Destroy, and the
// next call builds a fresh table.
Mapper* Mapper::Map() {
    if (!gMapper) gMapper = new Mapper();
    return gMapper;
}

void Mapper::Destroy() {
    delete gMapper;
    gMapper = nullptr;
}

// Each note starts with its own number as MIDI code, no gamepad code and keyboard code 0, which
// stands for no key.
void Mapper::InitMaps() {
    used_.fill(false);
    keyCode_.fill(0);
    for (int i = 0; i < 128; ++i) midiCode_[static_cast<size_t>(i)] = static_cast<uint8_t>(i);
    gamepadCode_.fill(kNone);
    noteListCount_ = 0;
}

void Mapper::ClearKeys() {
    keyCode_.fill(0);
}

uint8_t Mapper::AddIndex(uint8_t note, int32_t count) {
    uint8_t position = AddIndex(note);
    if (position != kNone) noteCounts_[note & 0x7F] = count;
    return position;
}

// Returns the new entry's position, or kNone when all 128 places are taken. Duplicates are not
// looked for: a note added twice has two positions, and searches find the first.
uint8_t Mapper::AddIndex(uint8_t note) {
    if (noteListCount_ >= 128) return kNone;
    noteList_[noteListCount_] = note & 0x7F;
    return noteListCount_++;
}

uint8_t Mapper::NoteIndex(uint8_t note) const {
    for (uint8_t i = 0; i < noteListCount_; ++i) {
        if (noteList_[i] == note) return i;
    }
    return kNone;
}

void Mapper::SwapIndices(uint8_t a, uint8_t b) {
    if (listed(a) && listed(b)) std::swap(noteList_[a], noteList_[b]);
}

// Swaps codes so that no two notes share one. From the starting table, giving note 60 the code 62
// hands code 60 to note 62.
void Mapper::MIDICode(uint8_t position, uint8_t code) {
    if (!listed(position)) return;
    uint8_t note = noteList_[position];
    uint8_t previous = midiCode_[note];
    for (size_t n = 0; n < 128; ++n) {
        if (n != note && midiCode_[n] == code) {
            midiCode_[n] = previous;
            break;
        }
    }
    midiCode_[note] = code;
}

// The Find methods search only the listed notes and return a position in the list, while the Code
// methods below search all 128 notes and return the note number. The two results are not
// interchangeable.
uint8_t Mapper::FindKey(int32_t key) const {
    for (uint8_t i = 0; i < noteListCount_; ++i) {
        if (keyCode_[noteList_[i]] == key) return i;
    }
    return kNone;
}

uint8_t Mapper::FindMIDI(uint8_t code) const {
    for (uint8_t i = 0; i < noteListCount_; ++i) {
        if (midiCode_[noteList_[i]] == code) return i;
    }
    return kNone;
}

uint8_t Mapper::FindGamepad(uint8_t code) const {
    for (uint8_t i = 0; i < noteListCount_; ++i) {
        if (gamepadCode_[noteList_[i]] == code) return i;
    }
    return kNone;
}

uint8_t Mapper::CodeKey(int32_t key) const {
    for (uint8_t n = 0; n < 128; ++n) {
        if (keyCode_[n] == key) return n;
    }
    return kNone;
}

uint8_t Mapper::CodeMIDI(uint8_t code) const {
    for (uint8_t n = 0; n < 128; ++n) {
        if (midiCode_[n] == code) return n;
    }
    return kNone;
}

uint8_t Mapper::CodeGamepad(uint8_t code) const {
    for (uint8_t n = 0; n < 128; ++n) {
        if (gamepadCode_[n] == code) return n;
    }
    return kNone;
}

// Looks strictly after the given position, so a walk over the used notes has to test position 0
// itself.
uint8_t Mapper::GetUsedInd(uint8_t position) const {
    for (int p = position + 1; p < noteListCount_; ++p) {
        if (used_[noteList_[static_cast<size_t>(p)]]) return static_cast<uint8_t>(p);
    }
    return kNone;
}

// The text lives in a member buffer that the next call overwrites, so copy it to keep it. MIDIS
// and GamepadS work the same way, each with its own buffer.
const wchar_t* Mapper::NoteCountS(uint8_t position) {
    if (!listed(position)) return TNull;
    std::swprintf(countText_, std::size(countText_), L"%d", noteCounts_[noteList_[position]]);
    return countText_;
}

const wchar_t* Mapper::MIDIS(uint8_t position) {
    if (!listed(position)) return TNull;
    uint8_t note = noteList_[position];
    // A note that still has its own number as code shows no text.
    if (midiCode_[note] == note) return TNull;
    std::swprintf(midiText_, std::size(midiText_), L"%d", midiCode_[note]);
    return midiText_;
}

const wchar_t* Mapper::GamepadS(uint8_t position) {
    if (!listed(position)) return TNull;
    uint8_t code = gamepadCode_[noteList_[position]];
    if (code == kNone) return TNull;
    std::swprintf(gamepadText_, std::size(gamepadText_), L"%d", code);
    return gamepadText_;
}

const wchar_t* Mapper::UseS(uint8_t position) const {
    return listed(position) && used_[noteList_[position]] ? L"use" : TNull;
}

// Looks at used notes only, in list order. Notes 60, 64, 62 give min 60, max 64, count 3 and
// ordered false. With none used, min is 127 and max 0, so check count before using the range.
void Mapper::FindRange(int32_t& min, int32_t& max, bool& ordered, int32_t& count) {
    min = 127;
    max = 0;
    ordered = true;
    count = 0;
    int previous = -1;
    for (uint8_t i = 0; i < noteListCount_; ++i) {
        uint8_t note = noteList_[i];
        if (!used_[note]) continue;
        ++count;
        min = std::min<int32_t>(min, note);
        max = std::max<int32_t>(max, note);
        if (note < previous) ordered = false;
        previous = note;
    }
    rangeMin_ = min;
    rangeMax_ = max;
    rangeOrdered_ = ordered;
    rangeCount_ = count;
}

// Sums in 64 bits and clamps, so large counts stop at the 32-bit limits instead of overflowing. A
// note listed twice counts twice.
int32_t Mapper::listedNoteTotal() const {
    int64_t sum = 0;
    for (uint8_t i = 0; i < noteListCount_; ++i) sum += noteCounts_[noteList_[i]];
    return static_cast<int32_t>(std::clamp<int64_t>(sum, INT32_MIN, INT32_MAX));
}
