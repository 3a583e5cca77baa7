#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "engine/base/Ref.h"
#include "song/SongChapterModel.h"

class MultiLanguageName;

// How a song is unlocked; the unlock value is the price or the player level.
enum SONG_UNLOCK_TYPE : int32_t {
    SONG_UNLOCK_FREE = 0,
    SONG_UNLOCK_GOLD = 1,
    SONG_UNLOCK_LEVEL = 2,
    SONG_UNLOCK_VIDEO = 3,
    SONG_UNLOCK_GIFT = 4,
};

// One catalogue song: its catalogue data and, once its file is read, its chapters.
class SongModel : public engine::Ref {
public:
    static constexpr int32_t kMaxChapters = 10;

    // Not autoreleased: the caller owns the one reference.
    static SongModel* create();

    SongModel() = default;
    ~SongModel() override;

    virtual int32_t getIndex() const { return index_; }
    virtual void setIndex(int32_t value) { index_ = value; }
    virtual int32_t getID() const { return id_; }
    virtual void setID(int32_t value) { id_ = value; }
    virtual std::string getFileName() const { return fileName_; }
    virtual void setFileName(std::string value) { fileName_ = std::move(value); }
    virtual std::string getAuthor() const { return author_; }
    virtual void setAuthor(std::string value) { author_ = std::move(value); }
    virtual int32_t getChapterLength() const { return chapterLength_; }
    virtual void setChapterLength(int32_t value) { chapterLength_ = value; }
    virtual int32_t getCurChapterIndex() const { return curChapterIndex_; }
    virtual void setCurChapterIndex(int32_t value) { curChapterIndex_ = value; }
    // The title in up to eighteen languages; the song keeps a reference.
    virtual MultiLanguageName* getSongLanguage() const;
    virtual void setSongLanguage(MultiLanguageName* value);
    virtual SONG_UNLOCK_TYPE getUnlockType() const { return unlockType_; }
    virtual void setUnlockType(SONG_UNLOCK_TYPE value) { unlockType_ = value; }
    virtual int32_t getUnlockVal() const { return unlockVal_; }
    virtual void setUnlockVal(int32_t value) { unlockVal_ = value; }
    virtual bool getIsSongLoaded() const { return isSongLoaded_; }
    virtual void setIsSongLoaded(bool value) { isSongLoaded_ = value; }
    virtual float getPlayTime() const { return playTime_; }
    virtual void setPlayTime(float value) { playTime_ = value; }
    virtual int32_t getMaxScore() const { return maxScore_; }
    virtual void setMaxScore(int32_t value) { maxScore_ = value; }
    virtual int32_t getMaxTiles() const { return maxTiles_; }
    virtual void setMaxTiles(int32_t value) { maxTiles_ = value; }
    virtual bool getIsNew() const { return isNew_; }
    virtual void setIsNew(bool value) { isNew_ = value; }
    virtual int32_t getHotVal() const { return hotVal_; }
    virtual void setHotVal(int32_t value) { hotVal_ = value; }

    // Null when out of range or empty.
    SongChapterModel* getChapter(int32_t index) const;
    // Appends (retaining the chapter); false when the song is full or the chapter is null.
    bool addChapter(SongChapterModel* chapter);

    // Reads the JSON of a song file into chapters, periods and notes. False (song untouched)
    // when the text does not parse or its root is not an object. Content beyond the tree's
    // capacities, chapters without a usable tempo and malformed members are dropped and logged.
    bool readSongData(const std::string& json);

    // The loaded song as compact song-file JSON.
    std::string toJson() const;

private:
    std::string englishTitle() const;

    int32_t index_ = 0;
    int32_t id_ = 0;
    std::string fileName_;
    std::string author_;
    int32_t chapterLength_ = 0;
    int32_t curChapterIndex_ = 0;
    std::array<engine::RefPtr<SongChapterModel>, kMaxChapters> chapters_;
    engine::RefPtr<MultiLanguageName> songLanguage_;
    SONG_UNLOCK_TYPE unlockType_ = SONG_UNLOCK_FREE;
    int32_t unlockVal_ = 0;
    bool isSongLoaded_ = false;
    float playTime_ = 0.0f;
    int32_t maxScore_ = 0;
    int32_t maxTiles_ = 0;
    bool isNew_ = false;
    int32_t hotVal_ = 0;
};
