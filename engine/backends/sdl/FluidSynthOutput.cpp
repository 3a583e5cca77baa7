/*
 * Turns MIDI channel messages and whole MIDI files into sound with FluidSynth. The synthesiser's
 * audio is pulled in one of three ways: by FluidSynth's own driver, by SDL_mixer's post-mix hook,
 * or by a caller of render. Messages go through a range check before they reach the synthesiser,
 * while a file is fed to it by a FluidSynth player. Since the audio may be pulled on another
 * thread, that thread is attached last when opening and detached before the synthesiser is
 * deleted.
 */
#include "engine/backends/sdl/FluidSynthOutput.h"

#include <SDL_mixer.h>
#include <fluidsynth.h>

#include <algorithm>

#include "engine/base/Log.h"

namespace {
constexpr const char* kLogTag = "SDL";
}  // namespace

namespace engine {

namespace {

// FluidSynth prints warnings of its own for every soundfont quirk; ours go through engine::log.
void quietFluidLog(int, const char*, void*) {}

}  // namespace

std::unique_ptr<FluidSynthOutput> FluidSynthOutput::open(const std::string& soundFont,
                                                         const std::string& audioDriver) {
    // 0 leaves the sample rate at FluidSynth's own setting.
    return openAt(soundFont, audioDriver, 0);
}

// Builds settings, synthesiser, soundfont and driver in that order, each needing the ones before.
// On any failure the half-built object is dropped, and its destructor deletes just the parts that
// exist, as the pointers start null.
std::unique_ptr<FluidSynthOutput> FluidSynthOutput::openAt(const std::string& soundFont,
                                                           const std::string& audioDriver, int sampleRate) {
    fluid_set_log_function(FLUID_ERR, quietFluidLog, nullptr);
    fluid_set_log_function(FLUID_WARN, quietFluidLog, nullptr);
    fluid_set_log_function(FLUID_INFO, quietFluidLog, nullptr);
    fluid_set_log_function(FLUID_DBG, quietFluidLog, nullptr);
    std::unique_ptr<FluidSynthOutput> out(new FluidSynthOutput());
    out->settings_ = new_fluid_settings();
    if (!out->settings_) return nullptr;
    // Settings are made before the synthesiser is created, because it reads the sample rate at
    // creation.
    fluid_settings_setnum(out->settings_, "synth.gain", 0.6);
    if (sampleRate > 0) fluid_settings_setnum(out->settings_, "synth.sample-rate", double(sampleRate));
    if (!audioDriver.empty() && audioDriver != "none")
        fluid_settings_setstr(out->settings_, "audio.driver", audioDriver.c_str());
    out->synth_ = new_fluid_synth(out->settings_);
    if (!out->synth_) {
        logAt(LogLevel::Warning, kLogTag, "synth: FluidSynth did not start");
        return nullptr;
    }
    // The 1 makes the channels choose their presets again, so they use the font just loaded.
    if (fluid_synth_sfload(out->synth_, soundFont.c_str(), 1) == FLUID_FAILED) {
        logAt(LogLevel::Warning, kLogTag, "synth: soundfont %s not loaded", soundFont.c_str());
        return nullptr;
    }
    if (audioDriver != "none") {
        out->driver_ = new_fluid_audio_driver(out->settings_, out->synth_);
        if (!out->driver_) {
            logAt(LogLevel::Warning, kLogTag, "synth: no audio device for the synthesiser");
            return nullptr;
        }
    }
    return out;
}

std::unique_ptr<FluidSynthOutput> FluidSynthOutput::openOnMixer(const std::string& soundFont) {
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    // A result of 0 means the mixer is not open.
    if (Mix_QuerySpec(&frequency, &format, &channels) == 0 || channels < 1) return nullptr;
    if (format != AUDIO_S16SYS && format != AUDIO_F32SYS) return nullptr;
    // The synthesiser must run at the mixer's rate: audio made at 44100 and played at 48000 would
    // sound about 9 percent fast and sharp.
    std::unique_ptr<FluidSynthOutput> out = openAt(soundFont, "none", frequency);
    if (!out) return nullptr;
    out->mixerFloat_ = format == AUDIO_F32SYS;
    out->mixerChannels_ = channels;
    out->onMixer_ = true;
    // Registered last, because the audio thread may call mixInto at once and reads the fields set
    // above. The raw pointer stays valid when the unique_ptr is returned, since the object itself
    // does not move.
    Mix_SetPostMix(&FluidSynthOutput::mixInto, out.get());
    return out;
}

// Runs on the mixer's audio thread after effects and music are mixed, and adds the synthesiser's
// output to what the stream already holds.
void FluidSynthOutput::mixInto(void* self, uint8_t* stream, int length) {
    auto* out = static_cast<FluidSynthOutput*>(self);
    const int sampleSize = out->mixerFloat_ ? 4 : 2;
    const int channels = out->mixerChannels_;
    // The length is in bytes: 2048 bytes of 16-bit stereo are 2048 / (2 * 2) = 512 frames.
    const int frames = length / (sampleSize * channels);
    if (frames <= 0) return;
    // The scratch buffers are kept between calls, so memory is allocated only when a block is
    // larger than those before.
    out->left_.assign(size_t(frames), 0.f);
    out->right_.assign(size_t(frames), 0.f);
    fluid_synth_write_float(out->synth_, frames, out->left_.data(), 0, 1, out->right_.data(), 0, 1);
    for (int f = 0; f < frames; ++f) {
        for (int c = 0; c < channels; ++c) {
            // Even channels take the left signal and odd ones the right, which also covers devices
            // with more than two channels.
            const float v = (c % 2 == 0) ? out->left_[size_t(f)] : out->right_[size_t(f)];
            // Samples are interleaved by frame: in stereo, frame 10 of channel 1 is at index 21.
            const size_t at = size_t(f * channels + c);
            if (out->mixerFloat_) {
                float* p = reinterpret_cast<float*>(stream) + at;
                *p = std::clamp(*p + v, -1.f, 1.f);
            } else {
                // The sum is made in int so that it can pass the 16-bit range before clamping:
                // 30000 plus 0.5 * 32767 is 46383, stored as 32767 instead of wrapping to a
                // negative value.
                int16_t* p = reinterpret_cast<int16_t*>(stream) + at;
                *p = int16_t(std::clamp(int(*p) + int(v * 32767.f), -32768, 32767));
            }
        }
    }
}

FluidSynthOutput::~FluidSynthOutput() {
    // The mixer's thread must be done with us before the synthesiser goes.
    if (onMixer_) Mix_SetPostMix(nullptr, nullptr);
    stopMidiFile();
    // The player and the driver both use the synthesiser, so they go before it, and the settings
    // it was made from go last.
    if (driver_) delete_fluid_audio_driver(driver_);
    if (synth_) delete_fluid_synth(synth_);
    if (settings_) delete_fluid_settings(settings_);
}

// Accepts channels 0 to 15 and data bytes 0 to 127. Messages with a single data byte pass 0 for b.
bool FluidSynthOutput::checkChannel(int channel, int a, int b) const {
    if (channel >= 0 && channel < 16 && a >= 0 && a < 128 && b >= 0 && b < 128) return true;
    logAt(LogLevel::Warning, kLogTag, "synth: refused message for channel %d (%d, %d)", channel, a, b);
    return false;
}

void FluidSynthOutput::noteOn(int channel, int key, int velocity) {
    if (!checkChannel(channel, key, velocity)) return;
    // By MIDI convention a note-on with velocity 0 releases the key.
    if (velocity == 0)
        fluid_synth_noteoff(synth_, channel, key);
    else
        fluid_synth_noteon(synth_, channel, key, velocity);
}

void FluidSynthOutput::noteOff(int channel, int key) {
    if (checkChannel(channel, key, 0)) fluid_synth_noteoff(synth_, channel, key);
}

void FluidSynthOutput::keyPressure(int channel, int key, int pressure) {
    if (checkChannel(channel, key, pressure)) fluid_synth_key_pressure(synth_, channel, key, pressure);
}

void FluidSynthOutput::controlChange(int channel, int controller, int value) {
    if (checkChannel(channel, controller, value)) fluid_synth_cc(synth_, channel, controller, value);
}

void FluidSynthOutput::pitchBend(int channel, int lsb, int msb) {
    // Joins two 7-bit halves into 0 to 16383: lsb 0 and msb 64 give 8192, the centre, meaning no
    // bend.
    if (checkChannel(channel, lsb, msb)) fluid_synth_pitch_bend(synth_, channel, (msb << 7) | lsb);
}

void FluidSynthOutput::programChange(int channel, int program) {
    if (checkChannel(channel, program, 0)) fluid_synth_program_change(synth_, channel, program);
}

void FluidSynthOutput::channelPressure(int channel, int pressure) {
    if (checkChannel(channel, pressure, 0)) fluid_synth_channel_pressure(synth_, channel, pressure);
}

void FluidSynthOutput::sendRaw(const std::vector<uint8_t>& m) {
    // The first byte must be a channel status. Data bytes without one and system messages from
    // 0xF0 up are dropped.
    if (m.empty() || m[0] < 0x80 || m[0] >= 0xF0) return;
    const int channel = m[0] & 0x0F;
    // -1 marks a missing byte, so a message cut short is dropped below without a log line. The
    // bytes 0x93, 60, 100 become noteOn(3, 60, 100).
    const int a = m.size() > 1 ? m[1] : -1;
    const int b = m.size() > 2 ? m[2] : -1;
    switch (m[0] & 0xF0) {
        case 0x80:
            if (b >= 0) noteOff(channel, a);
            break;
        case 0x90:
            if (b >= 0) noteOn(channel, a, b);
            break;
        case 0xA0:
            if (b >= 0) keyPressure(channel, a, b);
            break;
        case 0xB0:
            if (b >= 0) controlChange(channel, a, b);
            break;
        case 0xC0:
            if (a >= 0) programChange(channel, a);
            break;
        case 0xD0:
            if (a >= 0) channelPressure(channel, a);
            break;
        case 0xE0:
            if (b >= 0) pitchBend(channel, a, b);
            break;
        default:
            break;
    }
}

bool FluidSynthOutput::playMidiFile(const std::vector<uint8_t>& data) {
    // The old player goes first, before its data is replaced. The new data is copied, so the
    // caller's buffer need not outlive this call.
    stopMidiFile();
    if (data.empty()) return false;
    midiData_ = data;
    player_ = new_fluid_player(synth_);
    if (!player_) return false;
    if (fluid_player_add_mem(player_, midiData_.data(), midiData_.size()) != FLUID_OK ||
        fluid_player_play(player_) != FLUID_OK) {
        logAt(LogLevel::Warning, kLogTag, "synth: MIDI file not played");
        stopMidiFile();
        return false;
    }
    return true;
}

void FluidSynthOutput::stopMidiFile() {
    if (!player_) return;
    fluid_player_stop(player_);
    // Waits until playback has really ended, so the player is not deleted while still in use. With
    // no player the method returns early, which makes repeated calls harmless.
    fluid_player_join(player_);
    delete_fluid_player(player_);
    player_ = nullptr;
    midiData_.clear();
}

bool FluidSynthOutput::isPlayingMidiFile() const {
    // The player stays allocated after its file ends, until the next stop or play, so its status
    // must be asked as well.
    return player_ && fluid_player_get_status(player_) == FLUID_PLAYER_PLAYING;
}

void FluidSynthOutput::render(float* left, float* right, int frames) {
    // With a driver or the mixer attached, something else already pulls the audio, and a second
    // reader would take blocks out of its stream. The caller's buffers are then left untouched.
    if (driver_ || onMixer_ || frames <= 0) return;
    fluid_synth_write_float(synth_, frames, left, 0, 1, right, 0, 1);
}

}  // namespace engine
