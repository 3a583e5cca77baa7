#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/base/Ref.h"
#include "song/SongRecordModel.h"

// One record per catalogue song, restored from and saved to the user-defaults store under
// "song_record_<id>". Every lookup is by song id (the first record with that id).
class SongRecordManager : public engine::Ref {
public:
    static constexpr int32_t MAX_RECORDS = 100;
    static constexpr int32_t MAX_HOT_SONGS = 4;

    // Creates the manager (and the song catalogue) and loads every record on first use.
    static SongRecordManager* getInstance();
    // Drops the manager so that the next getInstance loads again; for tests (the engine's test
    // fixture runs it between tests).
    static void destroyInstance();

    ~SongRecordManager() override;

    virtual int32_t getRecordCount() const { return recordCount_; }
    virtual void setRecordCount(int32_t value) { recordCount_ = value; }
    virtual int64_t getGameStartTimeSeconds() const { return gameStartTimeSeconds_; }
    virtual void setGameStartTimeSeconds(int64_t value) { gameStartTimeSeconds_ = value; }
    virtual int32_t getHotSongCount() const { return hotSongCount_; }
    virtual void setHotSongCount(int32_t value) { hotSongCount_ = value; }

    // The records in catalogue order.
    std::vector<SongRecordModel*> getRecords() const;
    SongRecordModel* getRecord(int32_t songId) const;

    // Each saves at once. The score and crowns only when higher; true when they did.
    bool saveBestScore(int32_t songId, int32_t score);
    bool saveCrownsNum(int32_t songId, int32_t crowns);
    // True when the song exists; saved when the flag changes.
    bool saveIsLike(int32_t songId, bool liked);
    // True when the song exists; saved also when unchanged.
    bool saveUnlock(int32_t songId, bool unlocked);
    // Set once: ignored after the flag is on. True when the song exists.
    bool saveIsPlayStarted(int32_t songId, bool started);
    bool saveIsPlayed(int32_t songId, bool played);
    void saveRecord(SongRecordModel* record);
    bool getIsPlayed(int32_t songId) const;

    // A random playable song (unlocked, or free of price and not a gift); -1 when there is none.
    int32_t getRadomUnlockSong();
    // Level songs that the given player level unlocks, in catalogue order.
    std::vector<SongRecordModel*> getUnlockSongsForLevel(int32_t level) const;

    void startGamePlay(int32_t songId);
    void finishGamePlay(int32_t songId);
    int32_t getPlayingSongId() const { return playingSongId_; }

    // Special songs unlocked for one run; the setter saves "recoveryNumber".
    int32_t getRecoveryNumber() const { return recoveryNumber_; }
    void setRecoveryNumber(int32_t value);
    bool getRecoveryUnlock() const { return recoveryUnlock_; }
    void setRecoveryUnlock(bool value) { recoveryUnlock_ = value; }

    int32_t getPlayedSongCount() const;
    int32_t getBestScore() const;
    void sortByIndex();
    void sortByLike();
    // Up to four records with a hot value above 0, in catalogue order.
    std::vector<SongRecordModel*> getHotSongRecords() const;

private:
    SongRecordManager() = default;
    void init();
    void quickSortByIndex(int32_t first, int32_t last);
    // Records actually held, whatever setRecordCount was given.
    int32_t usedCount() const;

    int32_t recordCount_ = 0;
    int64_t gameStartTimeSeconds_ = 0;
    int32_t hotSongCount_ = 0;
    int32_t recoveryNumber_ = 0;
    bool recoveryUnlock_ = true;
    int32_t playingSongId_ = 0;
    std::array<engine::RefPtr<SongRecordModel>, MAX_RECORDS> songRecords_;
    std::array<SongRecordModel*, MAX_HOT_SONGS> hotSongRecords_{};
};
