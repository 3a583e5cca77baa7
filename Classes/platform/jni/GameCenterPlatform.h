/*
 * Declares the singleton that game code uses for leaderboards, achievements and the game-service
 * connection. It holds two plain integers and three callback slots that callers fill in beforehand
 * and that the on... methods run when the matching event is reported.
 */
#pragma once

#include <functional>
#include <string>

#include "engine/base/Ref.h"

// Leaderboards, achievements and the connection to the platform's game services.
class GameCenterPlatform : public engine::Ref {
public:
    using Slot = std::function<void()>;

    static GameCenterPlatform* getInstance();
    bool init();

    bool isGooglePlayServicesAvailable();
    bool isConnected();
    void reConnectGameService();
    void connectForcely();
    void submitScore(const std::string& leaderboardId, int score);
    void showLeaderboard(const std::string& leaderboardId);
    void unlockAchievement(const std::string& achievementId);
    void incrementAchievement(const std::string& achievementId, int steps);
    void showAchievements();
    // Takes a leaderboard id and answers text, unlike the overload without arguments, which
    // returns the integer held in this object.
    std::string getTopScore(const std::string& leaderboardId);
    std::string getRank(const std::string& leaderboardId);

    virtual int getTopScore() const { return topScore; }
    virtual void setTopScore(int value) { topScore = value; }
    virtual int getTmpRank() const { return tmpRank; }
    virtual void setTmpRank(int value) { tmpRank = value; }

    // Each setter replaces the slot's earlier function, and passing an empty function clears it.
    void setFinishCallback(Slot slot) { finishSlot = std::move(slot); }
    void setUnFinishedCallback(Slot slot) { unfinishedSlot = std::move(slot); }
    void setConnectedCallback(Slot slot) { connectedSlot = std::move(slot); }
    // Run the slot if set; it keeps its function.
    void onFinish();
    void onUnFinshed();
    void onGameCenterConnected();

private:
    GameCenterPlatform() = default;

    // Until setTopScore runs, getTopScore() answers this value and not 0.
    static constexpr int kInitialTopScore = 88245;

    static GameCenterPlatform* _instance;
    Slot finishSlot;
    Slot unfinishedSlot;
    int topScore = kInitialTopScore;
    // Stays -1 until setTmpRank stores another value.
    int tmpRank = -1;
    Slot connectedSlot;
    std::string classPath;
};
