#pragma once

#include "challenge/ChallengeModel.h"
#include "engine/base/Ref.h"

// The challenge catalogue: the challenge being played and its play-time report.
class ChallengesManager {
public:
    static ChallengesManager* getInstance();

    ChallengeModel* getCurrentChallenge() const { return currentChallenge.get(); }
    void setCurrentChallenge(ChallengeModel* challenge) { currentChallenge.reset(challenge); }
    // Local time of day in seconds at the last launch.
    long getChallengeStartTimeSeconds() const { return challengeStartTimeSeconds; }
    void setChallengeStartTimeSeconds(long seconds) { challengeStartTimeSeconds = seconds; }

    // Sends "challenge_%02d_time" of the current challenge with the seconds it has been played
    // (a game that ran past midnight counts on); nothing without a current challenge.
    void finishChallengeGame();

    // Forgets the current challenge (tests).
    void reset();

private:
    ChallengesManager() = default;

    engine::RefPtr<ChallengeModel> currentChallenge;
    long challengeStartTimeSeconds = 0;
};
