/*
 * Wraps the engine's caches and services in free functions that make sprites, labels and
 * animations, place nodes, play sounds, flash the screen and save screenshots. Image lookups
 * usually try the sprite frame cache first and then a file, and end in an empty placeholder rather
 * than null. Label style and sound suffix come from zoxUiGlobalData. The flash layer, the empty
 * sprite and the texture counts outlive single calls, and kitState() registers the reset that
 * drops them. Flash and screenshot finish in callbacks, which hold a reference to the action they
 * run.
 */
#include "gui/zoxFunctions.h"

#include <algorithm>
#include <cmath>

#include "CStrinCfg.h"
#include "LogTags.h"
#include "OverlayNames.h"
#include "engine/base/Log.h"
#include "engine/base/ResetRegistry.h"
#include "engine/scene/Animation.h"
#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/TextureCache.h"
#include "engine/services/AudioEngine.h"
#include "engine/services/Device.h"
#include "engine/services/FileUtils.h"
#include "engine/services/MessageBox.h"
#include "engine/services/UserDefault.h"
#include "engine/ui/RenderTexture.h"
#include "gui/zoxUiGlobalData.h"
#include "platform/CPlatformDelegate.h"

std::vector<MySpriteTextureInfo> _mySpriteVector;
int mCurPhoneMomoryMax = 5;

namespace {

// The spelling is part of the stored data: a value saved under "bgValume" is not found again under
// another key.
constexpr char kBgVolumeKey[] = "bgValume";
constexpr char kEffectVolumeKey[] = "effectValume";
constexpr char kFlashKey[] = "flash";
constexpr int kFlashZOrder = 9999;
constexpr char kPreSaveImageKey[] = "preSaveImageFile";
constexpr int kParticleZOrder = overlay::kTopZOrder;

// Process-wide kit objects, dropped with a fresh engine (a test).
struct KitState {
    // Held by reference, because created objects are autoreleased and would go once no node holds
    // them.
    engine::RefPtr<engine::Sprite> emptySprite;
    engine::RefPtr<engine::LayerColor> flashLayer;
    engine::RefPtr<engine::CallFunc> flashDone;
};

KitState& kitState() {
    static KitState state;
    static bool registered = false;
    // The reset hook is added once, on the first call, so code that fills the kit's lasting state
    // must come through here first.
    if (!registered) {
        registered = true;
        engine::ResetRegistry::add("zoxFunctions", [] {
            // The layer may still hang in a scene, which would keep it alive after the state lets
            // go of it.
            if (state.flashLayer) state.flashLayer->removeFromParent();
            state = KitState{};
            _mySpriteVector.clear();
            mCurPhoneMomoryMax = 5;
        });
    }
    return state;
}

// The index is not padded: "run" and 7 give "run7.png".
std::string frameName(const std::string& name, int index) {
    return name + std::to_string(index) + ".png";
}

// A dot anywhere in the name counts as an extension: with the suffix ".mp3", "click" becomes
// "click.mp3" while "click.wav" stays as it is.
std::string withSoundSuffix(const std::string& name) {
    if (name.find('.') != std::string::npos) return name;
    return name + zoxUiGlobalData::getInstance()->m_soundSuffix;
}

engine::Size parentOrWindowSize(engine::Node* parent) {
    return parent ? parent->getContentSize() : engine::Director::getInstance()->getWinSize();
}

}  // namespace

// ---- sprites and frames ----

engine::SpriteFrame* zox_GetSpriteFrame(const std::string& name) {
    if (engine::SpriteFrame* cached = engine::SpriteFrameCache::getInstance().getSpriteFrameByName(name)) {
        return cached;
    }
    // A missing file is no error here: callers probe numbered frames.
    engine::Sprite* sprite =
        engine::FileUtils::getInstance().isFileExist(name) ? engine::Sprite::create(name) : nullptr;
    if (!sprite) sprite = engine::Sprite::create();
    // The frame outlives the autoreleased sprite only if someone takes it; hand it to the pool too.
    engine::SpriteFrame* frame = sprite->getSpriteFrame();
    frame->retain();
    frame->autorelease();
    return frame;
}

engine::Sprite* zox_CreateSprite(const std::string& name, bool track) {
    // Counted before the lookup, so a tracked name gains a use even when no image is found for it.
    if (track) _pushToMySpriteVector(name);
    engine::Sprite* sprite = nullptr;
    if (engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance().getSpriteFrameByName(name)) {
        sprite = engine::Sprite::createWithSpriteFrame(frame);
    } else if (!name.empty()) {
        sprite = engine::Sprite::create(name);
    }
    if (!sprite) return engine::Sprite::create();
    // Only a sprite made from an image gets the name; zoxUIButton.cpp tells a placeholder by its
    // missing name.
    sprite->setName(name);
    return sprite;
}

engine::SpriteFrame* zox_EmptySpriteFrame() {
    KitState& state = kitState();
    if (!state.emptySprite) state.emptySprite = engine::Sprite::create();
    return state.emptySprite->getSpriteFrame();
}

engine::Sprite* zox_CreateFlipSprite(const std::string& name, bool horizontal) {
    engine::SpriteFrame* frame = zox_GetSpriteFrame(name);
    engine::Sprite* first = engine::Sprite::createWithSpriteFrame(frame);
    engine::Sprite* second = engine::Sprite::createWithSpriteFrame(frame);
    engine::Sprite* pair = engine::Sprite::create();
    if (!first || !second || !pair) return engine::Sprite::create();
    // Both copies share one frame, so one size holds for both. For a 100 by 40 image side by side,
    // the pair is 200 by 40 with centres at x 50 and 150; one above the other, it is 100 by 80
    // with centres at y 20 and 60.
    const engine::Size size = first->getContentSize();
    first->setPosition(size.width * 0.5f, size.height * 0.5f);
    if (horizontal) {
        pair->setContentSize(engine::Size(size.width * 2.f, size.height));
        second->setFlippedX(true);
        second->setPosition(size.width * 1.5f, size.height * 0.5f);
    } else {
        pair->setContentSize(engine::Size(size.width, size.height * 2.f));
        second->setFlippedY(true);
        second->setPosition(size.width * 0.5f, size.height * 1.5f);
    }
    pair->addChild(first);
    pair->addChild(second);
    return pair;
}

engine::NineSliceSprite* zox_CreateScale9Sprite(const std::string& name, const engine::Size& size) {
    // An empty name skips the lookup. The empty sprite returned on failure ignores `size`; only a
    // sprite made from an image is stretched.
    engine::NineSliceSprite* sprite = name.empty() ? nullptr : engine::NineSliceSprite::createWithName(name);
    if (!sprite) return engine::NineSliceSprite::create();
    if (size.width > 0.f && size.height > 0.f) sprite->setPreferredSize(size);
    return sprite;
}

// ---- labels ----

engine::Label* zox_CreateLabel(const std::string& text) {
    const zoxUiGlobalData* kit = zoxUiGlobalData::getInstance();
    if (kit->m_fontName.find(".fnt") != std::string::npos) {
        // The engine has no bitmap-font label; the kit's text still shows, in the default font.
        static bool reported = false;
        // The flag is static, so the warning is logged once per process and not for each label.
        if (!reported) {
            reported = true;
            engine::logAt(engine::LogLevel::Warning, logtag::kKit,
                          "zox_CreateLabel: bitmap font %s drawn with the default font",
                          kit->m_fontName.c_str());
        }
    }
    engine::Label* label =
        engine::Label::createWithSystemFont(text, kit->m_fontName, kit->m_fontSize, engine::Size(),
                                            engine::TextHAlignment::Left, engine::TextVAlignment::Top);
    if (!label) return nullptr;
    const engine::Color3B& color = kit->m_fontColor;
    label->setTextColor(engine::Color4B(color.r, color.g, color.b, 255));
    return label;
}

// ---- animations ----

engine::Animate* zox_CreateAni(const std::string& name, int first, int count, float delay, bool restore) {
    auto& cache = engine::AnimationCache::getInstance();
    // `first` is the number before the first frame: "run", 4 and 3 give the key "run4" and the
    // frames run5.png to run7.png.
    const std::string key = name + std::to_string(first);
    if (engine::Animation* cached = cache.getAnimation(key)) return engine::Animate::create(cached);

    engine::Animation* animation = engine::Animation::create();
    for (int i = first + 1; i <= first + count; ++i) {
        // A frame that exists neither in the cache nor as a file comes back empty: left out.
        engine::SpriteFrame* frame = zox_GetSpriteFrame(frameName(name, i));
        if (frame->getTexture()) animation->addSpriteFrame(frame);
    }
    animation->setDelayPerUnit(delay);
    animation->setRestoreOriginalFrame(restore);
    // Stored once the frames and settings are complete, because later calls get this same
    // animation back.
    cache.addAnimation(animation, key);
    return engine::Animate::create(animation);
}

engine::Animate* zox_CreateAni(const std::string& name, int count, float delay, bool restore) {
    return zox_CreateAni(name, 0, count, delay, restore);
}

engine::Animate* zox_CreateAni(const std::vector<std::string>& frameNames, float delay, bool restore) {
    engine::Animation* animation = engine::Animation::create();
    // Unlike the numbered variant, a missing image keeps its place here as an empty frame, so the
    // frames after it keep their timing.
    for (const std::string& name : frameNames) animation->addSpriteFrame(zox_GetSpriteFrame(name));
    animation->setDelayPerUnit(delay);
    animation->setRestoreOriginalFrame(restore);
    return engine::Animate::create(animation);
}

engine::Animate* zox_CreateAniFromPlist(const std::string& plist, const std::string& texture,
                                        const std::string& name, int first, int end, float delay) {
    auto& cache = engine::AnimationCache::getInstance();
    // A cached animation returns before the sheet is touched, so the sheet is not loaded again
    // while the animation stays cached.
    if (engine::Animation* cached = cache.getAnimation(name)) return engine::Animate::create(cached);

    auto& frames = engine::SpriteFrameCache::getInstance();
    frames.addSpriteFramesWithFile(plist, texture);
    engine::Animation* animation = engine::Animation::create();
    for (int i = first; i < end; ++i) {
        engine::SpriteFrame* frame = frames.getSpriteFrameByName(frameName(name, i));
        // The numbering must have no gaps: with frames 1, 2 and 4 present, the animation ends
        // after 2. This is what lets the short overload pass a high end without knowing the real
        // count.
        if (!frame) break;
        animation->addSpriteFrame(frame);
    }
    animation->setDelayPerUnit(delay);
    animation->setRestoreOriginalFrame(false);
    cache.addAnimation(animation, name);
    return engine::Animate::create(animation);
}

engine::Animate* zox_CreateAniFromPlist(const std::string& plist, const std::string& texture,
                                        const std::string& name, float delay) {
    // The end is exclusive, so this takes frames 1 to 999 at most.
    return zox_CreateAniFromPlist(plist, texture, name, 1, 1000, delay);
}

// ---- layout ----

void zox_ToNodeCenter(engine::Node* node, engine::Node* parent) {
    if (!node) return;
    // The result is in the parent's coordinates, so `parent` is meant to be the node this one
    // hangs from. With none given, the window size stands in, which suits a node under a parent at
    // the window's origin.
    const engine::Size size = parentOrWindowSize(parent);
    node->setPosition(size.width * 0.5f, size.height * 0.5f);
}

void zox_ToNodeWidthCenter(engine::Node* node, engine::Node* parent) {
    if (!node) return;
    node->setPositionX(parentOrWindowSize(parent).width * 0.5f);
}

void zox_ToNodeHeightCenter(engine::Node* node, engine::Node* parent) {
    if (!node) return;
    node->setPositionY(parentOrWindowSize(parent).height * 0.5f);
}

void zox_ToWinSize(engine::Node* node) {
    if (!node) return;
    const engine::Size& content = node->getContentSize();
    // An empty node would cause a division by zero below, so it keeps its scale.
    if (content.width <= 0.f || content.height <= 0.f) return;
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    // Each axis scales on its own, so proportions can change: content of 480 by 320 in a window of
    // 960 by 960 gets the scales 2 and 3.
    node->setScaleX(win.width / content.width);
    node->setScaleY(win.height / content.height);
}

float zox_GetPointAngle(const engine::Vec2& a, const engine::Vec2& b) {
    // Only the slope counts, not the direction: from (0, 0) to (1, 1) and back again both give 45.
    // For a vertical line the float division gives an infinite slope, and so about 90 or -90.
    return static_cast<float>(std::atan((b.y - a.y) / (b.x - a.x)) / 3.1415926 * 180.0);
}

bool isVisibleInScene(const engine::Node* node) {
    if (!node) return false;
    // Only the visible flags up the parent chain are read, so a node attached to no scene also
    // passes if none of them is hidden.
    for (; node; node = node->getParent()) {
        if (!node->isVisible()) return false;
    }
    return true;
}

// ---- sounds ----

unsigned zox_PlayEffect(const std::string& name, bool loop, bool) {
    return engine::AudioEngine::getInstance().playEffect(withSoundSuffix(name), loop, 1.f, 0.f, 1.f);
}

void zox_PlayBgMusic(const std::string& name, bool loop) {
    engine::AudioEngine::getInstance().playBackgroundMusic(withSoundSuffix(name), loop);
}

// Applies the volume at once and stores it as well. The getters below ask the audio engine, not
// the stored value.
void zox_SetBgMusicValume(float volume) {
    engine::AudioEngine::getInstance().setBackgroundMusicVolume(volume);
    engine::UserDefault::getInstance().setFloatForKey(kBgVolumeKey, volume);
}

void zox_SetEffectValume(float volume) {
    engine::AudioEngine::getInstance().setEffectsVolume(volume);
    engine::UserDefault::getInstance().setFloatForKey(kEffectVolumeKey, volume);
}

float zox_GetBgMusicValume() {
    return engine::AudioEngine::getInstance().getBackgroundMusicVolume();
}

float zox_GetEffectValume() {
    return engine::AudioEngine::getInstance().getEffectsVolume();
}

// ---- effects ----

void zox_DoFlash(int step, engine::CallFunc* done) {
    KitState& state = kitState();
    state.flashDone = done;
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) return;
    if (!state.flashLayer) state.flashLayer = engine::LayerColor::create(engine::Color4B{255, 255, 255, 255});
    // A step outside 1..127 would never fade out (0) or end at once.
    step = std::clamp(step, 1, 127);

    engine::LayerColor* layer = state.flashLayer.get();
    // One layer serves successive flashes, so a flash started during another takes the layer from
    // its old place and begins again at full white.
    layer->removeFromParent();
    // The tag carries the step to the frame callback, which reads it back as `fade`.
    layer->setTag(step);
    layer->setOpacity(255);
    scene->addChild(layer, kFlashZOrder);
    layer->schedule(
        [layer](float) {
            const int fade = layer->getTag();
            const int opacity = std::max(0, layer->getOpacity() - fade);
            layer->setOpacity(static_cast<uint8_t>(opacity));
            // The flash ends when less than two steps of opacity are left, not at zero. With step
            // 50 the opacity goes 205, 155, 105, 55; 55 is below 100, so the fourth call ends it.
            if (opacity >= fade * 2) return;
            KitState& kit = kitState();
            // The local references keep the action and the layer alive to the end of this call,
            // whatever the action does to the kit's state.
            engine::RefPtr<engine::CallFunc> action = kit.flashDone;
            engine::RefPtr<engine::LayerColor> keep(layer);
            if (action) {
                action->setTarget(layer);
                action->execute();
            }
            layer->unschedule(kFlashKey);
            layer->removeFromParent();
            if (kit.flashDone == action.get()) kit.flashDone.reset();
        },
        kFlashKey);
}

namespace {

void saveScreenshot(engine::Node* node, engine::CallFunc* done, const std::string& fileName, bool copyToAlbum,
                    bool tip, const std::string& prefix) {
    if (!node) return;
    const engine::Size& size = node->getContentSize();
    // Fractions are cut off, so a width of 100.7 gives a picture 100 wide. If no picture can be
    // made, nothing is saved and `done` does not run.
    engine::RenderTexture* picture =
        engine::RenderTexture::create(static_cast<int>(size.width), static_cast<int>(size.height));
    if (!picture) {
        engine::logAt(engine::LogLevel::Warning, logtag::kKit, "zox_SaveToFile: no picture of %g x %g",
                      size.width, size.height);
        return;
    }
    picture->render(node);

    std::string name = fileName;
    if (name.empty()) {
        const engine::LocalTime now = engine::Clock::localTime();
        // The parts are not padded with zeros: hour 9, minute 5 and second 2 end the name in
        // "_9_5_2.png".
        name = std::to_string(now.year) + "_" + std::to_string(now.month) + "_" + std::to_string(now.day) +
               "_" + std::to_string(now.hour) + "_" + std::to_string(now.minute) + "_" +
               std::to_string(now.second) + ".png";
    }

    auto& defaults = engine::UserDefault::getInstance();
    auto& files = engine::FileUtils::getInstance();
    // The old picture goes before the new one is saved: if both have the same name, removing it
    // afterwards would delete the new file. With the writable path "/data/app/", a stored
    // "/data/app/shots/a.png" is tested as "shots/a.png", and a path that begins differently is
    // left alone.
    const std::string previous = defaults.getStringForKey(kPreSaveImageKey);
    const std::string writable = files.getWritablePath();
    // The stored path only ever names our own screenshot: nothing outside the writable folder goes.
    if (!previous.empty() && previous.compare(0, writable.size(), writable) == 0 &&
        engine::FileUtils::isSafeRelativePath(previous.substr(writable.size()))) {
        files.removeFile(previous);
    }

    // The callback captures this reference, so the action lives until the save has finished, even
    // if the caller lets go of it.
    engine::RefPtr<engine::CallFunc> action(done);
    picture->saveToFile(
        prefix + name, true,
        [action, copyToAlbum, tip](engine::RenderTexture* texture, const std::string& fullPath) {
            // Remembered for the next save, which removes this file.
            engine::UserDefault::getInstance().setStringForKey(kPreSaveImageKey, fullPath);
            if (action) {
                action->setTarget(texture);
                action->execute();
            }
            // Without an album copy the work ends here, so `tip` has no effect in that case.
            if (!copyToAlbum) return;
            // The copy is given the bare file name: "/data/app/shots/a.png" becomes "a.png", and a
            // path without a slash is used whole.
            const size_t slash = fullPath.find_last_of('/');
            const std::string shortName = slash == std::string::npos ? fullPath : fullPath.substr(slash + 1);
            const bool copied =
                CPlatformDelegate::getInstance()->doCopyPictureToPhoto(fullPath, shortName, true);
            if (tip) engine::MessageBox::show("", getLocalString(copied ? "saveTip" : "saveFaild"));
        });
}

}  // namespace

void zox_SaveToFile(engine::Node* node, engine::CallFunc* done, const std::string& fileName, bool copyToAlbum,
                    bool tip) {
    saveScreenshot(node, done, fileName, copyToAlbum, tip, "");
}

// `prefix` is put straight before the file name, so a folder must bring its own slash: "shots/"
// and "a.png" give "shots/a.png".
void zox_SaveToFile(engine::Node* node, const std::string& fileName, bool copyToAlbum, bool tip,
                    const std::string& prefix) {
    saveScreenshot(node, nullptr, fileName, copyToAlbum, tip, prefix);
}

engine::ParticleSystem* add_particle(const std::string& file, engine::Node* parent,
                                     const engine::Vec2& position, float scale) {
    // Tested before the file is loaded, so no particle system is made that would have no node to
    // hold it.
    if (!parent) return nullptr;
    engine::ParticleSystem* particles = engine::ParticleSystem::create(file);
    if (!particles) return nullptr;
    particles->setPosition(position);
    particles->setScale(scale);
    parent->addChild(particles, kParticleZOrder);
    return particles;
}

// ---- small helpers ----

std::string toStr(int value) {
    return std::to_string(value);
}

bool isChinese() {
    const engine::LanguageType language = engine::Device::getLanguageType();
    return language == engine::LanguageType::Chinese || language == engine::LanguageType::ChineseTraditional;
}

engine::LocalTime zox_GetTimeInfo() {
    return engine::Clock::localTime();
}

void zox_SetFirstSearchPath(const std::string& path) {
    engine::FileUtils::getInstance().addSearchPath(path, true);
}

void zox_RemoveTexture(const std::string& name, bool isFrame) {
    if (isFrame) engine::SpriteFrameCache::getInstance().removeSpriteFrameByName(name);
    auto& textures = engine::TextureCache::getInstance();
    // This reference keeps a cached texture alive while the cache drops its entry, and is released
    // when the function returns.
    engine::RefPtr<engine::Texture2D> keep(textures.getTextureForKey(name));
    textures.removeTextureForKey(name);
}

std::string zox_RemoveChar(const std::string& text, char c) {
    std::string result = text;
    // std::remove only moves the kept characters forward and returns their new end; erase then
    // cuts the leftover tail. "1,234,5" without ',' gives "12345".
    result.erase(std::remove(result.begin(), result.end(), c), result.end());
    return result;
}

// ---- texture tracker ----

bool _sortByCount(const MySpriteTextureInfo& a, const MySpriteTextureInfo& b) {
    // Ascending order puts the least used record first, which is where _pushToMySpriteVector takes
    // the one to drop.
    return a.count < b.count;
}

void _quicksort(std::vector<MySpriteTextureInfo>& records) {
    // std::sort does not keep the order of equal elements, so which of several records with the
    // same count comes first is not fixed.
    std::sort(records.begin(), records.end(), _sortByCount);
}

void _setPhoneMomoryMax(int megabytes) {
    // The limit is read when a new name is pushed; the list itself is not changed here.
    mCurPhoneMomoryMax = megabytes <= 512 ? 5 : megabytes <= 2048 ? 10 : 15;
}

void _pushToMySpriteVector(const std::string& name) {
    if (name.empty()) return;
    // Called only for its side effect: it registers the reset that also empties this list.
    kitState();
    for (MySpriteTextureInfo& record : _mySpriteVector) {
        // A known name only gains a count, so using it again pushes no other texture out.
        if (record.name == name) {
            ++record.count;
            return;
        }
    }
    // With a limit of 5 and counts 3, 1, 4, 2, 2, a sixth name drops the record with count 1 and
    // then enters with count 1 itself. The empty check protects front() if the global limit is
    // ever zero or less.
    if (static_cast<int>(_mySpriteVector.size()) >= mCurPhoneMomoryMax && !_mySpriteVector.empty()) {
        _quicksort(_mySpriteVector);
        engine::TextureCache::getInstance().removeTextureForKey(_mySpriteVector.front().name);
        _mySpriteVector.erase(_mySpriteVector.begin());
    }
    _mySpriteVector.push_back(MySpriteTextureInfo{name, 1});
}

void _clearMySpriteVector() {
    // The textures leave the cache before the list is cleared, because the records hold the keys
    // needed for that.
    for (const MySpriteTextureInfo& record : _mySpriteVector) {
        engine::TextureCache::getInstance().removeTextureForKey(record.name);
    }
    _mySpriteVector.clear();
}
