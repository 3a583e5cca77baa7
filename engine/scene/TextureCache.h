#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <string>

#include "engine/base/Ref.h"
#include "engine/scene/Texture2D.h"

namespace engine {

class Image;

// Textures by the full path of their file. Loads are synchronous, or asynchronous with the
// decode on a worker thread and the callback on the game thread at the start of a later frame.
class TextureCache {
public:
    using AsyncCallback = std::function<void(Texture2D* texture)>;

    static TextureCache& getInstance();

    // The cached texture, or the file decoded and cached now; null (logged) when it cannot be read.
    Texture2D* addImage(const std::string& filename);
    // Caches a decoded picture under `key`; an existing texture under that key wins.
    Texture2D* addImage(Image* image, const std::string& key);
    // The callback receives the texture, or null when the file is missing or corrupt. It runs
    // `asyncLatencyFrames` frames after this call (one by default), also when already cached.
    void addImageAsync(const std::string& filename, AsyncCallback callback);
    // Frames until async callbacks run (at least 1); tests set it to check the delivery frame.
    void setAsyncLatencyFrames(int frames);
    int getAsyncLatencyFrames() const { return asyncLatencyFrames_; }

    // Accepts the name as loaded or its full path; null when not cached.
    Texture2D* getTextureForKey(const std::string& key) const;
    void removeTexture(Texture2D* texture);
    void removeTextureForKey(const std::string& key);
    // Drops every texture nothing else holds.
    void removeUnusedTextures();
    void removeAllTextures();
    size_t getTextureCount() const { return textures_.size(); }

    // Fresh state for a test: no textures, default latency, pending async loads forgotten.
    void reset();

private:
    TextureCache() = default;
    std::string keyFor(const std::string& filename) const;
    Texture2D* insert(Texture2D* texture, const std::string& key);

    std::map<std::string, RefPtr<Texture2D>> textures_;
    int asyncLatencyFrames_ = 1;
    unsigned generation_ = 0;
};

}  // namespace engine
