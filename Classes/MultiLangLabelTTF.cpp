/*
 * Keeps a label in step with the display language by remembering the string key, not just the
 * text. Both create overloads end in initWithKey, which looks up the text and font for the first
 * display. A language notification or updateView goes through refresh, which looks both up again.
 */
#include "MultiLangLabelTTF.h"

#include "CStrinCfg.h"
#include "MultiLanguageManager.h"
#include "NotificationNames.h"
#include "engine/services/NotificationCenter.h"

MultiLangLabelTTF::MultiLangLabelTTF() {
    engine::NotificationCenter::getInstance().addObserver(this, notification::kLanguage,
                                                          [this](engine::Ref*) { refresh(); });
}

MultiLangLabelTTF::~MultiLangLabelTTF() {
    // The observer's lambda holds a bare pointer to this label, so it must be gone before the
    // label is.
    engine::NotificationCenter::getInstance().removeAllObservers(this);
}

MultiLangLabelTTF* MultiLangLabelTTF::create(const std::string& key, float fontSize,
                                             const engine::Color3B& color) {
    auto* label = new MultiLangLabelTTF();
    label->setColor(color);
    if (label->initWithKey(key, fontSize, engine::Size(), engine::TextHAlignment::Left,
                           engine::TextVAlignment::Top)) {
        // Success passes the first reference to the autorelease pool, so a caller that keeps the
        // label must retain it or add it to a parent. On failure it is deleted at once.
        label->autorelease();
        return label;
    }
    delete label;
    return nullptr;
}

MultiLangLabelTTF* MultiLangLabelTTF::create(const std::string& key, float fontSize,
                                             const engine::Size& dimensions,
                                             engine::TextHAlignment hAlignment,
                                             engine::TextVAlignment vAlignment) {
    auto* label = new MultiLangLabelTTF();
    if (label->initWithKey(key, fontSize, dimensions, hAlignment, vAlignment)) {
        label->autorelease();
        return label;
    }
    delete label;
    return nullptr;
}

bool MultiLangLabelTTF::initWithKey(const std::string& key, float fontSize, const engine::Size& dimensions,
                                    engine::TextHAlignment hAlignment, engine::TextVAlignment vAlignment) {
    // Kept for refresh, which has no other way to know what to show.
    localStringKey_ = key;
    return initWithTTF(getLocalString(key), MultiLanguageManager::getInstance()->getLanguageFont(), fontSize,
                       dimensions, hAlignment, vAlignment);
}

void MultiLangLabelTTF::updateView(const std::string& key) {
    localStringKey_ = key;
    refresh();
}

void MultiLangLabelTTF::refresh() {
    // Relies on the manager having finished its switch; changeLanguage posts the notification only
    // after loading the new language.
    setTTFFontFile(MultiLanguageManager::getInstance()->getLanguageFont());
    setString(getLocalString(localStringKey_));
}
