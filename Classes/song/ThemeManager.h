#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "engine/base/Ref.h"
#include "engine/base/Types.h"

namespace engine {
class Node;
}

// The tile themes; 10 to 15 are picture themes, whose tiles are drawn differently.
enum THEME_TYPE : int32_t {
    THEME_BLACK = 0,
    THEME_PINK = 1,
    THEME_YELLOW = 2,
    THEME_VIOLET = 3,
    THEME_BLUE = 4,
    THEME_CYAN = 5,
    THEME_GREEN = 6,
    THEME_PIG = 7,
    THEME_ICE = 8,
    THEME_RABBIT = 9,
    THEME_SNOWMAN = 10,
    THEME_ORANGES = 11,
    THEME_CLAUS = 12,
    THEME_DOG = 13,
    THEME_CAT = 14,
    THEME_PANDA = 15,
};

// The type of a theme name of the theme list (exact match); 0 for any other name.
THEME_TYPE parseThemeType(const char* name);
// The name of a type, used in image and particle file names; "black" outside 1..15.
const char* themeTypeName(THEME_TYPE type);

// One theme of the theme list.
class ThemeModel : public engine::Ref {
public:
    // Not autoreleased: the caller owns the one reference.
    static ThemeModel* create();

    virtual THEME_TYPE getType() const { return type_; }
    virtual void setType(THEME_TYPE value) { type_ = value; }
    // The game background is "img/game_bg_<bgIndex>.jpg".
    virtual int32_t getBgIndex() const { return bgIndex_; }
    virtual void setBgIndex(int32_t value) { bgIndex_ = value; }
    virtual bool getUnlock() const { return unlock_; }
    virtual void setUnlock(bool value) { unlock_ = value; }
    virtual engine::Color3B getPressColor() const { return pressColor_; }
    virtual void setPressColor(engine::Color3B value) { pressColor_ = value; }
    virtual engine::Color3B getScoreColor() const { return scoreColor_; }
    virtual void setScoreColor(engine::Color3B value) { scoreColor_ = value; }
    virtual bool getIsCartoon() const { return isCartoon_; }
    virtual void setIsCartoon(bool value) { isCartoon_ = value; }

private:
    THEME_TYPE type_ = THEME_BLACK;
    int32_t bgIndex_ = 0;
    bool unlock_ = true;
    engine::Color3B pressColor_ = engine::Color3B::white();
    engine::Color3B scoreColor_ = engine::Color3B::white();
    bool isCartoon_ = false;
};

// The theme list ("data/theme_list.json", read at first use) and the player's chosen theme
// ("theme"; a picture theme is not restored at the next launch).
class ThemeManager : public engine::Ref {
public:
    static constexpr int32_t kMaxThemes = 20;
    static constexpr const char* kThemeFile = "data/theme_list.json";
    static constexpr const char* kThemeKey = "theme";
    static constexpr int kParticleTag = -100;
    static constexpr int kSecondParticleTag = -99;

    static ThemeManager* getInstance();
    // Drops the manager so the next getInstance loads again (the test fixture's reset).
    static void destroyInstance();

    ~ThemeManager() override;

    // Loads the list and restores the saved type.
    void init();
    // Replaces the list from JSON text; false (no themes) when it is not a non-empty array.
    bool readThemeList(const std::string& json);

    virtual THEME_TYPE getCurrentThemeType() const { return currentThemeType_; }
    // Saves a new choice; choosing the current type again does nothing.
    virtual void setCurrentThemeType(THEME_TYPE type);
    virtual int32_t getThemeCount() const { return themeCount_; }
    virtual void setThemeCount(int32_t value) { themeCount_ = value; }

    ThemeModel* getTheme() const { return currentTheme_; }
    // First theme of that type, null if none.
    ThemeModel* getTheme(THEME_TYPE type) const;
    // Themes in file order (getThemeCount of them).
    const std::array<engine::RefPtr<ThemeModel>, kMaxThemes>& getThemeList() const { return themeList_; }

    // Name of the current type, "black" for anything outside 1..15.
    std::string getThemeStr() const;
    engine::Color3B getThemePressColor() const;
    engine::Color3B getThemeScoreColor() const;
    int32_t getThemeBgIndex() const;
    // A picture theme is current.
    bool isTxBlock() const;
    // Replaces a scene's theme particle effects with those of `type`.
    void setParticleSystemQuad(THEME_TYPE type, engine::Node* scene);

private:
    ThemeManager() = default;

    THEME_TYPE currentThemeType_ = THEME_BLACK;
    int32_t themeCount_ = 0;
    ThemeModel* currentTheme_ = nullptr;
    std::array<engine::RefPtr<ThemeModel>, kMaxThemes> themeList_;
};
