#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "song/SongRecordModel.h"

// One record per catalogue song, restored from the user-defaults store at first use and written
// back ("song_record_<id>") whenever a saved field changes. Lookups are by song id.
class SongRecordManager : public engine::Ref {
public:
    static constexpr int32_t kMaxRecords = 100;
    static constexpr int32_t kMaxHotSongs = 4;
    static constexpr const char* kRecordKeyPrefix = "song_record_";
    static constexpr const char* kRecoveryKey = "recoveryNumber";

    // Created, with every record loaded from the song catalogue, on first use.
    static SongRecordManager* getInstance();
    // Drops the manager so the next getInstance loads again (the test fixture's reset).
    static void destroyInstance();

    ~SongRecordManager() override;

    virtual int32_t getRecordCount() const { return recordCount_; }
    virtual void setRecordCount(int32_t value) { recordCount_ = value; }
    virtual int64_t getGameStartTimeSeconds() const { return gameStartTimeSeconds_; }
    virtual void setGameStartTimeSeconds(int64_t value) { gameStartTimeSeconds_ = value; }
    virtual int32_t getHotSongCount() const { return hotSongCount_; }
    virtual void setHotSongCount(int32_t value) { hotSongCount_ = value; }

    // In catalogue order (or the order a sort left).
    std::vector<SongRecordModel*> getRecords() const;
    // The first record with that song id, null if none.
    SongRecordModel* getRecord(int32_t id) const;

    // Each save returns false (and changes nothing) for an unknown id.
    bool saveBestScore(int32_t id, int32_t score);     // only a higher score; true when stored
    bool saveCrownsNum(int32_t id, int32_t crowns);    // only more crowns; true when stored
    bool saveIsLike(int32_t id, bool liked);           // saved when it changes
    bool saveUnlock(int32_t id, bool unlocked);        // saved always
    bool saveIsPlayStarted(int32_t id, bool started);  // only while not yet started
    bool saveIsPlayed(int32_t id, bool played);        // only while not yet played
    void saveRecord(SongRecordModel* record);
    bool getIsPlayed(int32_t id) const;

    // A random song the player may play now; -1 when there is none.
    int32_t getRadomUnlockSong() const;
    // Level songs unlocked by exactly this level, in catalogue order.
    std::vector<SongRecordModel*> getUnlockSongsForLevel(int32_t level) const;

    void startGamePlay(int32_t id);
    void finishGamePlay(int32_t id);
    int32_t getPlayingSongId() const { return playingSongId_; }

    int32_t getRecoveryNumber() const { return recoveryNumber_; }
    // Saved.
    void setRecoveryNumber(int32_t value);
    bool getRecoveryUnlock() const { return recoveryUnlock_; }
    void setRecoveryUnlock(bool value) { recoveryUnlock_ = value; }

    int32_t getPlayedSongCount() const;
    // Highest best score of all records, 0 when none is above 0.
    int32_t getBestScore() const;
    void sortByIndex();
    // Liked records to the front.
    void sortByLike();
    std::vector<SongRecordModel*> getHotSongRecords() const;

    static std::string recordKey(int32_t id);

private:
    SongRecordManager() = default;
    void init();
    void quickSortByIndex(int32_t first, int32_t last);
    void addToHotList(SongRecordModel* record);

    int32_t recordCount_ = 0;
    int64_t gameStartTimeSeconds_ = 0;
    int32_t hotSongCount_ = 0;
    int32_t recoveryNumber_ = 0;
    bool recoveryUnlock_ = true;
    int32_t playingSongId_ = 0;
    std::array<engine::RefPtr<SongRecordModel>, kMaxRecords> songRecords_;
    std::array<SongRecordModel*, kMaxHotSongs> hotSongRecords_{};
};
