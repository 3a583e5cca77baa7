// The synthesised sounds decode as real files of their format and are not silent.
#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdlib>

#include "Package.h"

TEST_F(PackageTest, SoundsDecodeAndAreAudible) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0) << SDL_GetError();
    ASSERT_EQ(Mix_OpenAudio(44100, AUDIO_S16SYS, 1, 1024), 0) << Mix_GetError();
    int sounds = 0;
    for (auto& name : filesUnder("")) {
        std::string ext = extension(name);
        if (ext != "mp3" && ext != "wav") continue;
        SCOPED_TRACE(name);
        ++sounds;
        Mix_Chunk* chunk = Mix_LoadWAV(path(name).c_str());
        ASSERT_NE(chunk, nullptr) << Mix_GetError();
        // At least a twentieth of a second, and some sample well above the noise floor.
        EXPECT_GT(chunk->alen, 44100u * 2 / 20);
        int peak = 0;
        auto* samples = reinterpret_cast<const int16_t*>(chunk->abuf);
        for (Uint32 i = 0; i < chunk->alen / 2; ++i)
            peak = std::max(peak, std::abs(static_cast<int>(samples[i])));
        EXPECT_GT(peak, 3000);
        Mix_FreeChunk(chunk);
    }
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    EXPECT_GT(sounds, 5);
}
