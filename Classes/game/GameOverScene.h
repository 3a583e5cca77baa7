#pragma once

#include <cstdint>
#include <string>

#include "CSceneEx.h"
#include "MySprite.h"
#include "OverlayNames.h"
#include "engine/actions/Action.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/CharMapLabel.h"
#include "platform/AnalyticsEvents.h"
#include "song/SongRecordModel.h"

// Kinds of game over; every kind shows the same screen.
enum GameOverType : int32_t {
    GAME_OVER_TYPE_NORMAL = 0,
};

// The screen after every run of the song game. When it enters it settles the run once: counts the
// play towards the player level, pays the run's gold, keeps the song's best score and crowns. It
// offers 50 gold for a rewarded video and leads home, to a replay of the song or to the song list.
//
//   auto* result = engine::createBy<GameOverScene>([](GameOverScene* s) { return s->init(); });
//   if (result) {
//       result->setCrownNum(crowns);
//       result->setScore(score);
//       result->setFullAdsShow(clickClosed);
//       result->setRecord(record);
//       director->popScene();
//       director->pushScene(result);
//   }
class GameOverScene : public CSceneEx {
public:
    static constexpr const char* kGameOverSound = "audio/game_over.mp3";
    static constexpr const char* kBonusSound = "audio/bonus_diamond.mp3";
    static constexpr const char* kMusicEvent = analytics::kOverMusic;
    static constexpr const char* kVideoButtonName = "video_ads";
    static constexpr const char* kVideoDescName = "video_desc";
    static constexpr const char* kHomeButtonName = "over/home.png";
    static constexpr const char* kReplayButtonName = "over/replay.png";
    static constexpr const char* kMusicButtonName = "over/music.png";
    static constexpr int kVideoGold = 50;
    static constexpr int kDialogZOrder = overlay::kDialogZOrder;
    static constexpr float kDialogDelay = 0.5f;

    GameOverScene() = default;
    ~GameOverScene() override;

    void onEnter() override;
    void onExit() override;
    // No key does anything here.
    void onKeyReleased(engine::KeyCode key, engine::Event* event) override;
    void onkeyBack() override;

    virtual GameOverType getOverType() const { return overType; }
    virtual void setOverType(GameOverType value) { overType = value; }
    virtual SongRecordModel* getRecord() const { return record; }
    virtual void setRecord(SongRecordModel* value) { record = value; }
    virtual int getScore() const { return score; }
    virtual void setScore(int value) { score = value; }
    virtual int getCrownNum() const { return crownNum; }
    virtual void setCrownNum(int value) { crownNum = value; }
    virtual int getRewardGold() const { return rewardGold; }
    virtual void setRewardGold(int value) { rewardGold = value; }
    virtual int getRewardDiamond() const { return rewardDiamond; }
    virtual void setRewardDiamond(int value) { rewardDiamond = value; }
    // An interstitial was just closed by a click on it.
    bool getFullAdsShow() const { return fullAdsShow; }
    void setFullAdsShow(bool value) { fullAdsShow = value; }

    void onHomeClick(engine::Ref* sender);
    void onReplayClick(engine::Ref* sender);
    void onMusicClick(engine::Ref* sender);
    void onVideoAdsClick(engine::Ref* sender);
    void onLevelUp(float unused);
    void onRateDialogShow(float unused);
    void afterVideoAdsViewed(float unused);
    void afterVideoAdsCanceld(float unused);

    // For the screen's tests.
    MySprite* getVideoButton() const { return videoButton; }
    engine::CharMapLabel* getRewardLabel() const { return rewardLabel; }
    engine::Sprite* getPanel() const { return panel; }

private:
    void initView();
    void addPanel(const engine::Size& win);
    void addVideoOffer();
    void addButtons(const engine::Size& win);

    GameOverType overType = GAME_OVER_TYPE_NORMAL;
    SongRecordModel* record = nullptr;  // owned by the record manager
    int32_t score = 0;
    int32_t crownNum = 0;
    int32_t rewardGold = 0;
    int32_t rewardDiamond = 0;
    std::string sharePath;
    // Children, owned by the tree.
    MySprite* videoButton = nullptr;
    engine::CharMapLabel* rewardLabel = nullptr;
    engine::Sprite* panel = nullptr;
    bool fullAdsShow = false;
    bool settled_ = false;
};

// Hops forever: a pause, a squash, a jump of `height` and a small bounce.
engine::Action* getDiamondJumpAni(float height);
