// Arbitrary bytes as a Standard MIDI File: read, played through, walked note by note, its notes
// extracted and converted into a song model.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/services/JavaBridge.h"
#include "engine/services/MessageBox.h"
#include "song/MIDISong.h"
#include "song/MidiToJsonConvert.h"
#include "song/SongModel.h"

// Drives one MIDISong through playback, track queries, note iteration and extraction whether or
// not Parse accepted the bytes, so a half-read song must bear all these calls too. Only the
// conversion to a song model needs a successful parse. No results are compared; the run looks for
// crashes and endless loops. The message box and the bridge log are cleared first and the Mapper
// is destroyed last, so that they do not carry over between inputs.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = [] {
        engine::setLogSink([](const std::string&) {});
        return true;
    }();
    (void)quiet;
    engine::MessageBox::clear();
    engine::JavaBridge::getInstance().clearCalls();  // the bridge records every call
    std::vector<uint8_t> bytes(data, data + size);   // exact size, so reads past it are caught

    MIDISong song;
    bool ok = song.Parse(bytes.data(), bytes.size());
    song.Play();
    song.PlayUpdate(0.25, true, true);
    // A step of 1e9 right after one of 0.25 tries a huge time jump in the middle of playback.
    song.PlayUpdate(1e9, false, true);
    song.StopAllTracks();
    for (auto& track : song.getTracks()) {
        int32_t counts[128];
        track->UsedNotes(track->NextChannel(-1), counts);
        track->TurnOffAllNotes();
    }

    song.Ready();
    MIDINote on, off;
    std::vector<MIDIEvent*> others;
    // Ends only when nextNote returns false, so a walk that never ran out would hang here.
    while (song.nextNote(on, off, others)) {
    }
    float gap = 0.0f;
    bool wrapped = false;
    // The counter allows getViolinCount() + 1 calls at most, in case the wrap is never reported:
    // with a count of 3 the loop stops after 4.
    for (int i = 0; i <= song.getViolinCount() && song.nextVoilinNote(on, off, gap, wrapped) && !wrapped;
         ++i) {
    }

    uint8_t keyMap[128] = {};
    std::vector<MIDINoteGame> records;
    int32_t total = 0;
    double length = 0.0;
    // Four tracks at most keep the work bounded for a file with many; records and total are passed
    // on from one track to the next.
    for (int32_t t = 0; t < static_cast<int32_t>(song.getTracks().size()) && t < 4; ++t) {
        song.SetPlay(t, 0);
        song.ExtractNotes(records, total, keyMap, length);
    }

    if (ok) {
        engine::RefPtr<MidiToJsonConvert> converter =
            engine::adopt<MidiToJsonConvert>(MidiToJsonConvert::create());
        converter->init();
        song.Play();
        if (SongModel* model = converter->convertSong(&song)) {
            (void)model->toJson();
            // The caller holds a reference to the converted model and has to give it back.
            model->release();
        }
    }
    Mapper::Destroy();
    return 0;
}
