/*
 * Keeps the state of the play scene and the list of rings now in play. CircleManager appends to
 * that list and ObjectManager strikes rings from it when it recycles them, so both work on the
 * layer's own data. The layer's position serves as the scroll offset: they add it to a ring's
 * position to judge where the ring stands in the window.
 */
#pragma once

#include <vector>

#include "LittleGames/ReviveFlow.h"
#include "LittleGames/huan/BasicLayer.h"

class Circle;
class CircleManager;
class Hero;

namespace engine {
class Sprite;
}  // namespace engine

// The play layer: the runner on its ring, taps, deaths, pickups and revives.
class CircleLayer : public BasicLayer {
public:
    static constexpr float kReach = 20.f;
    static constexpr float kCameraSpeed = 400.f;
    static constexpr float kDeathDelay = 1.f;
    static constexpr float kReviveShieldSeconds = 5.f;

    ENGINE_CREATE_FUNC(CircleLayer)

    ~CircleLayer() override;
    void update(float dt) override;
    bool init() override;
    void onEnter() override;
    void onExit() override;
    virtual void helpUpdate(float) {}

    void jumpHero();
    Circle* jumpToNextCircle();
    void moveHeroCircleToCeneter();
    void testCollsion();
    void gameOver(int kind);
    void testCoinEffectEnd(float);

    void onDelayResurrection(float);
    void onResurrection() { revive_.onResurrection(); }
    void reviveGame();
    void GameOver();

    virtual CircleManager* getCircleManager() const { return circleManager_; }
    virtual void setCircleManager(CircleManager* manager) { circleManager_ = manager; }
    virtual Circle* getHeroCircle() const { return heroCircle_; }
    virtual void setHeroCircle(Circle* ring) { heroCircle_ = ring; }
    virtual bool getCanTestHelpColision() const { return canTestHelpColision_; }
    virtual void setCanTestHelpColision(bool can) { canTestHelpColision_ = can; }

    Hero* getHero() const { return hero_; }
    // Gives out the list itself, not a copy. Fetching or adding a ring can erase or append
    // entries, so no iterator into it may be kept across such a call.
    std::vector<Circle*>& getCircles() { return circles_; }
    bool getIsDead() const { return dead_; }
    engine::Sprite* getTapTip() const { return tapTip_; }
    ReviveFlow& getReviveFlow() { return revive_; }

private:
    void runOrbit(Circle* ring, float startRadian);
    engine::Vec2 placeInLayer(const engine::Node* item, const Circle* ring) const;
    bool onSide(bool itemInside) const;

    CircleManager* circleManager_ = nullptr;  // owned by the node tree
    // A raw pointer that keeps nothing alive. The pool can reuse the ring once it has sunk 0.8
    // window heights below the bottom edge.
    Circle* heroCircle_ = nullptr;            // held by the ring pool
    bool canTestHelpColision_ = false;
    Hero* hero_ = nullptr;              // owned by the node tree
    engine::Sprite* tapTip_ = nullptr;  // owned by the node tree
    engine::Vec2 cameraTarget_;
    bool cameraMoving_ = false;
    bool dead_ = false;
    bool starEffectReady_ = true;
    bool gameOverGuard_ = false;
    std::vector<Circle*> circles_;
    ReviveFlow revive_;
    bool reviveReady_ = false;
};
