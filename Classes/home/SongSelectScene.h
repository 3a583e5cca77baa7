#pragma once

#include <vector>

#include "CSceneEx.h"
#include "MultiLangLabelTTF.h"
#include "MySprite.h"
#include "gui/zoxUITableView.h"
#include "song/SongRecordModel.h"

class TopLayer;
class SongSelectItem;
class UnlockSongDialog;

// The song list: three tabs (free, paid, liked), the random-song row on the free tab and a row per
// song. A playable row becomes the challenge song and plays as a preview; its play button starts
// the song game (or, opened from a result screen, the challenge just played) through the launcher.
// A locked row opens the unlock dialog.
class SongSelectScene : public CSceneEx {
public:
    // Tab ids are also the tags of the tab buttons; on screen the order is free, paid, liked.
    static constexpr int kTabFree = 0;
    static constexpr int kTabLiked = 1;
    static constexpr int kTabPaid = 2;
    static constexpr const char* kContentName = "content";

    SongSelectScene() = default;
    ~SongSelectScene() override = default;

    void onEnter() override;
    void onExit() override;
    bool init() override;
    virtual bool getIsOpenFromHome() const { return isOpenFromHome; }
    virtual void setIsOpenFromHome(bool value) { isOpenFromHome = value; }

    void onTabSelect(engine::Ref* sender);
    void onSongSelectCallabck(SongSelectItem* row, SongRecordModel* song);
    void onSongUnlockCallback(engine::Ref* dialog);
    void onBackCallback(engine::Ref* sender);
    // +50 gold for a video; nothing offers it at present.
    void onAdsRewardedCallback(engine::Ref* sender);

    zoxUITableView* getTableView() const { return tableView; }
    TopLayer* getTopLayer() const { return topLayer; }
    int getTab() const { return tab; }
    int getItemCount() const { return itemCount; }
    int getSelectedRow() const { return selectedRow; }
    const std::vector<SongRecordModel*>& getItems() const { return items; }
    MySprite* getTabButton(int id) const;
    float getListTop() const { return listTop; }
    float getTopOffset() const { return topOffset; }

private:
    void initView();
    void recoverUnlocks();
    void loadSongListView();
    void cellProcess();
    void scrollToSelected();
    void onScroolToSelect(float dt);
    // Starts `challenge` after the playing song or random mode has been set.
    void startChallenge();

    bool isOpenFromHome = true;
    zoxUITableView* tableView = nullptr;
    TopLayer* topLayer = nullptr;
    float listTop = 0;
    float topOffset = 0;
    int tab = kTabFree;
    MySprite* freeTab = nullptr;
    MultiLangLabelTTF* freeLabel = nullptr;
    MySprite* paidTab = nullptr;
    MultiLangLabelTTF* paidLabel = nullptr;
    MySprite* likedTab = nullptr;
    MultiLangLabelTTF* likedLabel = nullptr;
    int itemCount = 0;
    int selectedRow = 0;
    std::vector<SongRecordModel*> items;
};
