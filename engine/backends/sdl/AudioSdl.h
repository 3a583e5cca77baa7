#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/services/AudioEngine.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace engine {

// Real sound through SDL2_mixer: effects as chunks on mixer channels, music streamed. Files are
// read through the file reader, so encoded assets decode as everywhere else. Pitch is not
// supported by the mixer and is ignored.
class SdlAudioBackend : public AudioBackend {
public:
    static constexpr int kSampleRate = 44100;
    // The mixer's buffer in frames, and the range a user may choose from. A tap's note waits for
    // the next buffer: 256 frames (5.8 ms) keep it within 10 ms, and still give the mixing thread
    // a buffer's time of slack on a busy machine; a slow one may need more.
    static constexpr int kDefaultBufferFrames = 256;
    static constexpr int kMinBufferFrames = 64;
    static constexpr int kMaxBufferFrames = 8192;

    // Null (logged) when the audio device cannot be opened. `bufferFrames` is clamped to the range.
    static std::unique_ptr<SdlAudioBackend> open(int bufferFrames = kDefaultBufferFrames);
    ~SdlAudioBackend() override;

    bool preloadEffect(const AudioFile& file) override;
    void unloadEffect(const AudioFile& file) override;
    bool playEffect(unsigned id, const AudioFile& file, bool loop, float pitch, float pan,
                    float gain) override;
    void stopEffect(unsigned id) override;
    void pauseEffect(unsigned id) override;
    void resumeEffect(unsigned id) override;
    void stopAllEffects() override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    void setEffectsVolume(float volume) override;
    bool preloadMusic(const AudioFile& file) override;
    bool playMusic(const AudioFile& file, bool loop) override;
    void pauseMusic() override;
    void resumeMusic() override;
    void stopMusic() override;
    void setMusicVolume(float volume) override;
    bool isMusicPlaying() const override;

    // Whether the sound of this id is still sounding (tests).
    bool isEffectPlaying(unsigned id) const;

private:
    struct Voice {
        unsigned id = 0;
        float gain = 1.f;
    };

    SdlAudioBackend() = default;
    Mix_Chunk* chunkFor(const AudioFile& file);
    // The channel that still plays `id`, or -1.
    int channelOf(unsigned id) const;
    bool loadMusic(const AudioFile& file);
    void freeMusic();

    std::map<std::string, Mix_Chunk*> chunks_;
    std::vector<Voice> voices_;  // by channel
    float effectsVolume_ = 1.f;
    Mix_Music* music_ = nullptr;
    std::string musicPath_;
    std::vector<uint8_t> musicData_;  // the mixer streams from it while the music plays
};

// Puts the SDL backend under the audio engine; false (logged, headless kept) when no audio device
// can be opened.
bool installSdlAudio(int bufferFrames = SdlAudioBackend::kDefaultBufferFrames);

}  // namespace engine
