/*
 * Small helpers for placing nodes, making sprites and animations, and walking a node tree. The two
 * creators ask the engine first and log a warning when a named resource is absent; sprite creation
 * then falls back to an empty sprite, while animation creation carries on with the frames it did
 * find. The tree helpers recurse, down through the children or up through the parents, and stop at
 * a null node.
 */
#include "LittleGames/Tools.h"

#include <cstdio>
#include <vector>

#include "LogTags.h"
#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/base/Vector.h"
#include "engine/scene/Animation.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"

namespace {

constexpr char kFramePrefix = '#';

// `what` only words the log line. The empty sprite lets a caller position the result and add it to
// a parent without handling a missing picture itself.
engine::Sprite* emptySpriteFor(const std::string& name, const char* what) {
    engine::logAt(engine::LogLevel::Warning, logtag::kMiniGames,
                  "createSp: no %s \"%s\", an empty sprite instead", what, name.c_str());
    return engine::Sprite::create();
}

}  // namespace

engine::Vec2 perVec2(float fx, float fy, const engine::Node* node) {
    const engine::Size size = node ? node->getContentSize() : engine::Director::getInstance()->getWinSize();
    return perVec2(fx, fy, size);
}

engine::Vec2 perVec2(float fx, float fy, const engine::Size& size) {
    return engine::Vec2(fx * size.width, fy * size.height);
}

engine::Sprite* createSp(const std::string& name) {
    // A lone "#" ends here too, so the substr(1) below has at least one character left.
    if (name.size() < 2) return engine::Sprite::create();
    if (name[0] == kFramePrefix) {
        const std::string frame = name.substr(1);
        engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(frame);
        return sprite ? sprite : emptySpriteFor(frame, "sprite frame");
    }
    engine::Sprite* sprite = engine::Sprite::create(name);
    return sprite ? sprite : emptySpriteFor(name, "image");
}

void operateAllSchedulerAndActions(engine::Node* node, OperateFlag flag) {
    if (!node || !node->isRunning()) return;
    if (flag == OPERATE_RESUME) {
        node->resume();
    } else if (flag == OPERATE_PAUSE) {
        node->pause();
    }
    // A copy that holds each child, so a callback that removes children cannot pull the list away.
    const engine::Vector<engine::Node*> children = node->getChildren();
    for (engine::Node* child : children) operateAllSchedulerAndActions(child, flag);
}

engine::Vec2 getLocationInWindow(const engine::Node* node) {
    if (!node) return engine::Vec2();
    engine::Vec2 location = node->getPosition();
    if (const engine::Node* parent = node->getParent()) {
        // A child's position counts from its parent's lower left corner, while the parent's own
        // position is that of its anchor. A child at (10, 20) in a 100x50 root parent anchored at
        // (0.5, 0.5) and standing at (200, 300) gives (10 + 200 - 50, 20 + 300 - 25) = (160, 295).
        const engine::Vec2& anchor = parent->getAnchorPoint();
        const engine::Size& size = parent->getContentSize();
        location = location + getLocationInWindow(parent) -
                   engine::Vec2(anchor.x * size.width, anchor.y * size.height);
    }
    return location;
}

engine::Node* seekNodeByName(engine::Node* node, const std::string& name) {
    if (!node) return nullptr;
    if (node->getName() == name) return node;
    for (engine::Node* child : node->getChildren()) {
        if (engine::Node* found = seekNodeByName(child, name)) return found;
    }
    return nullptr;
}

engine::Animation* createAnimation(const std::string& prefix, int first, int count, float delay,
                                   const std::string& name) {
    engine::AnimationCache& cache = engine::AnimationCache::getInstance();
    // The name alone decides: a later call with the same name but another prefix, count or delay
    // gets the first animation back.
    if (engine::Animation* cached = cache.getAnimation(name)) return cached;
    std::vector<engine::SpriteFrame*> frames;
    for (int i = 0; i < count; ++i) {
        const std::string frameName = prefix + std::to_string(first + i) + ".png";
        engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance().getSpriteFrameByName(frameName);
        if (frame) {
            frames.push_back(frame);
        } else {
            engine::logAt(engine::LogLevel::Warning, logtag::kMiniGames,
                          "createAnimation: no sprite frame \"%s\", skipped", frameName.c_str());
        }
    }
    // A skipped frame leaves no gap in time: five frames at 0.1 s with one missing play for 0.4 s.
    engine::Animation* animation = engine::Animation::createWithSpriteFrames(frames, delay);
    if (animation) cache.addAnimation(animation, name);
    return animation;
}

bool isContainsRect(const engine::Rect& outer, const engine::Rect& inner) {
    return inner.getMinX() >= outer.getMinX() && inner.getMaxX() <= outer.getMaxX() &&
           inner.getMinY() >= outer.getMinY() && inner.getMaxY() <= outer.getMaxY();
}
