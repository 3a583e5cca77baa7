#pragma once

#include "CSceneEx.h"
#include "ChallengeResult.h"

// The one result screen of every challenge but the song game.
class ChallengeGameOverScene : public CSceneEx {
public:
    static constexpr const char* kGameOverSound = "audio/game_over.mp3";

    // Clears the result and reports the challenge's play time.
    ChallengeGameOverScene();
    ENGINE_CREATE_FUNC(ChallengeGameOverScene)
    // The screen for a finished challenge; installed as the challenge result factory.
    static engine::Scene* createWithResult(const ChallengeResult& result);

    void onEnter() override;

    virtual bool getIsFail() const { return isFail; }
    virtual void setIsFail(bool value) { isFail = value; }
    virtual int getScore() const { return score; }
    virtual void setScore(int value) { score = value; }
    virtual float getTimeCost() const { return timeCost; }
    virtual void setTimeCost(float value) { timeCost = value; }
    virtual int getRewardGold() const { return rewardGold; }
    // While set, the screen does not offer the rate prompt.
    bool getFullAdsShow() const { return fullAdsShow; }
    void setFullAdsShow(bool value) { fullAdsShow = value; }

private:
    int score = 0;
    float timeCost = 0.f;
    bool isFail = false;
    int rewardGold = 0;
    bool fullAdsShow = false;
};
