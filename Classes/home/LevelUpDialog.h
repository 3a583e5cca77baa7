#pragma once

#include <array>

#include "MySprite.h"
#include "OverlayNames.h"
#include "engine/input/EventListener.h"
#include "engine/scene/Layer.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/NineSliceSprite.h"
#include "home/SongSelectItem.h"
#include "song/MusicInstrumentModel.h"
#include "song/SongRecordModel.h"

// The panel a result screen shows after a level-up: the new level, its gold bonus (added by the
// screen, only shown here), the instrument and the songs this level unlocks. A song row's play
// button starts that song; the instrument card opens the instrument picker.
class LevelUpDialog : public engine::Layer {
public:
    static constexpr int kZOrder = overlay::kDialogZOrder;
    static constexpr int kMaxSongItems = 5;
    static constexpr float kSongItemHeight = 100;

    LevelUpDialog() = default;
    ~LevelUpDialog() override = default;
    ENGINE_CREATE_FUNC(LevelUpDialog)

    bool init() override;
    void initView();
    void onInstrumentUnlock(engine::Ref* sender);
    void onCloseCallback(engine::Ref* sender);
    void onSongSelectCallabck(engine::Ref* sender, SongRecordModel* song);
    void onInstrumentCallback(engine::Ref* sender);

    engine::Sprite* getPanel() const { return panel; }
    MySprite* getCloseButton() const { return closeButton; }
    engine::NineSliceSprite* getInstrumentCard() const { return instrumentCard; }
    MusicInstrumentModel* getUnlockedInstrument() const { return unlockedInstrument; }
    RewardedSongItem* getSongItem(int i) const {
        return i >= 0 && i < songItemCount ? songItems[i] : nullptr;
    }
    int getSongItemCount() const { return songItemCount; }
    // The icon picture of an instrument type.
    static const char* instrumentName(int type);

private:
    bool isInCard(engine::Touch* touch) const;

    engine::Sprite* panel = nullptr;
    MySprite* closeButton = nullptr;
    engine::LayerColor* maskLayer = nullptr;
    engine::NineSliceSprite* instrumentCard = nullptr;
    MusicInstrumentModel* unlockedInstrument = nullptr;
    bool instrumentPressed = false;
    std::array<RewardedSongItem*, kMaxSongItems> songItems{};
    int songItemCount = 0;
};
