#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <string>
#include <utility>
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
    // every event and hands the tempo changes to the song. On success `pos` moves to the next
    // chunk and `maxMetaLength` receives the largest meta data length of the track.
    bool Parse(const unsigned char*& pos, const unsigned char* end, int32_t& maxMetaLength);
    // Second pass, once the song's tempo map is complete: builds the events, timed in seconds.
    void Parse2();

    // Decodes the event at the read position; its data length, or -1 when the event runs past
    // the chunk or is not a MIDI event.
    int64_t DecodeEvent();
    bool NextEvent();
    bool GoodEvent() const { return decode_.readPos < chunkData_.size(); }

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
    int64_t getTick() const { return decode_.tick; }
    size_t getEventCount() const { return events_.size(); }
    MIDIEvent* getEvent(size_t index) const { return index < events_.size() ? events_[index] : nullptr; }

private:
    // The read position and the fields of the event decoded last.
    struct DecodeState {
        size_t readPos = 0;
        size_t nextPos = 0;
        bool isDecoded = false;
        int32_t delta = 0;
        int64_t dataLength = 0;
        uint8_t eventType = 0;
        uint8_t runningType = 0;
        uint8_t eventChannel = 0;
        uint8_t eventData1 = 0;
        uint8_t eventData2 = 0;
        size_t metaData = 0;
        int64_t tick = 0;
    };

    // Room for a track's events in a few large blocks: reading makes no allocation per event.
    class EventStore {
    public:
        // Makes sure the next `bytes` of events need no further block.
        void reserve(size_t bytes);
        template <class T, class... Args>
        T* make(Args&&... args) {
            static_assert(alignof(T) <= kAlign, "events are placed kAlign apart");
            constexpr size_t size = (sizeof(T) + kAlign - 1) / kAlign * kAlign;
            if (room_ < size) reserve(std::max<size_t>(size, kBlockBytes));
            void* at = top_;
            top_ += size;
            room_ -= size;
            return new (at) T(std::forward<Args>(args)...);
        }
        // Frees every block; the events in them must have been destroyed.
        void release();

    private:
        static constexpr size_t kAlign = alignof(double);
        static constexpr size_t kBlockBytes = 16384;
        std::vector<std::unique_ptr<std::max_align_t[]>> blocks_;
        unsigned char* top_ = nullptr;
        size_t room_ = 0;
    };

    // DecodeState with whole-word fields, for the walks over a whole chunk: kept in a local, it stays
    // in registers. With byte fields the compiler merges neighbouring byte stores into one and reads
    // them back wider, which stalls every event on a failed store forwarding.
    struct WalkState {
        explicit WalkState(const DecodeState& s)
            : readPos(s.readPos),
              nextPos(s.nextPos),
              isDecoded(s.isDecoded),
              delta(s.delta),
              dataLength(s.dataLength),
              eventType(s.eventType),
              runningType(s.runningType),
              eventChannel(s.eventChannel),
              eventData1(s.eventData1),
              eventData2(s.eventData2),
              metaData(s.metaData),
              tick(s.tick) {}
        void store(DecodeState& s) const {
            s.readPos = readPos;
            s.nextPos = nextPos;
            s.isDecoded = isDecoded;
            s.delta = delta;
            s.dataLength = dataLength;
            s.eventType = static_cast<uint8_t>(eventType);
            s.runningType = static_cast<uint8_t>(runningType);
            s.eventChannel = static_cast<uint8_t>(eventChannel);
            s.eventData1 = static_cast<uint8_t>(eventData1);
            s.eventData2 = static_cast<uint8_t>(eventData2);
            s.metaData = metaData;
            s.tick = tick;
        }

        size_t readPos;
        size_t nextPos;
        bool isDecoded;
        int32_t delta;
        int64_t dataLength;
        uint32_t eventType;
        uint32_t runningType;
        uint32_t eventChannel;
        uint32_t eventData1;
        uint32_t eventData2;
        size_t metaData;
        int64_t tick;
    };

    // The event at `d.readPos` into `d`: DecodeEvent on a DecodeState, or on a copy of it that a
    // walk over a whole chunk keeps in a local (see MIDITrack.cpp).
    template <class State>
    static int64_t decodeAt(const unsigned char* begin, const unsigned char* end, State& d);
    // NextEvent after a successful decode.
    template <class State>
    static void advance(State& d) {
        d.readPos = d.nextPos;
        d.tick += d.delta;
        d.isDecoded = false;
    }
    void readName(std::wstring& name, size_t metaData, int64_t dataLength) const;
    void destroyEvents();

    MIDISong* ownerSong_;
    std::wstring trackName_;
    std::wstring instrumentName_;
    std::vector<unsigned char> chunkData_;
    DecodeState decode_;
    bool isParsed_ = false;
    uint8_t currentProgram_ = 0;
    int32_t otherCount_ = 0;
    int32_t noteCount_ = 0;
    std::array<bool, 16> channelUsed_{};
    double lastTime_ = 0.0;
    std::vector<MIDIEvent*> events_;  // made in `store_`
    EventStore store_;
    int32_t cursor_ = 0;
};
