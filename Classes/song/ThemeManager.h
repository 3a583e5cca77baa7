#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/Types.h"
#include "song/ThemeModel.h"

// The tile themes of "data/theme_list.json" and the one the player chose (saved as "theme").
class ThemeManager : public engine::Ref {
public:
    static constexpr int32_t MAX_THEMES = 20;
    static constexpr const char* THEME_FILE = "data/theme_list.json";

    // Creates the manager and loads the list on first use.
    static ThemeManager* getInstance();
    // Drops the manager so that the next getInstance loads again; for tests (the engine's test
    // fixture runs it between tests).
    static void destroyInstance();

    ~ThemeManager() override;

    virtual THEME_TYPE getCurrentThemeType() const { return currentThemeType_; }
    // Chooses a theme and saves it; choosing the current one again does nothing.
    virtual void setCurrentThemeType(THEME_TYPE type);
    virtual int32_t getThemeCount() const { return themeCount_; }
    virtual void setThemeCount(int32_t value) { themeCount_ = value; }

    // Reads the list and restores the saved type (a picture theme is not restored).
    void init();
    ThemeModel* getTheme() const { return currentTheme_; }
    // The first theme of that type, null when there is none.
    ThemeModel* getTheme(THEME_TYPE type) const;
    std::vector<ThemeModel*> getThemeList() const;

    // Name of the current type for 1 to 15, "black" otherwise.
    std::string getThemeStr() const;
    engine::Color3B getThemePressColor() const;
    engine::Color3B getThemeScoreColor() const;
    int32_t getThemeBgIndex() const;
    // The current theme is a picture theme (10 to 15).
    bool isTxBlock() const;

private:
    ThemeManager() = default;
    int32_t usedCount() const;

    THEME_TYPE currentThemeType_ = THEME_BLACK;
    int32_t themeCount_ = 0;
    ThemeModel* currentTheme_ = nullptr;
    std::array<engine::RefPtr<ThemeModel>, MAX_THEMES> themeList_;
};
