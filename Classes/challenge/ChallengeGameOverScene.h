#pragma once

#include <string>

#include "CSceneEx.h"
#include "ChallengeResult.h"
#include "MySprite.h"
#include "OverlayNames.h"
#include "challenge/ChallengeModel.h"
#include "engine/scene/Sprite.h"
#include "platform/AnalyticsEvents.h"

class TopLayer;

// The one result screen of every challenge but the song game. When it enters it settles the run:
// counts the play, pays gold, keeps the best, posts the result to the world-best service and shows
// the score (or the time), the best, the world record and the share of players beaten. It offers
// 50 gold for a rewarded video and leads home, to a replay, and to the song list or a random
// challenge.
//
// The timed classic mode delivers a time in seconds, lower is better, and keeps its best and world
// record in milliseconds; every other mode delivers a score, higher is better.
class ChallengeGameOverScene : public CSceneEx {
public:
    static constexpr const char* kGameOverSound = "audio/game_over.mp3";
    static constexpr const char* kBonusSound = "audio/bonus_diamond.mp3";
    static constexpr const char* kRandomEvent = analytics::kOverRandom;
    static constexpr const char* kVideoButtonName = "video_ads";
    static constexpr const char* kHomeButtonName = "over/home.png";
    static constexpr const char* kReplayButtonName = "over/replay.png";
    static constexpr const char* kMusicButtonName = "over/music.png";
    static constexpr const char* kRandomButtonName = "over/random.png";
    static constexpr int kVideoGold = 50;
    static constexpr int kDialogZOrder = overlay::kDialogZOrder;
    static constexpr float kDialogDelay = 0.5f;
    // Values above this are taken for corrupt.
    static constexpr int kMaxSaneValue = 999999;

    // Clears the result and reports the challenge's play time.
    ChallengeGameOverScene();
    ~ChallengeGameOverScene() override;
    ENGINE_CREATE_FUNC(ChallengeGameOverScene)
    // The screen for a finished challenge; installed as the challenge result factory.
    static engine::Scene* createWithResult(const ChallengeResult& result);

    void onEnter() override;
    void onExit() override;
    // No key does anything here.
    void onKeyReleased(engine::KeyCode key, engine::Event* event) override;
    void onkeyBack() override;

    virtual int getScore() const { return score; }
    virtual void setScore(int value) { score = value; }
    virtual bool getIsFail() const { return isFail; }
    virtual void setIsFail(bool value) { isFail = value; }
    virtual float getTimeCost() const { return timeCost; }
    virtual void setTimeCost(float value) { timeCost = value; }
    virtual int getGoldReward() const { return goldReward; }
    virtual void setGoldReward(int value) { goldReward = value; }
    // An interstitial was shown just before: no rate prompt then.
    bool getFullAdsShow() const { return fullAdsShow; }
    void setFullAdsShow(bool value) { fullAdsShow = value; }

    void onHomeClick(engine::Ref* sender);
    void onReplayClick(engine::Ref* sender);
    void onMusicClick(engine::Ref* sender);
    void onRandomClick(engine::Ref* sender);
    void onVideoAdsClick(engine::Ref* sender);
    void onLevelUp(float unused);
    void onRateDialogShow(float unused);

    // The share of players beaten, 0 to 0.9999, from the result and the world record `x`.
    static double beatRatio(bool timeMode, bool failed, int ms, int score, int x);
    // Whether the third button leads to the song list (else to a random challenge).
    static bool hasMusicButton(eGameMode mode);

    // For the screen's tests.
    ChallengeModel* getCurrentChallenge() const { return currentChallenge; }
    MySprite* getVideoButton() const { return videoButton; }
    TopLayer* getTopLayer() const { return topLayer; }
    engine::Sprite* getPanel() const { return panel; }

private:
    bool isTimeMode() const;
    // Settles the run and builds everything on the panel.
    void settleAndShow(const engine::Size& win);
    void addVideoButton();
    void addButtons(const engine::Size& win);

    int score = 0;
    bool isFail = false;
    float timeCost = 0.f;
    int goldReward = 0;
    ChallengeModel* currentChallenge = nullptr;  // owned by the catalogue
    // Children, owned by the tree.
    MySprite* videoButton = nullptr;
    TopLayer* topLayer = nullptr;
    engine::Sprite* panel = nullptr;
    bool fullAdsShow = false;
    int timeMs_ = 0;  // the run's time in milliseconds, once settled
};
