#pragma once

#include <cstdint>
#include <string>

#include "engine/base/Ref.h"
#include "engine/base/Types.h"

// A selectable instrument; the value is the MIDI program sent for it (General MIDI from 0,
// except that the music box and the tinkle bell swap places).
enum MUSIC_INSTRUMENTS_TYPE : int32_t {
    MUSIC_INSTRUMENTS_PIANO = 0,
    MUSIC_INSTRUMENTS_PIANO_BRIGHT = 1,
    MUSIC_INSTRUMENTS_PIANO_ELECTRIC = 2,
    MUSIC_INSTRUMENTS_PIANO_HONKY = 3,
    MUSIC_INSTRUMENTS_TINKLEBEL = 10,
    MUSIC_INSTRUMENTS_GUITAR = 27,
    MUSIC_INSTRUMENTS_BASS = 33,
    MUSIC_INSTRUMENTS_MUSICBOX = 112,
    MUSIC_INSTRUMENTS_TAIKO = 116,
};

// The instrument number of a name of the instrument list (exact match); 0 for any other name.
MUSIC_INSTRUMENTS_TYPE parseMusicInstrument(const std::string& name);

class MusicInstrumentModel : public engine::Ref {
public:
    // Not autoreleased: the caller owns the one reference.
    static MusicInstrumentModel* create();

    MusicInstrumentModel() = default;
    ~MusicInstrumentModel() override = default;

    virtual MUSIC_INSTRUMENTS_TYPE getType() const { return type_; }
    virtual void setType(MUSIC_INSTRUMENTS_TYPE value) { type_ = value; }
    virtual int32_t getLevel() const { return level_; }
    virtual void setLevel(int32_t value) { level_ = value; }
    virtual std::string getIcon() const { return icon_; }
    virtual void setIcon(std::string value) { icon_ = std::move(value); }
    virtual engine::Color3B getColor() const { return color_; }
    virtual void setColor(engine::Color3B value) { color_ = value; }

private:
    MUSIC_INSTRUMENTS_TYPE type_ = MUSIC_INSTRUMENTS_PIANO;
    int32_t level_ = 0;
    std::string icon_;
    engine::Color3B color_ = engine::Color3B::black();
};
