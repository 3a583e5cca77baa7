/*
 * Converts theme names to types and back through one table, and allocates theme objects.
 */
#include "song/ThemeModel.h"

#include <cstring>
#include <new>

namespace {

// Indexed by THEME_TYPE value, so "ice" at 8 is THEME_ICE; keep the order in step with the enum.
const char* const kThemeNames[THEME_TYPE_COUNT] = {"black", "pink", "yellow", "violet", "blue",    "cyan",
                                                   "green", "pig",  "ice",    "rabbit", "snowman", "oranges",
                                                   "claus", "dog",  "cat",    "panda"};

}  // namespace

THEME_TYPE parseThemeType(const char* name) {
    if (!name) return THEME_BLACK;
    for (int32_t i = 0; i < THEME_TYPE_COUNT; ++i) {
        if (std::strcmp(name, kThemeNames[i]) == 0) return static_cast<THEME_TYPE>(i);
    }
    return THEME_BLACK;
}

const char* themeTypeName(int32_t type) {
    return type >= 0 && type < THEME_TYPE_COUNT ? kThemeNames[type] : nullptr;
}

ThemeModel* ThemeModel::create() {
    // Gives null when memory runs out, instead of throwing.
    return new (std::nothrow) ThemeModel;
}
