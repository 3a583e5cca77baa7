#pragma once

#include "engine/base/Types.h"
#include "engine/ui/Label.h"

#include <string>

// A TrueType label showing a string-table key's text in the current language's font; it re-reads
// both whenever the language changes, keeping its size, colour, box and alignment.
class MultiLangLabelTTF : public engine::Label {
public:
    static MultiLangLabelTTF* create(const std::string& key, float fontSize, const engine::Color3B& color);
    static MultiLangLabelTTF* create(const std::string& key, float fontSize, const engine::Size& dimensions,
                                     engine::TextHAlignment hAlignment, engine::TextVAlignment vAlignment);

    ~MultiLangLabelTTF() override;

    // Shows another key at once.
    void updateView(const std::string& key);

    virtual const std::string& getLocalStringKey() const { return localStringKey_; }
    // Only stores the key; the text changes with the next updateView or language change.
    virtual void setLocalStringKey(const std::string& key) { localStringKey_ = key; }

    MultiLangLabelTTF();

private:
    bool initWithKey(const std::string& key, float fontSize, const engine::Size& dimensions,
                     engine::TextHAlignment hAlignment, engine::TextVAlignment vAlignment);
    void refresh();

    std::string localStringKey_;
};
