#pragma once

#include "CSceneEx.h"
#include "MySprite.h"
#include "engine/ui/CharMapLabel.h"
#include "engine/ui/Label.h"
#include "game/LightningModeBlocksLayer.h"

// The lightning challenge: an endless song-tile run in a storm. From 4 s after the start a black
// veil falls over the field every few seconds and lifts with a thunder flash.
//
// Made the way the launcher makes it: constructor, the engine scene's init, push; the view is built
// when the scene enters.
class LightningModeScene : public CSceneEx {
public:
    LightningModeScene() = default;
    ~LightningModeScene() override;

    void onEnter() override;
    void onExit() override;
    // The device's back key does nothing here.
    void onKeyReleased(engine::KeyCode, engine::Event*) override {}

    void initView();
    void onGameMissing(BlockRow*, int) {}
    void onGameStart(BaseBlocksLayer* field);
    void onGameOver(BaseBlocksLayer* field);
    void onGameScoring(BaseBlocksLayer* field, int total);
    void showLightning(float dt);
    void showTipText(float dt);
    // The field never reports progress here.
    void onGameProgress(BaseBlocksLayer*) {}

    LightningModeBlocksLayer* getBlocksLayer() const { return blocksLayer; }
    engine::CharMapLabel* getScoreLabel() const { return scoreLabel; }
    int getScore() const { return score; }
    engine::Sprite* getDarkMask() const { return darkMask; }
    engine::Label* getTipLabel() const { return tipLabel; }
    MySprite* getBackButton() const { return backButton; }

private:
    // Children owned by the tree.
    LightningModeBlocksLayer* blocksLayer = nullptr;
    engine::CharMapLabel* scoreLabel = nullptr;
    int score = 0;
    engine::Sprite* darkMask = nullptr;
    engine::Label* tipLabel = nullptr;
    MySprite* backButton = nullptr;

    bool viewBuilt_ = false;
    bool finished_ = false;
};
