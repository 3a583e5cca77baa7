#pragma once

#include "BaseDialog.h"
#include "MySprite.h"
#include "OverlayNames.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/CharMapLabel.h"
#include "engine/ui/Label.h"
#include "song/SongRecordModel.h"

// The dialog a tap on a locked song opens: its title over a turning disc, its preview, and one
// button that buys it with gold, asks for a rewarded video or shows the level it needs. It never
// starts a song itself: the confirm callback tells the song list, which decides.
class UnlockSongDialog : public BaseDialog {
public:
    static constexpr int kZOrder = overlay::kDialogZOrder;

    // Null when initialisation fails.
    static UnlockSongDialog* create(SongRecordModel* record);
    UnlockSongDialog() = default;
    ~UnlockSongDialog() override = default;

    void onEnter() override;
    void onExit() override;
    bool init() override;
    void onConfirmClick(engine::Ref* sender) override;
    virtual SongRecordModel* getRecord() const { return record; }
    virtual void setRecord(SongRecordModel* value) { record = value; }

    void initView();
    // The button's marks and texts for the record's state now.
    void updateView();
    void onVideoAdsViewCallback(engine::Ref* sender);
    // Keeps the panel's lower edge 10 above a native banner that would cover it.
    void onDelayBannerHeightMesured(float dt);

    MySprite* getUnlockButton() const { return unlockButton; }
    engine::Sprite* getVideoMark() const { return videoMark; }
    engine::Sprite* getGoldMark() const { return goldMark; }
    engine::CharMapLabel* getPriceLabel() const { return priceLabel; }
    engine::Label* getPlayText() const { return playText; }
    engine::Label* getLevelText() const { return levelText; }

private:
    SongRecordModel* record = nullptr;
    int videoSongId = -1;
    MySprite* unlockButton = nullptr;
    engine::Sprite* videoMark = nullptr;
    engine::Sprite* goldMark = nullptr;
    engine::CharMapLabel* priceLabel = nullptr;
    engine::Label* playText = nullptr;
    engine::Label* levelText = nullptr;
    engine::Sprite* turningDisc = nullptr;
    engine::Sprite* discIcon = nullptr;
    bool askedForVideo_ = false;
};
