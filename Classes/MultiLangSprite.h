#pragma once

#include "engine/scene/Sprite.h"

#include <string>

// A sprite whose picture follows the display language: a cached frame (looked up again in the new
// language's sheet) or a file whose name holds the language folder in place of its "%s".
class MultiLangSprite : public engine::Sprite {
public:
    static MultiLangSprite* createWithFileNameFormat(const std::string& format);
    static MultiLangSprite* createWithSpriteFrameName(const std::string& name);

    ~MultiLangSprite() override;

    virtual bool getIsUsingSpriteCache() const { return isUsingSpriteCache_; }
    virtual void setIsUsingSpriteCache(bool usingCache) { isUsingSpriteCache_ = usingCache; }
    virtual const std::string& getFileNameFormat() const { return fileNameFormat_; }
    virtual void setFileNameFormat(const std::string& format) { fileNameFormat_ = format; }
    virtual const std::string& getSpriteFrameName() const { return spriteFrameName_; }
    virtual void setSpriteFrameName(const std::string& name) { spriteFrameName_ = name; }

    // The format with its first "%s" replaced by the folder; the rest is taken literally.
    static std::string fileNameFor(const std::string& format, const std::string& folder);

    MultiLangSprite();

private:
    void onLanguageChanged();

    std::string fileNameFormat_;
    std::string spriteFrameName_;
    bool isUsingSpriteCache_ = false;
};
