/*
 * Loads the song catalogue and the instrument list, keeps the selected song and hands out its
 * notes row by row. Data goes from init, which fills the catalogue, through loadSong, which reads
 * a song's notes on first use, to nextTile or next, which walk the main notes and gather the
 * second notes that start under them. The cursors and beat counters live in the song's chapters
 * and periods, so both feeds share them, and reset has to rewind them before a song is played
 * again. The statistics run drives the same feed over the whole catalogue.
 */
#include "song/SongManager.h"

#include <cmath>
#include <limits>
#include <new>

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "LogTags.h"
#include "MultiLanguageName.h"
#include "ValueCodec.h"
#include "engine/base/Log.h"
#include "engine/base/ResetRegistry.h"
#include "engine/base/Scheduler.h"
#include "engine/scene/Director.h"
#include "engine/services/FileUtils.h"
#include "engine/services/JavaBridge.h"
#include "engine/services/UserDefault.h"
#include "song/MIDIEvent.h"
#include "song/NoteNames.h"

namespace {

SongManager* s_instance = nullptr;
// Kept outside the instance, so an installed sender outlives destroyInstance and is already in
// effect when init sends the program.
std::function<void(int32_t, int32_t)>& programChangeSender() {
    static std::function<void(int32_t, int32_t)> sender;
    return sender;
}

constexpr int32_t kSongFallbackId = 2;
constexpr const char* kInstrumentKey = "music_instrument";
constexpr const char* kRandomChallengeSongKey = "challenge_song_radmon";
constexpr const char* kChallengeSongIdKey = "challenge_song_id";

// An integer member read as int32; absent or of another type reads `fallback`.
int32_t intMember(const rapidjson::Value& object, const char* key, int32_t fallback = 0) {
    auto found = object.FindMember(key);
    if (found == object.MemberEnd()) return fallback;
    // A number such as 3.0, or one beyond 32 bits, fails this test and falls through to the
    // warning; an absent member gives the fallback silently.
    if (found->value.IsInt()) return found->value.GetInt();
    engine::logAt(engine::LogLevel::Warning, logtag::kSongs, "\"%s\" is not a 32-bit integer; reading %d",
                  key, fallback);
    return fallback;
}

bool isTrue(const rapidjson::Value& object, const char* key) {
    auto found = object.FindMember(key);
    return found != object.MemberEnd() && found->value.IsTrue();
}

int32_t clampToInt32(int64_t value) {
    // Saturates instead of wrapping, so a beat counter that grows too large sticks at the limit
    // rather than turning negative.
    if (value > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (value < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}

// Smallest whole number not below a tile length, kept inside int32.
int64_t wholeTiles(float tileLength) {
    double up = std::ceil(static_cast<double>(tileLength));
    // The negated comparison also catches NaN, for which every ordering test is false and the cast
    // below would be undefined. A length of 2.3 gives 3.
    if (!(up < static_cast<double>(std::numeric_limits<int32_t>::max())))
        return std::numeric_limits<int32_t>::max();
    return static_cast<int64_t>(up);
}

}  // namespace

SongManager* SongManager::getInstance() {
    if (!s_instance) {
        // Stored before init runs, so a getInstance call made during init returns this object
        // instead of creating another.
        s_instance = new SongManager();
        engine::ResetRegistry::add("SongManager", &SongManager::destroyInstance);
        s_instance->init();
        installPlaybackHooks();
    }
    return s_instance;
}

void SongManager::destroyInstance() {
    if (s_instance) s_instance->release();
    s_instance = nullptr;
}

SongManager::SongManager() = default;

SongManager::~SongManager() {
    // Takes this object's callbacks off the scheduler, which could otherwise call into it after
    // deletion.
    engine::Director::getInstance()->getScheduler()->unscheduleAllForTarget(this);
}

void SongManager::init() {
    for (int32_t i = 0; i < kNoteNameCount; ++i) {
        // Both maps use the name as key but hold different numbers: "empty" has index 88 and MIDI
        // number 0.
        noteIndexMap_[NOTE_NAME_TABLE[static_cast<size_t>(i)].name] = i;
        noteMidiMap_[NOTE_NAME_TABLE[static_cast<size_t>(i)].name] =
            NOTE_NAME_TABLE[static_cast<size_t>(i)].midiNumber;
    }
    auto& defaults = engine::UserDefault::getInstance();
    savedChallengeSongId_ = defaults.getIntegerForKey(kChallengeSongIdKey, -1);
    isRandomChallengeSong_ = defaults.getBoolForKey(kRandomChallengeSongKey, true);
    instrumentsType_ = static_cast<MUSIC_INSTRUMENTS_TYPE>(defaults.getIntegerForKey(kInstrumentKey, 0));
    notePlayerClassPath_ = "org/appshell/cpp/SoundNotePlayer";

    auto& files = engine::FileUtils::getInstance();
    // An absent catalogue is no failure: the instruments are still read and the program still
    // sent. An unreadable one ends init before both.
    if (files.isFileExist(kCatalogueFile)) {
        // A catalogue that cannot be read leaves the instruments unread as well.
        if (!readCatalogue(vunaParseData(files.getStringFromFile(kCatalogueFile)))) return;
    }
    if (files.isFileExist(kInstrumentFile)) readInstruments(files.getStringFromFile(kInstrumentFile));
    // A stored piano sends nothing here or in loadSong, while setInstrumentsType sends every
    // choice, piano included.
    if (instrumentsType_ != MUSIC_INSTRUMENTS_PIANO) sendProgramChange(instrumentsType_);
}

void SongManager::setInstrumentsType(MUSIC_INSTRUMENTS_TYPE value) {
    instrumentsType_ = value;
    engine::UserDefault::getInstance().setIntegerForKey(kInstrumentKey, value);
    sendProgramChange(value);
}

void SongManager::setIsRandomChallengeSong(bool value) {
    isRandomChallengeSong_ = value;
    engine::UserDefault::getInstance().setBoolForKey(kRandomChallengeSongKey, value);
}

SongModel* SongManager::getSongAt(int32_t slot) const {
    if (slot < 0 || slot >= songCount_ || slot >= kMaxSongs) return nullptr;
    return songs_[static_cast<size_t>(slot)].get();
}

SongModel* SongManager::getSongByID(int32_t id) const {
    int32_t count = songCount_ < kMaxSongs ? songCount_ : kMaxSongs;
    // Searches the whole list for the requested ID before trying the fallback, then settles for
    // the first slot. With IDs 5, 2 and 7, asking for 9 gives the song with ID 2. The result is
    // null only when the first slot is empty.
    for (int32_t wanted : {id, kSongFallbackId}) {
        for (int32_t i = 0; i < count; ++i) {
            SongModel* song = songs_[static_cast<size_t>(i)].get();
            if (song && song->getID() == wanted) return song;
        }
    }
    return songs_[0].get();
}

void SongManager::loadSong(int32_t id) {
    // The selection changes before anything is read, so when a check below returns early, song_
    // already points to the new song while its loaded flag is still unset.
    song_ = getSongByID(id);
    if (instrumentsType_ != MUSIC_INSTRUMENTS_PIANO) sendProgramChange(instrumentsType_);
    if (!song_) return;
    // A song read earlier is only rewound; its file is not parsed again.
    if (song_->getIsSongLoaded()) {
        reset();
        return;
    }
    std::string fileName = song_->getFileName();
    // The name comes from the catalogue: it must name a file inside the song folder.
    if (!engine::FileUtils::isSafeRelativePath(fileName)) {
        engine::logAt(engine::LogLevel::Warning, logtag::kSongs, "refusing song file name \"%s\"",
                      fileName.c_str());
        return;
    }
    std::string path = std::string(kSongFolder) + fileName;
    auto& files = engine::FileUtils::getInstance();
    if (!files.isFileExist(path)) return;
    if (!song_->readSongData(vunaParseData(files.getStringFromFile(path)))) return;
    isSongFinished_ = false;
    mainNoteDurationMs_ = 0;
    secondNoteDurationMs_ = 0;
    mainNoteStartMs_ = -1;
    secondNoteStartMs_ = -1;
    // Set here only after a successful read, so a failed load is tried again on the next call.
    song_->setIsSongLoaded(true);
}

void SongManager::loadSongByIndex(int32_t index) {
    // An index past the end starts over at the first song, and so does a negative one.
    if (index < 0 || index >= songCount_) index = 0;
    SongModel* song = getSongAt(index);
    // The load goes by ID, so if two entries share one, the earlier entry is loaded.
    if (song) loadSong(song->getID());
}

std::vector<MusicInstrumentModel*> SongManager::getSupportInstruments() const {
    std::vector<MusicInstrumentModel*> list;
    list.reserve(instruments_.size());
    // The list holds plain pointers to models owned by instruments_, which readInstruments clears;
    // callers that keep one longer need their own reference.
    for (const auto& instrument : instruments_) list.push_back(instrument.get());
    return list;
}

void SongManager::sendProgramChange(int32_t program) {
    // An installed sender replaces the MIDI message entirely; it receives channel 0 and the
    // program as a full int, while the message below carries one byte.
    if (programChangeSender()) {
        programChangeSender()(0, program);
        return;
    }
    MIDIChanSingle change(MIDIChanSingle::kProgramChange, 0, static_cast<uint8_t>(program));
    change.SendMSG(nullptr);
}

void SongManager::setProgramChangeSender(std::function<void(int32_t, int32_t)> sender) {
    // Passing an empty function brings the MIDI message path back.
    programChangeSender() = std::move(sender);
}

void SongManager::startPreloadingNotes() {
    // "()V" is the JNI signature of a method with no arguments and no result; completion is
    // reported separately through onPreloadCompleted.
    engine::JavaBridge::getInstance().callStatic(notePlayerClassPath_, "startPreload", "()V", {});
}

int32_t SongManager::getNoteIndex(const std::string& name) const {
    auto found = noteIndexMap_.find(name);
    // An unknown name gives 0, which is also the index of the first table entry, so the result
    // alone does not show that the name was found.
    return found == noteIndexMap_.end() ? 0 : found->second;
}

int32_t SongManager::getNoteMidiNumber(const std::string& name) const {
    auto found = noteMidiMap_.find(name);
    return found == noteMidiMap_.end() ? 0 : found->second;
}

// ---- tile feed ----

SongChapterModel* SongManager::currentChapter() const {
    // song_ is used without a check, so callers must have tested it first.
    int32_t index = song_->getCurChapterIndex();
    if (index < 0 || index >= song_->getChapterLength()) return nullptr;
    return song_->getChapter(index);
}

SongPeriodModel* SongManager::currentPeriod(SongChapterModel* chapter) const {
    int32_t index = chapter->getCurPeriodIndex();
    if (index < 0 || index >= chapter->getPeriodLength()) return nullptr;
    return chapter->getPeriod(index);
}

void SongManager::collectSecondNotes(SongPeriodModel* period, int32_t beats, NoteList& accompaniment) {
    // Takes the second notes that start before the main note ends. With the main counter at 8 and
    // 4 beats, a second note starting at 10 is taken and one starting at 12 waits for the next
    // call. A taken note of 6 beats moves the second counter to 16, past the tile's end. The main
    // counter must still hold the tile's start when this runs.
    int64_t end = static_cast<int64_t>(period->getMainBeatsIndex()) + beats;
    while (period->getCurSecondIndex() < period->getSecondLength() && period->getSecondBeatsIndex() < end) {
        SongNoteModel* second = period->getSecondNote(period->getCurSecondIndex());
        if (!second) break;
        accompaniment.emplace_back(second);
        period->setCurSecondIndex(period->getCurSecondIndex() + 1);
        period->setSecondBeatsIndex(
            clampToInt32(static_cast<int64_t>(period->getSecondBeatsIndex()) + second->getNoteBeats()));
    }
}

void SongManager::advanceCursor(SongChapterModel* chapter, SongPeriodModel* period) {
    // Carries over like an odometer: past the last main note the period advances, and past the
    // last period the chapter does. The finished flag goes up while the last note is still being
    // returned, so the caller gets that note and then null. Beat counters are not touched here;
    // reset clears them.
    period->setCurMainIndex(period->getCurMainIndex() + 1);
    if (period->getCurMainIndex() < period->getMainLength()) return;
    period->setCurMainIndex(0);
    period->setCurSecondIndex(0);
    chapter->setCurPeriodIndex(chapter->getCurPeriodIndex() + 1);
    if (chapter->getCurPeriodIndex() < chapter->getPeriodLength()) return;
    chapter->setCurPeriodIndex(0);
    song_->setCurChapterIndex(song_->getCurChapterIndex() + 1);
    if (song_->getCurChapterIndex() >= song_->getChapterLength()) isSongFinished_ = true;
}

SongNoteModel* SongManager::nextTile(NoteList& accompaniment, SongNoteModel& pair) {
    // Returns before clearing the list, so after the end of a song accompaniment still holds the
    // previous row.
    if (isSongFinished_ || !song_) return nullptr;
    accompaniment.clear();
    SongChapterModel* chapter = currentChapter();
    if (!chapter) return nullptr;
    SongPeriodModel* period = currentPeriod(chapter);
    if (!period) return nullptr;
    int32_t mainIndex = period->getCurMainIndex();
    if (mainIndex < 0 || mainIndex >= period->getMainLength()) return nullptr;

    SongNoteModel* note = period->getMainNote(mainIndex);
    // An empty slot also returns null, but the cursor still moves past it, so null alone does not
    // mean the song is over.
    if (note) {
        int64_t beats = note->getNoteBeats();
        float tileLength = note->getTileLength();
        // Two short notes of the same period share one row.
        if (tileLength < 1.0f && mainIndex + 1 < period->getMainLength()) {
            SongNoteModel* following = period->getMainNote(mainIndex + 1);
            if (following && following->getTileLength() < 1.0f) {
                beats += following->getNoteBeats();
                // pair is written only when two notes merge. Callers need a blank one for each
                // call to tell a merged row from a single note.
                pair.copyFrom(*following);
                // Parks the cursor on the second note of the row, so advanceCursor steps past
                // both: for notes 4 and 5 it is set to 5 and then becomes 6.
                period->setCurMainIndex(mainIndex + 1);
            }
        }
        int32_t e = clampToInt32(beats);
        int32_t m = period->getMainBeatsIndex();
        int32_t s = period->getSecondBeatsIndex();
        // The row runs from beat m for e beats, and s is where the next second note starts. With m
        // = 8 and e = 4, s = 13 means the earlier second note covers the whole row, so nothing is
        // collected and the list stays empty.
        bool outlasted = false;
        if (s > m) {
            // The last second note handed out still sounds when this tile starts.
            int64_t d = static_cast<int64_t>(s) - m;
            if (d >= e) {
                outlasted = true;
            } else {
                // The rest takes the covered share of the tile: with m = 8, s = 10 and e = 4, it
                // is 2 beats long and half the tile length. Here d is at least 1 and less than e,
                // so the divisor cannot be zero.
                float restLength = tileLength * static_cast<float>(d) / static_cast<float>(e);
                accompaniment.push_back(
                    engine::adopt(SongNoteModel::createByEmpty(clampToInt32(d), restLength)));
            }
        }
        if (!outlasted) collectSecondNotes(period, e, accompaniment);
        // Moved only after collecting, because collectSecondNotes measures the row from the old
        // value.
        period->setMainBeatsIndex(clampToInt32(static_cast<int64_t>(m) + e));
    }
    advanceCursor(chapter, period);
    return note;
}

SongNoteModel* SongManager::next(NoteList& accompaniment) {
    // The plain feed: one main note per call, with no merging of short notes and no rest put in
    // for a second note that still sounds. It moves the same cursors as nextTile, so mixed calls
    // continue from each other.
    if (!song_ || isSongFinished_) return nullptr;
    accompaniment.clear();
    SongChapterModel* chapter = currentChapter();
    if (!chapter) return nullptr;
    SongPeriodModel* period = currentPeriod(chapter);
    if (!period) return nullptr;
    int32_t mainIndex = period->getCurMainIndex();
    if (mainIndex < 0 || mainIndex >= period->getMainLength()) return nullptr;

    SongNoteModel* note = period->getMainNote(mainIndex);
    if (note) {
        collectSecondNotes(period, note->getNoteBeats(), accompaniment);
        period->setMainBeatsIndex(
            clampToInt32(static_cast<int64_t>(period->getMainBeatsIndex()) + note->getNoteBeats()));
    }
    advanceCursor(chapter, period);
    return note;
}

void SongManager::reset() {
    // The manager's own playback state is cleared even when no song is selected.
    isSongFinished_ = false;
    mainNoteDurationMs_ = 0;
    secondNoteDurationMs_ = 0;
    mainNoteStartMs_ = -1;
    secondNoteStartMs_ = -1;
    if (!song_) return;
    song_->setCurChapterIndex(0);
    for (int32_t c = 0; c < song_->getChapterLength() && c < SongModel::kMaxChapters; ++c) {
        SongChapterModel* chapter = song_->getChapter(c);
        if (!chapter) continue;
        chapter->setCurPeriodIndex(0);
        for (int32_t p = 0; p < chapter->getPeriodLength() && p < SongChapterModel::kMaxPeriods; ++p) {
            SongPeriodModel* period = chapter->getPeriod(p);
            if (!period) continue;
            period->setCurMainIndex(0);
            period->setCurSecondIndex(0);
            // The beat counters must go back together with the indices. Left at the values of the
            // last pass, they would make collectSecondNotes compare positions that no longer match
            // the notes.
            period->setMainBeatsIndex(0);
            period->setSecondBeatsIndex(0);
        }
    }
}

// ---- catalogue and instruments ----

bool SongManager::readCatalogue(const std::string& json) {
    // The old songs go before parsing, so a failed read leaves an empty catalogue. The selected
    // and challenge songs are cleared too, since they would otherwise still refer to the former
    // list.
    for (auto& song : songs_) song.reset();
    songCount_ = 0;
    song_ = nullptr;
    challengeSong_ = nullptr;

    rapidjson::Document document;
    // The iterative parser does not recurse for nested values, so deep nesting cannot exhaust the
    // call stack.
    document.Parse<rapidjson::kParseIterativeFlag>(json.data(), json.size());
    if (document.HasParseError() || !document.IsObject()) {
        engine::logAt(engine::LogLevel::Warning, logtag::kSongs, "the catalogue is not a JSON object");
        return false;
    }
    auto list = document.FindMember("song_list");
    if (list == document.MemberEnd() || !list->value.IsArray()) {
        engine::logAt(engine::LogLevel::Warning, logtag::kSongs, "the catalogue has no \"song_list\" array");
        return false;
    }
    version_ = intMember(document, "version");

    const auto& entries = list->value;
    // The limit applies to entries looked at, not songs accepted, so skipped entries still use up
    // part of it.
    rapidjson::SizeType considered = entries.Size() < kMaxSongs ? entries.Size() : kMaxSongs;
    if (entries.Size() > considered) {
        engine::logAt(engine::LogLevel::Warning, logtag::kSongs,
                      "the catalogue lists %u songs; only the first %d are read", entries.Size(), kMaxSongs);
    }
    for (rapidjson::SizeType i = 0; i < considered; ++i) {
        const auto& entry = entries[i];
        if (!entry.IsObject()) {
            engine::logAt(engine::LogLevel::Warning, logtag::kSongs,
                          "catalogue entry %u is not an object; skipped", i);
            continue;
        }
        auto name = entry.FindMember("name");
        if (name == entry.MemberEnd() || !name->value.IsString()) {
            engine::logAt(engine::LogLevel::Warning, logtag::kSongs,
                          "catalogue entry %u has no file name; skipped", i);
            continue;
        }
        auto song = engine::adopt(SongModel::create());
        if (!song) continue;
        song->setIndex(intMember(entry, "index"));
        song->setID(intMember(entry, "id"));
        // The explicit length keeps the whole string even if it contains a zero character.
        song->setFileName(std::string(name->value.GetString(), name->value.GetStringLength()));
        song->setUnlockType(static_cast<SONG_UNLOCK_TYPE>(intMember(entry, "lock_type")));
        song->setUnlockVal(intMember(entry, "unlock_val"));
        song->setMaxScore(intMember(entry, "score"));
        song->setMaxTiles(intMember(entry, "tiles"));
        song->setIsNew(isTrue(entry, "new"));
        song->setHotVal(intMember(entry, "hot"));
        // The adopting temporary gives up its reference at the end of this statement, so the song
        // must hold one of its own.
        song->setSongLanguage(engine::adopt(MultiLanguageName::parse(entry)).get());
        // Skipped entries leave no gap: if entry 1 is dropped, entry 2 goes into slot 1. The count
        // cannot pass the number of entries considered, which keeps the slot inside the array.
        songs_[static_cast<size_t>(songCount_)] = song;
        ++songCount_;
    }
    return true;
}

void SongManager::readInstruments(const std::string& json) {
    // Cleared before parsing, so an unreadable or empty list leaves no instruments.
    instruments_.clear();
    rapidjson::Document document;
    document.Parse<rapidjson::kParseIterativeFlag>(json.data(), json.size());
    if (document.HasParseError() || !document.IsArray() || document.Empty()) {
        engine::logAt(engine::LogLevel::Warning, logtag::kSongs,
                      "the instrument list is not a non-empty JSON array");
        return;
    }
    for (const auto& entry : document.GetArray()) {
        if (!entry.IsObject()) {
            engine::logAt(engine::LogLevel::Warning, logtag::kSongs,
                          "an instrument entry is not an object; skipped");
            continue;
        }
        auto type = entry.FindMember("type");
        if (type == entry.MemberEnd() || !type->value.IsString()) {
            engine::logAt(engine::LogLevel::Warning, logtag::kSongs,
                          "an instrument entry has no type name; skipped");
            continue;
        }
        std::string name(type->value.GetString(), type->value.GetStringLength());
        auto instrument = engine::adopt(MusicInstrumentModel::create());
        if (!instrument) continue;
        instrument->setType(parseMusicInstrument(name));
        // The icon uses the name as written even if parseMusicInstrument does not know it: "flute"
        // gets the piano type but the icon "instruments/flute.png".
        instrument->setIcon("instruments/" + name + ".png");
        instrument->setLevel(intMember(entry, "level"));
        auto color = entry.FindMember("color");
        // Fewer than three elements leave the model's default black; elements after the third are
        // ignored.
        if (color != entry.MemberEnd() && color->value.IsArray() && color->value.Size() > 2) {
            uint8_t channels[3] = {0, 0, 0};
            for (rapidjson::SizeType c = 0; c < 3; ++c) {
                const auto& value = color->value[c];
                if (value.IsInt64()) {
                    // Keeps the low eight bits rather than clamping: 300 becomes 44 and -1 becomes
                    // 255. A fraction or a string leaves the channel at 0.
                    channels[c] = static_cast<uint8_t>(static_cast<uint64_t>(value.GetInt64()) & 0xFFu);
                } else if (value.IsUint64()) {
                    channels[c] = static_cast<uint8_t>(value.GetUint64() & 0xFFu);
                }
            }
            instrument->setColor(engine::Color3B(channels[0], channels[1], channels[2]));
        }
        instruments_.push_back(instrument);
    }
}

// ---- statistics ----

void SongManager::calculateTilesScores() {
    // Plays the catalogue through the normal feed, so it changes the selected song and moves the
    // cursors. Afterwards the last song loaded stays selected, with its cursors where the run
    // stopped; loadSong or reset rewinds it.
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    writer.StartObject();
    writer.Key("info_list");
    writer.StartArray();
    for (int32_t i = 0; i < songCount_ && i < kMaxSongs; ++i) {
        SongModel* song = songs_[static_cast<size_t>(i)].get();
        if (!song) continue;
        loadSong(song->getID());
        int64_t score = 0;
        int64_t tiles = 0;
        float playTime = 0.0f;
        NoteList accompaniment;
        while (!isSongFinished_) {
            // A fresh pair for each row, since nextTile leaves it alone when nothing is merged and
            // an old one would be counted again.
            SongNoteModel pair;
            SongNoteModel* note = nextTile(accompaniment, pair);
            // Also ends the loop for a song that could not be loaded, where the finished flag
            // might never go up.
            if (!note) break;
            // Added before the test for rests, so silent rows count towards the playing time.
            playTime += note->getPlayTime();
            // A row is skipped only if the main note and all its second notes are rests; a
            // sounding second note under a main rest still earns points.
            bool allRests = note->getIsEmpty();
            for (const auto& second : accompaniment) allRests = allRests && second->getIsEmpty();
            if (allRests) continue;
            // A long tile earns its length rounded up plus one, so 2.3 gives 4 points; a length of
            // 1 or less gives 1.
            int64_t points = note->getTileLength() > 1.0f ? wholeTiles(note->getTileLength()) + 1 : 1;
            int64_t rowTiles = 1;
            // Two merged short notes count as two tiles and two points.
            if (note->getTileLength() < 1.0f && pair.getNoteBeats() >= 1 && pair.getTileLength() > 0.0f &&
                pair.getTileLength() < 1.0f) {
                ++points;
                ++rowTiles;
            }
            score += points;
            tiles += rowTiles;
        }
        // Overwrites the figures read from the catalogue, in memory only.
        song->setMaxScore(clampToInt32(score));
        song->setMaxTiles(clampToInt32(tiles));
        song->setPlayTime(playTime);
        std::string fileName = song->getFileName();
        engine::logAt(engine::LogLevel::Info, logtag::kSongs,
                      "Song[Index:%d, Name:%s] Max Score:%d,  Max Tiles:%d, PlayTime:%f", song->getIndex(),
                      fileName.c_str(), song->getMaxScore(), song->getMaxTiles(),
                      static_cast<double>(playTime));
        writer.StartObject();
        writer.Key("index");
        writer.Int(song->getIndex());
        writer.Key("name");
        writer.String(fileName.c_str(), static_cast<rapidjson::SizeType>(fileName.size()));
        writer.Key("score");
        writer.Int(song->getMaxScore());
        writer.Key("tiles");
        writer.Int(song->getMaxTiles());
        writer.EndObject();
    }
    writer.EndArray();
    writer.EndObject();

    auto& files = engine::FileUtils::getInstance();
    // By now each song has its new figures, so a failure from here on loses only the file.
    if (!files.createDirectory("output")) {
        engine::logAt(engine::LogLevel::Error, logtag::kSongs, "cannot create the output folder");
        return;
    }
    if (!files.writeStringToFile(std::string(buffer.GetString(), buffer.GetSize()), kStatisticsFile)) {
        engine::logAt(engine::LogLevel::Error, logtag::kSongs, "cannot write %s", kStatisticsFile);
    }
}
