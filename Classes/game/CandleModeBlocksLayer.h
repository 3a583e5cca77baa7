#pragma once

#include <functional>

#include "game/BaseBlocksLayer.h"

// The candle challenge's field: an endless, accelerating run in which every tile on the screen may
// be tapped in any order; a row that leaves the screen untapped is reported to the scene, which
// decides what it costs.
class CandleModeBlocksLayer : public BaseBlocksLayer {
public:
    CandleModeBlocksLayer() = default;
    using TileDropCallback = std::function<void(BlockRow* row, int column)>;

    // Null when init fails.
    static CandleModeBlocksLayer* create(int width, int height);

    void onEnter() override;
    void onExit() override;
    void startGame() override;
    void stopGame() override;
    void onArcadeGameUpdate(float dt) override;
    // A tap beside the lowest row's tiles: the drop sound and a red tile that stays; play goes on.
    void onBlockError(BlockRow* row, int column) override;
    void onBlockTouchStarted(engine::Ref* tile) override;
    bool onBlockTouchCheck(engine::Ref* tile) override;

    void initView();
    void addBlocks();
    bool addNextBlock();
    // The end after a dropped row: everything slides back, the row blinks, the report follows.
    void gameOverWithAni(BlockRow* row);
    void setOnTileDropCallback(TileDropCallback callback) { tileDropCallback = std::move(callback); }

    float getDropDistance() const { return dropDistance; }

private:
    float dropDistance = 0.f;
    TileDropCallback tileDropCallback;

    bool endShown_ = false;
};
