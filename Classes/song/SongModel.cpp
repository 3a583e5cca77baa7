/*
 * Turns the JSON text of a song into a tree of chapters, periods and notes, and writes that tree
 * back out as JSON. Reading runs from readSongData to readChapter for each chapter object, then to
 * readTrack for the two comma-separated tracks of a period, which are cut into tokens that become
 * notes. Tempo and base beats are checked before notes are made, because the timing of a note
 * divides by both. Input beyond the fixed capacities is counted and logged rather than failing the
 * load. toJson walks the stored tree in the same order.
 */
#include "song/SongModel.h"

#include <cmath>
#include <limits>
#include <new>
#include <string_view>

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "LogTags.h"
#include "MultiLanguageName.h"
#include "engine/base/Log.h"

namespace {

// Cuts a track text at every ","; empty pieces take no position.
template <typename Fn>
void forEachToken(std::string_view track, Fn&& fn) {
    // The loop also runs with start equal to the size, which covers an empty track and a trailing
    // comma; both give an empty piece and then end. For "a,,b" the pieces start at 0, 2 and 3, and
    // fn sees only "a" and "b".
    size_t start = 0;
    while (start <= track.size()) {
        size_t end = track.find(',', start);
        if (end == std::string_view::npos) end = track.size();
        if (end > start) fn(track.substr(start, end - start));
        start = end + 1;
    }
}

// The returned view points into the parsed document, so it must be used while that document is
// alive. A missing key and a value of another type are treated alike.
std::string_view trackText(const rapidjson::Value& period, const char* key) {
    auto found = period.FindMember(key);
    if (found == period.MemberEnd() || !found->value.IsString()) {
        engine::logAt(engine::LogLevel::Warning, logtag::kSongs,
                      "Song: a period has no \"%s\" text; reading it as an empty track", key);
        return {};
    }
    return {found->value.GetString(), found->value.GetStringLength()};
}

// Reads one track into the period; returns how many notes did not fit.
int readTrack(SongPeriodModel* period, std::string_view track, int32_t bpm, float baseBeats, bool isMain) {
    int dropped = 0;
    forEachToken(track, [&](std::string_view token) {
        // Read afresh for each token, so a token that yields no note leaves no gap in the track.
        // Once the track is full, the remaining tokens are counted without being parsed.
        int32_t position = isMain ? period->getMainLength() : period->getSecondLength();
        if (position >= SongPeriodModel::kMaxTrackNotes) {
            ++dropped;
            return;
        }
        engine::RefPtr<SongNoteModel> note(SongNoteModel::create(token));
        if (!note) return;
        note->release();  // the RefPtr holds the one reference now
        float beats = static_cast<float>(note->getNoteBeats());
        // Seconds: 1 beat with base beats 0.5 at bpm 120 lasts 60 / (0.5 * 120) = 1 s. The tile
        // length of that note is 2 * 1 / 0.5 = 4 and does not depend on the bpm.
        float playTime = beats * 60.0f / (baseBeats * static_cast<float>(bpm));
        // A negative or NaN time fails the comparison and is stored as 0.
        note->setPlayTime(playTime > 0.0f ? playTime : 0.0f);
        note->setTileLength(2.0f * beats / baseBeats);
        note->setPeriodModel(period);
        if (isMain) {
            // Zero-based place within this period's main track, so numbering starts again in each
            // period; second notes get no index here.
            note->setTileIndex(position);
            period->addMainNote(note.get());
        } else {
            period->addSecondNote(note.get());
        }
    });
    return dropped;
}

// Returns false, leaving the song unchanged, when the chapter is rejected or cannot be allocated.
bool readChapter(SongModel* song, const rapidjson::Value& object) {
    int32_t bpm = 0;
    auto bpmMember = object.FindMember("bpm");
    // IsInt is strict: a bpm written as 120.0 leaves the value at 0, and the chapter is then
    // skipped.
    if (bpmMember != object.MemberEnd() && bpmMember->value.IsInt()) bpm = bpmMember->value.GetInt();
    float baseBeats = 0.0f;
    auto beatsMember = object.FindMember("baseBeats");
    if (beatsMember != object.MemberEnd() && beatsMember->value.IsNumber()) {
        baseBeats = static_cast<float>(beatsMember->value.GetDouble());
    }
    // Play times and tile lengths divide by both; such a chapter cannot be played.
    if (bpm <= 0 || !(baseBeats > 0.0f) || !std::isfinite(baseBeats)) {
        engine::logAt(engine::LogLevel::Warning, logtag::kSongs,
                      "Song %s: skipping a chapter with bpm %d and base beats %g",
                      song->getFileName().c_str(), bpm, static_cast<double>(baseBeats));
        return false;
    }

    engine::RefPtr<SongChapterModel> chapter(SongChapterModel::create());
    if (!chapter) return false;
    // create hands over a reference and the RefPtr takes another; dropping the first leaves the
    // RefPtr in charge, or the chapter would never be freed.
    chapter->release();
    chapter->setBPM(bpm);
    chapter->setBaseBeats(baseBeats);
    chapter->setSong(song);

    auto periods = object.FindMember("periods");
    if (periods != object.MemberEnd() && periods->value.IsArray()) {
        int droppedPeriods = 0;
        int droppedNotes = 0;
        for (const auto& item : periods->value.GetArray()) {
            if (!item.IsObject()) {
                engine::logAt(engine::LogLevel::Warning, logtag::kSongs,
                              "Song %s: skipping a period that is not an object",
                              song->getFileName().c_str());
                continue;
            }
            // Tested after the object check, so entries of the wrong type neither use up capacity
            // nor count as dropped.
            if (chapter->getPeriodLength() >= SongChapterModel::kMaxPeriods) {
                ++droppedPeriods;
                continue;
            }
            engine::RefPtr<SongPeriodModel> period(SongPeriodModel::create());
            if (!period) continue;
            period->release();
            period->setChapterModel(chapter.get());
            droppedNotes += readTrack(period.get(), trackText(item, "main"), bpm, baseBeats, true);
            droppedNotes += readTrack(period.get(), trackText(item, "second"), bpm, baseBeats, false);
            // A period is added even when both of its tracks are empty.
            chapter->addPeriod(period.get());
        }
        if (droppedPeriods > 0) {
            engine::logAt(engine::LogLevel::Warning, logtag::kSongs,
                          "Song %s: a chapter has more than %d periods; %d dropped",
                          song->getFileName().c_str(), SongChapterModel::kMaxPeriods, droppedPeriods);
        }
        if (droppedNotes > 0) {
            engine::logAt(engine::LogLevel::Warning, logtag::kSongs,
                          "Song %s: tracks longer than %d notes; %d notes dropped",
                          song->getFileName().c_str(), SongPeriodModel::kMaxTrackNotes, droppedNotes);
        }
    }
    // readSongData calls this function only while a chapter slot is free, so the result is not
    // tested.
    song->addChapter(chapter.get());
    return true;
}

// The whole part of 128 / baseBeats, kept inside int32.
int32_t beatsPerBar(float baseBeats) {
    // Written as a negated comparison so that NaN gives 0 along with zero and negative values.
    if (!(baseBeats > 0.0f)) return 0;
    // Base beats 0.5 give 256; 0.75 gives 170.67, cut to 170.
    double n = std::floor(128.0 / static_cast<double>(baseBeats));
    // Converting a double beyond the int32 range is undefined, so a tiny base beats value is
    // capped before the cast.
    if (!(n < static_cast<double>(std::numeric_limits<int32_t>::max())))
        return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(n);
}

// Counterpart of forEachToken. A null note leaves an empty piece between commas, which reading
// skips, so later notes move up one place.
std::string joinTrack(const SongPeriodModel* period, bool isMain) {
    std::string text;
    int32_t length = isMain ? period->getMainLength() : period->getSecondLength();
    if (length > SongPeriodModel::kMaxTrackNotes) length = SongPeriodModel::kMaxTrackNotes;
    for (int32_t k = 0; k < length; ++k) {
        const SongNoteModel* note = isMain ? period->getMainNote(k) : period->getSecondNote(k);
        if (k > 0) text += ',';
        if (note) text += note->toJson();
    }
    return text;
}

}  // namespace

// Gives null instead of throwing when the object cannot be allocated.
SongModel* SongModel::create() {
    return new (std::nothrow) SongModel();
}

SongModel::~SongModel() = default;

MultiLanguageName* SongModel::getSongLanguage() const {
    return songLanguage_.get();
}

void SongModel::setSongLanguage(MultiLanguageName* value) {
    songLanguage_.reset(value);
}

std::string SongModel::englishTitle() const {
    return songLanguage_ ? songLanguage_->getNameEN() : std::string();
}

// An index inside the capacity but past the chapters added so far gives null as well.
SongChapterModel* SongModel::getChapter(int32_t index) const {
    if (index < 0 || index >= kMaxChapters) return nullptr;
    return chapters_[static_cast<size_t>(index)].get();
}

bool SongModel::addChapter(SongChapterModel* chapter) {
    // Chapters fill the slots from the front without gaps. On false nothing has changed.
    if (!chapter || chapterLength_ < 0 || chapterLength_ >= kMaxChapters) return false;
    chapters_[static_cast<size_t>(chapterLength_)].reset(chapter);
    ++chapterLength_;
    return true;
}

// False means the text was not a JSON object, and the chapters already held stay as they were.
// Skipped or dropped chapters still give true.
bool SongModel::readSongData(const std::string& json) {
    rapidjson::Document document;
    // Iterative: a deeply nested file must not exhaust the stack.
    document.Parse<rapidjson::kParseIterativeFlag>(json.data(), json.size());
    if (document.HasParseError() || !document.IsObject()) {
        engine::logAt(engine::LogLevel::Warning, logtag::kSongs,
                      "Song %s: the song file is not a JSON object", fileName_.c_str());
        return false;
    }
    // Clearing waits until the text has parsed. The chapter index goes back to 0 with it, since
    // the old one could lie past the end of the new list.
    for (auto& chapter : chapters_) chapter.reset();
    chapterLength_ = 0;
    curChapterIndex_ = 0;

    auto chapters = document.FindMember("chapters");
    // A song without a chapter list counts as read and ends up with no chapters.
    if (chapters == document.MemberEnd() || !chapters->value.IsArray()) return true;
    int dropped = 0;
    for (const auto& item : chapters->value.GetArray()) {
        if (!item.IsObject()) {
            engine::logAt(engine::LogLevel::Warning, logtag::kSongs,
                          "Song %s: skipping a chapter that is not an object", fileName_.c_str());
            continue;
        }
        // Compares the chapters accepted so far, so those readChapter rejected take no slot.
        if (chapterLength_ >= kMaxChapters) {
            ++dropped;
            continue;
        }
        readChapter(this, item);
    }
    if (dropped > 0) {
        engine::logAt(engine::LogLevel::Warning, logtag::kSongs, "Song %s: more than %d chapters; %d dropped",
                      fileName_.c_str(), kMaxChapters, dropped);
    }
    return true;
}

std::string SongModel::toJson() const {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    std::string title = englishTitle();
    writer.StartObject();
    writer.Key("id");
    writer.Int(id_);
    writer.Key("name");
    writer.String(title.c_str(), static_cast<rapidjson::SizeType>(title.size()));
    writer.Key("author");
    writer.String(title.c_str(), static_cast<rapidjson::SizeType>(title.size()));
    writer.Key("chapters");
    writer.StartArray();
    for (int32_t c = 0; c < chapterLength_ && c < kMaxChapters; ++c) {
        const SongChapterModel* chapter = getChapter(c);
        if (!chapter) continue;
        writer.StartObject();
        writer.Key("bpm");
        writer.Int(chapter->getBPM());
        // Base beats 0.5 are written as "256/256". readChapter takes its value from "baseBeats"
        // and does not look at this text.
        std::string n = std::to_string(beatsPerBar(chapter->getBaseBeats()));
        std::string beats = n + "/" + n;
        writer.Key("beats");
        writer.String(beats.c_str(), static_cast<rapidjson::SizeType>(beats.size()));
        writer.Key("baseBeats");
        double baseBeats = static_cast<double>(chapter->getBaseBeats());
        // RapidJSON's writer refuses NaN and infinity by default, which would leave the key
        // without a value, so 0 is written instead.
        writer.Double(std::isfinite(baseBeats) ? baseBeats : 0.0);
        writer.Key("periods");
        writer.StartArray();
        for (int32_t p = 0; p < chapter->getPeriodLength() && p < SongChapterModel::kMaxPeriods; ++p) {
            const SongPeriodModel* period = chapter->getPeriod(p);
            if (!period) continue;
            std::string main = joinTrack(period, true);
            std::string second = joinTrack(period, false);
            writer.StartObject();
            writer.Key("main");
            writer.String(main.c_str(), static_cast<rapidjson::SizeType>(main.size()));
            writer.Key("second");
            writer.String(second.c_str(), static_cast<rapidjson::SizeType>(second.size()));
            writer.EndObject();
        }
        writer.EndArray();
        writer.EndObject();
    }
    writer.EndArray();
    writer.EndObject();
    return std::string(buffer.GetString(), buffer.GetSize());
}
