#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

typedef struct _fluid_hashtable_t fluid_settings_t;
typedef struct _fluid_synth_t fluid_synth_t;
typedef struct _fluid_audio_driver_t fluid_audio_driver_t;
typedef struct _fluid_player_t fluid_player_t;

namespace engine {

// A General MIDI synthesiser (FluidSynth with a soundfont) playing on its own audio device: the
// desktop's MIDI output and note-sample player.
class FluidSynthOutput {
public:
    static constexpr const char* kDefaultSoundFont = "/usr/share/sounds/sf2/FluidR3_GM.sf2";

    // Null (logged) when the soundfont or the audio device is missing. An empty driver name lets
    // FluidSynth choose; "none" opens no device (the caller renders, as tests do).
    static std::unique_ptr<FluidSynthOutput> open(const std::string& soundFont = kDefaultSoundFont,
                                                  const std::string& audioDriver = "");
    // Plays through SDL_mixer's open device (added to its mix), so effects, music and notes share
    // one device; null when the mixer is not open or its format is not 16-bit or float.
    static std::unique_ptr<FluidSynthOutput> openOnMixer(const std::string& soundFont = kDefaultSoundFont);
    ~FluidSynthOutput();
    FluidSynthOutput(const FluidSynthOutput&) = delete;
    FluidSynthOutput& operator=(const FluidSynthOutput&) = delete;

    // Channel messages; out-of-range values are refused (logged once) rather than passed on.
    void noteOn(int channel, int key, int velocity);
    void noteOff(int channel, int key);
    void keyPressure(int channel, int key, int pressure);
    void controlChange(int channel, int controller, int value);
    // The two 7-bit data bytes of the message, low first.
    void pitchBend(int channel, int lsb, int msb);
    void programChange(int channel, int program);
    void channelPressure(int channel, int pressure);
    // One raw channel message (status byte first); others are ignored.
    void sendRaw(const std::vector<uint8_t>& message);

    // Plays a standard MIDI file held in memory (one at a time); false when it does not read.
    bool playMidiFile(const std::vector<uint8_t>& data);
    void stopMidiFile();
    bool isPlayingMidiFile() const;

    // Renders `frames` stereo frames (for a synth opened with the driver "none").
    void render(float* left, float* right, int frames);

private:
    FluidSynthOutput() = default;
    static std::unique_ptr<FluidSynthOutput> openAt(const std::string& soundFont,
                                                    const std::string& audioDriver, int sampleRate);
    static void mixInto(void* self, uint8_t* stream, int length);
    bool checkChannel(int channel, int a, int b) const;

    fluid_settings_t* settings_ = nullptr;
    fluid_synth_t* synth_ = nullptr;
    fluid_audio_driver_t* driver_ = nullptr;
    fluid_player_t* player_ = nullptr;
    std::vector<uint8_t> midiData_;
    bool onMixer_ = false;
    bool mixerFloat_ = false;
    int mixerChannels_ = 2;
    std::vector<float> left_, right_;  // the audio thread's scratch
};

}  // namespace engine
