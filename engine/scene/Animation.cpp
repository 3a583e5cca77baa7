/*
 * Builds animations out of timed sprite frames and keeps them by name. The factories,
 * addSpriteFrame and clone all put frames in through addFrame, which keeps the frame list and the
 * total of delay units in step. The cache holds a reference to each stored animation until its
 * name is removed or replaced, or the cache is cleared.
 */
#include "engine/scene/Animation.h"

#include "engine/base/Log.h"
#include "engine/base/ResetRegistry.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/Texture2D.h"
#include "engine/scene/TextureCache.h"

namespace {
constexpr const char* kLogTag = "Scene";
}  // namespace

namespace engine {

AnimationFrame* AnimationFrame::create(SpriteFrame* frame, float delayUnits) {
    return createWith(&AnimationFrame::init, frame, delayUnits);
}

bool AnimationFrame::init(SpriteFrame* frame, float delayUnits) {
    if (!frame) return false;
    frame_ = frame;
    delayUnits_ = delayUnits;
    return true;
}

Animation* Animation::create() {
    return createWith(&Animation::init);
}

Animation* Animation::createWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delayPerUnit,
                                             unsigned int loops) {
    Animation* animation = create();
    if (!animation) return nullptr;
    for (SpriteFrame* frame : frames) animation->addSpriteFrame(frame);
    animation->setDelayPerUnit(delayPerUnit);
    animation->setLoops(loops);
    return animation;
}

Animation* Animation::create(const std::vector<AnimationFrame*>& frames, float delayPerUnit,
                             unsigned int loops) {
    Animation* animation = create();
    if (!animation) return nullptr;
    // The given frame objects are shared, not copied: changing one later shows in every animation
    // that holds it.
    for (AnimationFrame* frame : frames) animation->addFrame(frame);
    animation->setDelayPerUnit(delayPerUnit);
    animation->setLoops(loops);
    return animation;
}

void Animation::addFrame(AnimationFrame* frame) {
    // Null entries are skipped and add nothing to the total.
    if (!frame) return;
    frames_.emplace_back(frame);
    // The total takes the frame's length as it is now. Frames of 1 and 2 units at 0.1 s per unit
    // make 3 units, so one loop lasts 0.3 s.
    totalDelayUnits_ += frame->getDelayUnits();
}

void Animation::addSpriteFrame(SpriteFrame* frame) {
    addFrame(AnimationFrame::create(frame, 1.f));
}

bool Animation::addSpriteFrameWithFile(const std::string& filename) {
    Texture2D* texture = TextureCache::getInstance().addImage(filename);
    if (!texture) {
        logAt(LogLevel::Error, kLogTag, "Animation: cannot load %s", filename.c_str());
        return false;
    }
    // The frame covers the whole texture, from its origin to its full content size.
    Rect rect(Vec2::zero(), texture->getContentSize());
    addSpriteFrame(SpriteFrame::createWithTexture(texture, rect));
    return true;
}

Animation* Animation::clone() const {
    Animation* copy = create();
    if (!copy) return nullptr;
    // The copy gets frame objects of its own, so changing a delay there leaves the original alone,
    // while the sprite frames are shared. totalDelayUnits_ is not copied below because addFrame
    // has already summed it.
    for (const auto& frame : frames_)
        copy->addFrame(AnimationFrame::create(frame->getSpriteFrame(), frame->getDelayUnits()));
    copy->delayPerUnit_ = delayPerUnit_;
    copy->restoreOriginalFrame_ = restoreOriginalFrame_;
    copy->loops_ = loops_;
    return copy;
}

AnimationCache& AnimationCache::getInstance() {
    static AnimationCache instance;
    // A static initializer runs once, so repeated calls do not register the reset again.
    static const bool registered = [] {
        ResetRegistry::add("AnimationCache", [] { instance.reset(); });
        return true;
    }();
    (void)registered;
    return instance;
}

void AnimationCache::addAnimation(Animation* animation, const std::string& name) {
    // An animation already under this name is replaced and its reference released; a null leaves
    // the entry as it was.
    if (animation) animations_[name] = animation;
}

// The pointer is borrowed: a caller that needs it beyond the entry's removal must hold its own
// reference.
Animation* AnimationCache::getAnimation(const std::string& name) const {
    auto found = animations_.find(name);
    return found == animations_.end() ? nullptr : found->second.get();
}

void AnimationCache::removeAnimation(const std::string& name) {
    animations_.erase(name);
}

void AnimationCache::removeAll() {
    animations_.clear();
}

}  // namespace engine
