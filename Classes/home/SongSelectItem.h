#pragma once

#include <functional>

#include "CrownsView.h"
#include "LikeButton.h"
#include "MySprite.h"
#include "NotificationNames.h"
#include "engine/base/Types.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/CharMapLabel.h"
#include "engine/ui/Label.h"
#include "engine/ui/NineSliceSprite.h"
#include "song/SongRecordModel.h"

// One row of the song list: a song (or, without one, the random-song row) with its number, state,
// title, crowns, like button, "new" badge and the way it unlocks. A tap on a playable row selects
// it; its play button, or a tap on a locked row, calls the song callback.
class SongSelectItem : public engine::Node {
public:
    using SongCallback = std::function<void(SongSelectItem* row, SongRecordModel* song)>;
    static constexpr const char* kSelectNotification = notification::kSongSelect;

    // Null when initialisation fails.
    static SongSelectItem* create(SongRecordModel* song, float width, float height, int index);
    SongSelectItem() = default;
    ~SongSelectItem() override;

    bool init() override;
    virtual float getHeight() const { return height; }
    virtual void setHeight(float value) { height = value; }
    virtual float getWidth() const { return width; }
    virtual void setWidth(float value) { width = value; }
    virtual SongRecordModel* getSong() const { return song; }
    virtual void setSong(SongRecordModel* value) { song = value; }
    virtual int getIndex() const { return index; }
    virtual void setIndex(int value) { index = value; }

    void setSongCallback(SongCallback callback) { songCallback = std::move(callback); }
    // A reused cell's row shows another song.
    void updateView(SongRecordModel* value, int number);
    // Makes this row's song (or random mode) the challenge and redraws every row.
    void select();

    MySprite* getPlayButton() const { return playButton; }
    engine::Sprite* getPriceTag() const { return priceTag; }
    engine::Label* getLevelHint() const { return levelHint; }
    engine::Label* getTitleLabel() const { return titleLabel; }
    engine::Sprite* getStateIcon() const { return stateIcon; }
    LikeButton* getLikeButton() const { return likeButton; }
    engine::NineSliceSprite* getBackground() const { return background; }
    CrownsView* getCrownsView() const { return crownsView; }
    engine::Sprite* getNewBadge() const { return newBadge; }
    engine::CharMapLabel* getNumberLabel() const { return numberLabel; }

private:
    void initView();
    void updateButton();
    void onBtnCallback(engine::Ref* sender);
    void registerTouch();

    float height = 0;
    float width = 0;
    SongRecordModel* song = nullptr;
    int index = 0;
    engine::NineSliceSprite* background = nullptr;
    SongCallback songCallback;
    engine::CharMapLabel* numberLabel = nullptr;
    engine::Label* titleLabel = nullptr;
    engine::Sprite* stateIcon = nullptr;
    engine::Sprite* priceTag = nullptr;
    MySprite* playButton = nullptr;
    engine::Label* levelHint = nullptr;
    engine::CharMapLabel* priceLabel = nullptr;
    engine::Sprite* videoMark = nullptr;
    engine::Sprite* coinIcon = nullptr;
    CrownsView* crownsView = nullptr;
    engine::Sprite* newBadge = nullptr;
    LikeButton* likeButton = nullptr;
    engine::Vec2 touchStartPoint;
    bool moved = false;
};

// A row of the level-up dialog: a newly unlocked song with a play button.
class RewardedSongItem : public engine::Node {
public:
    using SongCallback = std::function<void(RewardedSongItem* row, SongRecordModel* song)>;

    static RewardedSongItem* create(SongRecordModel* song, float width, float height);
    RewardedSongItem() = default;
    ~RewardedSongItem() override = default;

    bool init() override;
    virtual float getHeight() const { return height; }
    virtual void setHeight(float value) { height = value; }
    virtual float getWidth() const { return width; }
    virtual void setWidth(float value) { width = value; }
    virtual SongRecordModel* getSong() const { return song; }
    virtual void setSong(SongRecordModel* value) { song = value; }

    void setSongCallback(SongCallback callback) { songCallback = std::move(callback); }
    MySprite* getPlayButton() const { return playButton; }
    engine::Label* getTitleLabel() const { return titleLabel; }

private:
    float height = 0;
    float width = 0;
    SongRecordModel* song = nullptr;
    engine::NineSliceSprite* background = nullptr;
    SongCallback songCallback;
    engine::Sprite* icon = nullptr;
    engine::Label* titleLabel = nullptr;
    MySprite* playButton = nullptr;
};
