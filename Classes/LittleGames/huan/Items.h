#pragma once

#include "engine/scene/Sprite.h"

enum Enemy_Type {
    ENEMY_FIX = 0,
    ENEMY_SPEED = 1,
    ENEMY_STEALTH = 2,
};

// What every ring item shares: a side of the ring line and a pool flag.
class RingItem : public engine::Sprite {
public:
    virtual bool getIsRunInCircle() const { return isRunInCircle_; }
    // Inside: upright on the rim's inner side; outside: flipped onto the outer side.
    virtual void setIsRunInCircle(bool inside);
    virtual bool getIsActive() const { return isActive_; }
    virtual void setIsActive(bool active) { isActive_ = active; }
    void initData();

protected:
    bool initItem(const char* frame, bool setAnchor = true);

private:
    bool isRunInCircle_ = true;
    bool isActive_ = true;
};

// Kills the runner on its side.
class Enemy : public RingItem {
public:
    static Enemy* create(Enemy_Type type);

    bool init() override;
    virtual Enemy_Type getEnemy_Type() const { return type_; }
    virtual void setEnemy_Type(Enemy_Type type) { type_ = type; }
    virtual float getLineSpeed() const { return lineSpeed_; }
    virtual void setLineSpeed(float speed) { lineSpeed_ = speed; }

private:
    Enemy_Type type_ = ENEMY_FIX;
    float lineSpeed_ = 0.f;
};

// Shield pickup.
class GadSprite : public RingItem {
public:
    bool init() override;
};

// Grows the ring's hub ring by one size.
class PowerSprite : public RingItem {
public:
    bool init() override;
};

// Star pickup; no ring ever carries one.
class AwardStar : public RingItem {
public:
    bool init() override;

private:
    int value_ = 1;
};

// The runner.
class Hero : public engine::Sprite {
public:
    static constexpr float kShieldSeconds = 8.f;
    static constexpr float kWarningSeconds = 1.5f;

    static Hero* create(float speed, float startRadian, bool clockwise);

    void update(float dt) override;
    bool init() override;
    void initData();

    void setIsInGadMode(bool on, float seconds);
    bool getIsInGadMode() const { return isInGadMode_; }
    void god2End();
    engine::Sprite* getShield() const { return shield_; }

    virtual bool getIsMoveByClockwise() const { return isMoveByClockwise_; }
    virtual void setIsMoveByClockwise(bool clockwise);
    virtual float getMoveSpeed() const { return moveSpeed_; }
    virtual void setMoveSpeed(float speed) { moveSpeed_ = speed; }
    virtual float getStartRadian() const { return startRadian_; }
    virtual void setStartRadian(float radian) { startRadian_ = radian; }
    virtual bool getIsRunInCircle() const { return isRunInCircle_; }
    virtual void setIsRunInCircle(bool inside);
    virtual float getCorrectAngel() const { return correctAngel_; }
    virtual void setCorrectAngel(float degrees) { correctAngel_ = degrees; }
    virtual float getStayGadModeTime() const { return shieldElapsed_; }
    virtual void setStayGadModeTime(float seconds) { shieldElapsed_ = seconds; }

private:
    void initView();

    bool isMoveByClockwise_ = true;
    float moveSpeed_ = 5.f;
    float startRadian_ = 0.f;
    bool isRunInCircle_ = true;
    float correctAngel_ = 90.f;
    float shieldTime_ = kShieldSeconds;
    float shieldElapsed_ = 0.f;
    bool isInGadMode_ = false;
    engine::Sprite* shield_ = nullptr;  // owned by the node tree
    bool warningStarted_ = false;
};
