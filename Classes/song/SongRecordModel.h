#pragma once

#include <cstdint>
#include <string>

#include "engine/base/Ref.h"
#include "song/SongModel.h"

class MultiLanguageName;

// What the player has done with one catalogue song, with the catalogue facts the screens need.
// Setters change memory only; SongRecordManager::saveRecord writes the saved part.
class SongRecordModel : public engine::Ref {
public:
    // Not autoreleased: the caller owns the one reference.
    static SongRecordModel* create();

    SongRecordModel() = default;
    ~SongRecordModel() override;

    virtual int32_t getIndex() const { return index_; }
    virtual void setIndex(int32_t value) { index_ = value; }
    virtual int32_t getID() const { return id_; }
    virtual void setID(int32_t value) { id_ = value; }
    virtual SONG_UNLOCK_TYPE getUnlockType() const { return unlockType_; }
    virtual void setUnlockType(SONG_UNLOCK_TYPE value) { unlockType_ = value; }
    virtual int32_t getUnlockVal() const { return unlockVal_; }
    virtual void setUnlockVal(int32_t value) { unlockVal_ = value; }
    // The catalogue's title object, shared with the song.
    virtual MultiLanguageName* getSongLanguage() const;
    virtual void setSongLanguage(MultiLanguageName* value);
    virtual int32_t getBestScore() const { return bestScore_; }
    virtual void setBestScore(int32_t value) { bestScore_ = value; }
    virtual bool getIsLiked() const { return isLiked_; }
    virtual void setIsLiked(bool value) { isLiked_ = value; }
    virtual bool getIsUnlcoked() const { return isUnlocked_; }
    virtual void setIsUnlcoked(bool value) { isUnlocked_ = value; }
    virtual bool getIsPlayed() const { return isPlayed_; }
    virtual void setIsPlayed(bool value) { isPlayed_ = value; }
    virtual bool getIsPlayStart() const { return isPlayStart_; }
    virtual void setIsPlayStart(bool value) { isPlayStart_ = value; }
    virtual int32_t getCrownsCount() const { return crownsCount_; }
    virtual void setCrownsCount(int32_t value) { crownsCount_ = value; }
    virtual int32_t getMaxScore() const { return maxScore_; }
    virtual void setMaxScore(int32_t value) { maxScore_ = value; }
    virtual int32_t getMaxTiles() const { return maxTiles_; }
    virtual void setMaxTiles(int32_t value) { maxTiles_ = value; }
    virtual bool getIsNew() const { return isNew_; }
    virtual void setIsNew(bool value) { isNew_ = value; }
    virtual int32_t getHotVal() const { return hotVal_; }
    virtual void setHotVal(int32_t value) { hotVal_ = value; }

    // The title in the current language; "" without a title.
    std::string getTitle() const;
    // Free, unlocked, or a level song whose level the player has reached.
    bool checkIsUnlocked() const;

    // The saved part as ";"-joined integers: unlocked;best;liked;played;started;crowns.
    std::string toSavedText() const;
    // Restores the saved part from that text. Missing pieces keep their values, extra pieces are
    // ignored, and a piece that is not a number reads as 0.
    void readSavedText(const std::string& text);

private:
    int32_t index_ = 0;
    int32_t id_ = 0;
    SONG_UNLOCK_TYPE unlockType_ = SONG_UNLOCK_FREE;
    int32_t unlockVal_ = 0;
    MultiLanguageName* songLanguage_ = nullptr;
    int32_t bestScore_ = 0;
    bool isLiked_ = false;
    bool isUnlocked_ = false;
    bool isPlayed_ = false;
    bool isPlayStart_ = false;
    int32_t crownsCount_ = 0;
    int32_t maxScore_ = 0;
    int32_t maxTiles_ = 0;
    bool isNew_ = false;
    int32_t hotVal_ = 0;
};
