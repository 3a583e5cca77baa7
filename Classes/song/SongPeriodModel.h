#pragma once

#include <array>
#include <cstdint>

#include "engine/base/Ref.h"
#include "song/SongNoteModel.h"

class SongChapterModel;

// One period of a chapter: the main track (one tile per note) and the second track (the
// accompaniment), with the cursors that the tile feed moves along them.
class SongPeriodModel : public engine::Ref {
public:
    static constexpr int32_t kMaxTrackNotes = 200;
    static constexpr int32_t kSecondTrackSlot = kMaxTrackNotes;  // second-track note k is slot 200 + k

    // Not autoreleased: the caller owns the one reference.
    static SongPeriodModel* create();

    SongPeriodModel() = default;
    ~SongPeriodModel() override = default;

    virtual int32_t getCurMainIndex() const { return curMainIndex_; }
    virtual void setCurMainIndex(int32_t value) { curMainIndex_ = value; }
    virtual int32_t getCurSecondIndex() const { return curSecondIndex_; }
    virtual void setCurSecondIndex(int32_t value) { curSecondIndex_ = value; }
    virtual int32_t getMainLength() const { return mainLength_; }
    virtual void setMainLength(int32_t value) { mainLength_ = value; }
    virtual int32_t getSecondLength() const { return secondLength_; }
    virtual void setSecondLength(int32_t value) { secondLength_ = value; }
    virtual SongChapterModel* getChapterModel() const { return chapterModel_; }
    virtual void setChapterModel(SongChapterModel* value) { chapterModel_ = value; }
    virtual int32_t getMainBeatsIndex() const { return mainBeatsIndex_; }
    virtual void setMainBeatsIndex(int32_t value) { mainBeatsIndex_ = value; }
    virtual int32_t getSecondBeatsIndex() const { return secondBeatsIndex_; }
    virtual void setSecondBeatsIndex(int32_t value) { secondBeatsIndex_ = value; }

    // Slot 0..399, null when out of range or empty.
    SongNoteModel* getNote(int32_t slot) const;
    SongNoteModel* getMainNote(int32_t index) const { return index < 0 ? nullptr : getNote(index); }
    SongNoteModel* getSecondNote(int32_t index) const;
    // Append to a track (retaining the note); false when the track is full or the note is null.
    bool addMainNote(SongNoteModel* note);
    bool addSecondNote(SongNoteModel* note);

private:
    int32_t curMainIndex_ = 0;
    int32_t curSecondIndex_ = 0;
    int32_t mainLength_ = 0;
    int32_t secondLength_ = 0;
    std::array<engine::RefPtr<SongNoteModel>, 2 * kMaxTrackNotes> notes_;
    SongChapterModel* chapterModel_ = nullptr;
    int32_t mainBeatsIndex_ = 0;
    int32_t secondBeatsIndex_ = 0;
};
