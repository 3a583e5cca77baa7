#pragma once

#include <array>

#include "MySprite.h"
#include "TabRankControl.h"
#include "challenge/ChallengeModel.h"
#include "challenge/ChallengesManager.h"
#include "engine/scene/Layer.h"
#include "engine/ui/ScrollView.h"

class ChallengeItem;

// Tab 1 of the home scene: every challenge (or the liked ones) as a card, three to a row, a
// button to the song list and a 50-gold video button (the app wall when no video is ready).
class ChallengeLayer : public engine::Layer {
public:
    static constexpr int kColumns = 3;
    static constexpr float kRowPitch = 251;
    static constexpr float kFirstRowCentre = 125.5f;  // below the content's top
    static constexpr float kExtraHeight = 168;        // below the last row
    static constexpr int kVideoReward = 50;
    static constexpr const char* kVideoName = "video";
    static constexpr const char* kAppWallName = "appwall";

    ChallengeLayer() = default;
    ~ChallengeLayer() override = default;
    ENGINE_CREATE_FUNC(ChallengeLayer)

    bool init() override;
    void onEnter() override;
    void onExit() override;
    // The home scene calls it on entering and on every tab change; the grid refreshes on enter.
    void updateView() {}

    void initChallengeItems();
    void onChallengeItemClick(ChallengeItem* card, ChallengeModel* model);
    void onRankTypeSelect(engine::Ref* sender, SONG_RANK_TYPE type);
    void onSongSelectClick(engine::Ref* sender);
    void showAd(engine::Ref* sender);
    void onDelayViewed(engine::Ref* sender);

    int getChallengeCount() const { return challengeCount; }
    ChallengeModel* getChallenge(int index) const { return challenges[index]; }
    engine::ScrollView* getScrollView() const { return scrollView; }
    engine::Node* getContainer() const { return container; }
    float getContentHeight() const { return contentHeight; }
    float getViewHeight() const { return viewHeight; }
    TabRankControl* getRankControl() const { return rankControl_; }
    MySprite* getSongButton() const { return songButton_; }
    MySprite* getVideoButton() const { return videoButton_; }
    bool getIsVideoShowing() const { return isVideoShowing; }

private:
    void initView();
    void addVideoButton(const engine::Vec2& position);

    int challengeCount = 0;
    std::array<ChallengeModel*, ChallengesManager::kMaxRecords> challenges{};  // the catalogue owns them
    engine::ScrollView* scrollView = nullptr;                                  // owned by the node tree
    engine::Node* container = nullptr;                                         // owned by the node tree
    float viewHeight = 0;
    float contentHeight = 0;
    bool isClicked = false;
    bool isVideoShowing = false;
    TabRankControl* rankControl_ = nullptr;
    MySprite* songButton_ = nullptr;
    MySprite* videoButton_ = nullptr;
};
