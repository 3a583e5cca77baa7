/*
 * Tests the audio engine against two backends: one that only records calls, and the SDL mixer on a
 * silent driver. Both are reached through the single AudioEngine, so each test resets it before
 * and after. Short tones are generated into the test's writable directory, which also serves as
 * the resource root, so names such as audio/tap.wav resolve there. In the SDL tests the driver
 * variable has to be set before the backend is installed, and a successful install takes the place
 * of the recorder.
 */
#include <cstdlib>
#include <fstream>

#include "ServicesFixture.h"
#include "engine/backends/sdl/AudioSdl.h"
#include "engine/services/AudioEngine.h"

using engine::AudioEngine;
using engine::HeadlessAudioBackend;

namespace {

AudioEngine& audio() {
    return AudioEngine::getInstance();
}

// A short mono 16-bit tone as a WAV file.
std::string wavBytes(int samples) {
    // WAV numbers are little-endian, so they are written byte by byte, lowest first, whatever the
    // machine's own order: 22050 becomes the bytes 34, 86, 0, 0.
    auto le32 = [](uint32_t v) { return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; };
    auto le16 = [](uint16_t v) { return std::string{char(v), char(v >> 8)}; };
    std::string pcm;
    // Twenty samples high and twenty low make a square wave of 22050 / 40, about 551 Hz. The cast
    // turns -8000 into 57536, the same 16 bits as the signed sample.
    for (int i = 0; i < samples; ++i) pcm += le16(static_cast<uint16_t>((i % 40 < 20) ? 8000 : -8000));
    // The RIFF size counts what follows its first 8 bytes: 36 of header plus the samples. The
    // format is PCM with one channel, and 22050 samples of 2 bytes give the 44100 bytes a second.
    // For 2205 samples the data is 4410 bytes and the RIFF size 4446.
    return "RIFF" + le32(36 + static_cast<uint32_t>(pcm.size())) + "WAVEfmt " + le32(16) + le16(1) + le16(1) +
           le32(22050) + le32(44100) + le16(2) + le16(16) + "data" + le32(static_cast<uint32_t>(pcm.size())) +
           pcm;
}

class AudioTest : public ServicesTest {
protected:
    void SetUp() override {
        // The base goes first because the lines below use its writable directory. TearDown undoes
        // the steps in reverse.
        ServicesTest::SetUp();
        engine::FileUtils::getInstance().setResourceRoot(writable_);
        audio().reset();
        // This one lasts a tenth of a second and the next two seconds, long enough to be still
        // playing, without a loop, when a test asks.
        write("audio/tap.wav", wavBytes(2205));
        write("audio/game_over.wav", wavBytes(44100));
    }
    void TearDown() override {
        audio().reset();
        engine::FileUtils::getInstance().setResourceRoot("");
        ServicesTest::TearDown();
    }
    void write(const std::string& name, const std::string& bytes) {
        // Opening a stream does not create missing directories. The temporary stream below closes
        // at the end of its statement, so the file is complete when write returns.
        std::filesystem::create_directories(std::filesystem::path(writable_ + "/" + name).parent_path());
        std::ofstream(writable_ + "/" + name, std::ios::binary) << bytes;
    }
    // Valid only while the recording backend is installed: headless() is null under another one.
    HeadlessAudioBackend& recorded() { return *audio().headless(); }
};

}  // namespace

TEST_F(AudioTest, TheHeadlessBackendRecordsEveryCallAsTheGameMadeIt) {
    ASSERT_NE(audio().headless(), nullptr) << "headless by default";
    audio().preloadEffect("audio/tap.wav");
    unsigned first = audio().playEffect("audio/tap.wav");
    // The arguments are loop, pitch, pan and gain. The call before leaves them out, so the checks
    // below also pin the defaults: no loop, 1, 0 and 1.
    unsigned second = audio().playEffect("audio/tap.wav", true, 1.5f, -0.5f, 0.25f);
    EXPECT_NE(first, 0u);
    EXPECT_NE(second, first);
    audio().stopEffect(first);
    audio().pauseAllEffects();
    audio().resumeAllEffects();
    audio().stopAllEffects();
    audio().setEffectsVolume(0.f);

    auto plays = recorded().callsOf("playEffect");
    ASSERT_EQ(plays.size(), 2u);
    EXPECT_EQ(plays[0].file, "audio/tap.wav");
    EXPECT_TRUE(plays[0].found);
    EXPECT_FALSE(plays[0].loop);
    EXPECT_EQ(plays[0].pitch, 1.f);
    EXPECT_EQ(plays[0].pan, 0.f);
    EXPECT_EQ(plays[0].gain, 1.f);
    EXPECT_TRUE(plays[1].loop);
    EXPECT_EQ(plays[1].pitch, 1.5f);
    EXPECT_EQ(plays[1].pan, -0.5f);
    EXPECT_EQ(plays[1].gain, 0.25f);
    EXPECT_EQ(recorded().callsOf("stopEffect").at(0).id, first);
    std::vector<std::string> ops;
    for (const auto& call : recorded().calls()) ops.push_back(call.op);
    // The whole list is compared, so an extra call from the engine would fail as well as a lost or
    // reordered one.
    EXPECT_EQ(ops, (std::vector<std::string>{"preloadEffect", "playEffect", "playEffect", "stopEffect",
                                             "pauseAllEffects", "resumeAllEffects", "stopAllEffects",
                                             "setEffectsVolume"}));
    EXPECT_EQ(audio().getEffectsVolume(), 0.f);
}

// The playing query answers false both when paused and when stopped. Only the resume that follows
// tells them apart: it brings back paused music but not stopped music.
TEST_F(AudioTest, MusicPlaysPausesResumesAndStops) {
    EXPECT_FALSE(audio().isBackgroundMusicPlaying());
    audio().playBackgroundMusic("audio/game_over.wav", true);
    EXPECT_TRUE(audio().isBackgroundMusicPlaying());
    EXPECT_TRUE(recorded().callsOf("playBackgroundMusic").at(0).loop);
    audio().pauseBackgroundMusic();
    EXPECT_FALSE(audio().isBackgroundMusicPlaying());
    audio().resumeBackgroundMusic();
    EXPECT_TRUE(audio().isBackgroundMusicPlaying());
    audio().stopBackgroundMusic();
    EXPECT_FALSE(audio().isBackgroundMusicPlaying());
    audio().resumeBackgroundMusic();
    EXPECT_FALSE(audio().isBackgroundMusicPlaying()) << "nothing to resume after a stop";
}

TEST_F(AudioTest, VolumesAreClampedAndCarriedToANewBackend) {
    // Volumes are held within 0 to 1, so 1.5 is stored as 1 and -2 as 0.
    audio().setEffectsVolume(1.5f);
    EXPECT_EQ(audio().getEffectsVolume(), 1.f);
    audio().setBackgroundMusicVolume(-2.f);
    EXPECT_EQ(audio().getBackgroundMusicVolume(), 0.f);
    audio().setEffectsVolume(0.4f);
    // No volume is set after this swap, so what the new recorder has heard must come from the
    // engine passing on its stored values.
    audio().setBackend(std::make_unique<HeadlessAudioBackend>());
    EXPECT_EQ(recorded().callsOf("setEffectsVolume").at(0).volume, 0.4f);
    EXPECT_EQ(recorded().callsOf("setBackgroundMusicVolume").at(0).volume, 0.f);
}

TEST_F(AudioTest, AMissingFilePlaysNothingAndIsLoggedOnce) {
    EXPECT_EQ(audio().playEffect("audio/none.wav"), 0u);
    EXPECT_EQ(audio().playEffect("audio/none.wav"), 0u);
    audio().preloadEffect("audio/none.wav");
    audio().playBackgroundMusic("audio/gone.mp3");
    audio().playBackgroundMusic("audio/gone.mp3");
    EXPECT_FALSE(audio().isBackgroundMusicPlaying());
    // Two plays and a preload asked for this file but only one line is logged, and each missing
    // name gets its own.
    EXPECT_EQ(logsContaining("audio/none.wav"), 1u);
    EXPECT_EQ(logsContaining("audio/gone.mp3"), 1u);
    auto plays = recorded().callsOf("playEffect");
    // The plays still reach the recorder, marked as not found, so a test can see what the game
    // asked for.
    ASSERT_EQ(plays.size(), 2u);
    EXPECT_FALSE(plays[0].found);
}

// The real backend on SDL's silent "dummy" device.
class SdlAudioTest : public AudioTest {
protected:
    void SetUp() override {
        AudioTest::SetUp();
        // SDL reads this when its audio starts, so it has to be in place before a test installs
        // the backend.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
    void TearDown() override {
        unsetenv("SDL_AUDIODRIVER");
        AudioTest::TearDown();
    }
    // The cast throws if another backend is in use, so call this only after a successful install.
    engine::SdlAudioBackend& sdl() { return dynamic_cast<engine::SdlAudioBackend&>(audio().getBackend()); }
};

TEST_F(SdlAudioTest, EffectsAndMusicPlayThroughTheMixer) {
    ASSERT_TRUE(engine::installSdlAudio());
    EXPECT_EQ(audio().headless(), nullptr);

    // The tone lasts a tenth of a second, so without the loop it could end between the checks by
    // itself.
    unsigned looping = audio().playEffect("audio/tap.wav", true, 1.f, 0.5f, 0.5f);
    unsigned once = audio().playEffect("audio/game_over.wav");
    ASSERT_NE(looping, 0u);
    ASSERT_NE(once, 0u);
    EXPECT_TRUE(sdl().isEffectPlaying(looping));
    audio().pauseEffect(looping);
    EXPECT_FALSE(sdl().isEffectPlaying(looping));
    audio().resumeEffect(looping);
    EXPECT_TRUE(sdl().isEffectPlaying(looping));
    audio().stopEffect(looping);
    EXPECT_FALSE(sdl().isEffectPlaying(looping));
    EXPECT_TRUE(sdl().isEffectPlaying(once)) << "stopping one sound leaves the others";
    audio().stopEffect(looping);  // again: harmless
    audio().stopAllEffects();
    EXPECT_FALSE(sdl().isEffectPlaying(once));

    audio().playBackgroundMusic("audio/game_over.wav", true);
    EXPECT_TRUE(audio().isBackgroundMusicPlaying());
    audio().pauseBackgroundMusic();
    EXPECT_FALSE(audio().isBackgroundMusicPlaying());
    audio().resumeBackgroundMusic();
    EXPECT_TRUE(audio().isBackgroundMusicPlaying());
    audio().preloadBackgroundMusic("audio/tap.wav");
    EXPECT_TRUE(audio().isBackgroundMusicPlaying()) << "a preload does not cut the music off";
    audio().stopBackgroundMusic();
    EXPECT_FALSE(audio().isBackgroundMusicPlaying());
}

TEST_F(SdlAudioTest, BadFilesPlayNothing) {
    // The file exists and begins like a WAV, so it gets past the search for missing files and
    // fails in decoding.
    write("audio/broken.wav", "RIFF not really");
    ASSERT_TRUE(engine::installSdlAudio());
    EXPECT_EQ(audio().playEffect("audio/missing.wav"), 0u);
    EXPECT_EQ(audio().playEffect("audio/broken.wav"), 0u);
    audio().playBackgroundMusic("audio/broken.wav");
    EXPECT_FALSE(audio().isBackgroundMusicPlaying());
    EXPECT_EQ(logsContaining("audio/missing.wav"), 1u);
    // Both the effect and the music try this file, so more than one line is allowed.
    EXPECT_GE(logsContaining("cannot decode \"audio/broken.wav\""), 1u);
}

TEST_F(SdlAudioTest, WithoutAnAudioDeviceTheEngineStaysHeadless) {
    // Replaces the silent driver chosen in SetUp with one SDL does not have.
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    EXPECT_FALSE(engine::installSdlAudio());
    ASSERT_NE(audio().headless(), nullptr);
    // Plays still hand out an id other than 0, so game code need not care that there is no device.
    EXPECT_NE(audio().playEffect("audio/tap.wav"), 0u);
}
