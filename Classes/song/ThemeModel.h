#pragma once

#include <cstdint>

#include "engine/base/Ref.h"
#include "engine/base/Types.h"

// The tile themes; 10 to 15 are picture themes whose tiles are drawn differently.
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

constexpr int32_t THEME_TYPE_COUNT = 16;

// The theme of a name of the theme list (exact match); 0 for any other name or null.
THEME_TYPE parseThemeType(const char* name);
// The name of a theme type; null outside 0..15.
const char* themeTypeName(int32_t type);

class ThemeModel : public engine::Ref {
public:
    // Not autoreleased: the caller owns the one reference.
    static ThemeModel* create();

    ThemeModel() = default;
    ~ThemeModel() override = default;

    virtual THEME_TYPE getType() const { return type_; }
    virtual void setType(THEME_TYPE value) { type_ = value; }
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
