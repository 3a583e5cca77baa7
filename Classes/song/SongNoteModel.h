#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Ref.h"

class SongPeriodModel;

// One note event of a song: names sounded together (or one after another as a glide), its
// duration in beat units, its play time and its tile length.
class SongNoteModel : public engine::Ref {
public:
    // Beat counts are capped here so that the beat sums of a full period stay inside int32.
    static constexpr int32_t kMaxNoteBeats = 1 << 22;

    // Each create returns a new note that is not autoreleased: the caller owns its one reference.
    // A note read from one token of a song track ("c1[L]", "(c1&e1)[K]", "c1~d1[M]", ...).
    static SongNoteModel* create(std::string_view token);
    // A copy of every property of `note`, names included.
    static SongNoteModel* create(const SongNoteModel* note);
    // A silent rest note that only takes its beats.
    static SongNoteModel* createByEmpty(int32_t beats, float tileLength);

    SongNoteModel() = default;
    ~SongNoteModel() override = default;

    virtual float getPlayTime() const { return playTime_; }
    virtual void setPlayTime(float value) { playTime_ = value; }
    virtual float getLength() const { return length_; }
    virtual void setLength(float value) { length_ = value; }
    virtual int32_t getNoteBeats() const { return noteBeats_; }
    virtual void setNoteBeats(int32_t value) { noteBeats_ = value; }
    virtual SongPeriodModel* getPeriodModel() const { return periodModel_; }
    virtual void setPeriodModel(SongPeriodModel* value) { periodModel_ = value; }
    virtual std::string getNoteStr() const { return noteStr_; }
    virtual void setNoteStr(std::string value) { noteStr_ = std::move(value); }
    virtual int32_t getTileIndex() const { return tileIndex_; }
    virtual void setTileIndex(int32_t value) { tileIndex_ = value; }
    virtual float getTileLength() const { return tileLength_; }
    virtual void setTileLength(float value) { tileLength_ = value; }
    virtual bool getIsEmpty() const { return isEmpty_; }
    virtual void setIsEmpty(bool value) { isEmpty_ = value; }
    virtual bool getIsGliding() const { return isGliding_; }
    virtual void setIsGliding(bool value) { isGliding_ = value; }

    // Overwrites every property with those of `other`, names included.
    void copyFrom(const SongNoteModel& other);

    // Sum of the duration-letter values of the characters of `text` (G 256 ... O 1, others 0).
    static int32_t getDurationByChar(const std::string& text);
    // The note as a track token: name[letters], (a&b)[letters], or "" without names.
    std::string toJson() const;

    // Names in token order; read directly by playback and the tile fields.
    std::vector<std::string> noteNames;

private:
    float playTime_ = 0.0f;
    float length_ = 0.0f;
    int32_t noteBeats_ = 0;
    SongPeriodModel* periodModel_ = nullptr;
    std::string noteStr_;
    int32_t tileIndex_ = 0;
    float tileLength_ = 0.0f;
    bool isEmpty_ = false;
    bool isGliding_ = false;
};

// Value of one duration letter: "G" 256 down to "O" 1; 0 for any other character.
int32_t durationLetterValue(char letter);

// Duration letters for a beat count from 1 to 511, one per set bit from the highest down
// (24 gives "KL"); "" for any other count.
std::string GetDurationStr(int32_t beats);
