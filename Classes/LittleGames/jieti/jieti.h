#pragma once

#include <string>
#include <utility>

#include "CSceneEx.h"

// The fun-stair game (eGameMode 10). Until its play is built it shows its name and ends the run on
// a tap.
class jieti : public CSceneEx {
public:
    static constexpr const char* kGameName = "Fun Stairs";

    jieti() = default;

    // Builds the game; false when it cannot.
    bool init() override;

    // Written by the launcher; the game does not read it.
    const std::string& getDifficultyText() const { return difficultyText; }
    void setDifficultyText(std::string text) { difficultyText = std::move(text); }

private:
    std::string difficultyText;
};
