#pragma once

#include <functional>

#include "game/BaseBlocksLayer.h"

// The lightning challenge's field: song rows as in the song game (long tiles, rests as gaps, half
// pairs), taken strictly one after the other, each tile scored by its own tile score. One wrong tap
// or one row that leaves the screen untapped ends the run.
class LightningModeBlocksLayer : public BaseBlocksLayer {
public:
    LightningModeBlocksLayer() = default;
    using ScoredCallback = std::function<void(BaseBlocksLayer* field, int total)>;

    // Null when init fails.
    static LightningModeBlocksLayer* create(int width, int height);
    ~LightningModeBlocksLayer() override;

    void onEnter() override;
    void startGame() override;
    void stopGame() override;
    void onArcadeGameUpdate(float dt) override;
    void onBlockTouchStarted(engine::Ref* tile) override;
    void onBlockTouchEnded(engine::Ref* tile) override;
    bool onBlockTouchCheck(engine::Ref* tile) override;

    void initView();
    void addBlocks();
    bool addNextBlock();
    // The end after a missed row: everything slides back, the row blinks, the report follows.
    void gameOverWithAni(BlockRow* row);
    void setGameScoredCallback(ScoredCallback callback) { gameScoredCallback = std::move(callback); }

    int getTotalScore() const { return totalScore; }
    float getDropDistance() const { return dropDistance; }

private:
    void armNextRow();

    float dropDistance = 0.f;
    ScoredCallback gameScoredCallback;
    int totalScore = 0;

    bool endShown_ = false;
};
