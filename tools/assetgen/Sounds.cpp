/*
 * Makes sound effects from arithmetic alone and encodes them as WAV or MP3. synthesise allocates a
 * silent buffer, lets either the single-note path or a recipe from a table add tones, noise and
 * sweeps to it, and then limits the peak. The adders mix into what is already there and stop at
 * the end of the buffer, so a recipe can layer them freely. Both encoders take the float samples
 * and convert them to 16-bit mono at kSampleRate.
 */
#include "Sounds.h"

#include <lame/lame.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <random>

namespace assetgen {

namespace {

constexpr float kTwoPi = 6.28318530718f;

// Equal temperament around note 69 at 440 Hz: 81 gives 880 Hz and 60 about 261.6 Hz.
float noteHz(int midi) {
    return 440.f * std::pow(2.f, (midi - 69) / 12.f);
}

// A soft piano-like tone: a few decaying harmonics with a short attack.
void addTone(std::vector<float>& out, float start, float hz, float length, float gain, float decay = 5.f) {
    int first = static_cast<int>(start * kSampleRate);
    int count = static_cast<int>(length * kSampleRate);
    // Together the harmonics can reach 1.77 times the gain, so a recipe may pass 1.0; synthesise
    // scales that back.
    const float harmonics[] = {1.f, 0.45f, 0.22f, 0.1f};
    for (int i = 0; i < count && first + i < static_cast<int>(out.size()); ++i) {
        float t = static_cast<float>(i) / kSampleRate;
        // A 5 ms linear attack avoids a click at the start; the exponential then sets how fast the
        // tone dies away.
        float env = std::min(1.f, t / 0.005f) * std::exp(-decay * t);
        float tail = std::min(1.f, (length - t) / 0.02f);  // no click at the cut
        float v = 0.f;
        // Each higher harmonic also fades faster, by a further 1.5 per second, so the tone grows
        // duller as it rings.
        for (int h = 0; h < 4; ++h)
            v += harmonics[h] * std::sin(kTwoPi * hz * (h + 1) * t) * std::exp(-h * 1.5f * t);
        out[first + i] += gain * env * tail * v;
    }
}

void addNoise(std::vector<float>& out, float start, float length, float gain, float decay, float smooth,
              unsigned seed) {
    // The fixed seed gives the same noise on each run, which keeps the encoded file's bytes
    // stable.
    std::mt19937 rng(seed);
    std::uniform_real_distribution<float> white(-1.f, 1.f);
    int first = static_cast<int>(start * kSampleRate);
    int count = static_cast<int>(length * kSampleRate);
    // The filter's state carries over from sample to sample. A smooth of 1 would pass the white
    // noise through; 0.08 follows it slowly and leaves a dull rush.
    float low = 0.f;
    for (int i = 0; i < count && first + i < static_cast<int>(out.size()); ++i) {
        float t = static_cast<float>(i) / kSampleRate;
        low += (white(rng) - low) * smooth;  // one-pole low-pass
        out[first + i] += gain * low * std::min(1.f, t / 0.003f) * std::exp(-decay * t);
    }
}

void addSweep(std::vector<float>& out, float from, float to, float length, float gain) {
    float phase = 0.f;
    int count = std::min(static_cast<int>(length * kSampleRate), static_cast<int>(out.size()));
    for (int i = 0; i < count; ++i) {
        float t = static_cast<float>(i) / count;
        // The phase is summed step by step because the frequency changes: going from 300 to 900
        // Hz, the step halfway through is that of 600 Hz. Multiplying the current frequency by the
        // time would bend the sweep.
        phase += kTwoPi * (from + (to - from) * t) / kSampleRate;
        // Half a sine wave serves as the envelope, so the sweep starts and ends at silence.
        out[i] += gain * std::sin(phase) * std::sin(3.14159265f * t);
    }
}

using Recipe = void (*)(std::vector<float>&);

// Maps each kind to its default length in seconds and the function that fills the buffer. The
// lambdas capture nothing, which lets them convert to the plain function pointer Recipe. The table
// is built on the first call and shared afterwards.
const std::map<std::string, std::pair<float, Recipe>>& recipes() {
    static const std::map<std::string, std::pair<float, Recipe>> table = {
        {"click", {0.08f, [](std::vector<float>& s) { addTone(s, 0, noteHz(84), 0.08f, 0.5f, 40.f); }}},
        {"tap", {0.12f, [](std::vector<float>& s) { addTone(s, 0, noteHz(79), 0.12f, 0.5f, 25.f); }}},
        {"tick", {0.05f, [](std::vector<float>& s) { addNoise(s, 0, 0.05f, 0.6f, 80.f, 0.6f, 7); }}},
        {"pop", {0.15f, [](std::vector<float>& s) { addSweep(s, 300.f, 900.f, 0.15f, 0.6f); }}},
        {"whoosh", {0.4f, [](std::vector<float>& s) { addNoise(s, 0, 0.4f, 0.9f, 6.f, 0.08f, 11); }}},
        {"break",
         {0.5f,
          [](std::vector<float>& s) {
              addNoise(s, 0, 0.5f, 0.9f, 9.f, 0.5f, 3);
              addTone(s, 0, noteHz(96), 0.3f, 0.25f, 15.f);
              addTone(s, 0.04f, noteHz(100), 0.3f, 0.2f, 15.f);
          }}},
        {"coin",
         {0.5f,
          [](std::vector<float>& s) {
              addTone(s, 0, noteHz(83), 0.09f, 0.45f, 8.f);
              // The second note starts 10 ms before the first ends and runs to 0.08 + 0.42 = 0.5
              // s, the kind's full length.
              addTone(s, 0.08f, noteHz(88), 0.42f, 0.45f, 6.f);
          }}},
        {"bell",
         {1.0f,
          [](std::vector<float>& s) {
              addTone(s, 0, noteHz(88), 1.f, 0.35f, 3.f);
              // A partial at 2.76 times the base is no whole multiple of it, which gives the
              // metallic ring.
              addTone(s, 0, noteHz(88) * 2.76f, 0.6f, 0.12f, 6.f);
          }}},
        {"error",
         {0.9f,
          [](std::vector<float>& s) {
              // A low cluster, as if a fist hit the bass keys.
              for (int n : {36, 37, 42, 43}) addTone(s, 0, noteHz(n), 0.9f, 0.28f, 3.5f);
          }}},
        {"over",
         {1.4f,
          [](std::vector<float>& s) {
              // A falling arpeggio. The last note starts at 3 * 0.22 = 0.66 s and rings for 0.7 s,
              // so it ends at 1.36 s, within the default length of 1.4 s.
              const int notes[] = {72, 67, 64, 60};
              for (int i = 0; i < 4; ++i)
                  addTone(s, i * 0.22f, noteHz(notes[i]), i == 3 ? 0.7f : 0.3f, 0.4f, 3.f);
          }}},
        {"win",
         {1.3f,
          [](std::vector<float>& s) {
              const int notes[] = {60, 64, 67, 72};
              for (int i = 0; i < 4; ++i)
                  addTone(s, i * 0.15f, noteHz(notes[i]), i == 3 ? 0.8f : 0.3f, 0.38f, 3.f);
              // Starts together with the fourth note (3 * 0.15 s) and turns the ending into a
              // chord.
              addTone(s, 0.45f, noteHz(76), 0.8f, 0.25f, 3.f);
          }}},
    };
    return table;
}

}  // namespace

// "note" is tested apart because it needs a pitch and has no entry in the table.
bool isKnownSound(const std::string& kind) {
    return kind == "note" || recipes().count(kind) != 0;
}

// Returns an empty vector for an unknown kind or a note whose pitch is outside 1..127. A given
// length changes only the buffer for table kinds: their notes keep their times, so a longer one
// adds silence and a shorter one cuts the sound off.
std::vector<float> synthesise(const std::string& kind, float seconds, int pitch) {
    std::vector<float> samples;
    if (kind == "note") {
        if (pitch <= 0 || pitch > 127) return {};
        float length = seconds > 0.f ? seconds : 0.6f;
        samples.assign(static_cast<size_t>(length * kSampleRate), 0.f);
        addTone(samples, 0, noteHz(pitch), length, 0.5f, 4.f);
    } else {
        auto it = recipes().find(kind);
        if (it == recipes().end()) return {};
        float length = seconds > 0.f ? seconds : it->second.first;
        samples.assign(static_cast<size_t>(length * kSampleRate), 0.f);
        it->second.second(samples);
    }
    float peak = 0.f;
    for (float v : samples) peak = std::max(peak, std::fabs(v));
    // Only loud results are scaled, so quiet effects stay quiet. A peak of 1.8 gives a factor of
    // 0.5 for the whole buffer.
    if (peak > 0.9f) {
        for (float& v : samples) v *= 0.9f / peak;
    }
    return samples;
}

std::vector<uint8_t> encodeWav(const std::vector<float>& samples) {
    std::vector<uint8_t> out;
    // WAV fields are little-endian, so the bytes are written one by one, lowest first, whatever
    // the host's byte order.
    auto u32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
    };
    auto u16 = [&](uint16_t v) {
        out.push_back(static_cast<uint8_t>(v));
        out.push_back(static_cast<uint8_t>(v >> 8));
    };
    auto text = [&](const char* t) { out.insert(out.end(), t, t + 4); };
    uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
    text("RIFF");
    // Counts what follows this field: 36 header bytes plus the data. 100 samples make 200 data
    // bytes, a value of 236 here and a file of 244 bytes.
    u32(36 + dataBytes);
    text("WAVE");
    text("fmt ");
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(kSampleRate);
    // Bytes per second, then bytes per sample frame and bits per sample; the three must agree for
    // 16-bit mono.
    u32(kSampleRate * 2);
    u16(2);
    u16(16);
    text("data");
    u32(dataBytes);
    // Clamping comes first, since a value beyond 1 would wrap around in 16 bits. 1.0 becomes 32767
    // and -1.0 becomes -32767.
    for (float v : samples)
        u16(static_cast<uint16_t>(static_cast<int16_t>(std::lround(std::clamp(v, -1.f, 1.f) * 32767.f))));
    return out;
}

std::vector<uint8_t> encodeMp3(const std::vector<float>& samples) {
    lame_global_flags* lame = lame_init();
    if (!lame) return {};
    lame_set_in_samplerate(lame, kSampleRate);
    lame_set_out_samplerate(lame, kSampleRate);
    lame_set_num_channels(lame, 1);
    lame_set_mode(lame, MONO);
    lame_set_brate(lame, 96);
    lame_set_quality(lame, 5);
    // The LAME tag tells decoders the encoder's delay and padding, so the decoded sound starts at
    // its first sample instead of some 25 ms of silence later.
    lame_set_bWriteVbrTag(lame, 1);
    std::vector<uint8_t> out;
    // The settings take effect here, so they all have to be made before this call.
    if (lame_init_params(lame) < 0) {
        lame_close(lame);
        return {};
    }
    std::vector<short> pcm(samples.size());
    for (size_t i = 0; i < samples.size(); ++i)
        pcm[i] = static_cast<short>(std::lround(std::clamp(samples[i], -1.f, 1.f) * 32767.f));
    // One encode call may need 1.25 bytes per sample plus 7200; the second 7200 is spare room.
    std::vector<unsigned char> buffer(pcm.size() * 5 / 4 + 7200 + 7200);
    int n = lame_encode_buffer(lame, pcm.data(), pcm.data(), static_cast<int>(pcm.size()), buffer.data(),
                               static_cast<int>(buffer.size()));
    // From here on a negative n marks failure, and the checks below turn it into an empty result
    // after the encoder is closed.
    if (n >= 0) {
        out.assign(buffer.begin(), buffer.begin() + n);
        // Flushing drains the samples the encoder still holds. The buffer can be reused because
        // its bytes were already copied to out.
        n = lame_encode_flush(lame, buffer.data(), static_cast<int>(buffer.size()));
        if (n >= 0) out.insert(out.end(), buffer.begin(), buffer.begin() + n);
    }
    if (n >= 0) {
        // The stream begins with room for the tag; it is filled in once everything is encoded.
        std::vector<unsigned char> tag(4096);
        // The tag overwrites the reserved first frame in place, so the length of the stream does
        // not change. A missing tag, or one longer than the stream, counts as failure.
        const size_t size = lame_get_lametag_frame(lame, tag.data(), tag.size());
        if (size == 0 || size > out.size())
            n = -1;
        else
            std::copy(tag.begin(), tag.begin() + long(size), out.begin());
    }
    if (n < 0) out.clear();
    lame_close(lame);
    return out;
}

}  // namespace assetgen
