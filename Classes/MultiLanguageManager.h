#pragma once

#include "engine/base/Ref.h"

#include <array>
#include <string>
#include <vector>

// One language the build offers, as listed in the language list.
struct LanguageEntry {
    int type = 0;
    std::string name;
    bool isSupport = false;
};

// The offered languages, the current one and its fonts, sprite sheet and string table.
class MultiLanguageManager : public engine::Ref {
public:
    static constexpr int kLanguageCount = 23;
    static constexpr char kSavedLanguageKey[] = "game_lang";

    static MultiLanguageManager* getInstance();

    // Reads the language list, then loads the saved language or else the device's, without saving.
    void init(const std::string& listPath);
    // Switches to the language when it is offered, to English otherwise.
    void loadLanguage(int type, bool save);
    // loadLanguage with saving, then posts "notify_language".
    void changeLanguage(int type);

    virtual int getCurLanguageType() const { return curLanguageType_; }
    virtual void setCurLanguageType(int type) { curLanguageType_ = type; }
    virtual int getSupportLanguageCount() const { return supportLanguageCount_; }
    virtual void setSupportLanguageCount(int count) { supportLanguageCount_ = count; }

    // Folder of the current language under "language/".
    std::string getCurLanguageString() const;
    bool isSupport(int type) const;

    const std::string& getLanguageFont() const;
    const std::string& getLanguageBoldFont() const;
    // Normal font of a language number; English's for a number outside 0..22.
    const std::string& getLanguageFont(int type) const;
    // Replaces a language's normal font; a number outside 0..22 is ignored.
    void bindLanguageFont(int type, const std::string& font);

    // The slots of offered languages; the first getSupportLanguageCount() are filled.
    const std::array<LanguageEntry, kLanguageCount>& getDisplayNameList() const { return entries_; }

    // Language number of a folder name; 0 for any unknown text.
    static int parse(const std::string& folder);
    // Folder of a language number; "english" outside 1..22.
    static std::string toString(int type);
    // The offered languages of a language list text, at most 23. A damaged list keeps the entries
    // completed before the damage.
    static std::vector<LanguageEntry> parseLanguageList(const std::string& json);

private:
    MultiLanguageManager();
    void resetState();
    std::string folderOfCurrent() const;

    int curLanguageType_ = 0;
    int supportLanguageCount_ = 0;
    std::array<std::string, kLanguageCount> fonts_;
    std::array<std::string, kLanguageCount> boldFonts_;
    std::array<LanguageEntry, kLanguageCount> entries_;
};
