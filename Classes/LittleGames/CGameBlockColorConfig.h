#pragma once

#include <vector>

#include "CSingleton.h"
#include "engine/base/Types.h"

// The player's block colour, as stored ("gameColorR", "gameColorG", "gameColorB"; 42 each by
// default).
engine::Color3B getConfigColor();

// The packaged top colour list ("colorTop.xml"), read once on first use.
class CGameBlockColorConfig : public CSingleton<CGameBlockColorConfig> {
public:
    CGameBlockColorConfig();

    const std::vector<engine::Color3B>& getTopColors() const { return topColors; }

private:
    std::vector<engine::Color3B> topColors;
};
