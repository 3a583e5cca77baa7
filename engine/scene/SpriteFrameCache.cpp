/*
 * Loads sheet plists into a table of named frames and remembers which names came from which file,
 * so that a sheet can be dropped as a whole. The three loading overloads differ in where the
 * texture comes from and meet in addFrames, which reads the plist, settles the texture, then
 * checks and registers the frames one by one. The cache holds a reference to its frames and they
 * hold their texture, so unused frames have to be dropped here before TextureCache can see their
 * texture as unused.
 */
#include "engine/scene/SpriteFrameCache.h"

#include <cmath>

#include "engine/base/Log.h"
#include "engine/base/ResetRegistry.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/Texture2D.h"
#include "engine/scene/TextureCache.h"
#include "engine/services/FileUtils.h"
#include "engine/services/Plist.h"

namespace {
constexpr const char* kLogTag = "Scene";
}  // namespace

namespace engine {
namespace {

std::string folderOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// Swaps or appends the extension. A dot before the last slash belongs to a folder name and does
// not count: "ui/hero.plist" gives "ui/hero.png", while "v1.2/hero" gives "v1.2/hero.png".
std::string withExtension(const std::string& path, const std::string& extension) {
    size_t slash = path.find_last_of('/');
    size_t dot = path.find_last_of('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return path + extension;
    return path.substr(0, dot) + extension;
}

// The texture a sheet names, next to the sheet first. Names from the file stay inside the package.
std::string textureFileFor(const std::string& plist, const PlistValue& root) {
    std::string named = root["metadata"]["textureFileName"].asString();
    if (named.empty()) return withExtension(plist, ".png");
    if (!FileUtils::isSafeRelativePath(named)) {
        logAt(LogLevel::Warning, kLogTag, "SpriteFrameCache: %s names an unsafe texture path", plist.c_str());
        // The empty name makes addFrames stop and return false before it registers a frame.
        return {};
    }
    std::string beside = folderOf(plist) + named;
    if (FileUtils::getInstance().isFileExist(beside)) return beside;
    return named;
}

// Tests the area covered in the texture, where a rotated frame has its sides swapped. A rotated
// 100x50 frame at (10, 10) covers 50x100, so the texture must be at least 60 wide and 110 high.
// NaN sizes fail the comparisons with zero, and infinite ones exceed the texture.
bool fitsTexture(const Rect& rect, bool rotated, const Texture2D* texture) {
    float w = rotated ? rect.size.height : rect.size.width;
    float h = rotated ? rect.size.width : rect.size.height;
    return std::isfinite(rect.origin.x) && std::isfinite(rect.origin.y) && rect.origin.x >= 0 &&
           rect.origin.y >= 0 && w >= 0 && h >= 0 && rect.origin.x + w <= float(texture->getPixelsWide()) &&
           rect.origin.y + h <= float(texture->getPixelsHigh());
}

}  // namespace

SpriteFrameCache& SpriteFrameCache::getInstance() {
    static SpriteFrameCache instance;
    // A static initialiser runs once, so the reset hook is registered on the first call and not
    // again.
    static const bool registered = [] {
        ResetRegistry::add("SpriteFrameCache", [] { instance.reset(); });
        return true;
    }();
    (void)registered;
    return instance;
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist) {
    return addFrames(plist, {}, nullptr);
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile) {
    if (textureFile.empty()) return addFrames(plist, {}, nullptr);
    return addFrames(plist, textureFile, nullptr);
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, Texture2D* texture) {
    // Null is refused here because addFrames takes a null texture as a request to find one through
    // the plist.
    if (!texture) {
        logAt(LogLevel::Warning, kLogTag, "SpriteFrameCache: no texture given for %s", plist.c_str());
        return false;
    }
    return addFrames(plist, {}, texture);
}

bool SpriteFrameCache::addFrames(const std::string& plist, const std::string& textureFile,
                                 Texture2D* texture) {
    // Must outlive the loop below, since frames refers into it.
    PlistValue root = Plist::readFile(plist);
    const PlistValue& frames = root["frames"];
    if (!frames.isDict()) {
        logAt(LogLevel::Warning, kLogTag, "SpriteFrameCache: %s has no frames", plist.c_str());
        return false;
    }
    if (!texture) {
        std::string file = textureFile.empty() ? textureFileFor(plist, root) : textureFile;
        texture = file.empty() ? nullptr : TextureCache::getInstance().addImage(file);
        if (!texture) {
            logAt(LogLevel::Warning, kLogTag, "SpriteFrameCache: no texture for %s", plist.c_str());
            return false;
        }
    }

    // The entry is made after the plist and texture have both been found, so a failed load does
    // not count as loaded. It exists even if every frame is then skipped.
    std::vector<std::string>& names = namesByFile_[plist];
    for (size_t i = 0; i < frames.size(); ++i) {
        const std::string& name = frames.keys()[i];
        const PlistValue& entry = frames.children()[i];
        std::optional<Rect> rect = Plist::parseRect(entry["frame"].asString());
        bool rotated = entry["rotated"].asBool();
        if (!rect || !fitsTexture(*rect, rotated, texture)) {
            logAt(LogLevel::Warning, kLogTag, "SpriteFrameCache: frame %s of %s skipped (bad rectangle)",
                  name.c_str(), plist.c_str());
            // One bad rectangle costs that frame alone; the rest of the sheet still loads.
            continue;
        }
        // Unlike the rectangle, these two may be missing or malformed: the frame then counts as
        // untrimmed, with no offset and its own size as the original.
        Vec2 offset = Plist::parsePoint(entry["offset"].asString()).value_or(Vec2::zero());
        Size original = Plist::parseSize(entry["sourceSize"].asString()).value_or(rect->size);
        SpriteFrame* frame = SpriteFrame::createWithTexture(texture, *rect, rotated, offset, original);
        if (!frame) continue;
        frames_[name] = frame;
        names.push_back(name);
    }
    return true;
}

bool SpriteFrameCache::isSpriteFramesWithFileLoaded(const std::string& plist) const {
    return namesByFile_.count(plist) != 0;
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    if (frame) frames_[name] = frame;
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
    auto found = frames_.find(name);
    return found == frames_.end() ? nullptr : found->second.get();
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) {
    frames_.erase(name);
}

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plist) {
    auto found = namesByFile_.find(plist);
    if (found == namesByFile_.end()) return;
    // Names already removed one by one are harmless here, as erasing an absent key does nothing.
    for (const auto& name : found->second) frames_.erase(name);
    namesByFile_.erase(found);
}

void SpriteFrameCache::removeSpriteFrames() {
    frames_.clear();
    namesByFile_.clear();
}

void SpriteFrameCache::removeUnusedSpriteFrames() {
    for (auto it = frames_.begin(); it != frames_.end();) {
        // A count of one is the cache's own reference. Erasing returns the next entry, which keeps
        // the loop valid.
        if (it->second->getReferenceCount() == 1) {
            it = frames_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine
