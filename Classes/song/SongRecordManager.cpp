#include "song/SongRecordManager.h"

#include <limits>
#include <string>
#include <utility>

#include "engine/base/ResetRegistry.h"
#include "engine/services/Clock.h"
#include "engine/services/Random.h"
#include "engine/services/UserDefault.h"
#include "song/SongManager.h"

namespace {

SongRecordManager* s_recordManager = nullptr;

constexpr const char* kRecordKeyPrefix = "song_record_";
constexpr const char* kRecoveryNumberKey = "recoveryNumber";

std::string recordKey(int32_t songId) {
    return kRecordKeyPrefix + std::to_string(songId);
}

}  // namespace

SongRecordManager* SongRecordManager::getInstance() {
    if (!s_recordManager) {
        s_recordManager = new SongRecordManager();
        engine::ResetRegistry::add("SongRecordManager", &SongRecordManager::destroyInstance);
        s_recordManager->init();
    }
    return s_recordManager;
}

void SongRecordManager::destroyInstance() {
    if (s_recordManager) s_recordManager->release();
    s_recordManager = nullptr;
}

SongRecordManager::~SongRecordManager() = default;

void SongRecordManager::init() {
    auto& defaults = engine::UserDefault::getInstance();
    recoveryNumber_ = defaults.getIntegerForKey(kRecoveryNumberKey, 0);
    SongManager* songs = SongManager::getInstance();
    for (int32_t i = 0; i < songs->getSongCount() && recordCount_ < MAX_RECORDS; ++i) {
        SongModel* song = songs->getSongAt(i);
        if (!song) continue;
        engine::RefPtr<SongRecordModel> record(SongRecordModel::create());
        if (!record) continue;
        record->release();
        record->setIndex(song->getIndex());
        record->setID(song->getID());
        record->setSongLanguage(song->getSongLanguage());
        record->setUnlockType(song->getUnlockType());
        record->setUnlockVal(song->getUnlockVal());
        record->setIsNew(song->getIsNew());
        record->setMaxScore(song->getMaxScore());
        record->setMaxTiles(song->getMaxTiles());
        record->setHotVal(song->getHotVal());
        record->restoreSavedText(defaults.getStringForKey(recordKey(song->getID()), ""));
        songRecords_[static_cast<size_t>(recordCount_++)] = record;
    }
    for (int32_t i = 0; i < recordCount_ && hotSongCount_ < MAX_HOT_SONGS; ++i) {
        SongRecordModel* record = songRecords_[static_cast<size_t>(i)].get();
        if (record->getHotVal() > 0) hotSongRecords_[static_cast<size_t>(hotSongCount_++)] = record;
    }
}

int32_t SongRecordManager::usedCount() const {
    int32_t count = 0;
    while (count < recordCount_ && count < MAX_RECORDS && songRecords_[static_cast<size_t>(count)]) ++count;
    return count;
}

std::vector<SongRecordModel*> SongRecordManager::getRecords() const {
    std::vector<SongRecordModel*> records;
    int32_t count = usedCount();
    for (int32_t i = 0; i < count; ++i) records.push_back(songRecords_[static_cast<size_t>(i)].get());
    return records;
}

SongRecordModel* SongRecordManager::getRecord(int32_t songId) const {
    for (SongRecordModel* record : getRecords()) {
        if (record->getID() == songId) return record;
    }
    return nullptr;
}

bool SongRecordManager::saveBestScore(int32_t songId, int32_t score) {
    SongRecordModel* record = getRecord(songId);
    if (!record || score <= record->getBestScore()) return false;
    record->setBestScore(score);
    saveRecord(record);
    return true;
}

bool SongRecordManager::saveCrownsNum(int32_t songId, int32_t crowns) {
    SongRecordModel* record = getRecord(songId);
    if (!record || crowns <= record->getCrownsCount()) return false;
    record->setCrownsCount(crowns);
    saveRecord(record);
    return true;
}

bool SongRecordManager::saveIsLike(int32_t songId, bool liked) {
    SongRecordModel* record = getRecord(songId);
    if (!record) return false;
    if (record->getIsLiked() != liked) {
        record->setIsLiked(liked);
        saveRecord(record);
    }
    return true;
}

bool SongRecordManager::saveUnlock(int32_t songId, bool unlocked) {
    SongRecordModel* record = getRecord(songId);
    if (!record) return false;
    record->setIsUnlcoked(unlocked);
    saveRecord(record);
    return true;
}

bool SongRecordManager::saveIsPlayStarted(int32_t songId, bool started) {
    SongRecordModel* record = getRecord(songId);
    if (!record) return false;
    if (!record->getIsPlayStart()) {
        record->setIsPlayStart(started);
        saveRecord(record);
    }
    return true;
}

bool SongRecordManager::saveIsPlayed(int32_t songId, bool played) {
    SongRecordModel* record = getRecord(songId);
    if (!record) return false;
    if (!record->getIsPlayed()) {
        record->setIsPlayed(played);
        saveRecord(record);
    }
    return true;
}

void SongRecordManager::saveRecord(SongRecordModel* record) {
    if (!record) return;
    engine::UserDefault::getInstance().setStringForKey(recordKey(record->getID()), record->savedText());
}

bool SongRecordManager::getIsPlayed(int32_t songId) const {
    SongRecordModel* record = getRecord(songId);
    return record && record->getIsPlayed();
}

int32_t SongRecordManager::getRadomUnlockSong() {
    std::array<int32_t, MAX_RECORDS> candidates{};
    int32_t count = 0;
    for (const SongRecordModel* record : getRecords()) {
        bool gift = record->getUnlockType() == SONG_UNLOCK_GIFT;
        bool playable =
            gift ? record->getIsUnlcoked() : (record->getIsUnlcoked() || record->getUnlockVal() == 0);
        if (playable) candidates[static_cast<size_t>(count++)] = record->getID();
    }
    if (count == 0) return -1;
    int r = engine::Random::randomInt(0, std::numeric_limits<int32_t>::max());
    return candidates[static_cast<size_t>(r % count)];
}

std::vector<SongRecordModel*> SongRecordManager::getUnlockSongsForLevel(int32_t level) const {
    std::vector<SongRecordModel*> records;
    for (SongRecordModel* record : getRecords()) {
        if (record->getUnlockType() == SONG_UNLOCK_LEVEL && record->getUnlockVal() == level) {
            records.push_back(record);
        }
    }
    return records;
}

void SongRecordManager::startGamePlay(int32_t songId) {
    playingSongId_ = songId;
    gameStartTimeSeconds_ = engine::Clock::secondsOfDay();
}

void SongRecordManager::finishGamePlay(int32_t) {}

void SongRecordManager::setRecoveryNumber(int32_t value) {
    recoveryNumber_ = value;
    engine::UserDefault::getInstance().setIntegerForKey(kRecoveryNumberKey, value);
}

int32_t SongRecordManager::getPlayedSongCount() const {
    int32_t count = 0;
    for (SongRecordModel* record : getRecords()) count += record->getIsPlayStart() ? 1 : 0;
    return count;
}

int32_t SongRecordManager::getBestScore() const {
    int32_t best = 0;
    for (SongRecordModel* record : getRecords()) {
        if (record->getBestScore() > best) best = record->getBestScore();
    }
    return best;
}

void SongRecordManager::sortByIndex() {
    quickSortByIndex(0, usedCount() - 1);
}

void SongRecordManager::quickSortByIndex(int32_t first, int32_t last) {
    if (first >= last) return;
    // The first element of the range is the pivot.
    int32_t pivot = songRecords_[static_cast<size_t>(first)]->getIndex();
    int32_t boundary = first;
    for (int32_t i = first + 1; i <= last; ++i) {
        if (songRecords_[static_cast<size_t>(i)]->getIndex() < pivot) {
            ++boundary;
            std::swap(songRecords_[static_cast<size_t>(boundary)], songRecords_[static_cast<size_t>(i)]);
        }
    }
    std::swap(songRecords_[static_cast<size_t>(first)], songRecords_[static_cast<size_t>(boundary)]);
    quickSortByIndex(first, boundary - 1);
    quickSortByIndex(boundary + 1, last);
}

void SongRecordManager::sortByLike() {
    int32_t count = usedCount();
    for (int32_t i = 0; i < count; ++i) {
        if (songRecords_[static_cast<size_t>(i)]->getIsLiked()) continue;
        for (int32_t j = i + 1; j < count; ++j) {
            if (songRecords_[static_cast<size_t>(j)]->getIsLiked()) {
                std::swap(songRecords_[static_cast<size_t>(i)], songRecords_[static_cast<size_t>(j)]);
                break;
            }
        }
    }
}

std::vector<SongRecordModel*> SongRecordManager::getHotSongRecords() const {
    int32_t count = hotSongCount_ < 0 ? 0 : (hotSongCount_ > MAX_HOT_SONGS ? MAX_HOT_SONGS : hotSongCount_);
    return std::vector<SongRecordModel*>(hotSongRecords_.begin(), hotSongRecords_.begin() + count);
}
