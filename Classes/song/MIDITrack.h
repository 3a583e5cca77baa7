#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "song/MIDIEvent.h"

class MIDISong;

// Byte helpers of the file reader. The endian swaps work in place on the caller's bytes; the
// reader itself never uses them, so the buffer handed to MIDISong::Parse stays as it was.
unsigned char* ChangeEndianShort(unsigned char* p);
unsigned char* ChangeEndianLong(unsigned char* p);
// Reads a variable-length quantity of at most four bytes that ends before `end` and moves `p`
// past it. -1 (and `p` left alone) when the quantity is cut off or longer than four bytes.
int32_t DecodeVarLen(const unsigned char*& p, const unsigned char* end);
// Writes the shortest quantity of a value below 2^28 (one to four bytes) and moves `p` past it.
void EncodeVarLen(unsigned char*& p, uint32_t value);
// Widens a zero-terminated byte text into a shared static buffer of 1024 wide characters
// (longer texts are cut) and returns it.
const wchar_t* MakeTCHAR(const char* bytes);
// Copies `src` with its terminator into `dst` (`size` characters of room, cut to fit) and
// returns the number of characters copied before the terminator.
int COPYTCHAR(wchar_t* dst, size_t size, const wchar_t* src);

// One track chunk of a Standard MIDI File: a private copy of the chunk body and its events.
class MIDITrack {
public:
    static constexpr size_t kNameLength = 255;
    static constexpr double kEndTime = 1000000.0;

    explicit MIDITrack(MIDISong* song);
    ~MIDITrack();
    MIDITrack(const MIDITrack&) = delete;
    MIDITrack& operator=(const MIDITrack&) = delete;

    // First pass over the chunk at `pos` (no byte at or after `end` is read): checks and counts
    // every event. On success `pos` moves to the next chunk and `maxMetaLength` receives the
    // largest meta data length of the track.
    bool Parse(const unsigned char*& pos, const unsigned char* end, int32_t& maxMetaLength);
    // Second pass: builds the events and hands the tempo changes to the song.
    void Parse2();
    // Third pass: event ticks become seconds.
    void Parse3();

    // Decodes the event at the read position; its data length, or -1 when the event runs past
    // the chunk or is not a MIDI event.
    int64_t DecodeEvent();
    bool NextEvent();
    bool GoodEvent() const { return readPos_ < chunkData_.size(); }

    // Cursor over the events.
    MIDITrack* ResetTrack();
    MIDIEvent* GetCurEvent() const;
    void NextEventPlay() { ++cursor_; }
    double RealTime() const;
    void SendMSG(unsigned char* buffer);
    bool AtEnd() const { return cursor_ >= static_cast<int32_t>(events_.size()); }

    // The first channel above `channel` that carries notes, or -1.
    int NextChannel(int channel) const;
    // Note-ons per key of `channel`; rewinds and leaves the cursor at the end.
    void UsedNotes(int channel, int32_t counts[128]);
    // All sound off on every channel that carries notes.
    void TurnOffAllNotes();

    MIDISong* getSong() const { return ownerSong_; }
    const std::wstring& getTrackName() const { return trackName_; }
    const std::wstring& getInstrumentName() const { return instrumentName_; }
    int64_t getChunkSize() const { return static_cast<int64_t>(chunkData_.size()); }
    const std::vector<unsigned char>& getChunkData() const { return chunkData_; }
    bool getIsParsed() const { return isParsed_; }
    int32_t getOtherCount() const { return otherCount_; }
    int32_t getNoteCount() const { return noteCount_; }
    bool isChannelUsed(int channel) const { return channel >= 0 && channel < 16 && channelUsed_[channel]; }
    double getLastTime() const { return lastTime_; }
    int32_t getCursor() const { return cursor_; }
    uint8_t getCurrentProgram() const { return currentProgram_; }
    int64_t getTick() const { return tick_; }
    size_t getEventCount() const { return events_.size(); }
    MIDIEvent* getEvent(size_t index) const {
        return index < events_.size() ? events_[index].get() : nullptr;
    }

private:
    void readName(std::wstring& name) const;

    MIDISong* ownerSong_;
    std::wstring trackName_;
    std::wstring instrumentName_;
    std::vector<unsigned char> chunkData_;
    size_t readPos_ = 0;
    size_t nextPos_ = 0;
    bool isParsed_ = false;
    bool isDecoded_ = false;
    int32_t delta_ = 0;
    int64_t dataLength_ = 0;
    uint8_t eventType_ = 0;
    uint8_t runningType_ = 0;
    uint8_t eventChannel_ = 0;
    uint8_t eventData1_ = 0;
    uint8_t eventData2_ = 0;
    uint8_t currentProgram_ = 0;
    size_t metaData_ = 0;
    int64_t tick_ = 0;
    int32_t otherCount_ = 0;
    int32_t noteCount_ = 0;
    std::array<bool, 16> channelUsed_{};
    double lastTime_ = 0.0;
    std::vector<std::unique_ptr<MIDIEvent>> events_;
    int32_t cursor_ = 0;
};
