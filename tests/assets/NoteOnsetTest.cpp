// Note sounds start at their attack: decoded the way the mixer decodes them, a note sound of the
// package reaches a hundredth of its peak within its first millisecond (an MP3 encoder's delay
// would put some 25 ms of silence before it).
#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdlib>
#include <sstream>

#include "Package.h"

namespace {

// The names of every note sound in the manifest ("sound NAME kind=note ...").
std::vector<std::string> noteSounds() {
    std::vector<std::string> names;
    const std::filesystem::path dir = std::filesystem::path(BRISVALE_SOURCE_DIR) / "Resources/manifest";
    for (auto& item : std::filesystem::directory_iterator(dir)) {
        if (item.path().extension() != ".txt") continue;
        std::ifstream in(item.path());
        std::string line;
        while (std::getline(in, line)) {
            std::istringstream words(line);
            std::string what, name, word;
            words >> what >> name;
            if (what != "sound") continue;
            while (words >> word && word[0] != '#') {
                if (word == "kind=note") names.push_back(name);
            }
        }
    }
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

TEST_F(PackageTest, NoteSoundsBeginWithinAMillisecond) {
    const std::vector<std::string> notes = noteSounds();
    ASSERT_FALSE(notes.empty());
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0) << SDL_GetError();
    ASSERT_EQ(Mix_OpenAudio(44100, AUDIO_S16SYS, 1, 1024), 0) << Mix_GetError();
    for (const std::string& name : notes) {
        SCOPED_TRACE(name);
        Mix_Chunk* chunk = Mix_LoadWAV(path(name).c_str());
        ASSERT_NE(chunk, nullptr) << Mix_GetError();
        const auto* samples = reinterpret_cast<const int16_t*>(chunk->abuf);
        const size_t count = chunk->alen / 2;
        int peak = 0;
        for (size_t i = 0; i < count; ++i) peak = std::max(peak, std::abs(int(samples[i])));
        size_t onset = 0;
        while (onset < count && std::abs(int(samples[onset])) * 100 < peak) ++onset;
        EXPECT_GT(peak, 3000);
        EXPECT_LE(onset, 44u) << "the note begins " << double(onset) * 1000.0 / 44100.0 << " ms in";
        Mix_FreeChunk(chunk);
    }
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    unsetenv("SDL_AUDIODRIVER");
}
