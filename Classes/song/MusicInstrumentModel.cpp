/*
 * Turns an instrument's text name into its enum value by a linear search of a fixed table, and
 * allocates blank instrument models.
 */
#include "song/MusicInstrumentModel.h"

#include <new>

MUSIC_INSTRUMENTS_TYPE parseMusicInstrument(const std::string& name) {
    static const struct {
        const char* name;
        MUSIC_INSTRUMENTS_TYPE type;
    } kInstruments[] = {
        {"piano", MUSIC_INSTRUMENTS_PIANO},
        {"piano_bright", MUSIC_INSTRUMENTS_PIANO_BRIGHT},
        {"piano_electric", MUSIC_INSTRUMENTS_PIANO_ELECTRIC},
        {"piano_honky", MUSIC_INSTRUMENTS_PIANO_HONKY},
        {"musicbox", MUSIC_INSTRUMENTS_MUSICBOX},
        {"guitar", MUSIC_INSTRUMENTS_GUITAR},
        {"bass", MUSIC_INSTRUMENTS_BASS},
        {"tinklebel", MUSIC_INSTRUMENTS_TINKLEBEL},
        {"taiko", MUSIC_INSTRUMENTS_TAIKO},
    };
    for (const auto& entry : kInstruments) {
        if (name == entry.name) return entry.type;
    }
    // An unknown or differently cased name, such as "Piano", ends up here, so a caller cannot tell
    // it from a real "piano".
    return MUSIC_INSTRUMENTS_PIANO;
}

MusicInstrumentModel* MusicInstrumentModel::create() {
    return new (std::nothrow) MusicInstrumentModel();
}
