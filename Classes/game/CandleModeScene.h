#pragma once

#include "CSceneEx.h"
#include "MySprite.h"
#include "engine/ui/CharMapLabel.h"
#include "engine/ui/NineSliceSprite.h"
#include "game/CandleModeBlocksLayer.h"
#include "gui/zoxUIProgressBar.h"

// The candle challenge: an endless run with 30 misses to spend, shown as a candle burning down while
// a black veil darkens the field. With no candle left the next dropped row ends the run.
//
// Made the way the launcher makes it: constructor, the engine scene's init, push; the view is built
// when the scene enters.
class CandleModeScene : public CSceneEx {
public:
    static constexpr int kCandles = 30;

    CandleModeScene() = default;
    ~CandleModeScene() override;

    virtual int getLeftMissTimes() const { return leftMissTimes; }
    virtual void setLeftMissTimes(int value) { leftMissTimes = value; }

    void onEnter() override;
    void onExit() override;
    // The device's back key does nothing here.
    void onKeyReleased(engine::KeyCode, engine::Event*) override {}

    void initView();
    void onGameMissing(BlockRow* row, int column);
    void onGameStart(BaseBlocksLayer* field);
    void onGameProgress(BaseBlocksLayer* field);
    void onTimeDrop(BlockRow* row, int column);
    void onGameOver(BaseBlocksLayer* field);
    void updateCandleProgress();

    CandleModeBlocksLayer* getBlocksLayer() const { return blocksLayer; }
    zoxUIProgressBar* getCandleBar() const { return candleBar; }
    engine::Sprite* getDarkMask() const { return darkMask; }
    engine::NineSliceSprite* getTipPanel() const { return tipPanel; }
    engine::CharMapLabel* getScoreLabel() const { return scoreLabel; }
    MySprite* getBackButton() const { return backButton; }

private:
    int leftMissTimes = kCandles;
    // Children owned by the tree.
    CandleModeBlocksLayer* blocksLayer = nullptr;
    zoxUIProgressBar* candleBar = nullptr;
    engine::Sprite* darkMask = nullptr;
    engine::NineSliceSprite* tipPanel = nullptr;
    engine::CharMapLabel* scoreLabel = nullptr;
    MySprite* backButton = nullptr;

    bool viewBuilt_ = false;
    bool finished_ = false;
};
