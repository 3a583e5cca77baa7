/*
 * Declares the builder of the ring chain and the store its rings come from. CircleManager decides
 * where rings go and what they carry, placing each new one against the play layer's list, while
 * ObjectManager hands out ring objects and takes them back. Item pools belong to one manager and
 * end with it, whereas the ring pool outlives a manager and lasts until the registered reset.
 */
#pragma once

#include <vector>

#include "engine/base/Ref.h"
#include "engine/scene/Node.h"

class AwardStar;
class Circle;
class CircleLayer;
class Enemy;
class GadSprite;
class PowerSprite;

// Builds the ring chain ahead of the runner, keeps the ring colours and the item pools.
class CircleManager : public engine::Node {
public:
    // The count of single rings must reach this before a cluster may follow; it must then also
    // divide evenly by the interval from the game data.
    static constexpr int kClusterAfter = 15;
    // Smallest gap allowed between the edges of two unconnected rings, in layer units.
    static constexpr float kPlacementGap = 50.f;
    // A crowded screen could refuse every angle; a new ring gives up after this many.
    static constexpr int kMaxPlacementTries = 64;

    static CircleManager* create(engine::Node* layer);

    ~CircleManager() override;
    bool init() override;
    void initData();

    // An index outside the radius table is treated as 0. The result is null if no place was found,
    // so callers must check it.
    Circle* createNextCircle(Circle* previous, int radiusIndex, int = 0, int = 0);
    void createRandomCircles(Circle* ring, int = 0);
    bool isCircleOutScreen(const Circle* ring) const;
    void createSpecialCircles(Circle* trigger);
    Circle* createCirclesShape1(const engine::Vec2& anchor);
    Circle* createCirclesShape2(const engine::Vec2& anchor);
    Circle* createCirclesShape3(const engine::Vec2& anchor);
    Circle* createCirclesShape4(const engine::Vec2& anchor);
    Circle* createCirclesShape5(const engine::Vec2& anchor);
    engine::Vec2 getNextCirclePos(const Circle* previous, const Circle* ring) const;
    bool canPlaceThisCircle(const Circle* ring) const;
    void updateCirclesColor(Circle* ring);
    void updateNextCircleColor(Circle* ring);
    void createHelpNextCircle(Circle* ring);

    Enemy* getOrCreateEnemy();
    GadSprite* getOrCreateGadSprite();
    PowerSprite* getOrCreatePowerSprite();
    AwardStar* getOrCreateStar();

    float getNextRadian() const;
    int getNextCircleRandius() const;
    Circle* getLastNextCircle(Circle* ring) const;

    const std::vector<float>& getRadiusTable() const { return radiusTable_; }
    const std::vector<engine::Color3B>& getColorTable() const { return colorTable_; }
    const std::vector<engine::RefPtr<Enemy>>& getEnemyPool() const { return enemyPool_; }

    virtual engine::Color3B getCreateCircleColor() const { return createCircleColor_; }
    virtual void setCreateCircleColor(const engine::Color3B& color) { createCircleColor_ = color; }
    virtual int getCreateNormalCircleNums() const { return createNormalCircleNums_; }
    virtual void setCreateNormalCircleNums(int count) { createNormalCircleNums_ = count; }
    virtual int getMaxCircleSerialNum() const { return maxCircleSerialNum_; }
    virtual void setMaxCircleSerialNum(int serial) { maxCircleSerialNum_ = serial; }

private:
    // One row of a preset: an index into radiusTable_ and the centre's offset from the anchor.
    struct ShapeRing {
        int radiusIndex;
        float dx;
        float dy;
    };
    std::vector<Circle*> buildShape(const engine::Vec2& anchor, const std::vector<ShapeRing>& rings,
                                    const std::vector<std::pair<int, int>>& links, int unpopulated);
    CircleLayer* playLayer() const;
    void registerCircle(Circle* ring);

    engine::Node* layer_ = nullptr;  // the play layer, our parent
    std::vector<float> radiusTable_;
    std::vector<engine::Color3B> colorTable_;
    // The pools hold references, so an item detached from its ring stays alive for reuse. They
    // shrink only when the manager is destroyed.
    std::vector<engine::RefPtr<AwardStar>> starPool_;
    std::vector<engine::RefPtr<Enemy>> enemyPool_;
    std::vector<engine::RefPtr<PowerSprite>> powerPool_;
    std::vector<engine::RefPtr<GadSprite>> shieldPool_;
    int radiusCount_ = 0;
    // Given to each new ring. updateCirclesColor changes it and repaints the rings further along.
    engine::Color3B createCircleColor_;
    // Single rings added by createRandomCircles since the last cluster, which sets it back to 0.
    int createNormalCircleNums_ = 0;
    int maxCircleSerialNum_ = 0;
};

// Every ring ever made, kept for reuse across runs.
class ObjectManager {
public:
    static ObjectManager* getInstance();

    Circle* getOrCreateCircle(int radiusIndex, float radius);
    // Also clears and frees rings still in play, so it suits the end of a run, not the middle.
    void removeCircleParent();
    void initData() {}
    const std::vector<engine::RefPtr<Circle>>& getPool() const { return pool_; }

private:
    ObjectManager() = default;
    static ObjectManager* _instance;
    // Holds active and free rings alike; the ring's own active flag tells them apart.
    std::vector<engine::RefPtr<Circle>> pool_;
};
