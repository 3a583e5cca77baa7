/*
 * Turns the MIDI files named in a JSON list into JSON songs of chapters, periods and notes. init
 * reads the list and the note names and has to run before start, which loads, converts and writes
 * one file after another and goes on when one fails. A conversion groups the first two note tracks
 * into chords and rests, measures them at 32 beats to a quarter note and deals them out into
 * periods, where the main part sets the length the second part is filled to. The groups refer to
 * events owned by the MIDI song, which must outlive them.
 */
#include "song/MidiToJsonConvert.h"

#include <rapidjson/document.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "LogTags.h"
#include "engine/base/Log.h"
#include "engine/services/FileUtils.h"
#include "song/MIDISong.h"
#include "song/NoteNames.h"
#include "song/SongChapterModel.h"
#include "song/SongModel.h"
#include "song/SongNoteModel.h"
#include "song/SongPeriodModel.h"

namespace {

using SetList = std::vector<engine::RefPtr<TempMidiNoteSet>>;

// At 32 beats to a quarter note, 256 cover eight quarters.
constexpr int32_t kMainPartBeats = 256;
constexpr int32_t kBaseBeats = 32;
constexpr int32_t kMaxChapters = 10;

// A list entry may only name a file below "midi/".
bool isSafeRelativePath(const std::string& path) {
    // Backslashes are refused outright because the split below knows only '/'.
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string::npos) return false;
    size_t start = 0;
    // Pieces are compared whole: a/../b is refused, a..b/c passes. With a closing slash `start`
    // ends up equal to the size, where substr still works and gives an empty piece.
    while (start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string piece =
            path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        if (piece == "..") return false;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return true;
}

// The result file of a list entry: its file name without extension, plain characters only.
std::string resultFileName(const std::string& path) {
    std::string name =
        path.substr(path.find_last_of('/') == std::string::npos ? 0 : path.find_last_of('/') + 1);
    size_t dot = name.find_last_of('.');
    // pop/My Song.mid becomes My_Song.json. A dot in first place does not start an extension, so
    // .mid becomes _mid.json.
    if (dot != std::string::npos && dot > 0) name.erase(dot);
    for (char& c : name) {
        bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                     c == '_';
        if (!plain) c = '_';
    }
    // Reached when the path ends in '/'.
    if (name.empty()) name = "song";
    return name + ".json";
}

int32_t clampToInt(int64_t value) {
    // Negative values become 0 and large ones stop at the int32_t limit.
    return static_cast<int32_t>(std::clamp<int64_t>(value, 0, std::numeric_limits<int32_t>::max()));
}

int32_t firstNoteTicks(const TempMidiNoteSet* set) {
    // The first note stands for the length of the whole chord. If either of its ends is missing
    // the length is 0, and a set without beats is left out of the song.
    const TempMidiNote* first = set->notes.empty() ? nullptr : set->notes.front().get();
    if (!first || !first->getOnNote() || !first->getOffNote()) return 0;
    return clampToInt(first->getOffNote()->absTime - first->getOnNote()->absTime);
}

// Groups the note events of a track into chords and rests. The second track takes shorter rests
// and lets one note-off end every open note of its key.
SetList groupNotes(MIDITrack* track, int32_t division, bool second) {
    SetList sets;
    // Borrowed from `sets`, which holds the reference. A growing vector moves its references but
    // not the set itself, so the pointer holds.
    TempMidiNoteSet* open = nullptr;
    size_t sounding = 0;  // notes of the open set still without their note-off
    bool full = false;
    for (track->ResetTrack(); !track->AtEnd(); track->NextEventPlay()) {
        MIDIEvent* event = track->GetCurEvent();
        if (!event->IsNoteEv()) continue;
        auto* note = static_cast<MIDINote*>(event);
        if (note->type == MIDINote::kNoteOn) {
            int64_t delta = note->deltaTime;
            // The gap is measured from the event just before, of whatever kind. At division 480 a
            // rest begins at 240 ticks in the main track and at 120 in the second.
            bool rest = second ? delta * 4 >= division : delta * 2 >= division;
            if (rest) {
                // Assigned inside the test, so that the warning at the end can tell a full list
                // from a normal end of the track.
                if ((full = sets.size() >= MidiToJsonConvert::kMaxSets)) break;
                auto gap = engine::adopt(new TempMidiNoteSet());
                gap->setIsEmpty(true);
                gap->setIsCompleted(true);
                gap->setDeltaTime(note->deltaTime);
                sets.push_back(gap);
            }
            // A note that starts while others sound joins their set, so overlapping notes chain: C
            // on, E on, C off, G on, E off, G off makes one set of three.
            if (!open) {
                if ((full = sets.size() >= MidiToJsonConvert::kMaxSets)) break;
                auto set = engine::adopt(new TempMidiNoteSet());
                open = set.get();
                sets.push_back(set);
            }
            auto member = engine::adopt(new TempMidiNote());
            member->setOnNote(note);
            open->notes.push_back(member);
            ++sounding;
        } else {
            if (!open) break;  // a note-off with nothing sounding ends the track's notes
            for (auto& member : open->notes) {
                // In the main track a note-off ends just the oldest open note of its key, so two
                // note-ons of one key need two note-offs there.
                if (member->getIsCompleted() || member->getOnNote()->data1 != note->data1) continue;
                member->setOffNote(note);
                member->setIsCompleted(true);
                --sounding;
                if (!second) break;
            }
            // The set closes with its last note-off. One still open when the walk ends stays
            // uncompleted, and convertSong reports it and leaves it out.
            if (sounding == 0) {
                open->setIsCompleted(true);
                open = nullptr;
            }
        }
    }
    if (full)
        engine::logAt(engine::LogLevel::Warning, logtag::kSongs,
                      "MIDI track has more than %zu note sets; the rest dropped",
                      MidiToJsonConvert::kMaxSets);
    return sets;
}

engine::RefPtr<SongNoteModel> restNote(int32_t beats) {
    auto note = engine::adopt(new SongNoteModel());
    note->setIsEmpty(true);
    note->setNoteBeats(beats);
    note->setNoteStr("empty");
    note->noteNames.push_back("empty");
    return note;
}

}  // namespace

MidiToJsonConvert* MidiToJsonConvert::create() {
    return new MidiToJsonConvert();
}

MidiSourceModel* MidiToJsonConvert::getSource(int32_t slot) const {
    // Slots count from 0, the keys in the list from 001. An unfilled slot gives null as well.
    if (slot < 0 || slot >= kMaxSources) return nullptr;
    return sources_[static_cast<size_t>(slot)].get();
}

std::string MidiToJsonConvert::noteName(int32_t midiNumber) const {
    // Uses find and not [], so an unknown number gives an empty name without adding an entry to
    // the map.
    auto found = noteNameMap_.find(midiNumber);
    return found == noteNameMap_.end() ? std::string() : found->second;
}

void MidiToJsonConvert::init() {
    auto& files = engine::FileUtils::getInstance();
    // Without a list file only the note names below are set up.
    if (files.isFileExist(kListFile)) {
        rapidjson::Document root;
        // The iterative parser does not recurse, so deeply nested input cannot exhaust the call
        // stack.
        root.Parse<rapidjson::kParseIterativeFlag>(files.getStringFromFile(kListFile).c_str());
        if (root.HasParseError() || !root.IsObject()) {
            engine::logAt(engine::LogLevel::Warning, logtag::kSongs,
                          "MIDI list %s is not a JSON object; nothing listed", kListFile);
            return;
        }
        int32_t count = 0;
        auto member = root.FindMember("count");
        if (member != root.MemberEnd() && member->value.IsInt()) count = member->value.GetInt();
        if (count < 0 || count > kMaxSources) {
            engine::logAt(engine::LogLevel::Warning, logtag::kSongs, "MIDI list count %d outside 0 to %d",
                          count, kMaxSources);
            count = std::clamp(count, 0, kMaxSources);
        }
        setMidiSongCount(count);
        for (int32_t i = 1; i <= count; ++i) {
            char key[16];
            // Entry 1 has the key 001 and fills slot 0. A missing or malformed entry fills no
            // slot, and the entries after it keep their numbers.
            std::snprintf(key, sizeof key, "%03d", i);
            auto entry = root.FindMember(key);
            if (entry == root.MemberEnd()) continue;
            const rapidjson::Value& value = entry->value;
            if (!value.IsObject() || !value.HasMember("name") || !value["name"].IsString() ||
                !value.HasMember("path") || !value["path"].IsString()) {
                engine::logAt(engine::LogLevel::Warning, logtag::kSongs,
                              "MIDI list entry %s needs a text name and path; skipped", key);
                continue;
            }
            auto source = engine::adopt(new MidiSourceModel());
            source->setName(value["name"].GetString());
            source->setPath(value["path"].GetString());
            sources_[static_cast<size_t>(i - 1)] = source;
        }
    }
    for (int i = 0; i < kNoteNameCount; ++i) {
        const NoteNameEntry& entry = NOTE_NAME_TABLE[static_cast<size_t>(i)];
        // The first 88 names belong to the numbers from 21 up, so index 39 names note 60. Entries
        // from index 88 on share number 0, where the last one stays.
        noteNameMap_[i < 88 ? i + 21 : 0] = entry.name;
    }
}

void MidiToJsonConvert::start() {
    auto& files = engine::FileUtils::getInstance();
    const std::string folder = files.getWritablePath() + kResultFolder;
    if (!files.isDirectoryExist(folder)) files.createDirectory(folder);
    for (int32_t slot = 0; slot < midiSongCount_ && slot < kMaxSources; ++slot) {
        MidiSourceModel* source = getSource(slot);
        if (!source) continue;
        const std::string path = source->getPath();
        engine::logAt(engine::LogLevel::Info, logtag::kSongs, "start to convert midi %s at %s ...",
                      source->getName().c_str(), path.c_str());
        // Tested before the folder is put in front, so a refused path is only logged and never
        // opened.
        if (!isSafeRelativePath(path)) {
            engine::logAt(engine::LogLevel::Warning, logtag::kSongs,
                          "MIDI path %s leaves the folder midi/; refused", path.c_str());
            engine::logAt(engine::LogLevel::Error, logtag::kSongs, "Fail to load midi path at:%s",
                          path.c_str());
            continue;
        }
        MIDISong* raw = loadMidiSong(std::string("midi/") + path);
        if (!raw) {
            engine::logAt(engine::LogLevel::Error, logtag::kSongs, "Fail to load midi path at:%s",
                          path.c_str());
            continue;
        }
        // Takes over the reference from loadMidiSong, so the song is released however this turn of
        // the loop ends. The converted model is adopted below for the same reason.
        auto song = engine::adopt(raw);
        SongModel* converted = convertSong(song.get());
        if (!converted) {
            engine::logAt(engine::LogLevel::Error, logtag::kSongs, "Fail to convert midi file at:%s",
                          path.c_str());
            continue;
        }
        auto model = engine::adopt(converted);
        const std::string target = folder + resultFileName(path);
        if (!files.writeStringToFile(model->toJson(), target))
            engine::logAt(engine::LogLevel::Error, logtag::kSongs, "MIDI converter could not write %s",
                          target.c_str());
    }
}

MIDISong* MidiToJsonConvert::loadMidiSong(const std::string& path) {
    auto& files = engine::FileUtils::getInstance();
    if (!files.isFileExist(path)) return nullptr;
    std::vector<uint8_t> bytes = files.getDataFromFile(path);
    auto* song = new MIDISong();
    // The result is not looked at here: the song is returned either way, and convertSong turns
    // away one that is not valid.
    song->Parse(bytes.data(), bytes.size());
    song->Play();
    return song;
}

int32_t MidiToJsonConvert::getBeat(int32_t ticks, int32_t unit, bool round) {
    if (unit == 0) return 0;
    const int64_t t = ticks;
    const int64_t u = unit;
    // From an eighth note up, unrounded lengths are cut down to whole eighths of 16 beats: 700
    // ticks at unit 480 give 1400 / 480 = 2 eighths, so 32.
    if (!round && t * 2 >= u) return clampToInt((2 * t / u) * 16);
    // The rest goes to the nearest multiple of 8, a sixteenth note. At unit 480, 230 ticks give 15
    // with remainder 7 and end at 16, while 50 ticks give 3 and end at 0.
    int64_t q = 32 * t / u;
    int64_t rest = q % 8;
    q -= rest;
    if (rest >= 4) q += 8;
    return clampToInt(q);
}

int32_t MidiToJsonConvert::getSongDivision(int32_t ticks, int32_t beats) {
    // Works back from a note's beats to the ticks of a quarter note. 0.03125 is 1/32, so 470 ticks
    // at 32 beats give 470. Zero beats give an infinity or NaN, which the next line turns into 0.
    float quarter = static_cast<float>(ticks) / (static_cast<float>(beats) * 0.03125f);
    // The limit is the largest float below 2^31, so the cast stays in range.
    if (!std::isfinite(quarter) || std::fabs(quarter) >= 2147483520.0f) return 0;
    return static_cast<int32_t>(quarter);
}

SongModel* MidiToJsonConvert::convertSong(MIDISong* song) {
    if (!song) return nullptr;
    if (!song->getIsValid()) {
        engine::logAt(engine::LogLevel::Warning, logtag::kSongs,
                      "MIDI song was not read whole; nothing to convert");
        return nullptr;
    }
    MIDITrack* mainTrack = nullptr;
    MIDITrack* secondTrack = nullptr;
    // Takes the first two tracks with notes, in file order, and ignores later ones. A format 0
    // file has a single track and so ends at the warning below.
    for (const auto& track : song->getTracks()) {
        if (track->getNoteCount() <= 0) continue;
        if (!mainTrack) {
            mainTrack = track.get();
        } else {
            secondTrack = track.get();
            break;
        }
    }
    if (!secondTrack) {
        engine::logAt(engine::LogLevel::Warning, logtag::kSongs,
                      "MIDI song has %s note track; two are needed", mainTrack ? "one" : "no");
        return nullptr;
    }
    const int32_t division = song->getDivision();
    SetList mainSets = groupNotes(mainTrack, division, false);
    SetList secondSets = groupNotes(secondTrack, division, true);
    for (size_t i = 0; i < mainSets.size(); ++i) {
        if (!mainSets[i]->getIsCompleted())
            engine::logAt(engine::LogLevel::Warning, logtag::kSongs, "Not Completed for main index:%d!",
                          static_cast<int>(i));
    }
    for (size_t i = 0; i < secondSets.size(); ++i) {
        if (!secondSets[i]->getIsCompleted())
            engine::logAt(engine::LogLevel::Warning, logtag::kSongs, "Not Completed for second index:%d!",
                          static_cast<int>(i));
    }

    // The first finished chord sets the length of a quarter note, because getBeat cuts downwards
    // later. At division 480 a first note of 470 ticks rounds to 32 beats, so `unit` becomes 470
    // and the note keeps its 32; measured against 480 it would be cut to 16.
    int32_t unit = division;
    for (const auto& set : mainSets) {
        if (!set->getIsCompleted() || set->getIsEmpty()) continue;
        int32_t t = firstNoteTicks(set.get());
        int32_t implied = getSongDivision(t, getBeat(t, division, true));
        if (implied > 0) unit = implied;  // a note too short to round to a sixteenth tells nothing
        break;
    }

    // Gives null for a set that is uncompleted or comes to no beats, and the loops below then take
    // the next set. A rest is measured by its delta time, a chord by its first note. `unit` is
    // captured by reference and must be settled before the first call.
    auto noteOf = [&](const TempMidiNoteSet* set) -> engine::RefPtr<SongNoteModel> {
        if (!set->getIsCompleted()) return {};
        int32_t beats = getBeat(set->getIsEmpty() ? set->getDeltaTime() : firstNoteTicks(set), unit, false);
        if (beats <= 0) return {};
        if (set->getIsEmpty()) return restNote(beats);
        auto note = engine::adopt(new SongNoteModel());
        note->setNoteBeats(beats);
        for (const auto& member : set->notes) note->noteNames.push_back(noteName(member->getOnNote()->data1));
        return note;
    };

    auto model = engine::adopt(SongModel::create());
    const size_t mainCount = mainSets.size();
    const double firstBeat = song->getFirstBeatTime();
    // A first beat of 0.5 seconds gives 120. The cap keeps the cast to int32_t in range, and
    // without a beat time the BPM is 0.
    const double bpm = firstBeat > 0.0 ? std::min(60.0 / firstBeat, 2147483647.0) : 0.0;
    size_t mainCursor = 0;
    size_t secondCursor = 0;
    // The cursors run on across chapters, so no set is used twice. Sets left over after
    // kMaxChapters chapters are not converted.
    while (mainCount > 0 && model->getChapterLength() < kMaxChapters && mainCursor < mainCount &&
           secondCursor < mainCount) {
        auto chapter = engine::adopt(SongChapterModel::create());
        chapter->setID(0);
        chapter->setBPM(static_cast<int32_t>(bpm));
        chapter->setBaseBeats(static_cast<float>(kBaseBeats));
        // How far the second part ran past the main part in the period before: 272 beats against
        // 256 leave 16. Each chapter starts again at 0.
        double carry = 0.0;
        while (secondCursor < mainCount && mainCursor < mainCount) {
            auto period = engine::adopt(SongPeriodModel::create());
            double mainSum = 0.0;
            while (period->getMainLength() < SongPeriodModel::kMaxTrackNotes && mainCursor < mainCount) {
                auto note = noteOf(mainSets[mainCursor++].get());
                // The cursor has already moved on, so a set without a note is passed over and the
                // loop still ends.
                if (!note) continue;
                period->addMainNote(note.get());
                mainSum += note->getNoteBeats();
                // The note that reaches the limit is kept whole, so a period can run over: 240
                // beats and a note of 32 end at 272.
                if (mainSum >= kMainPartBeats) break;
            }
            const int64_t mainWhole = static_cast<int64_t>(mainSum);
            double secondSum = 0.0;
            // Only an overrun puts a rest in front; a carry of 0 or less adds nothing.
            if (carry > 0.0) period->addSecondNote(restNote(static_cast<int32_t>(carry)).get());
            // Without main beats nothing is taken from the second track, as the period is then
            // dropped below.
            if (secondCursor < secondSets.size() && mainWhole >= 1) {
                while (period->getSecondLength() < SongPeriodModel::kMaxTrackNotes &&
                       secondCursor < secondSets.size()) {
                    auto note = noteOf(secondSets[secondCursor++].get());
                    if (!note) continue;
                    period->addSecondNote(note.get());
                    secondSum += note->getNoteBeats();
                    if (secondSum >= static_cast<double>(mainWhole)) break;
                }
            }
            // Reached when the main sets that were left gave no note.
            if (period->getMainLength() == 0) break;
            chapter->addPeriod(period.get());
            if (secondCursor >= mainCount || mainCursor >= mainCount ||
                chapter->getPeriodLength() >= SongChapterModel::kMaxPeriods)
                break;
            carry = secondSum - static_cast<double>(mainWhole);
        }
        // Keeps a chapter without periods out of the song.
        if (chapter->getPeriodLength() == 0) break;
        model->addChapter(chapter.get());
    }
    // `model` gives up its own reference on return. This extra one passes to the caller, which has
    // to adopt or release it, as start does.
    model->retain();
    return model.get();
}
