#pragma once

#include "CSceneEx.h"
#include "LittleGames/huan/BasicLayer.h"
#include "engine/input/EventListener.h"
#include "engine/ui/NineSliceSprite.h"

namespace engine {
class CharMapLabel;
}  // namespace engine

class CircleLayer;

// The heads-up layer: the power panel (and a star panel that never shows).
class ItemLayer : public BasicLayer {
public:
    static constexpr int kPowerTarget = 4;

    ENGINE_CREATE_FUNC(ItemLayer)

    bool init() override;
    virtual int getPowerSpNum() const { return powerSpNum_; }
    virtual void setPowerSpNum(int count) { powerSpNum_ = count; }

    void showPowerBg();
    void hidePowerBg();
    void updateCurPowerLabel();
    void addStar(const engine::Vec2&) {}
    void updateCurStarLabel() {}
    engine::NineSliceSprite* getPowerPanel() const { return powerPanel_; }
    engine::CharMapLabel* getPowerLabel() const { return powerLabel_; }

private:
    int powerSpNum_ = 0;
    engine::RefPtr<engine::NineSliceSprite> starPanel_;  // built, never shown
    engine::NineSliceSprite* powerPanel_ = nullptr;      // owned by the node tree
    engine::CharMapLabel* starLabel_ = nullptr;          // owned by the star panel
    engine::CharMapLabel* powerLabel_ = nullptr;         // owned by the node tree
};

// Takes every tap on the screen and hands it to the play layer.
class TouchLayer : public BasicLayer {
public:
    ENGINE_CREATE_FUNC(TouchLayer)

    bool init() override;
    void onEnter() override;
    void onExit() override;

private:
    engine::RefPtr<engine::EventListenerTouchOneByOne> touchListener_;
    engine::RefPtr<engine::EventListenerAcceleration> accelerationListener_;
};

// The ring-hopping game Orbits (eGameMode 7).
class GameLayer : public CSceneEx {
public:
    static constexpr int kPlayMode = 7;

    GameLayer() = default;
    ~GameLayer() override;

    void onEnter() override;
    void onExit() override;
    bool init() override;
    // The device back key does nothing here: only the back button leaves.
    void onKeyReleased(engine::KeyCode, engine::Event*) override {}

    void gameOver();
    void onDelayGameOver(float);
    void resumeGame();
    void pauseGame();

    virtual CircleLayer* getCircleLayer() const { return circleLayer_; }
    virtual void setCircleLayer(CircleLayer* layer) { circleLayer_ = layer; }
    virtual BasicLayer* getTipLayer() const { return nullptr; }
    virtual ItemLayer* getItemLayer() const { return itemLayer_; }
    virtual void setItemLayer(ItemLayer* layer) { itemLayer_ = layer; }

private:
    void initData();
    void initView();

    bool gameOverGuard_ = false;
    CircleLayer* circleLayer_ = nullptr;  // owned by the node tree
    ItemLayer* itemLayer_ = nullptr;      // owned by the node tree
};
