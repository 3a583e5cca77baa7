/*
 * Gives the game one place to play effects and music, and passes the work to a replaceable
 * backend. The engine resolves file names, limits volumes, gain and pan, hands out effect ids and
 * remembers the volumes, so these survive a change of backend. The default backend plays nothing:
 * it records each call with its arguments for later inspection and treats a sound as found when
 * its path was resolved.
 */
#include "engine/services/AudioEngine.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/base/ResetRegistry.h"
#include "engine/services/FileUtils.h"

namespace {
constexpr const char* kLogTag = "Services";
}  // namespace

namespace engine {
namespace {

float clampVolume(float volume) {
    // Out-of-range values go to the nearest end: 1.5 becomes 1 and -0.2 becomes 0.
    return std::clamp(volume, 0.f, 1.f);
}

}  // namespace

// Adds a call to the log and returns the stored entry, so the caller can fill in further fields.
// Do that before recording again, since growing the log may move its entries.
AudioCall& HeadlessAudioBackend::record(const std::string& op, const std::string& file, bool found) {
    AudioCall call;
    call.op = op;
    call.file = file;
    call.found = found;
    calls_.push_back(call);
    return calls_.back();
}

// Returns copies in the order the calls were made.
std::vector<AudioCall> HeadlessAudioBackend::callsOf(const std::string& op) const {
    std::vector<AudioCall> matching;
    for (const auto& call : calls_) {
        if (call.op == op) matching.push_back(call);
    }
    return matching;
}

bool HeadlessAudioBackend::preloadEffect(const AudioFile& file) {
    return record("preloadEffect", file.name, !file.path.empty()).found;
}

void HeadlessAudioBackend::unloadEffect(const AudioFile& file) {
    record("unloadEffect", file.name, !file.path.empty());
}

bool HeadlessAudioBackend::playEffect(unsigned id, const AudioFile& file, bool loop, float pitch, float pan,
                                      float gain) {
    AudioCall& call = record("playEffect", file.name, !file.path.empty());
    call.id = id;
    call.loop = loop;
    call.pitch = pitch;
    call.pan = pan;
    call.gain = gain;
    return call.found;
}

void HeadlessAudioBackend::stopEffect(unsigned id) {
    record("stopEffect").id = id;
}
void HeadlessAudioBackend::pauseEffect(unsigned id) {
    record("pauseEffect").id = id;
}
void HeadlessAudioBackend::resumeEffect(unsigned id) {
    record("resumeEffect").id = id;
}
void HeadlessAudioBackend::stopAllEffects() {
    record("stopAllEffects");
}
void HeadlessAudioBackend::pauseAllEffects() {
    record("pauseAllEffects");
}
void HeadlessAudioBackend::resumeAllEffects() {
    record("resumeAllEffects");
}
void HeadlessAudioBackend::setEffectsVolume(float volume) {
    record("setEffectsVolume").volume = volume;
}

bool HeadlessAudioBackend::preloadMusic(const AudioFile& file) {
    return record("preloadBackgroundMusic", file.name, !file.path.empty()).found;
}

bool HeadlessAudioBackend::playMusic(const AudioFile& file, bool loop) {
    AudioCall& call = record("playBackgroundMusic", file.name, !file.path.empty());
    call.loop = loop;
    // A missing file leaves the music marked as not playing, even if another track was playing
    // before.
    musicPlaying_ = call.found;
    musicPaused_ = false;
    return call.found;
}

void HeadlessAudioBackend::pauseMusic() {
    record("pauseBackgroundMusic");
    // Pausing with no music playing is recorded but changes no state.
    if (musicPlaying_) musicPaused_ = true;
}

void HeadlessAudioBackend::resumeMusic() {
    record("resumeBackgroundMusic");
    musicPaused_ = false;
}

void HeadlessAudioBackend::stopMusic() {
    record("stopBackgroundMusic");
    musicPlaying_ = false;
    musicPaused_ = false;
}

void HeadlessAudioBackend::setMusicVolume(float volume) {
    record("setBackgroundMusicVolume").volume = volume;
}

AudioEngine& AudioEngine::getInstance() {
    // Never destroyed: the application object may stop sounds from its destructor at exit.
    static AudioEngine* instance = new AudioEngine();
    // The comma expression registers the reset hook and yields true, and the static makes it run
    // once.
    static bool registered = (ResetRegistry::add("AudioEngine", [] { instance->reset(); }), true);
    (void)registered;
    return *instance;
}

AudioEngine::AudioEngine() : backend_(std::make_unique<HeadlessAudioBackend>()) {}

// Resolves a name for the backend and warns about a missing file the first time only, so a sound
// played every frame does not flood the log. The file is still passed on with an empty path; the
// backend decides what to do with it.
AudioFile AudioEngine::locate(const std::string& file) {
    AudioFile found{file, FileUtils::getInstance().fullPathForFilename(file)};
    if (found.path.empty() && reportedMissing_.insert(file).second) {
        logAt(LogLevel::Warning, kLogTag, "AudioEngine: no sound file \"%s\"", file.c_str());
    }
    return found;
}

void AudioEngine::preloadEffect(const std::string& file) {
    backend_->preloadEffect(locate(file));
}

void AudioEngine::unloadEffect(const std::string& file) {
    // Skips locate on purpose of silence: unloading a missing file logs no warning and does not
    // use up its one report.
    backend_->unloadEffect(AudioFile{file, FileUtils::getInstance().fullPathForFilename(file)});
}

unsigned AudioEngine::playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) {
    // The id is used up even when playback fails. Zero is the failure result, so the counter steps
    // over it after wrapping round.
    unsigned id = nextEffectId_++;
    if (nextEffectId_ == 0) nextEffectId_ = 1;
    // Pan is held to -1..1 and gain to 0..1, while pitch goes through unchanged.
    bool playing =
        backend_->playEffect(id, locate(file), loop, pitch, std::clamp(pan, -1.f, 1.f), clampVolume(gain));
    return playing ? id : 0;
}

void AudioEngine::stopEffect(unsigned id) {
    backend_->stopEffect(id);
}
void AudioEngine::pauseEffect(unsigned id) {
    backend_->pauseEffect(id);
}
void AudioEngine::resumeEffect(unsigned id) {
    backend_->resumeEffect(id);
}
void AudioEngine::stopAllEffects() {
    backend_->stopAllEffects();
}
void AudioEngine::pauseAllEffects() {
    backend_->pauseAllEffects();
}
void AudioEngine::resumeAllEffects() {
    backend_->resumeAllEffects();
}

void AudioEngine::setEffectsVolume(float volume) {
    // Stored as well as forwarded, because setBackend replays it to the next backend.
    effectsVolume_ = clampVolume(volume);
    backend_->setEffectsVolume(effectsVolume_);
}

void AudioEngine::preloadBackgroundMusic(const std::string& file) {
    backend_->preloadMusic(locate(file));
}

void AudioEngine::playBackgroundMusic(const std::string& file, bool loop) {
    backend_->playMusic(locate(file), loop);
}

void AudioEngine::pauseBackgroundMusic() {
    backend_->pauseMusic();
}
void AudioEngine::resumeBackgroundMusic() {
    backend_->resumeMusic();
}
void AudioEngine::stopBackgroundMusic() {
    backend_->stopMusic();
}
bool AudioEngine::isBackgroundMusicPlaying() const {
    return backend_->isMusicPlaying();
}

void AudioEngine::setBackgroundMusicVolume(float volume) {
    musicVolume_ = clampVolume(volume);
    backend_->setMusicVolume(musicVolume_);
}

void AudioEngine::setBackend(std::unique_ptr<AudioBackend> backend) {
    // Null selects the recording backend, so backend_ is never left empty and the other methods
    // can call it without a check.
    backend_ = backend ? std::move(backend) : std::make_unique<HeadlessAudioBackend>();
    // A new backend knows nothing of earlier settings, so both volumes are sent before it plays
    // anything.
    backend_->setEffectsVolume(effectsVolume_);
    backend_->setMusicVolume(musicVolume_);
}

void AudioEngine::reset() {
    // Also discards a backend given to setBackend. No volumes are sent to the new one, so its log
    // does not begin with calls the game never made.
    backend_ = std::make_unique<HeadlessAudioBackend>();
    effectsVolume_ = 1.f;
    musicVolume_ = 1.f;
    nextEffectId_ = 1;
    // Missing files are reported afresh after a reset.
    reportedMissing_.clear();
}

}  // namespace engine
