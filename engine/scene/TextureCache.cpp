/*
 * Keeps one texture per resolved file path and hands out the cached one on later requests. A
 * synchronous load decodes on the spot. An asynchronous one reads the file at once, decodes on a
 * worker and posts a task to the game thread, which counts down the frames, stores the texture and
 * runs the callback. The table is touched from the calling and game threads without a lock, so
 * calls belong on the game thread.
 */
#include "engine/scene/TextureCache.h"

#include <future>
#include <memory>
#include <system_error>
#include <vector>

#include "engine/base/GameThread.h"
#include "engine/base/Log.h"
#include "engine/base/ResetRegistry.h"
#include "engine/scene/Image.h"
#include "engine/scene/Texture2D.h"
#include "engine/services/FileUtils.h"

namespace {
constexpr const char* kLogTag = "Scene";
}  // namespace

namespace engine {
namespace {

using DecodeResult = std::unique_ptr<Image>;

DecodeResult decodeBytes(std::vector<uint8_t> bytes) {
    auto image = std::make_unique<Image>();
    if (!image->initWithImageData(bytes.data(), bytes.size())) return nullptr;
    return image;
}

// State of one asynchronous load, shared by the successive postings of its delivery task. It sits
// behind a shared_ptr because a future cannot be copied along with the task.
struct PendingLoad {
    std::string key;
    std::string filename;
    RefPtr<Texture2D> ready;  // already cached when the call was made
    std::future<DecodeResult> decoded;
    TextureCache::AsyncCallback callback;
    int framesLeft = 1;
    unsigned generation = 0;
};

}  // namespace

TextureCache& TextureCache::getInstance() {
    static TextureCache instance;
    static const bool registered = [] {
        ResetRegistry::add("TextureCache", [] { instance.reset(); });
        return true;
    }();
    (void)registered;
    return instance;
}

std::string TextureCache::keyFor(const std::string& filename) const {
    std::string full = FileUtils::getInstance().fullPathForFilename(filename);
    // An unresolved name serves as its own key, so pictures added under a made-up key can still be
    // looked up.
    return full.empty() ? filename : full;
}

Texture2D* TextureCache::insert(Texture2D* texture, const std::string& key) {
    auto found = textures_.find(key);
    // The first texture stored stays, so pointers already handed out keep matching the cache.
    if (found != textures_.end()) return found->second.get();
    texture->setName(key);
    textures_[key] = texture;
    return texture;
}

Texture2D* TextureCache::addImage(const std::string& filename) {
    if (filename.empty()) return nullptr;
    std::string key = keyFor(filename);
    if (Texture2D* cached = getTextureForKey(key)) return cached;
    Image image;
    if (!image.initWithImageFile(filename)) {
        logAt(LogLevel::Error, kLogTag, "TextureCache: cannot load %s", filename.c_str());
        return nullptr;
    }
    return addImage(&image, key);
}

Texture2D* TextureCache::addImage(Image* image, const std::string& key) {
    if (key.empty()) return nullptr;
    if (Texture2D* cached = getTextureForKey(key)) return cached;
    Texture2D* texture = Texture2D::createWithImage(image);
    if (!texture) return nullptr;
    return insert(texture, key);
}

void TextureCache::addImageAsync(const std::string& filename, AsyncCallback callback) {
    auto load = std::make_shared<PendingLoad>();
    load->key = keyFor(filename);
    load->filename = filename;
    load->callback = std::move(callback);
    load->framesLeft = asyncLatencyFrames_;
    // Compared on delivery, to recognise loads begun before a reset.
    load->generation = generation_;
    // Holding a reference here keeps a cached texture alive until the callback, even if it is
    // removed from the cache meanwhile.
    load->ready = getTextureForKey(load->key);
    if (!load->ready) {
        // Read here so the decode hook and the search paths are only touched on the game thread.
        std::vector<uint8_t> bytes =
            filename.empty() ? std::vector<uint8_t>() : FileUtils::getInstance().getDataFromFile(filename);
        if (bytes.empty()) logAt(LogLevel::Error, kLogTag, "TextureCache: cannot read %s", filename.c_str());
        try {
            load->decoded = std::async(std::launch::async, decodeBytes, std::move(bytes));
        } catch (const std::system_error&) {
            std::promise<DecodeResult> inline_;
            inline_.set_value(decodeBytes(std::move(bytes)));
            load->decoded = inline_.get_future();
        }
    }

    // Each drain of the game-thread queue is one frame; the task re-posts itself until due.
    struct Deliver {
        std::shared_ptr<PendingLoad> load;
        void operator()() const {
            TextureCache& cache = TextureCache::getInstance();
            // After a reset the load is dropped without its callback. If the decode is still
            // running, releasing its std::async future waits for it to end.
            if (load->generation != cache.generation_) return;
            // With a latency of 3, the first two drains leave 2 and 1 and post again; the third
            // reaches 0 and delivers.
            if (--load->framesLeft > 0) {
                GameThread::post(Deliver{load});
                return;
            }
            Texture2D* texture = load->ready.get();
            if (!texture) {
                // Looked up again because another load of the same file may have finished while
                // this one waited. That texture is used and the decoded image discarded.
                texture = cache.getTextureForKey(load->key);
                // Blocks until the worker is done, so a slow decode holds up the frame instead of
                // moving the callback to a later one. A future gives its result once, which is why
                // this comes after the countdown.
                DecodeResult image = load->decoded.valid() ? load->decoded.get() : nullptr;
                if (!texture && image) texture = cache.addImage(image.get(), load->key);
                if (!texture)
                    logAt(LogLevel::Error, kLogTag, "TextureCache: async load of %s failed",
                          load->filename.c_str());
            }
            if (load->callback) load->callback(texture);
        }
    };
    GameThread::post(Deliver{load});
}

void TextureCache::setAsyncLatencyFrames(int frames) {
    asyncLatencyFrames_ = frames < 1 ? 1 : frames;
}

Texture2D* TextureCache::getTextureForKey(const std::string& key) const {
    auto found = textures_.find(key);
    // The exact key is tried first; only a miss pays for resolving the path. A texture loaded as
    // "hero.png" is stored under its full path and found by this second search.
    if (found == textures_.end()) found = textures_.find(keyFor(key));
    return found == textures_.end() ? nullptr : found->second.get();
}

void TextureCache::removeTexture(Texture2D* texture) {
    for (auto it = textures_.begin(); it != textures_.end(); ++it) {
        // A texture is stored under one key, so the first match ends the search. The cache may
        // have held the last reference, so the caller should not use the pointer afterwards
        // without its own.
        if (it->second == texture) {
            textures_.erase(it);
            return;
        }
    }
}

void TextureCache::removeTextureForKey(const std::string& key) {
    if (textures_.erase(key) == 0) textures_.erase(keyFor(key));
}

void TextureCache::removeUnusedTextures() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        // One reference means the cache alone holds it. Sprites and sprite frames count as
        // holders.
        if (it->second->getReferenceCount() == 1) {
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

void TextureCache::removeAllTextures() {
    textures_.clear();
}

void TextureCache::reset() {
    removeAllTextures();
    asyncLatencyFrames_ = 1;
    // Makes deliveries still queued recognise themselves as outdated.
    ++generation_;
}

}  // namespace engine
