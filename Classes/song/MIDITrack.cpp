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

bool isViolinProgram(uint8_t program) {
    return program == 55 || (program >= 40 && program <= 51);
}

// Microseconds per quarter note of a tempo event, 0 when it has too few bytes.
uint32_t tempoValue(const unsigned char* data, int64_t length) {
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
    for (; bytes && bytes[i] && i + 1 < std::size(staticbuff); ++i)
        staticbuff[i] = static_cast<wchar_t>(static_cast<unsigned char>(bytes[i]));
    staticbuff[i] = 0;
    return staticbuff;
}

int COPYTCHAR(wchar_t* dst, size_t size, const wchar_t* src) {
    if (!dst || size == 0) return 0;
    size_t n = 0;
    for (; src && src[n] && n + 1 < size; ++n) dst[n] = src[n];
    dst[n] = 0;
    return static_cast<int>(n);
}

MIDITrack::MIDITrack(MIDISong* song) : ownerSong_(song) {}

MIDITrack::~MIDITrack() = default;

bool MIDITrack::Parse(const unsigned char*& pos, const unsigned char* end, int32_t& maxMetaLength) {
    maxMetaLength = 0;
    if (end - pos < 8 || std::memcmp(pos, "MTrk", 4) != 0) {
        engine::MessageBox::show("Error", "This is not a MIDI track.");
        return false;
    }
    uint32_t length = (uint32_t{pos[4]} << 24) | (uint32_t{pos[5]} << 16) | (uint32_t{pos[6]} << 8) | pos[7];
    if (length > static_cast<uint64_t>(end - pos - 8)) {
        engine::logAt(engine::LogLevel::Warning, logtag::kSongs,
                      "MIDI track chunk of %u bytes runs past the end of the file", length);
        engine::MessageBox::show("Error", "This is not a MIDI track.");
        return false;
    }
    chunkData_.assign(pos + 8, pos + 8 + length);
    ResetTrack();
    while (GoodEvent()) {
        int64_t dataLength = DecodeEvent();
        if (dataLength < 0) {
            engine::logAt(engine::LogLevel::Warning, logtag::kSongs,
                          "MIDI track: event at byte %zu is cut off or not a MIDI event", readPos_);
            engine::MessageBox::show("Error", "This is not a MIDI track.");
            return false;
        }
        if (eventType_ == MIDINote::kNoteOff || eventType_ == MIDINote::kNoteOn) {
            ++noteCount_;
            channelUsed_[eventChannel_] = true;
        } else if (eventType_ >= 10 && eventType_ <= 14) {
            ++otherCount_;
        } else if (eventChannel_ == 15) {
            if (dataLength > maxMetaLength) maxMetaLength = static_cast<int32_t>(dataLength);
            const unsigned char* data = chunkData_.data() + metaData_;
            if (eventData1_ == kMetaTempo) {
                if (tempoValue(data, dataLength) > 0) {
                    ownerSong_->countTempoEvent();
                } else {
                    engine::logAt(engine::LogLevel::Warning, logtag::kSongs,
                                  "MIDI tempo of 0 at tick %lld ignored",
                                  static_cast<long long>(tick_ + delta_));
                }
            } else {
                ++otherCount_;
                if (eventData1_ == kMetaTrackName) readName(trackName_);
                if (eventData1_ == kMetaInstrumentName) readName(instrumentName_);
            }
        } else if (eventChannel_ == 0 || eventChannel_ == 7) {
            ++otherCount_;
        }
        NextEvent();
    }
    pos += 8 + length;
    isParsed_ = true;
    return true;
}

void MIDITrack::readName(std::wstring& name) const {
    name.clear();
    size_t length = static_cast<size_t>(dataLength_);
    if (length > kNameLength) length = kNameLength;
    const unsigned char* data = chunkData_.data() + metaData_;
    for (size_t i = 0; i < length && data[i]; ++i) name.push_back(static_cast<wchar_t>(data[i]));
}

int64_t MIDITrack::DecodeEvent() {
    const unsigned char* begin = chunkData_.data();
    const unsigned char* end = begin + chunkData_.size();
    const unsigned char* p = begin + readPos_;
    int32_t delta = DecodeVarLen(p, end);
    if (delta < 0 || p >= end) return -1;
    delta_ = delta;
    if (*p & 0x80) {
        eventType_ = static_cast<uint8_t>(*p >> 4);
        runningType_ = eventType_;
        eventChannel_ = *p & 0x0F;
        ++p;
    } else {
        if (runningType_ < 8) return -1;  // data byte without any status before it
        eventType_ = runningType_;
    }
    dataLength_ = 0;
    switch (eventType_) {
        case 12:
        case 13:
            if (end - p < 1) return -1;
            eventData1_ = *p++;
            break;
        case 8:
        case 9:
        case 10:
        case 11:
        case 14:
            if (end - p < 2) return -1;
            eventData1_ = *p++;
            eventData2_ = *p++;
            if (eventType_ == MIDINote::kNoteOn && eventData2_ == 0) eventType_ = MIDINote::kNoteOff;
            break;
        default: {  // 15: meta or system exclusive
            if (eventChannel_ == 15) {
                if (p >= end) return -1;
                eventData1_ = *p++;
            }
            int32_t length = DecodeVarLen(p, end);
            if (length < 0 || length > end - p) return -1;
            dataLength_ = length;
            metaData_ = static_cast<size_t>(p - begin);
            p += length;
            break;
        }
    }
    nextPos_ = static_cast<size_t>(p - begin);
    isDecoded_ = true;
    return dataLength_;
}

bool MIDITrack::NextEvent() {
    if (!isDecoded_) {
        engine::MessageBox::show("Error", "Current parsing position has not been decoded");
        return false;
    }
    readPos_ = nextPos_;
    tick_ += delta_;
    isDecoded_ = false;
    return GoodEvent();
}

void MIDITrack::Parse2() {
    events_.clear();
    events_.reserve(static_cast<size_t>(otherCount_) + static_cast<size_t>(noteCount_));
    ResetTrack();
    currentProgram_ = 0;
    const int32_t division = ownerSong_->getDivision();
    while (GoodEvent()) {
        if (DecodeEvent() < 0) break;  // the first pass has checked every event
        const int64_t at = tick_ + delta_;
        const double time = static_cast<double>(at);
        std::unique_ptr<MIDIEvent> event;
        if (eventType_ == MIDINote::kNoteOff || eventType_ == MIDINote::kNoteOn) {
            auto note = std::make_unique<MIDINote>(eventType_, eventChannel_, eventData1_, eventData2_);
            note->program = currentProgram_;
            note->deltaTime = delta_;
            note->absTime = at;
            note->beats = static_cast<float>(2.0 * delta_ / division);
            if (isViolinProgram(currentProgram_) && ownerSong_->getViolinTrack() == -1) {
                note->isViolin = true;
                ownerSong_->addViolinNote(note.get());
            }
            event = std::move(note);
        } else if (eventType_ == 10 || eventType_ == 11 || eventType_ == 14) {
            event = std::make_unique<MIDIChanDouble>(eventType_, eventChannel_, eventData1_, eventData2_);
        } else if (eventType_ == 12 || eventType_ == 13) {
            event = std::make_unique<MIDIChanSingle>(eventType_, eventChannel_, eventData1_);
            if (eventType_ == 12) currentProgram_ = eventData1_;
        } else if (eventChannel_ == 15) {
            const unsigned char* data = chunkData_.data() + metaData_;
            if (eventData1_ == kMetaTempo) {
                uint32_t value = tempoValue(data, dataLength_);
                if (value > 0) ownerSong_->AddTempoChange(at, static_cast<int32_t>(60000000u / value), value);
            } else {
                auto meta = std::make_unique<MIDIMeta>(eventData1_, 0);
                meta->length = static_cast<uint32_t>(dataLength_);
                meta->data = data;
                event = std::move(meta);
            }
        } else if (eventChannel_ == 0 || eventChannel_ == 7) {
            auto system = std::make_unique<MIDISystem>(static_cast<uint8_t>(0xF0 | eventChannel_), 0);
            system->length = static_cast<uint32_t>(dataLength_);
            system->data = chunkData_.data() + metaData_;
            event = std::move(system);
        }
        if (event) {
            event->time = time;
            events_.push_back(std::move(event));
        }
        NextEvent();
    }
    cursor_ = static_cast<int32_t>(events_.size());
}

void MIDITrack::Parse3() {
    for (auto& event : events_) {
        event->time = ownerSong_->CalcRealTime(static_cast<int64_t>(event->time));
        event->Trace();
        lastTime_ = event->time;
    }
}

MIDITrack* MIDITrack::ResetTrack() {
    cursor_ = 0;
    tick_ = 0;
    readPos_ = 0;
    isDecoded_ = false;
    return this;
}

MIDIEvent* MIDITrack::GetCurEvent() const {
    if (cursor_ < 0 || AtEnd()) return nullptr;
    return events_[static_cast<size_t>(cursor_)].get();
}

double MIDITrack::RealTime() const {
    MIDIEvent* event = GetCurEvent();
    return event ? event->time : kEndTime;
}

void MIDITrack::SendMSG(unsigned char* buffer) {
    if (MIDIEvent* event = GetCurEvent()) event->SendMSG(buffer);
}

int MIDITrack::NextChannel(int channel) const {
    for (int c = channel < -1 ? 0 : channel + 1; c < 16; ++c) {
        if (channelUsed_[c]) return c;
    }
    return -1;
}

void MIDITrack::UsedNotes(int channel, int32_t counts[128]) {
    for (int i = 0; i < 128; ++i) counts[i] = 0;
    for (ResetTrack(); !AtEnd(); NextEventPlay()) {
        MIDIEvent* event = GetCurEvent();
        if (!event->IsNoteEv() || event->type != MIDINote::kNoteOn || event->channel != channel) continue;
        ++counts[static_cast<MIDINote*>(event)->data1 & 0x7F];
    }
}

void MIDITrack::TurnOffAllNotes() {
    for (int c = 0; c < 16; ++c) {
        if (!channelUsed_[c]) continue;
        MIDIChanDouble off(MIDIChanDouble::kControlChange, static_cast<uint8_t>(c), 120, 0);
        off.time = static_cast<double>(tick_ + delta_);
        off.SendMSG(nullptr);
    }
}
