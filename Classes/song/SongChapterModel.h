#pragma once

#include <array>
#include <cstdint>

#include "engine/base/Ref.h"
#include "song/SongPeriodModel.h"

class SongModel;

// One chapter of a song: its tempo and its periods.
class SongChapterModel : public engine::Ref {
public:
    static constexpr int32_t kMaxPeriods = 100;

    // Not autoreleased: the caller owns the one reference.
    static SongChapterModel* create();

    SongChapterModel() = default;
    ~SongChapterModel() override = default;

    virtual int32_t getID() const { return id_; }
    virtual void setID(int32_t value) { id_ = value; }
    virtual int32_t getBPM() const { return bpm_; }
    virtual void setBPM(int32_t value) { bpm_ = value; }
    virtual float getBaseBeats() const { return baseBeats_; }
    virtual void setBaseBeats(float value) { baseBeats_ = value; }
    virtual int32_t getPeriodLength() const { return periodLength_; }
    virtual void setPeriodLength(int32_t value) { periodLength_ = value; }
    virtual int32_t getCurPeriodIndex() const { return curPeriodIndex_; }
    virtual void setCurPeriodIndex(int32_t value) { curPeriodIndex_ = value; }
    virtual SongModel* getSong() const { return song_; }
    virtual void setSong(SongModel* value) { song_ = value; }

    // Null when out of range or empty.
    SongPeriodModel* getPeriod(int32_t index) const;
    // Appends (retaining the period); false when the chapter is full or the period is null.
    bool addPeriod(SongPeriodModel* period);

private:
    int32_t id_ = 0;
    int32_t bpm_ = 0;
    float baseBeats_ = 0.0f;
    int32_t periodLength_ = 0;
    int32_t curPeriodIndex_ = 0;
    std::array<engine::RefPtr<SongPeriodModel>, kMaxPeriods> periods_;
    SongModel* song_ = nullptr;
};
