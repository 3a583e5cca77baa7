#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace engine {

// A sound file as the game names it, and where it was found ("" when it was not).
struct AudioFile {
    std::string name;
    std::string path;
};

// Sound output. The engine hands every call over, also those for missing files (path ""), which a
// backend answers with false and without a sound.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    virtual bool preloadEffect(const AudioFile& file) = 0;
    virtual void unloadEffect(const AudioFile& file) = 0;
    // `id` is chosen by the engine and names this sound in the calls below.
    virtual bool playEffect(unsigned id, const AudioFile& file, bool loop, float pitch, float pan,
                            float gain) = 0;
    virtual void stopEffect(unsigned id) = 0;
    virtual void pauseEffect(unsigned id) = 0;
    virtual void resumeEffect(unsigned id) = 0;
    virtual void stopAllEffects() = 0;
    virtual void pauseAllEffects() = 0;
    virtual void resumeAllEffects() = 0;
    virtual void setEffectsVolume(float volume) = 0;

    virtual bool preloadMusic(const AudioFile& file) = 0;
    // Replaces whatever music was playing.
    virtual bool playMusic(const AudioFile& file, bool loop) = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    virtual void stopMusic() = 0;
    virtual void setMusicVolume(float volume) = 0;
    virtual bool isMusicPlaying() const = 0;
};

// One call as the headless backend saw it.
struct AudioCall {
    std::string op;    // the AudioEngine method: "playEffect", "pauseBackgroundMusic", ...
    std::string file;  // as the game named it
    bool found = false;
    unsigned id = 0;
    bool loop = false;
    float pitch = 1.f, pan = 0.f, gain = 1.f;
    float volume = 0.f;
};

// No sound; records every call and keeps the music's play/pause state. The default, and what
// tests read.
class HeadlessAudioBackend : public AudioBackend {
public:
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
    bool isMusicPlaying() const override { return musicPlaying_ && !musicPaused_; }

    const std::vector<AudioCall>& calls() const { return calls_; }
    // The calls of one kind, in order.
    std::vector<AudioCall> callsOf(const std::string& op) const;
    void clearCalls() { calls_.clear(); }

private:
    AudioCall& record(const std::string& op, const std::string& file = std::string(), bool found = false);

    std::vector<AudioCall> calls_;
    bool musicPlaying_ = false;
    bool musicPaused_ = false;
};

// Sound effects and background music, by file name through the file reader. A file that is not
// there plays nothing and is logged once.
class AudioEngine {
public:
    static AudioEngine& getInstance();

    void preloadEffect(const std::string& file);
    void unloadEffect(const std::string& file);
    // The id of the sound, 0 when nothing plays. Pan from -1 (left) to 1 (right); gain scales the
    // effects volume.
    unsigned playEffect(const std::string& file, bool loop = false, float pitch = 1.f, float pan = 0.f,
                        float gain = 1.f);
    void stopEffect(unsigned id);
    void pauseEffect(unsigned id);
    void resumeEffect(unsigned id);
    void stopAllEffects();
    void pauseAllEffects();
    void resumeAllEffects();
    // Clamped to 0..1.
    void setEffectsVolume(float volume);
    float getEffectsVolume() const { return effectsVolume_; }

    void preloadBackgroundMusic(const std::string& file);
    void playBackgroundMusic(const std::string& file, bool loop = false);
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    void stopBackgroundMusic();
    bool isBackgroundMusicPlaying() const;
    void setBackgroundMusicVolume(float volume);
    float getBackgroundMusicVolume() const { return musicVolume_; }

    // Takes over the backend (null = headless) and hands it the current volumes.
    void setBackend(std::unique_ptr<AudioBackend> backend);
    AudioBackend& getBackend() { return *backend_; }
    // The recording backend when it is the one in use, else null.
    HeadlessAudioBackend* headless() { return dynamic_cast<HeadlessAudioBackend*>(backend_.get()); }

    // A fresh headless backend, full volumes, nothing reported missing yet.
    void reset();

private:
    AudioEngine();
    AudioFile locate(const std::string& file);

    std::unique_ptr<AudioBackend> backend_;
    float effectsVolume_ = 1.f;
    float musicVolume_ = 1.f;
    unsigned nextEffectId_ = 1;
    std::set<std::string> reportedMissing_;
};

}  // namespace engine
