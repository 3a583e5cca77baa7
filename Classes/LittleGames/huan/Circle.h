/*
 * Ties together an orbit for a moving node, a disc that fills a ring, and the rings that form the
 * chain. The layer fills in a CircleConfig for each orbit and the action works from its own copy,
 * so later changes to a ring don't bend an orbit already running. A ring's disc and label live in
 * the node tree, while neighbours and items are borrowed from pools through plain pointers.
 * Several flags here are set by the layer and read back on a later jump, so a ring must be reset
 * before it gets a new place.
 */
#pragma once

#include <vector>

#include "engine/actions/Action.h"
#include "engine/scene/Sprite.h"

namespace engine {
class CharMapLabel;
}  // namespace engine

// Pointers are enough here, so the full definitions are needed just where the members are used.
class AwardStar;
class Enemy;
class GadSprite;
class MyDrawNode;
class PowerSprite;

// The circle an orbiting node follows, in the node's parent space.
struct CircleConfig {
    // The centre is taken when the orbit starts and isn't updated if the ring moves afterwards.
    engine::Vec2 centre;
    float radius = 0.f;
    // In radians, anticlockwise from +x, unlike the correction below, which is in degrees.
    float startRadian = 0.f;
    // Degrees added to the orbit angle for the node's rotation.
    float correctAngle = 0.f;
    // Turns the direction of travel but not the start point: from angle 0, a quarter lap ends
    // below the centre instead of above it.
    bool clockwise = false;
    bool repeat = false;
};

// Moves its node round a circle, one lap per duration; with repeat it laps for ever.
class CircleAction : public engine::ActionInterval {
public:
    static CircleAction* create(float duration, const CircleConfig& config);
    bool initWithDuration(float duration, const CircleConfig& config);

    ~CircleAction() override = default;
    void step(float dt) override;
    void update(float t) override;
    // Even a lap without repeat never reports its end, so the owner has to stop the action, as
    // jumpHero does before starting the next orbit.
    bool isDone() const override { return false; }

    engine::Vec2 getPositionByRadian(float a) const;
    const CircleConfig& getConfig() const { return config_; }

private:
    CircleConfig config_;
};

// The disc that fills a ring from its centre while the runner is on it.
class SolidCircle : public engine::Sprite {
public:
    // Units per second, since update multiplies it by the frame time: a disc of 50 reaches 62
    // after two seconds.
    static constexpr float kStartGrowth = 6.f;
    // The disc stops this far short of the rim.
    static constexpr float kRimGap = 20.f;

    static SolidCircle* create(float radius);

    ~SolidCircle() override = default;
    void update(float dt) override;
    bool init() override;

    // Takes the radius in the ring's units and rescales the picture at once.
    void setRadius(float radius);
    float getRadius() const { return radius_; }
    void updateDrawColor(const engine::Color4B& color);
    void updateDrawSelf();

    virtual engine::Size getCircleSize() const { return circleSize_; }
    // Changes the base for the scale, but the picture follows at the next updateDrawSelf.
    virtual void setCircleSize(const engine::Size& size) { circleSize_ = size; }
    virtual bool getCanUpdateRadius() const { return canUpdateRadius_; }
    // Switched on when the hero lands on the ring and off when he leaves; the radius reached is
    // kept between visits.
    virtual void setCanUpdateRadius(bool grow) { canUpdateRadius_ = grow; }
    virtual float getAddRadiusOnce() const { return addRadiusOnce_; }
    virtual void setAddRadiusOnce(float rate) { addRadiusOnce_ = rate; }
    virtual MyDrawNode* getDrawNode() const { return drawNode_; }
    virtual void setDrawNode(MyDrawNode* node) { drawNode_ = node; }
    virtual engine::Color4B getColor4B() const { return color4B_; }
    // Stores the colour without repainting; updateDrawColor does both.
    virtual void setColor4B(const engine::Color4B& color) { color4B_ = color; }
    virtual bool getHavePassed() const { return havePassed_; }
    // Marks a ring as already counted, so coming back to it gives no new serial number.
    virtual void setHavePassed(bool passed) { havePassed_ = passed; }

private:
    void initView();

    float radius_ = 0.f;
    engine::Size circleSize_;
    bool canUpdateRadius_ = false;
    float addRadiusOnce_ = kStartGrowth;
    MyDrawNode* drawNode_ = nullptr;  // never set
    engine::Color4B color4B_ = engine::Color4B(255, 255, 255, 255);
    bool havePassed_ = false;
};

// One ring of the chain: its kind, links, items, serial label and disc.
class Circle : public engine::Sprite {
public:
    // Higher values are drawn later. The disc is added at 0, so the label stays above it and above
    // the values for enemies and items.
    static constexpr int kSerialZOrder = 102;
    static constexpr int kEnemyZOrder = 99;
    static constexpr int kItemZOrder = 100;
    // Used at creation and again in clearSelfInfo, so a reused ring starts with the same disc.
    static constexpr float kStartDiscRadius = 50.f;

    static Circle* create(int radiusIndex, float radius);

    ~Circle() override;
    void setColor(const engine::Color3B& color) override;
    bool init() override;

    void initData();
    void initView();
    void updateRadius(int radiusIndex, float radius);
    void toNextRadius(float radiusIndex, float radius);
    void setSerialNum(int number, int shown);
    int getSerialNum() const { return serialNum_; }
    void setSerialLabelVisible(bool visible);
    void setSerialNumLabelBlue();
    void setSolidCircleVisible(bool visible);
    void updateDrawColor(const engine::Color4B& color);
    void updateDrawSelf();
    engine::CharMapLabel* getSerialLabel() const { return serialLabel_; }

    // Links.
    void cononectNext(Circle* ring);
    void cononectPre(Circle* ring);
    void connectMutual(Circle* ring);
    // Looks in this ring's own two lists and says false for the ring itself.
    bool testHasConnect(const Circle* ring) const;
    static Circle* getLastNextCircle(Circle* ring);

    // Geometry, in the ring's local space (centre at (r, r)).
    engine::Vec2 getContactPos(float a) const;
    float getNextCircleStartRadian(const Circle* other) const;
    std::vector<engine::Vec2> getPreAndNextPos() const;

    // Unlinks the ring from its neighbours, hands back its items and restores the starting flags
    // and disc.
    void clearSelfInfo();

    // Population: enemies and pickups by the score at this moment.
    void addOthers();
    void addSpeedEnemy(bool side, float speed, int count);
    void addFixEnemy(bool side, int count, float angle);
    void addGadSprite(bool side);
    void addPowerSprite(bool side);
    void addStar(bool side, int count, float angle);
    void addStealthEnemy(bool side, float speed);

    // These getters return the ring's own lists, not copies. The layer erases collected items
    // through them, so a loop over one must allow for entries disappearing.
    std::vector<Circle*>& getPreCircles() { return preCircles_; }
    std::vector<Circle*>& getNextCircles() { return nextCircles_; }
    std::vector<Enemy*>& getEnemies() { return enemies_; }
    std::vector<GadSprite*>& getShields() { return shields_; }
    std::vector<PowerSprite*>& getPowers() { return powers_; }
    std::vector<AwardStar*>& getStars() { return stars_; }
    const engine::Color4B& getRingColor() const { return ringColor_; }

    virtual int getRadiusIndex() const { return radiusIndex_; }
    virtual void setRadiusIndex(int index) { radiusIndex_ = index; }
    virtual float getRadius() const { return radius_; }
    // Changes the number alone; toNextRadius also updates the picture and moves the disc and
    // label.
    virtual void setRadius(float radius) { radius_ = radius; }
    virtual float getPreStartRadian() const { return preStartRadian_; }
    virtual void setPreStartRadian(float radian) { preStartRadian_ = radian; }
    virtual float getNextStartRadian() const { return nextStartRadian_; }
    virtual void setNextStartRadian(float radian) { nextStartRadian_ = radian; }
    virtual SolidCircle* getSolidCircle() const { return solidCircle_; }
    virtual void setSolidCircle(SolidCircle* disc) { solidCircle_ = disc; }
    virtual bool getIsToUpCell() const { return isToUpCell_; }
    // True after a jump along a next link, false after a jump back along a previous one.
    virtual void setIsToUpCell(bool up) { isToUpCell_ = up; }
    virtual MyDrawNode* getCircleDrawNode() const { return circleDrawNode_; }
    virtual void setCircleDrawNode(MyDrawNode* node) { circleDrawNode_ = node; }
    virtual Circle* getToBigCircle() const { return toBigCircle_; }
    // A power item collected on this ring enlarges the ring named here; with null the item has no
    // effect.
    virtual void setToBigCircle(Circle* hub) { toBigCircle_ = hub; }
    virtual bool getCanUpdateSolidCicle() const { return canUpdateSolidCicle_; }
    // The ring's own permission for its disc to grow. The layer checks it before switching the
    // disc on, and withdraws it for the first ring and after a revival.
    virtual void setCanUpdateSolidCicle(bool can) { canUpdateSolidCicle_ = can; }
    virtual bool getCanCreateOtherConnectCircle() const { return canCreateOtherConnectCircle_; }
    // Read on the last ring of the chain before more rings are added behind it.
    virtual void setCanCreateOtherConnectCircle(bool can) { canCreateOtherConnectCircle_ = can; }
    virtual bool getIsActive() const { return isActive_; }
    // Marks whether the ring is in use; initData sets it to true again.
    virtual void setIsActive(bool active) { isActive_ = active; }

private:
    engine::Vec2 centreLocal() const { return engine::Vec2(radius_, radius_); }
    engine::Vec2 rimPoint(float theta) const;
    bool nearAnyItem(const engine::Vec2& point) const;
    void placeItem(engine::Sprite* item, float theta, int zOrder);

    int radiusIndex_ = 0;
    // Also the local x and y of the ring's centre, as the content size is set to twice this value.
    float radius_ = 0.f;
    float preStartRadian_ = 0.f;
    float nextStartRadian_ = 0.f;
    SolidCircle* solidCircle_ = nullptr;  // owned by the node tree
    bool isToUpCell_ = false;
    MyDrawNode* circleDrawNode_ = nullptr;  // never set
    Circle* toBigCircle_ = nullptr;         // held by the ring pool
    bool canUpdateSolidCicle_ = true;
    bool canCreateOtherConnectCircle_ = true;
    bool isActive_ = true;
    // Stays at -1 until a number is given; the first ring has 0.
    int serialNum_ = -1;
    engine::CharMapLabel* serialLabel_ = nullptr;  // owned by the node tree
    // Plain pointers: the item pools and the ring pool hold them.
    std::vector<AwardStar*> stars_;
    std::vector<Enemy*> enemies_;
    // Neighbours in both directions. Jumps try the next list first, and the front entry of that
    // list is the one that leads to the end of the chain.
    std::vector<Circle*> preCircles_;
    std::vector<Circle*> nextCircles_;
    std::vector<GadSprite*> shields_;
    std::vector<PowerSprite*> powers_;
    engine::Color4B ringColor_ = engine::Color4B(255, 127, 0, 255);
};

// A uniform draw in [0, 1) from the C generator, as the ring world draws them.
float orbitsRandom();
