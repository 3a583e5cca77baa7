#pragma once

#include <functional>

#include "challenge/ChallengeModel.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/ScrollView.h"

class GameTopItem;
class HomeSelectItem;

// Tab 0 of the home scene: the recommendation card and the rows to the theme picker, the song
// list and the instrument picker, in a vertical scroll view. Built once; afterwards only the
// card's numbers are refreshed.
class HomePageLayer : public engine::Layer {
public:
    using Callback = std::function<void(engine::Ref* sender)>;
    static constexpr const char* kThemesIcon = "top/color.png";
    static constexpr const char* kSongsIcon = "top/music.png";
    static constexpr const char* kInstrumentsIcon = "top/instruments.png";
    static constexpr const char* kNewBadgeFrame = "song/new_left.png";

    HomePageLayer();
    ~HomePageLayer() override;
    ENGINE_CREATE_FUNC(HomePageLayer)

    void onEnter() override;
    bool init() override;

    // The card's numbers again.
    void updateView();
    GameTopItem* getGameTopItem() const { return gameTopItem; }
    void setGameCallback(Callback callback) { gameCallback = std::move(callback); }
    void updateScrollView(bool animated);

    void onChallengeStart(engine::Ref* sender, ChallengeModel* challenge);
    void onThemesCallback(engine::Ref* sender);
    void onSongsCallback(engine::Ref* sender);
    void onInstrumentCallback(engine::Ref* sender);
    void onWorldRecordSyncNotified(engine::Ref* sender);

    engine::ScrollView* getScrollView() const { return scrollView; }
    HomeSelectItem* getThemesItem() const { return themesItem; }
    HomeSelectItem* getSongsItem() const { return songsItem; }
    HomeSelectItem* getInstrumentsItem() const { return instrumentsItem; }
    engine::Sprite* getSongsNewBadge() const { return songsNewBadge; }
    float getContentHeight() const { return contentHeight; }

private:
    void initView();
    HomeSelectItem* addRow(const char* icon, const char* key, std::function<void(engine::Ref*)> click);

    Callback gameCallback;
    engine::ScrollView* scrollView = nullptr;  // owned by the node tree
    engine::Node* container = nullptr;
    float contentHeight = 0;
    GameTopItem* gameTopItem = nullptr;
    HomeSelectItem* themesItem = nullptr;
    HomeSelectItem* instrumentsItem = nullptr;
    HomeSelectItem* songsItem = nullptr;
    engine::Sprite* songsNewBadge = nullptr;
    float offset_ = 0;  // lower on a notched screen
};
