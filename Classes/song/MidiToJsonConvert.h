#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/base/Ref.h"

class MIDINote;
class MIDISong;
class SongModel;

// One entry of the converter's list file.
class MidiSourceModel : public engine::Ref {
public:
    virtual std::string getName() const { return name_; }
    virtual void setName(std::string value) { name_ = std::move(value); }
    virtual std::string getPath() const { return path_; }
    virtual void setPath(std::string value) { path_ = std::move(value); }

private:
    std::string name_;
    std::string path_;
};

// One note of a note set; the events belong to the song's tracks.
class TempMidiNote : public engine::Ref {
public:
    virtual bool getIsCompleted() const { return isCompleted_; }
    virtual void setIsCompleted(bool value) { isCompleted_ = value; }
    virtual MIDINote* getOnNote() const { return onNote_; }
    virtual void setOnNote(MIDINote* value) { onNote_ = value; }
    virtual MIDINote* getOffNote() const { return offNote_; }
    virtual void setOffNote(MIDINote* value) { offNote_ = value; }
    virtual bool getIsEmpty() const { return isEmpty_; }
    virtual void setIsEmpty(bool value) { isEmpty_ = value; }
    virtual int32_t getDeltaTime() const { return deltaTime_; }
    virtual void setDeltaTime(int32_t value) { deltaTime_ = value; }

private:
    bool isCompleted_ = false;
    MIDINote* onNote_ = nullptr;
    MIDINote* offNote_ = nullptr;
    bool isEmpty_ = false;
    int32_t deltaTime_ = 0;
};

// Notes that sound together, or a rest of `deltaTime` ticks.
class TempMidiNoteSet : public engine::Ref {
public:
    virtual bool getIsEmpty() const { return isEmpty_; }
    virtual void setIsEmpty(bool value) { isEmpty_ = value; }
    virtual bool getIsCompleted() const { return isCompleted_; }
    virtual void setIsCompleted(bool value) { isCompleted_ = value; }
    virtual int32_t getDeltaTime() const { return deltaTime_; }
    virtual void setDeltaTime(int32_t value) { deltaTime_ = value; }

    std::vector<engine::RefPtr<TempMidiNote>> notes;

private:
    bool isEmpty_ = false;
    bool isCompleted_ = false;
    int32_t deltaTime_ = 0;
};

// Developer tool: turns the MIDI files named by "midi/info.json" into song models, written as
// song file text under "output/convert_result/" in the writable folder.
class MidiToJsonConvert : public engine::Ref {
public:
    static constexpr int32_t kMaxSources = 100;
    static constexpr size_t kMaxSets = 5000;
    static constexpr const char* kListFile = "midi/info.json";
    static constexpr const char* kResultFolder = "output/convert_result/";

    // Not autoreleased: the caller owns the one reference.
    static MidiToJsonConvert* create();

    virtual int32_t getMidiSongCount() const { return midiSongCount_; }
    virtual void setMidiSongCount(int32_t value) { midiSongCount_ = value; }

    void init();
    void start();
    // A new song (the caller owns it) read from a file, rewound; null when the file is missing.
    MIDISong* loadMidiSong(const std::string& path);
    // A new song model (the caller owns it), or null.
    SongModel* convertSong(MIDISong* song);

    static int32_t getBeat(int32_t ticks, int32_t unit, bool round);
    static int32_t getSongDivision(int32_t ticks, int32_t beats);

    MidiSourceModel* getSource(int32_t slot) const;
    // Empty for a number outside the map.
    std::string noteName(int32_t midiNumber) const;
    const std::map<int32_t, std::string>& getNoteNameMap() const { return noteNameMap_; }

private:
    int32_t midiSongCount_ = 0;
    std::array<engine::RefPtr<MidiSourceModel>, kMaxSources> sources_;
    std::map<int32_t, std::string> noteNameMap_;
};
