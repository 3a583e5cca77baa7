/*
 * Shows a picture that is replaced when the language changes. The two factories record where the
 * picture comes from, a file name format or a cached frame name, and set the flag that
 * onLanguageChanged uses to choose its way of reloading.
 */
#include "MultiLangSprite.h"

#include "MultiLanguageManager.h"
#include "NotificationNames.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/services/NotificationCenter.h"

MultiLangSprite::MultiLangSprite() {
    engine::NotificationCenter::getInstance().addObserver(this, notification::kLanguage,
                                                          [this](engine::Ref*) { onLanguageChanged(); });
}

MultiLangSprite::~MultiLangSprite() {
    // Unregisters the lambda, which holds a bare pointer to this sprite.
    engine::NotificationCenter::getInstance().removeAllObservers(this);
}

std::string MultiLangSprite::fileNameFor(const std::string& format, const std::string& folder) {
    std::string name = format;
    size_t at = name.find("%s");
    // For example, "img/%s/title.png" with "french" gives "img/french/title.png"; a format without
    // the marker comes back unchanged.
    if (at != std::string::npos) name.replace(at, 2, folder);
    return name;
}

MultiLangSprite* MultiLangSprite::createWithFileNameFormat(const std::string& format) {
    auto* sprite = new MultiLangSprite();
    sprite->isUsingSpriteCache_ = false;
    sprite->fileNameFormat_ = format;
    if (sprite->initWithFile(
            fileNameFor(format, MultiLanguageManager::getInstance()->getCurLanguageString()))) {
        sprite->autorelease();
        return sprite;
    }
    delete sprite;
    return nullptr;
}

MultiLangSprite* MultiLangSprite::createWithSpriteFrameName(const std::string& name) {
    auto* sprite = new MultiLangSprite();
    sprite->isUsingSpriteCache_ = true;
    sprite->spriteFrameName_ = name;
    if (sprite->initWithSpriteFrameName(name)) {
        sprite->autorelease();
        return sprite;
    }
    delete sprite;
    return nullptr;
}

void MultiLangSprite::onLanguageChanged() {
    if (isUsingSpriteCache_) {
        // If the new language has no frame of this name, the sprite keeps its old picture.
        if (engine::SpriteFrame* frame =
                engine::SpriteFrameCache::getInstance().getSpriteFrameByName(spriteFrameName_)) {
            setSpriteFrame(frame);
        }
        return;
    }
    const std::string file =
        fileNameFor(fileNameFormat_, MultiLanguageManager::getInstance()->getCurLanguageString());
    // A temporary sprite loads the file and lends its frame. When the file cannot be loaded, the
    // present picture stays.
    engine::RefPtr<engine::Sprite> picture = engine::Sprite::create(file);
    if (picture) setSpriteFrame(picture->getSpriteFrame());
}
