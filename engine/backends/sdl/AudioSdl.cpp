/*
 * Plays effects and music through SDL_mixer on one audio device. Each effect file is decoded once
 * into a chunk cached by path, and a voice table indexed by mixer channel ties the caller's ids to
 * the channels playing them. Music uses a separate single slot whose encoded bytes stay in memory
 * while the mixer streams from them. The device must be open before anything is loaded, which is
 * why objects are made only through open, and the destructor takes everything down in reverse.
 */
#include "engine/backends/sdl/AudioSdl.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/services/FileUtils.h"

namespace {
constexpr const char* kLogTag = "SDL";
}  // namespace

namespace engine {
namespace {

constexpr int kChannels = 32;

// Rounds to the nearest of the mixer's steps, 0 to 128: 0.7 gives 89.6 + 0.5, cut to 90. Values
// outside 0 to 1 are clamped first.
int mixerVolume(float volume) {
    return static_cast<int>(std::clamp(volume, 0.f, 1.f) * MIX_MAX_VOLUME + 0.5f);
}

}  // namespace

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::open(int bufferFrames) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        logAt(LogLevel::Warning, kLogTag, "Audio: no audio device (%s)", SDL_GetError());
        return nullptr;
    }
    bufferFrames = std::clamp(bufferFrames, kMinBufferFrames, kMaxBufferFrames);
    if (Mix_OpenAudio(kSampleRate, MIX_DEFAULT_FORMAT, 2, bufferFrames) != 0) {
        logAt(LogLevel::Error, kLogTag, "Audio: cannot open the mixer (%s)", Mix_GetError());
        // SDL counts subsystem starts, so the successful start above needs a matching quit on this
        // path.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_AllocateChannels(kChannels);
    // Created only once the mixer is open, so the destructor can close the mixer and quit the
    // subsystem without checking.
    std::unique_ptr<SdlAudioBackend> backend(new SdlAudioBackend());
    backend->voices_.resize(kChannels);
    return backend;
}

SdlAudioBackend::~SdlAudioBackend() {
    // Playback stops before any samples are freed, and chunks and music are freed before the mixer
    // that made them closes.
    Mix_HaltChannel(-1);
    freeMusic();
    for (auto& entry : chunks_) Mix_FreeChunk(entry.second);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Returns the cached chunk or decodes the file now, so an effect that was not preloaded costs its
// loading time at the first play. The cache keeps ownership. Failures are not cached, so the next
// call tries the file again.
Mix_Chunk* SdlAudioBackend::chunkFor(const AudioFile& file) {
    if (file.path.empty()) return nullptr;
    auto found = chunks_.find(file.path);
    if (found != chunks_.end()) return found->second;
    // A local buffer is enough here: the chunk holds its own decoded samples once loading returns.
    std::vector<uint8_t> data = FileUtils::getInstance().getDataFromFile(file.path);
    Mix_Chunk* chunk = nullptr;
    if (!data.empty())
        chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(data.data(), static_cast<int>(data.size())), 1);
    if (!chunk) {
        logAt(LogLevel::Error, kLogTag, "Audio: cannot decode \"%s\" (%s)", file.name.c_str(),
              Mix_GetError());
        return nullptr;
    }
    chunks_[file.path] = chunk;
    return chunk;
}

bool SdlAudioBackend::preloadEffect(const AudioFile& file) {
    return chunkFor(file) != nullptr;
}

void SdlAudioBackend::unloadEffect(const AudioFile& file) {
    auto found = chunks_.find(file.path);
    if (found == chunks_.end()) return;
    // One chunk can sound on several channels at once, so all of them are checked and halted
    // before its samples are freed.
    for (int channel = 0; channel < kChannels; ++channel) {
        if (Mix_GetChunk(channel) == found->second) Mix_HaltChannel(channel);
    }
    Mix_FreeChunk(found->second);
    chunks_.erase(found);
}

bool SdlAudioBackend::playEffect(unsigned id, const AudioFile& file, bool loop, float, float pan,
                                 float gain) {
    Mix_Chunk* chunk = chunkFor(file);
    if (!chunk) return false;
    // Takes the first free channel; when all 32 are busy the call fails and no playing sound is
    // cut off. The loop argument counts extra repeats, so 0 plays once and -1 repeats forever.
    int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0 || channel >= kChannels) return false;
    // Overwrites the entry of the sound that used this channel before, so its old id no longer
    // matches anything.
    voices_[static_cast<size_t>(channel)] = Voice{id, gain};
    Mix_Volume(channel, mixerVolume(gain * effectsVolume_));
    // Panning only lowers the far side: pan 0.5 gives left 127 and right 255, and pan 0 leaves
    // both at 255.
    auto left = static_cast<Uint8>(255.f * std::min(1.f, 1.f - pan));
    auto right = static_cast<Uint8>(255.f * std::min(1.f, 1.f + pan));
    Mix_SetPanning(channel, left, right);
    return true;
}

int SdlAudioBackend::channelOf(unsigned id) const {
    // 0 marks a channel that has not been used yet, so it must not match as an id.
    if (id == 0) return -1;
    for (int channel = 0; channel < kChannels; ++channel) {
        // A finished channel may since have been given to another sound: the id tells.
        if (voices_[static_cast<size_t>(channel)].id == id && Mix_Playing(channel)) return channel;
    }
    return -1;
}

bool SdlAudioBackend::isEffectPlaying(unsigned id) const {
    int channel = channelOf(id);
    // The mixer counts a paused channel as playing, so the pause has to be asked for separately.
    return channel >= 0 && !Mix_Paused(channel);
}

void SdlAudioBackend::stopEffect(unsigned id) {
    int channel = channelOf(id);
    if (channel >= 0) Mix_HaltChannel(channel);
}

void SdlAudioBackend::pauseEffect(unsigned id) {
    int channel = channelOf(id);
    if (channel >= 0) Mix_Pause(channel);
}

void SdlAudioBackend::resumeEffect(unsigned id) {
    int channel = channelOf(id);
    if (channel >= 0) Mix_Resume(channel);
}

void SdlAudioBackend::stopAllEffects() {
    Mix_HaltChannel(-1);
}
void SdlAudioBackend::pauseAllEffects() {
    Mix_Pause(-1);
}
void SdlAudioBackend::resumeAllEffects() {
    Mix_Resume(-1);
}

void SdlAudioBackend::setEffectsVolume(float volume) {
    effectsVolume_ = volume;
    for (int channel = 0; channel < kChannels; ++channel) {
        // Each voice keeps its own gain, so changing the overall volume preserves the balance:
        // gain 0.5 at volume 0.5 gives 32 of 128.
        Mix_Volume(channel, mixerVolume(voices_[static_cast<size_t>(channel)].gain * effectsVolume_));
    }
}

void SdlAudioBackend::freeMusic() {
    if (music_) {
        // The bytes in musicData_ may be cleared only after the music is halted and freed, because
        // the mixer reads from them until then.
        Mix_HaltMusic();
        Mix_FreeMusic(music_);
        music_ = nullptr;
    }
    musicPath_.clear();
    musicData_.clear();
}

bool SdlAudioBackend::preloadMusic(const AudioFile& file) {
    // Loading would cut off the music that is playing; it is loaded when asked to play.
    if (music_ && Mix_PlayingMusic() && musicPath_ != file.path) return !file.path.empty();
    return loadMusic(file);
}

bool SdlAudioBackend::loadMusic(const AudioFile& file) {
    if (file.path.empty()) return false;
    // The same file is kept as it is, so preloading the current music does not interrupt it, and
    // playing it again needs no new read.
    if (music_ && musicPath_ == file.path) return true;
    freeMusic();
    musicData_ = FileUtils::getInstance().getDataFromFile(file.path);
    if (!musicData_.empty()) {
        music_ =
            Mix_LoadMUS_RW(SDL_RWFromConstMem(musicData_.data(), static_cast<int>(musicData_.size())), 1);
    }
    if (!music_) {
        logAt(LogLevel::Error, kLogTag, "Audio: cannot decode \"%s\" (%s)", file.name.c_str(),
              Mix_GetError());
        musicData_.clear();
        return false;
    }
    musicPath_ = file.path;
    return true;
}

bool SdlAudioBackend::playMusic(const AudioFile& file, bool loop) {
    Mix_HaltMusic();
    if (!loadMusic(file)) return false;
    // Unlike for effects, this count is the number of plays, so 1 means once.
    return Mix_PlayMusic(music_, loop ? -1 : 1) == 0;
}

void SdlAudioBackend::pauseMusic() {
    Mix_PauseMusic();
}
void SdlAudioBackend::resumeMusic() {
    Mix_ResumeMusic();
}
void SdlAudioBackend::stopMusic() {
    Mix_HaltMusic();
}
void SdlAudioBackend::setMusicVolume(float volume) {
    Mix_VolumeMusic(mixerVolume(volume));
}
bool SdlAudioBackend::isMusicPlaying() const {
    return music_ && Mix_PlayingMusic() && !Mix_PausedMusic();
}

bool installSdlAudio(int bufferFrames) {
    std::unique_ptr<SdlAudioBackend> backend = SdlAudioBackend::open(bufferFrames);
    if (!backend) {
        logAt(LogLevel::Warning, kLogTag, "Audio: playing no sound");
        return false;
    }
    AudioEngine::getInstance().setBackend(std::move(backend));
    return true;
}

}  // namespace engine
