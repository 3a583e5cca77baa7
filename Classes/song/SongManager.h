#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/Ref.h"
#include "song/MusicInstrumentModel.h"
#include "song/SongModel.h"
#include "song/SongNoteModel.h"

// The song service: the catalogue, the instruments, the note-name maps and the cursor of the
// current song, from which the tile fields take their rows.
class SongManager : public engine::Ref {
public:
    static constexpr int32_t kMaxSongs = 100;
    static constexpr const char* kCatalogueFile = "data/song_list.data";
    static constexpr const char* kInstrumentFile = "data/instrument.json";
    static constexpr const char* kSongFolder = "song/";
    static constexpr const char* kStatisticsFile = "output/song_info_print.txt";

    // Notes handed out by the feed; a rest note in it is owned by the list alone.
    using NoteList = std::vector<engine::RefPtr<SongNoteModel>>;

    // The one manager; the first call builds the note maps and reads the catalogue and instruments.
    static SongManager* getInstance();
    // Drops the manager so that the next getInstance reads the data again; for tests (the engine's
    // test fixture runs it between tests).
    static void destroyInstance();

    ~SongManager() override;

    virtual SongModel* getSong() const { return song_; }
    virtual void setSong(SongModel* value) { song_ = value; }
    virtual bool getIsSongFinished() const { return isSongFinished_; }
    virtual void setIsSongFinished(bool value) { isSongFinished_ = value; }
    virtual bool getIsNotesPreloaded() const { return isNotesPreloaded_; }
    virtual void setIsNotesPreloaded(bool value) { isNotesPreloaded_ = value; }
    virtual int32_t getSongCount() const { return songCount_; }
    virtual void setSongCount(int32_t value) { songCount_ = value; }
    virtual int32_t getVersion() const { return version_; }
    virtual void setVersion(int32_t value) { version_ = value; }
    virtual bool getIsAuditionMode() const { return isAuditionMode_; }
    virtual void setIsAuditionMode(bool value) { isAuditionMode_ = value; }
    virtual MUSIC_INSTRUMENTS_TYPE getInstrumentsType() const { return instrumentsType_; }
    // Saves the choice and announces it to the MIDI output (the piano too).
    virtual void setInstrumentsType(MUSIC_INSTRUMENTS_TYPE value);
    virtual SongModel* getChallengeSong() const { return challengeSong_; }
    virtual void setChallengeSong(SongModel* value) { challengeSong_ = value; }
    virtual bool getIsRandomChallengeSong() const { return isRandomChallengeSong_; }
    // Saves the flag.
    virtual void setIsRandomChallengeSong(bool value);

    // Catalogue slot, null when out of range or empty.
    SongModel* getSongAt(int32_t slot) const;
    // The song loadSong would choose: that id, else id 2, else slot 0 (null for no songs).
    SongModel* getSongByID(int32_t id) const;
    // Makes a song current; reads its file the first time, rewinds it afterwards.
    void loadSong(int32_t id);
    // loadSong for catalogue slot i; an index out of range means slot 0.
    void loadSongByIndex(int32_t index);
    // A copy of the instrument list (the models are shared).
    std::vector<MusicInstrumentModel*> getSupportInstruments() const;
    int32_t getSavedChallengeSongId() const { return savedChallengeSongId_; }

    // Program change on channel 0 through the MIDI output.
    void sendProgramChange(int32_t program);
    // Replaces the MIDI output as the receiver of program changes (tests); empty = the MIDI output.
    static void setProgramChangeSender(std::function<void(int32_t channel, int32_t program)> sender);
    // Asks the Java note player to load its samples.
    void startPreloadingNotes();

    // Tile feed. The next main note (owned by the song) or null; `accompaniment` receives the
    // second notes that start during it, after a rest while an earlier one still sounds. When
    // this note and the next are both short, the next is copied into `pair` and consumed.
    SongNoteModel* nextTile(NoteList& accompaniment, SongNoteModel& pair);
    // The plain walk of auto-play: no merged notes, no rests.
    SongNoteModel* next(NoteList& accompaniment);
    // Back to the first note of the current song.
    void reset();
    // Index 0..89 of a name in the note-name table; 0 for an unknown name.
    int32_t getNoteIndex(const std::string& name) const;
    // MIDI number of a name; 0 for "empty", "mute" and unknown names.
    int32_t getNoteMidiNumber(const std::string& name) const;

    // ---- playback (SongPlayback.cpp) ----
    static constexpr const char* kErrorEffect = "audio/error_piano.mp3";
    static constexpr const char* kNoteSampleFormat = "music/%s.mp3";

    // Sounds a tapped note: its names at once (a chord) or one after another (a glide).
    void playNote(SongNoteModel* note, bool tapped = true);
    // One name: the piano sample through the Java note player, else a MIDI note.
    void playOneNote(const std::string& name, float volume = 1.0f, bool loop = false,
                     bool forceSample = false);
    // Next note of the button-click melody, always the piano sample.
    void playClickEffect();
    void playErrorEffect();
    void playEffect(const std::string& path);
    // Previews a song by playing it by itself once; stopPlaySong ends it.
    void playSong(int32_t id);
    void stopPlaySong();
    // As playSong, restarting from the first note every 15 s.
    void playSongAudition(int32_t id);
    // One auto-play step; false when the song has nothing more to play.
    bool playSound(bool wait);
    // Next note of the current song for the mini-games, starting over after the last.
    void playChallengeSound();
    void playChicken(const std::string& path);
    // Chooses the challenge song (random or saved) and makes it the current song.
    void initChallenge();
    // Chooses and saves the challenge song by id (an unknown id falls back but is saved as asked).
    void setChallengeSong(int32_t id);
    int32_t getChallengeSongID() const;
    int32_t getCurSongID() const;
    // The note player's samples are loaded: "preload" is posted half a second later.
    void onNotesPreloadCompleted();

    // Developer tool: plays every song through the feed, fills in its score, tiles and play time,
    // logs them and writes the summary under the writable folder.
    void calculateTilesScores();

    // Replace the catalogue or the instrument list from already decoded JSON text. The catalogue
    // reader reports false when the text has no "song_list" array (songs are then cleared).
    bool readCatalogue(const std::string& json);
    void readInstruments(const std::string& json);

private:
    SongManager();
    void init();
    SongChapterModel* currentChapter() const;
    SongPeriodModel* currentPeriod(SongChapterModel* chapter) const;
    void collectSecondNotes(SongPeriodModel* period, int32_t beats, NoteList& accompaniment);
    void advanceCursor(SongChapterModel* chapter, SongPeriodModel* period);

    SongModel* song_ = nullptr;
    bool isSongFinished_ = false;
    bool isNotesPreloaded_ = false;
    int32_t songCount_ = 0;
    int32_t version_ = 0;
    bool isAuditionMode_ = false;
    std::array<engine::RefPtr<SongModel>, kMaxSongs> songs_;
    MUSIC_INSTRUMENTS_TYPE instrumentsType_ = MUSIC_INSTRUMENTS_PIANO;
    std::unordered_map<std::string, int32_t> noteIndexMap_;
    std::string notePlayerClassPath_;
    int64_t mainNoteDurationMs_ = 0;
    int64_t secondNoteDurationMs_ = 0;
    int64_t mainNoteStartMs_ = -1;
    int64_t secondNoteStartMs_ = -1;
    SongModel* challengeSong_ = nullptr;
    bool isRandomChallengeSong_ = true;
    int32_t savedChallengeSongId_ = -1;
    std::vector<engine::RefPtr<MusicInstrumentModel>> instruments_;
    std::unordered_map<std::string, int32_t> noteMidiMap_;

    // playback
    // The widgets' click sound becomes the click melody.
    static void installPlaybackHooks();
    void onPlayingGlidingNote(float dt);
    void onSoundPlaying(float dt);
    void onSecondNotePlaying(float dt);
    void onDelayPreloadCompleted(float dt);
    int32_t clickNoteIndex_ = 0;
    std::vector<std::string> glideNotes_;
    float glideCountdown_ = 0.0f;
    size_t glideIndex_ = 0;
    float auditionCountdown_ = 0.0f;
    NoteList secondNotes_;
    size_t secondNoteIndex_ = 0;
};
