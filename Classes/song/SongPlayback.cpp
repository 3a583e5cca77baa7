// SongManager as the game's sound source: tapped notes, single names, the click melody, effects,
// the self-playing preview and the challenge song.
#include <array>
#include <cstdio>

#include "ClickSound.h"
#include "GameData.h"
#include "NotificationNames.h"
#include "engine/base/GameThread.h"
#include "engine/base/Scheduler.h"
#include "engine/scene/Director.h"
#include "engine/services/AudioEngine.h"
#include "engine/services/Clock.h"
#include "engine/services/NotificationCenter.h"
#include "engine/services/UserDefault.h"
#include "platform/jni/JavaCall.h"
#include "song/MIDIDriver.h"
#include "song/NotePlayerEntryPoints.h"
#include "song/SongManager.h"
#include "song/SongRecordManager.h"

namespace {

constexpr std::array<const char*, 11> kClickMelodyNotes = {"e2", "e2", "g2", "a2", "c3", "c3",
                                                           "a2", "g2", "g2", "a2", "g2"};
constexpr float kGlideInterval = 0.0016f;  // shorter than a frame: every frame
constexpr float kGlideStep = 0.1f;
constexpr float kGlideSlack = 1e-6f;
constexpr float kAutoPlayInterval = 0.01f;
constexpr float kAuditionPeriod = 15.0f;
constexpr float kPreloadDelay = 0.5f;
constexpr int kMidiChannel = 0;
constexpr int kMidiVelocity = 80;
// A timer is known by its key together with the manager, so schedule and unschedule must use the
// same constant. Separate keys let the glide, the preview and the second track run side by side.
constexpr const char* kGlideKey = "SongManager::onPlayingGlidingNote";
constexpr const char* kAutoPlayKey = "SongManager::onSoundPlaying";
constexpr const char* kSecondNoteKey = "SongManager::onSecondNotePlaying";
constexpr const char* kPreloadKey = "SongManager::onDelayPreloadCompleted";
constexpr const char* kChallengeSongIdKey = "challenge_song_id";

// Asked again for each sound, so switching the voice off silences a running preview while its
// timers and its place in the song go on.
bool voiceOn() {
    return GameData::getInstance()->getIsVoiceEnable();
}

engine::Scheduler* scheduler() {
    return engine::Director::getInstance()->getScheduler();
}

// Whole milliseconds, cut down: a play time of 0.25 gives 250. A null note gives 0, so nothing
// waits for it.
int64_t playTimeMs(const SongNoteModel* note) {
    return note ? static_cast<int64_t>(static_cast<double>(note->getPlayTime()) * 1000.0) : 0;
}

}  // namespace

// Piano notes, and any note with forceSample, go to the Java player as a sample path. Other
// instruments go through the MIDI driver, where a name without a positive number stays silent.
void SongManager::playOneNote(const std::string& name, float, bool, bool forceSample) {
    if (!voiceOn()) return;
    if (instrumentsType_ == MUSIC_INSTRUMENTS_PIANO || forceSample) {
        std::string path = kNoteSampleFormat;
        // The format must contain "%s"; otherwise find returns npos and replace throws.
        path.replace(path.find("%s"), 2, name);
        javacall::callVoid(notePlayerClassPath_, "playSound", javacall::sig::kVoidString, {std::move(path)});
        return;
    }
    int32_t number = getNoteMidiNumber(name);
    if (number > 0) MIDIDriver::getInstance()->playOneNote(kMidiChannel, number, kMidiVelocity);
}

// A chord sounds all its names in this call. A glide sounds only the first one here and leaves the
// rest to onPlayingGlidingNote, one about every 0.1 seconds. There is one set of glide state, so a
// new glide replaces what is left of the last.
void SongManager::playNote(SongNoteModel* note, bool) {
    if (!note || note->getIsEmpty()) return;
    if (!note->getIsGliding()) {
        // Copied: a name played may, through the Java side, lead back to this note.
        std::vector<std::string> names = note->noteNames;
        for (const auto& name : names) playOneNote(name);
        return;
    }
    if (note->noteNames.empty()) return;
    // Taken before the first name sounds, since playing it may lead back to this note.
    std::vector<std::string> rest(note->noteNames.begin() + 1, note->noteNames.end());
    playOneNote(note->noteNames.front());
    if (rest.empty()) return;
    glideNotes_ = std::move(rest);
    glideIndex_ = 0;
    glideCountdown_ = kGlideStep;
    scheduler()->schedule([this](float dt) { onPlayingGlidingNote(dt); }, this, kGlideInterval, false,
                          kGlideKey);
}

void SongManager::onPlayingGlidingNote(float dt) {
    // The scheduler's own slack: frame times that add up to the step count as reaching it.
    if (glideCountdown_ > kGlideSlack) {
        // The call that uses up the countdown plays nothing; the next one does. With frames of
        // 0.05 the first two calls take 0.1 down to 0 and the third plays the name.
        glideCountdown_ -= dt;
        return;
    }
    if (glideIndex_ < glideNotes_.size()) {
        // Name copied, countdown and index moved on before the sound starts, so a glide begun from
        // inside that call is not overwritten afterwards.
        std::string name = glideNotes_[glideIndex_];
        glideCountdown_ = kGlideStep;
        ++glideIndex_;
        playOneNote(name);
    }
    if (glideIndex_ >= glideNotes_.size()) scheduler()->unschedule(kGlideKey, this);
}

// Each click plays the next of eleven notes, and after index 10 the melody starts over. The forced
// sample keeps it on the piano sound whatever instrument is chosen. With the voice off the melody
// does not advance.
void SongManager::playClickEffect() {
    if (!voiceOn()) return;
    if (clickNoteIndex_ >= static_cast<int32_t>(kClickMelodyNotes.size()) || clickNoteIndex_ < 0)
        clickNoteIndex_ = 0;
    const char* name = kClickMelodyNotes[static_cast<size_t>(clickNoteIndex_)];
    ++clickNoteIndex_;
    playOneNote(name, 1.0f, false, true);
}

void SongManager::playErrorEffect() {
    playEffect(kErrorEffect);
}

void SongManager::playEffect(const std::string& path) {
    if (!voiceOn()) return;
    engine::AudioEngine::getInstance().playEffect(path, false, 1.0f, 0.0f, 1.0f);
}

void SongManager::playChicken(const std::string& path) {
    if (!voiceOn()) return;
    javacall::callVoid(notePlayerClassPath_, "playSound", javacall::sig::kVoidString, {path});
}

// ---- preview ----

void SongManager::playSong(int32_t id) {
    scheduler()->unschedule(kAutoPlayKey, this);
    loadSong(id);
    scheduler()->schedule([this](float dt) { onSoundPlaying(dt); }, this, kAutoPlayInterval, false,
                          kAutoPlayKey);
}

// The countdown and the mode are set before playSong starts the timer, so its first tick already
// counts towards the 15 seconds.
void SongManager::playSongAudition(int32_t id) {
    auditionCountdown_ = kAuditionPeriod;
    isAuditionMode_ = true;
    playSong(id);
}

void SongManager::stopPlaySong() {
    isAuditionMode_ = false;
    scheduler()->unschedule(kAutoPlayKey, this);
}

// Drives the preview. In audition mode reset() is called each time 15 seconds of frame time have
// passed. When playSound reports that nothing is left, the timer removes itself.
void SongManager::onSoundPlaying(float dt) {
    if (isAuditionMode_) {
        auditionCountdown_ -= dt;
        if (auditionCountdown_ <= 0.0f) {
            auditionCountdown_ = kAuditionPeriod;
            reset();
        }
    }
    if (!playSound(true)) {
        isAuditionMode_ = false;
        scheduler()->unschedule(kAutoPlayKey, this);
    }
}

// Plays one step: the next main note together with the first of its second notes, while a timer
// plays the others. With wait set, a call made before the main note's time is up changes nothing
// and returns true. A 250 ms note started at 1000 holds until 1250. False means that the song is
// finished or gave no note.
bool SongManager::playSound(bool wait) {
    if (isSongFinished_) return false;
    int64_t now = engine::Clock::nowMillis();
    if (wait && now - mainNoteStartMs_ < mainNoteDurationMs_) return true;

    // Second notes of the previous step that have not sounded yet are dropped here, so they cannot
    // run into the new step.
    scheduler()->unschedule(kSecondNoteKey, this);
    secondNotes_.clear();
    // Held so that a catalogue change during playback cannot free it.
    engine::RefPtr<SongNoteModel> main(next(secondNotes_));
    if (!main) return false;
    secondNoteIndex_ = 0;
    playNote(main.get(), false);
    mainNoteDurationMs_ = playTimeMs(main.get());
    mainNoteStartMs_ = now;

    if (secondNotes_.empty()) return true;
    engine::RefPtr<SongNoteModel> first = secondNotes_.front();
    playNote(first.get(), false);
    // A lone second note has already sounded, so it needs no timer.
    if (secondNotes_.size() == 1) return true;
    secondNoteIndex_ = 1;
    secondNoteDurationMs_ = playTimeMs(first.get());
    secondNoteStartMs_ = now;
    scheduler()->schedule([this](float dt) { onSecondNotePlaying(dt); }, this, kAutoPlayInterval, false,
                          kSecondNoteKey);
    return true;
}

void SongManager::onSecondNotePlaying(float) {
    if (secondNoteIndex_ >= secondNotes_.size()) {
        scheduler()->unschedule(kSecondNoteKey, this);
        return;
    }
    int64_t now = engine::Clock::nowMillis();
    if (now - secondNoteStartMs_ < secondNoteDurationMs_) return;
    engine::RefPtr<SongNoteModel> note = secondNotes_[secondNoteIndex_];
    secondNoteDurationMs_ = playTimeMs(note.get());
    secondNoteStartMs_ = now;
    // The timer goes as soon as the last note is reached, since nothing follows that would have to
    // wait for it.
    if (secondNoteIndex_ + 1 >= secondNotes_.size()) {
        scheduler()->unschedule(kSecondNoteKey, this);
    } else {
        ++secondNoteIndex_;
    }
    playNote(note.get(), false);
}

// Moves the song one step on per call, whatever time has passed since the last. At the end reset()
// readies it for the next call.
void SongManager::playChallengeSound() {
    if (!voiceOn()) return;
    playSound(false);
    if (isSongFinished_) reset();
}

// ---- challenge song ----

void SongManager::setChallengeSong(int32_t id) {
    savedChallengeSongId_ = id;
    challengeSong_ = getSongByID(id);
    // Only an id found in the catalogue is written to the settings.
    if (challengeSong_) engine::UserDefault::getInstance().setIntegerForKey(kChallengeSongIdKey, id);
}

void SongManager::initChallenge() {
    int32_t id = isRandomChallengeSong_ ? SongRecordManager::getInstance()->getRadomUnlockSong()
                                        : savedChallengeSongId_;
    challengeSong_ = getSongByID(id);
    loadSong(id);
}

int32_t SongManager::getChallengeSongID() const {
    return challengeSong_ ? challengeSong_->getID() : 0;
}

int32_t SongManager::getCurSongID() const {
    return song_ ? song_->getID() : 0;
}

void SongManager::installPlaybackHooks() {
    // The hook looks the manager up at each click and captures no pointer, so it cannot keep hold
    // of a destroyed one.
    setClickSoundPlayer([] { SongManager::getInstance()->playClickEffect(); });
}

// ---- note samples loaded ----

void SongManager::onNotesPreloadCompleted() {
    isNotesPreloaded_ = true;
    scheduler()->schedule([this](float dt) { onDelayPreloadCompleted(dt); }, this, kPreloadDelay, false,
                          kPreloadKey);
}

void SongManager::onDelayPreloadCompleted(float) {
    scheduler()->unschedule(kPreloadKey, this);
    engine::NotificationCenter::getInstance().postNotification(notification::kPreload);
}

// Java finds this function by its name, which spells out package, class and method; renaming any
// of them breaks the link.
extern "C" void Java_org_appshell_cpp_SoundNotePlayer_onPreloadCompleted(JniEnv, JniClass) {
    // The Java side may report from its own thread; the game keeps one.
    engine::GameThread::post([] { SongManager::getInstance()->onNotesPreloadCompleted(); });
}
