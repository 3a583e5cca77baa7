// Arbitrary bytes as a song file and as a catalogue: decoded (and also taken as already decoded
// text), parsed, fed tile by tile to the end and written back.
#include <cstddef>
#include <cstdint>
#include <string>

#include "ValueCodec.h"
#include "engine/base/Log.h"
#include "song/SongManager.h"

namespace {

// Walks the song to its end twice, first as tiles with their accompaniment, then step by step
// through next(). The manager keeps the position, so each walk starts with a reset.
void feedToTheEnd(SongManager* manager, SongModel* song) {
    manager->setSong(song);
    manager->reset();
    SongManager::NoteList accompaniment;
    while (!manager->getIsSongFinished()) {
        SongNoteModel pair;
        // A false return ends the walk even if the song is not reported as finished, so a song
        // that gives no tile cannot keep the loop going.
        if (!manager->nextTile(accompaniment, pair)) break;
    }
    manager->reset();
    while (manager->next(accompaniment)) {
    }
}

void asSongFile(SongManager* manager, const std::string& json) {
    engine::RefPtr<SongModel> song = engine::adopt<SongModel>(SongModel::create());
    if (!song->readSongData(json)) return;
    song->setIsSongLoaded(true);
    feedToTheEnd(manager, song.get());
    // The manager lives on from input to input, so it is told to let go of this song before the
    // function's own reference ends.
    manager->setSong(nullptr);
    engine::RefPtr<SongModel> again = engine::adopt<SongModel>(SongModel::create());
    // The written text only has to be readable without a crash; the two songs are not compared.
    again->readSongData(song->toJson());
}

void asCatalogue(SongManager* manager, const std::string& json) {
    manager->readCatalogue(json);
    // Each song is looked up by its own ID, which on arbitrary input may be empty or a duplicate;
    // the result is not checked.
    for (int i = 0; i < manager->getSongCount(); ++i) manager->getSongByID(manager->getSongAt(i)->getID());
    manager->readInstruments(json);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Created once and kept, so each input is read into a manager that has already handled the
    // earlier ones.
    static SongManager* manager = [] {
        engine::setLogSink([](const std::string&) {});
        return SongManager::getInstance();
    }();
    std::string bytes(reinterpret_cast<const char*>(data), size);
    std::string decoded = vunaParseData(bytes);
    // The raw bytes are tried as well, so that plain JSON input reaches the parser without having
    // to be encoded first.
    for (const std::string* json : {&decoded, &bytes}) {
        asSongFile(manager, *json);
        asCatalogue(manager, *json);
    }
    return 0;
}
