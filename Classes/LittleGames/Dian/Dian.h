#pragma once

#include <string>
#include <utility>

#include "CSceneEx.h"

// The Pin-it game (eGameMode 6). Until its play is built it shows its name and ends the run on a
// tap.
class Dian : public CSceneEx {
public:
    static constexpr const char* kGameName = "Pin Circle";
    static constexpr const char* kFirstGameKey = "chuji";

    Dian() = default;

    // Reads "chuji" (0 when absent) and builds the game; false when it cannot.
    bool init() override;

    // Written by the launcher; only handed on to the scene that replaces a failed run.
    const std::string& getDifficultyText() const { return difficultyText; }
    void setDifficultyText(std::string text) { difficultyText = std::move(text); }
    // The "chuji" value read by init.
    int getFirstGameValue() const { return firstGameValue; }

private:
    std::string difficultyText;
    int firstGameValue = 0;
};
