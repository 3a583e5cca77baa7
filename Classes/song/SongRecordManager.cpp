/*
 * Keeps one progress record per catalogue song and writes changes to the user defaults. The
 * records are built once, on the first getInstance(), from the SongManager catalogue and the saved
 * texts, so the catalogue has to be filled by then. Savers look a record up by id, change it and
 * store it as a whole. The hot list points at the same record objects, while the sorts reorder the
 * main array in place and so change the order that getRecords() returns.
 */
#include "song/SongRecordManager.h"

#include <climits>
#include <utility>

#include "engine/base/ResetRegistry.h"
#include "engine/services/Clock.h"
#include "engine/services/Random.h"
#include "engine/services/UserDefault.h"
#include "song/SongManager.h"

namespace {
SongRecordManager* s_instance = nullptr;
}

SongRecordManager* SongRecordManager::getInstance() {
    if (!s_instance) {
        // Set before init() runs, so a getInstance() call made from within init() finds this
        // object and does not build a second one.
        s_instance = new SongRecordManager();
        engine::ResetRegistry::add("SongRecordManager", &SongRecordManager::destroyInstance);
        s_instance->init();
    }
    return s_instance;
}

// Clearing the pointer lets the next getInstance() build a new manager, which reads the saved
// values again.
void SongRecordManager::destroyInstance() {
    if (s_instance) s_instance->release();
    s_instance = nullptr;
}

SongRecordManager::~SongRecordManager() = default;

// Both init() and saveRecord() take the key from here. A changed prefix would leave progress that
// is already saved unread.
std::string SongRecordManager::recordKey(int32_t id) {
    return kRecordKeyPrefix + std::to_string(id);
}

void SongRecordManager::init() {
    auto& defaults = engine::UserDefault::getInstance();
    recoveryNumber_ = defaults.getIntegerForKey(kRecoveryKey, 0);
    recordCount_ = 0;
    gameStartTimeSeconds_ = 0;
    recoveryUnlock_ = true;
    playingSongId_ = 0;
    hotSongCount_ = 0;

    SongManager* songs = SongManager::getInstance();
    for (int32_t slot = 0; slot < songs->getSongCount() && recordCount_ < kMaxRecords; ++slot) {
        SongModel* song = songs->getSongAt(slot);
        // An empty slot uses up no record position, so the records stay dense and the other loops
        // can run to recordCount_ without gaps.
        if (!song) continue;
        engine::RefPtr<SongRecordModel> record = engine::adopt<SongRecordModel>(SongRecordModel::create());
        record->setIndex(song->getIndex());
        record->setID(song->getID());
        record->setSongLanguage(song->getSongLanguage());
        record->setUnlockType(song->getUnlockType());
        record->setUnlockVal(song->getUnlockVal());
        record->setIsNew(song->getIsNew());
        record->setMaxScore(song->getMaxScore());
        record->setMaxTiles(song->getMaxTiles());
        record->setHotVal(song->getHotVal());
        record->readSavedText(defaults.getStringForKey(recordKey(song->getID()), ""));
        songRecords_[static_cast<size_t>(recordCount_)] = record;
        ++recordCount_;
    }
    for (int32_t i = 0; i < recordCount_; ++i) addToHotList(songRecords_[static_cast<size_t>(i)].get());
}

// Songs with a hot value of 0 or less never enter. Both comparisons below are strict: among
// equally cool entries the earliest is replaced, and a tie changes nothing. If the lowest value in
// a full list is 3, a record with 3 is turned away and one with 4 gets in.
void SongRecordManager::addToHotList(SongRecordModel* record) {
    if (record->getHotVal() <= 0) return;
    if (hotSongCount_ < kMaxHotSongs) {
        hotSongRecords_[static_cast<size_t>(hotSongCount_++)] = record;
        return;
    }
    // Full: a hotter song takes the place of the coolest one.
    size_t coolest = 0;
    for (size_t i = 1; i < hotSongRecords_.size(); ++i) {
        if (hotSongRecords_[i]->getHotVal() < hotSongRecords_[coolest]->getHotVal()) coolest = i;
    }
    if (record->getHotVal() > hotSongRecords_[coolest]->getHotVal()) hotSongRecords_[coolest] = record;
}

std::vector<SongRecordModel*> SongRecordManager::getRecords() const {
    std::vector<SongRecordModel*> list;
    for (int32_t i = 0; i < recordCount_; ++i) list.push_back(songRecords_[static_cast<size_t>(i)].get());
    return list;
}

// Linear search by id, independent of the current sort order. Should two records share an id, the
// first one found wins.
SongRecordModel* SongRecordManager::getRecord(int32_t id) const {
    for (int32_t i = 0; i < recordCount_; ++i) {
        SongRecordModel* record = songRecords_[static_cast<size_t>(i)].get();
        if (record && record->getID() == id) return record;
    }
    return nullptr;
}

// Returns true only for a new best. With 120 stored, 120 gives false and writes nothing, while 121
// is stored. An unknown id gives false too.
bool SongRecordManager::saveBestScore(int32_t id, int32_t score) {
    SongRecordModel* record = getRecord(id);
    if (!record || score <= record->getBestScore()) return false;
    record->setBestScore(score);
    saveRecord(record);
    return true;
}

bool SongRecordManager::saveCrownsNum(int32_t id, int32_t crowns) {
    SongRecordModel* record = getRecord(id);
    if (!record || crowns <= record->getCrownsCount()) return false;
    record->setCrownsCount(crowns);
    saveRecord(record);
    return true;
}

// Here true means that the record exists, not that something was written; an unchanged value skips
// the write.
bool SongRecordManager::saveIsLike(int32_t id, bool liked) {
    SongRecordModel* record = getRecord(id);
    if (!record) return false;
    if (record->getIsLiked() != liked) {
        record->setIsLiked(liked);
        saveRecord(record);
    }
    return true;
}

// Works both ways, so it can also lock a song again, and it writes even when the value stays the
// same.
bool SongRecordManager::saveUnlock(int32_t id, bool unlocked) {
    SongRecordModel* record = getRecord(id);
    if (!record) return false;
    record->setIsUnlcoked(unlocked);
    saveRecord(record);
    return true;
}

// Once the flag is set, later calls leave it alone, so passing false cannot clear it. saveIsPlayed
// follows the same rule.
bool SongRecordManager::saveIsPlayStarted(int32_t id, bool started) {
    SongRecordModel* record = getRecord(id);
    if (!record) return false;
    if (!record->getIsPlayStart()) {
        record->setIsPlayStart(started);
        saveRecord(record);
    }
    return true;
}

bool SongRecordManager::saveIsPlayed(int32_t id, bool played) {
    SongRecordModel* record = getRecord(id);
    if (!record) return false;
    if (!record->getIsPlayed()) {
        record->setIsPlayed(played);
        saveRecord(record);
    }
    return true;
}

void SongRecordManager::saveRecord(SongRecordModel* record) {
    if (!record) return;
    engine::UserDefault::getInstance().setStringForKey(recordKey(record->getID()), record->toSavedText());
}

bool SongRecordManager::getIsPlayed(int32_t id) const {
    SongRecordModel* record = getRecord(id);
    return record && record->getIsPlayed();
}

// Picks among the playable songs, or returns -1 when there are none. A gift song must have been
// unlocked; any other song also counts when its unlock value is 0.
int32_t SongRecordManager::getRadomUnlockSong() const {
    std::array<int32_t, kMaxRecords> candidates{};
    int32_t count = 0;
    for (int32_t i = 0; i < recordCount_; ++i) {
        SongRecordModel* record = songRecords_[static_cast<size_t>(i)].get();
        bool gift = record->getUnlockType() == SONG_UNLOCK_GIFT;
        bool playable =
            gift ? record->getIsUnlcoked() : record->getIsUnlcoked() || record->getUnlockVal() == 0;
        if (playable) candidates[static_cast<size_t>(count++)] = record->getID();
    }
    // Must come before the modulo below, which would divide by zero. With three candidates and r =
    // 7 the pick is index 1.
    if (count == 0) return -1;
    int r = engine::Random::randomInt(0, INT_MAX);
    return candidates[static_cast<size_t>(r % count)];
}

// Matches the exact level only. A player going from level 4 to 6 needs a call for 5 as well to get
// all the songs.
std::vector<SongRecordModel*> SongRecordManager::getUnlockSongsForLevel(int32_t level) const {
    std::vector<SongRecordModel*> list;
    for (int32_t i = 0; i < recordCount_; ++i) {
        SongRecordModel* record = songRecords_[static_cast<size_t>(i)].get();
        if (record->getUnlockType() == SONG_UNLOCK_LEVEL && record->getUnlockVal() == level)
            list.push_back(record);
    }
    return list;
}

void SongRecordManager::startGamePlay(int32_t id) {
    playingSongId_ = id;
    gameStartTimeSeconds_ = engine::Clock::secondsOfDay();
}

void SongRecordManager::finishGamePlay(int32_t) {}

// Written through at once under the key that init() reads.
void SongRecordManager::setRecoveryNumber(int32_t value) {
    recoveryNumber_ = value;
    engine::UserDefault::getInstance().setIntegerForKey(kRecoveryKey, value);
}

// Counts songs that were started, not those marked as played.
int32_t SongRecordManager::getPlayedSongCount() const {
    int32_t count = 0;
    for (int32_t i = 0; i < recordCount_; ++i)
        count += songRecords_[static_cast<size_t>(i)]->getIsPlayStart() ? 1 : 0;
    return count;
}

int32_t SongRecordManager::getBestScore() const {
    int32_t best = 0;
    for (int32_t i = 0; i < recordCount_; ++i) {
        int32_t score = songRecords_[static_cast<size_t>(i)]->getBestScore();
        if (score > best) best = score;
    }
    return best;
}

void SongRecordManager::sortByIndex() {
    if (recordCount_ > 1) quickSortByIndex(0, recordCount_ - 1);
}

// The first record is the pivot. During the scan, positions first + 1 to store hold smaller
// indexes, and those after store up to i hold the others. Indexes 3, 1, 4, 2 become 3, 1, 2, 4,
// and the last swap gives 2, 1, 3, 4 with the pivot in its final place. Records with equal indexes
// may change order.
void SongRecordManager::quickSortByIndex(int32_t first, int32_t last) {
    if (first >= last) return;
    int32_t pivot = songRecords_[static_cast<size_t>(first)]->getIndex();
    int32_t store = first;
    for (int32_t i = first + 1; i <= last; ++i) {
        if (songRecords_[static_cast<size_t>(i)]->getIndex() < pivot) {
            ++store;
            std::swap(songRecords_[static_cast<size_t>(store)], songRecords_[static_cast<size_t>(i)]);
        }
    }
    std::swap(songRecords_[static_cast<size_t>(first)], songRecords_[static_cast<size_t>(store)]);
    quickSortByIndex(first, store - 1);
    quickSortByIndex(store + 1, last);
}

// Fills each unliked position with the next liked record. Liked songs keep their order, but the
// others may not: A, B and a liked C become C, B, A.
void SongRecordManager::sortByLike() {
    for (int32_t i = 0; i < recordCount_; ++i) {
        if (songRecords_[static_cast<size_t>(i)]->getIsLiked()) continue;
        int32_t j = i + 1;
        while (j < recordCount_ && !songRecords_[static_cast<size_t>(j)]->getIsLiked()) ++j;
        // No liked record is left further on, so the rest is already in place.
        if (j >= recordCount_) return;
        std::swap(songRecords_[static_cast<size_t>(i)], songRecords_[static_cast<size_t>(j)]);
    }
}

std::vector<SongRecordModel*> SongRecordManager::getHotSongRecords() const {
    // Only the first hotSongCount_ entries are in use. They come in list order, not sorted by hot
    // value.
    return std::vector<SongRecordModel*>(hotSongRecords_.begin(), hotSongRecords_.begin() + hotSongCount_);
}
