#pragma once

#include <string>
#include <vector>

#include "CSingleton.h"
#include "engine/base/Types.h"

// The player's block colour, three integers of the user-defaults store (42 each when unset).
// With the random-colour switch on, the first call after each challenge launch re-picks it from
// the two packaged lists and stores the pick.
engine::Color3B getConfigColor();
// Stores the colour; the next getConfigColor reads it back.
void setConfigColor(const engine::Color3B& color);

// The top and bottom colour lists, read once from "colorTop.xml" and "colorBottom.xml" (through
// the search paths) when the instance is made. A missing or unreadable file gives an empty list,
// an item without one of its three components is skipped. Game thread only; lives until exit.
class CGameBlockColorConfig : public CSingleton<CGameBlockColorConfig> {
public:
    static constexpr const char* kTopFile = "colorTop.xml";
    static constexpr const char* kBottomFile = "colorBottom.xml";

    CGameBlockColorConfig();
    ~CGameBlockColorConfig();

    const std::vector<engine::Color3B>& getTopColors() const { return topColors_; }
    const std::vector<engine::Color3B>& getBottomColors() const { return bottomColors_; }

    // The colours of one colour file's text, in document order.
    static std::vector<engine::Color3B> parseColors(const std::string& xml, const std::string& origin);
    // True for the bottom positions the re-pick never takes (position 0 of either list aside).
    static bool isExcludedBottomPosition(int position);

private:
    std::vector<engine::Color3B> topColors_;
    std::vector<engine::Color3B> bottomColors_;
};
