#pragma once

#include <string>

#include "engine/base/Ref.h"

// A stand-by for another game-services provider: the same kind of interface, doing nothing.
class CSDKBoxPlayDelegate : public engine::Ref {
public:
    CSDKBoxPlayDelegate() = default;

    void init() {}
    void signIn() {}
    bool isSignedIn() const { return false; }
    std::string getPlayerId() const { return ""; }
    void showLeaderboard(const std::string&) {}
    void showAchievements() {}
    void submitScore(const std::string&, int) {}
    void unlockAchievement(const std::string&) {}
    void incrementAchievement(const std::string&, int) {}
};
