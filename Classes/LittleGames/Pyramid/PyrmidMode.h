#pragma once

#include "CSceneEx.h"
#include "engine/base/Ref.h"

namespace engine {
class CharMapLabel;
class EventListenerTouchOneByOne;
class Layer;
class Sprite;
}  // namespace engine

class PlatformSp;

// The pyramid stacker (eGameMode 11): a slab slides above the tower and a tap drops it; what
// overhangs the slab below is cut away, a drop within 5 px keeps the full width, a slab with 2 px
// or less of overlap tips over and ends the run. No revives.
class PyrmidMode : public CSceneEx {
public:
    static constexpr int kColorCount = 20;
    static constexpr float kPerfectDistance = 5.f;
    static constexpr float kMissOverlap = 2.f;

    PyrmidMode() = default;

    bool init() override;
    void initData();
    void initListener();
    void initView();
    void onEnter() override;
    void onExit() override;
    // The device keys have no effect here.
    void onKeyReleased(engine::KeyCode key, engine::Event* event) override;

    // The next sliding slab; the caller adds it to the world layer.
    PlatformSp* getNextPlatformSp();
    // The drop of the moving slab.
    void separatePlatorm();
    void gameOver();
    void updateLabel();
    engine::Size getNextPlatromSize() const;
    engine::Color4B getRandomColor4B();

    int getScore() const { return score; }
    bool getIsDead() const { return dead; }
    PlatformSp* getTopSlab() const { return topSp; }
    PlatformSp* getMovingSlab() const { return moveSp; }
    float getTopLeftEdge() const { return topLeftEdge; }
    engine::Layer* getWorldLayer() const { return worldLayer; }
    engine::Sprite* getDesk() const { return desk; }
    engine::CharMapLabel* getScoreLabel() const { return scoreLabel; }
    int getColorIndex() const { return colorIndex; }

    static engine::Color3B pyramidColor(int index);
    // Seconds of one slide leg for a slab made at this score.
    static float legSeconds(int score);

private:
    bool onTap();

    engine::CharMapLabel* scoreLabel = nullptr;  // owned by the node tree
    int score = 0;
    bool dead = false;
    PlatformSp* topSp = nullptr;     // owned by the node tree
    PlatformSp* moveSp = nullptr;    // owned by the node tree
    engine::Sprite* desk = nullptr;  // owned by the node tree
    float topLeftEdge = 100.f;
    engine::Layer* worldLayer = nullptr;  // owned by the node tree
    float deskScale = 1.f;
    int colorIndex = 0;

    bool handedOver_ = false;
    engine::RefPtr<engine::EventListenerTouchOneByOne> touchListener_;
};
