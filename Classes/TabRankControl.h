#pragma once

#include <functional>

#include "SongRankType.h"
#include "engine/base/Ref.h"
#include "engine/input/EventListener.h"
#include "engine/scene/Sprite.h"

// The two-tab switch above a list: default order on the left, liked entries only on the right.
// Every tap tells the owner the current order and plays the click note.
class TabRankControl : public engine::Sprite {
public:
    using Callback = std::function<void(engine::Ref* sender, SONG_RANK_TYPE rankType)>;

    // Null when the background frame of the chosen artwork is not cached.
    static TabRankControl* create(SONG_RANK_TYPE rankType, bool isChallenge);
    ~TabRankControl() override;

    void setTabRankSelectCallback(Callback callback) { tabRankSelectCallback_ = std::move(callback); }
    // Sets the order and shows its tab; no callback, no sound.
    void updateRankType(SONG_RANK_TYPE rankType);
    void removeListener();

    // The order alone; the tabs stay.
    virtual SONG_RANK_TYPE getRankType() const { return rankType_; }
    virtual void setRankType(SONG_RANK_TYPE rankType) { rankType_ = rankType; }
    virtual bool getIsChallenge() const { return isChallenge_; }
    virtual void setIsChallenge(bool isChallenge) { isChallenge_ = isChallenge; }

    engine::Sprite* getLeftTab() const { return leftTab_; }
    engine::Sprite* getRightTab() const { return rightTab_; }

    bool init() override;
    void onEnter() override;
    void onExit() override;

private:
    void registerListener();
    void buildTabs();
    void showRankType();
    bool isInside(const engine::Vec2& nodePoint) const;
    int halfOf(const engine::Vec2& nodePoint) const;

    SONG_RANK_TYPE rankType_ = SONG_RANK_DEFAULT;
    bool isChallenge_ = false;
    engine::Sprite* leftTab_ = nullptr;
    engine::Sprite* rightTab_ = nullptr;
    Callback tabRankSelectCallback_;
    bool touchCancelled_ = false;
    int pressedHalf_ = 0;
    engine::RefPtr<engine::EventListenerTouchOneByOne> touchListener_;
};
