#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace assetgen {

constexpr int kSampleRate = 44100;

bool isKnownSound(const std::string& kind);
// Mono samples in -1..1 of a synthesised effect; `seconds` <= 0 takes the kind's own length.
// Kind "note" is one piano-like tone at MIDI `pitch` (1..127); other kinds ignore it.
std::vector<float> synthesise(const std::string& kind, float seconds, int pitch = 0);

std::vector<uint8_t> encodeWav(const std::vector<float>& samples);
// Mono MP3 at 96 kbit/s (LAME); empty on failure.
std::vector<uint8_t> encodeMp3(const std::vector<float>& samples);

}  // namespace assetgen
