/*
 * Reads a track chunk in two passes and then lets a caller walk its events. The first pass copies
 * the chunk, checks and counts its events and hands the tempo changes to the song; the second
 * builds timed events from that copy, so it has to wait until the song's tempo map is complete.
 * Both passes run the same decoder on a local copy of the decoding state and write it back at the
 * end. The events live in blocks owned by the track, and meta events point into the copied chunk,
 * so both must stay in place while events are in use.
 */
#include "song/MIDITrack.h"

#include <cstring>
#include <cwchar>

#include "LogTags.h"
#include "engine/base/Log.h"
#include "engine/services/MessageBox.h"
#include "song/MIDISong.h"

namespace {

constexpr uint8_t kMetaTempo = 0x51;
constexpr uint8_t kMetaTrackName = 3;
constexpr uint8_t kMetaInstrumentName = 4;

wchar_t staticbuff[1024];

// Programs are the raw data byte of a program change, so they count from 0. 52 to 54 lie between
// the accepted values and fail.
bool isViolinProgram(uint8_t program) {
    return program == 55 || (program >= 40 && program <= 51);
}

// Microseconds per quarter note of a tempo event, 0 when it has too few bytes.
uint32_t tempoValue(const unsigned char* data, int64_t length) {
    // The bytes come high one first: 07 A1 20 gives 500000, which is 120 beats a minute. The 0 for
    // a shorter event makes Parse leave the tempo out.
    if (length < 3) return 0;
    return (uint32_t{data[0]} << 16) | (uint32_t{data[1]} << 8) | data[2];
}

}  // namespace

unsigned char* ChangeEndianShort(unsigned char* p) {
    std::swap(p[0], p[1]);
    return p;
}

unsigned char* ChangeEndianLong(unsigned char* p) {
    std::swap(p[0], p[3]);
    std::swap(p[1], p[2]);
    return p;
}

int32_t DecodeVarLen(const unsigned char*& p, const unsigned char* end) {
    int32_t value = 0;
    const unsigned char* q = p;
    for (int i = 0; i < 4; ++i) {
        if (q >= end) return -1;
        unsigned char byte = *q++;
        // Each byte adds seven bits: 81 48 gives 1 * 128 + 72 = 200. Four bytes fill at most 28
        // bits, so a good value is never negative and -1 stays free for failure.
        value = (value << 7) | (byte & 0x7F);
        if (!(byte & 0x80)) {
            p = q;
            return value;
        }
    }
    return -1;
}

void EncodeVarLen(unsigned char*& p, uint32_t value) {
    value &= 0x0FFFFFFF;
    bool started = false;
    for (int shift = 21; shift > 0; shift -= 7) {
        // Leading zero groups are skipped, but once a group is written the zero groups after it
        // must follow: 200 becomes 81 48, 16384 becomes 81 80 00. The last group is written in any
        // case, so 0 takes one byte.
        uint32_t group = (value >> shift) & 0x7F;
        if (group || started) {
            *p++ = static_cast<unsigned char>(group | 0x80);
            started = true;
        }
    }
    *p++ = static_cast<unsigned char>(value & 0x7F);
}

const wchar_t* MakeTCHAR(const char* bytes) {
    size_t i = 0;
    // A null pointer gives an empty text. The cast through unsigned char keeps bytes from 128 up
    // from being sign-extended. The next call overwrites the result.
    for (; bytes && bytes[i] && i + 1 < std::size(staticbuff); ++i)
        staticbuff[i] = static_cast<wchar_t>(static_cast<unsigned char>(bytes[i]));
    staticbuff[i] = 0;
    return staticbuff;
}

int COPYTCHAR(wchar_t* dst, size_t size, const wchar_t* src) {
    // Without room for even the terminator nothing is written. A null `src` gives an empty text.
    if (!dst || size == 0) return 0;
    size_t n = 0;
    for (; src && src[n] && n + 1 < size; ++n) dst[n] = src[n];
    dst[n] = 0;
    return static_cast<int>(n);
}

MIDITrack::MIDITrack(MIDISong* song) : ownerSong_(song) {}

MIDITrack::~MIDITrack() {
    destroyEvents();
}

// Fills `d` but leaves `d.readPos` alone; advance moves it to `nextPos`. After a failure the read
// position therefore still names the bad event, which Parse puts in its log line. Channel events
// return 0.
template <class State>
inline int64_t MIDITrack::decodeAt(const unsigned char* begin, const unsigned char* end, State& d) {
    const unsigned char* p = begin + d.readPos;
    int32_t delta = DecodeVarLen(p, end);
    // A delta time with nothing after it is refused too, so there is a byte to read below.
    if (delta < 0 || p >= end) return -1;
    d.delta = delta;
    if (*p & 0x80) {
        d.eventType = static_cast<uint8_t>(*p >> 4);
        d.runningType = d.eventType;
        d.eventChannel = *p & 0x0F;
        ++p;
    } else {
        if (d.runningType < 8) return -1;  // data byte without any status before it
        // Running status: the channel also stays as the last status byte set it. In 90 3C 40 00 3E
        // 40 the 00 is a delta time and 3E 40 a second note-on on channel 0.
        d.eventType = d.runningType;
    }
    d.dataLength = 0;
    switch (d.eventType) {
        case 12:
        case 13:
            if (end - p < 1) return -1;
            d.eventData1 = *p++;
            break;
        case 8:
        case 9:
        case 10:
        case 11:
        case 14:
            if (end - p < 2) return -1;
            d.eventData1 = *p++;
            d.eventData2 = *p++;
            // A note-on with velocity 0 counts as a note-off. `runningType` keeps 9, so the next
            // event without a status byte is read as a note-on again.
            if (d.eventType == MIDINote::kNoteOn && d.eventData2 == 0) d.eventType = MIDINote::kNoteOff;
            break;
        default: {  // 15: meta or system exclusive
            // Only a meta event has a type byte in front of its length.
            if (d.eventChannel == 15) {
                if (p >= end) return -1;
                d.eventData1 = *p++;
            }
            int32_t length = DecodeVarLen(p, end);
            // Compared with the bytes left before `p` moves, so a large length never forms a
            // pointer past the chunk.
            if (length < 0 || length > end - p) return -1;
            d.dataLength = length;
            d.metaData = static_cast<size_t>(p - begin);
            p += length;
            break;
        }
    }
    d.nextPos = static_cast<size_t>(p - begin);
    d.isDecoded = true;
    return d.dataLength;
}

bool MIDITrack::Parse(const unsigned char*& pos, const unsigned char* end, int32_t& maxMetaLength) {
    maxMetaLength = 0;
    if (end - pos < 8 || std::memcmp(pos, "MTrk", 4) != 0) {
        engine::MessageBox::show("Error", "This is not a MIDI track.");
        return false;
    }
    uint32_t length = (uint32_t{pos[4]} << 24) | (uint32_t{pos[5]} << 16) | (uint32_t{pos[6]} << 8) | pos[7];
    // Compared in 64 bits, so even a length of 0xFFFFFFFF cannot wrap. `pos` moves only after the
    // whole chunk has passed.
    if (length > static_cast<uint64_t>(end - pos - 8)) {
        engine::logAt(engine::LogLevel::Warning, logtag::kSongs,
                      "MIDI track chunk of %u bytes runs past the end of the file", length);
        engine::MessageBox::show("Error", "This is not a MIDI track.");
        return false;
    }
    chunkData_.assign(pos + 8, pos + 8 + length);
    ResetTrack();
    const unsigned char* const chunk = chunkData_.data();
    const unsigned char* const chunkEnd = chunk + chunkData_.size();
    WalkState d(decode_);
    int32_t notes = noteCount_;
    int32_t others = otherCount_;
    bool ok = true;
    while (d.readPos < chunkData_.size()) {
        int64_t dataLength = decodeAt(chunk, chunkEnd, d);
        if (dataLength < 0) {
            ok = false;
            break;
        }
        if (d.eventType == MIDINote::kNoteOff || d.eventType == MIDINote::kNoteOn) {
            ++notes;
            channelUsed_[d.eventChannel] = true;
        } else if (d.eventType >= 10 && d.eventType <= 14) {
            ++others;
        } else if (d.eventChannel == 15) {
            if (dataLength > maxMetaLength) maxMetaLength = static_cast<int32_t>(dataLength);
            const unsigned char* data = chunk + d.metaData;
            if (d.eventData1 == kMetaTempo) {
                // A value of 0 must not get through, as it divides here: 500000 gives 120 BPM,
                // 700000 gives 85 with the fraction cut. The tick adds the delta because advance
                // has not run yet.
                if (uint32_t value = tempoValue(data, dataLength)) {
                    ownerSong_->countTempoEvent();
                    ownerSong_->AddTempoChange(d.tick + d.delta, static_cast<int32_t>(60000000u / value),
                                               value);
                } else {
                    engine::logAt(engine::LogLevel::Warning, logtag::kSongs,
                                  "MIDI tempo of 0 at tick %lld ignored",
                                  static_cast<long long>(d.tick + d.delta));
                }
            } else {
                // Tempo events stay out of this count because Parse2 builds no event for them and
                // sizes its storage by the counts.
                ++others;
                if (d.eventData1 == kMetaTrackName) readName(trackName_, d.metaData, d.dataLength);
                if (d.eventData1 == kMetaInstrumentName) readName(instrumentName_, d.metaData, d.dataLength);
            }
        } else if (d.eventChannel == 0 || d.eventChannel == 7) {
            // System exclusive events, F0 and F7. Other system statuses are stepped over here and
            // get no event in Parse2 either.
            ++others;
        }
        advance(d);
    }
    // Needed after a failure as well, since the log line below takes the position from `decode_`.
    d.store(decode_);
    noteCount_ = notes;
    otherCount_ = others;
    if (!ok) {
        engine::logAt(engine::LogLevel::Warning, logtag::kSongs,
                      "MIDI track: event at byte %zu is cut off or not a MIDI event", decode_.readPos);
        engine::MessageBox::show("Error", "This is not a MIDI track.");
        return false;
    }
    pos += 8 + length;
    isParsed_ = true;
    return true;
}

void MIDITrack::readName(std::wstring& name, size_t metaData, int64_t dataLength) const {
    // Cleared first, so the last name event of the track wins. A zero byte ends the name early.
    name.clear();
    size_t length = static_cast<size_t>(dataLength);
    if (length > kNameLength) length = kNameLength;
    const unsigned char* data = chunkData_.data() + metaData;
    for (size_t i = 0; i < length && data[i]; ++i) name.push_back(static_cast<wchar_t>(data[i]));
}

int64_t MIDITrack::DecodeEvent() {
    return decodeAt(chunkData_.data(), chunkData_.data() + chunkData_.size(), decode_);
}

bool MIDITrack::NextEvent() {
    // The step uses the `nextPos` of a DecodeEvent before it. advance clears the flag, so each
    // step needs a new decode.
    if (!decode_.isDecoded) {
        engine::MessageBox::show("Error", "Current parsing position has not been decoded");
        return false;
    }
    advance(decode_);
    return GoodEvent();
}

void MIDITrack::Parse2() {
    destroyEvents();
    const size_t count = static_cast<size_t>(otherCount_) + static_cast<size_t>(noteCount_);
    events_.reserve(count);
    // Only the total of the other events is known, so each gets the room of the largest kind.
    // Should the estimate fall short, make opens a further block and the events already made stay
    // put.
    store_.reserve(
        static_cast<size_t>(noteCount_) * sizeof(MIDINote) +
        static_cast<size_t>(otherCount_) *
            std::max({sizeof(MIDIChanDouble), sizeof(MIDIChanSingle), sizeof(MIDIMeta), sizeof(MIDISystem)}));
    ResetTrack();
    currentProgram_ = 0;
    const int32_t division = ownerSong_->getDivision();
    const unsigned char* const begin = chunkData_.data();
    const unsigned char* const end = begin + chunkData_.size();
    size_t tempo = 0;  // the tempo map entry reached
    WalkState d(decode_);
    while (d.readPos < chunkData_.size()) {
        if (decodeAt(begin, end, d) < 0) break;  // the first pass has checked every event
        const int64_t at = d.tick + d.delta;
        MIDIEvent* event = nullptr;
        if (d.eventType == MIDINote::kNoteOff || d.eventType == MIDINote::kNoteOn) {
            auto* note = store_.make<MIDINote>(d.eventType, d.eventChannel, d.eventData1, d.eventData2);
            // The program is held per track: a change on any of its channels applies to the notes
            // that follow.
            note->program = currentProgram_;
            note->deltaTime = d.delta;
            note->absTime = at;
            // A quarter note counts 2: a delta of 240 at division 480 gives 1.
            note->beats = static_cast<float>(2.0 * d.delta / division);
            // Notes are collected only while the song has no violin track set. The song's list
            // borrows the pointers; the notes still belong to this track's store.
            if (isViolinProgram(currentProgram_) && ownerSong_->getViolinTrack() == -1) {
                note->isViolin = true;
                ownerSong_->addViolinNote(note);
            }
            event = note;
        } else if (d.eventType == 10 || d.eventType == 11 || d.eventType == 14) {
            event = store_.make<MIDIChanDouble>(d.eventType, d.eventChannel, d.eventData1, d.eventData2);
        } else if (d.eventType == 12 || d.eventType == 13) {
            event = store_.make<MIDIChanSingle>(d.eventType, d.eventChannel, d.eventData1);
            if (d.eventType == 12) currentProgram_ = d.eventData1;
        } else if (d.eventChannel == 15) {
            const unsigned char* data = begin + d.metaData;
            if (d.eventData1 != kMetaTempo) {  // tempo changes went to the song in the first pass
                auto* meta = store_.make<MIDIMeta>(d.eventData1, 0);
                meta->length = static_cast<uint32_t>(d.dataLength);
                meta->data = data;
                event = meta;
            }
        } else if (d.eventChannel == 0 || d.eventChannel == 7) {
            auto* system = store_.make<MIDISystem>(static_cast<uint8_t>(0xF0 | d.eventChannel), 0);
            system->length = static_cast<uint32_t>(d.dataLength);
            system->data = begin + d.metaData;
            event = system;
        }
        if (event) {
            // Through a double, as the tick was once kept in `time`.
            event->time = ownerSong_->CalcRealTime(static_cast<int64_t>(static_cast<double>(at)), tempo);
            event->Trace();
            // Meta events count as well, so an end-of-track event can put this later than the last
            // note.
            lastTime_ = event->time;
            events_.push_back(event);
        }
        advance(d);
    }
    d.store(decode_);
    // The cursor is left past the last event, so a walk has to begin with ResetTrack.
    cursor_ = static_cast<int32_t>(events_.size());
}

void MIDITrack::destroyEvents() {
    // The events were constructed in place inside the store, so their destructors must run by hand
    // before release frees the memory.
    for (MIDIEvent* event : events_) event->~MIDIEvent();
    events_.clear();
    store_.release();
}

void MIDITrack::EventStore::reserve(size_t bytes) {
    // When the current block is too small its remaining room goes unused. Older blocks are kept
    // and never moved, so pointers to their events hold.
    if (room_ >= bytes) return;
    const size_t units = (bytes + sizeof(std::max_align_t) - 1) / sizeof(std::max_align_t);
    blocks_.emplace_back(new std::max_align_t[units]);
    top_ = reinterpret_cast<unsigned char*>(blocks_.back().get());
    room_ = units * sizeof(std::max_align_t);
}

void MIDITrack::EventStore::release() {
    blocks_.clear();
    top_ = nullptr;
    room_ = 0;
}

MIDITrack* MIDITrack::ResetTrack() {
    // Rewinds the cursor over the built events and the decoder's byte position together; events,
    // counts and names stay.
    cursor_ = 0;
    decode_.tick = 0;
    decode_.readPos = 0;
    decode_.isDecoded = false;
    return this;
}

MIDIEvent* MIDITrack::GetCurEvent() const {
    if (cursor_ < 0 || AtEnd()) return nullptr;
    return events_[static_cast<size_t>(cursor_)];
}

double MIDITrack::RealTime() const {
    MIDIEvent* event = GetCurEvent();
    // An ended track reports a time behind every event before 1000000 seconds, so a search for the
    // earliest track prefers one that still has such events.
    return event ? event->time : kEndTime;
}

void MIDITrack::SendMSG(unsigned char* buffer) {
    if (MIDIEvent* event = GetCurEvent()) event->SendMSG(buffer);
}

int MIDITrack::NextChannel(int channel) const {
    // Start with -1 and pass each result back in: with notes on channels 0 and 9 the calls give 0,
    // 9 and -1.
    for (int c = channel < -1 ? 0 : channel + 1; c < 16; ++c) {
        if (channelUsed_[c]) return c;
    }
    return -1;
}

void MIDITrack::UsedNotes(int channel, int32_t counts[128]) {
    for (int i = 0; i < 128; ++i) counts[i] = 0;
    for (ResetTrack(); !AtEnd(); NextEventPlay()) {
        MIDIEvent* event = GetCurEvent();
        // Note-ons with velocity 0 became note-offs in decoding, so they are not counted.
        if (!event->IsNoteEv() || event->type != MIDINote::kNoteOn || event->channel != channel) continue;
        ++counts[static_cast<MIDINote*>(event)->data1 & 0x7F];
    }
}

void MIDITrack::TurnOffAllNotes() {
    for (int c = 0; c < 16; ++c) {
        if (!channelUsed_[c]) continue;
        // Sent straight from the stack: it does not enter `events_` and leaves the cursor alone.
        MIDIChanDouble off(MIDIChanDouble::kControlChange, static_cast<uint8_t>(c), 120, 0);
        off.time = static_cast<double>(decode_.tick + decode_.delta);
        off.SendMSG(nullptr);
    }
}
