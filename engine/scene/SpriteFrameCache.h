#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/Texture2D.h"

namespace engine {

// Sprite frames by name, loaded from sheet plists: a root dict with "frames" (name -> dict of
// "frame" "{{x,y},{w,h}}", "offset" "{x,y}", "rotated", "sourceSize" "{w,h}") and "metadata"
// (with "textureFileName"). A later frame of the same name replaces the earlier one.
class SpriteFrameCache {
public:
    static SpriteFrameCache& getInstance();

    // Texture from the metadata, looked up next to the plist first; without metadata the plist's
    // name with ".png". False (logged) when the plist or its texture cannot be read.
    bool addSpriteFramesWithFile(const std::string& plist);
    bool addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile);
    bool addSpriteFramesWithFile(const std::string& plist, Texture2D* texture);
    bool isSpriteFramesWithFileLoaded(const std::string& plist) const;

    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    // Null when there is no such frame.
    SpriteFrame* getSpriteFrameByName(const std::string& name) const;

    void removeSpriteFrameByName(const std::string& name);
    // The frames that file registered.
    void removeSpriteFramesFromFile(const std::string& plist);
    void removeSpriteFrames();
    // Drops every frame nothing else holds.
    void removeUnusedSpriteFrames();
    size_t getSpriteFrameCount() const { return frames_.size(); }

    // Fresh state for a test.
    void reset() { removeSpriteFrames(); }

private:
    SpriteFrameCache() = default;
    bool addFrames(const std::string& plist, const std::string& textureFile, Texture2D* texture);

    std::map<std::string, RefPtr<SpriteFrame>> frames_;
    std::map<std::string, std::vector<std::string>> namesByFile_;
};

}  // namespace engine
