#pragma once

#include "LittleGames/ReviveFlow.h"
#include "engine/base/Ref.h"
#include "engine/scene/Layer.h"

namespace engine {
class CharMapLabel;
class Node;
class PhysicsBody;
class PhysicsWorld;
class Scene;
class Sprite;
}  // namespace engine
class Obstacle;

// The sky-climb game (eGameMode 5): taps kick a ball up through an endless column of obstacles
// while the view follows it; the score counts the obstacles passed.
class FlySky : public engine::Layer {
public:
    // The live layer, set by create and cleared by the destructor; never creates one.
    static inline FlySky* m_this = nullptr;

    // A new physics scene holding the built game layer; the launcher only pushes it.
    static engine::Scene* createPhysicsScene();
    static FlySky* create(engine::PhysicsWorld* world);

    ~FlySky() override;
    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    bool init() override;
    // The device back key does nothing here: only the back button leaves.
    virtual void onKeyReleased() {}

    virtual engine::PhysicsWorld* getWord() const { return world_; }
    virtual void setWord(engine::PhysicsWorld* world) { world_ = world; }
    virtual engine::PhysicsBody* getGroudBody() const { return groundBody_; }
    virtual void setGroudBody(engine::PhysicsBody* body) { groundBody_ = body; }
    virtual bool getIsGameOver() const { return m_isGameOver; }
    virtual void setIsGameOver(bool over) { m_isGameOver = over; }
    virtual bool getIsGameOverCallBack() const { return m_isGameOverCallBack; }
    virtual void setIsGameOverCallBack(bool over) { m_isGameOverCallBack = over; }

    // Ends the try: a revive offer or the final game over.
    void gameOver();
    bool needNextObstacle() const;
    int getCreteObstacleType() const;

    int getScore() const { return score_; }
    int getCreated() const { return created_; }
    int getBest() const { return best_; }
    engine::Sprite* getBall() const { return ball_; }
    engine::Node* getWorldLayer() const { return worldLayer_; }
    engine::Node* getObstacleLayer() const { return obstacleLayer_; }
    engine::Node* getGround() const { return ground_; }
    Obstacle* getLastObstacle() const { return lastObstacle_; }
    engine::CharMapLabel* getScoreLabel() const { return scoreLabel_; }
    ReviveFlow& getReviveFlow() { return revive_; }

private:
    bool initListener();
    void initData();
    void initView();
    void placeNextObstacle();
    void countPass();
    void onTap();
    void finalGameOver();
    void onDelayGameResume();

    engine::PhysicsWorld* world_ = nullptr;      // the scene's
    engine::PhysicsBody* groundBody_ = nullptr;  // held by the ground
    bool m_isGameOver = false;
    bool m_isGameOverCallBack = false;
    engine::Sprite* ball_ = nullptr;              // owned by the node tree
    engine::CharMapLabel* scoreLabel_ = nullptr;  // owned by the node tree
    int score_ = 0;
    int created_ = 0;
    Obstacle* lastObstacle_ = nullptr;       // held by the obstacle pool
    engine::Node* obstacleLayer_ = nullptr;  // owned by the node tree
    engine::Node* worldLayer_ = nullptr;     // owned by the node tree
    engine::Node* ground_ = nullptr;         // owned by the node tree
    float gap_ = 0.f;
    float firstObstacleY_ = 0.f;
    float ballStartY_ = 0.f;
    int best_ = 0;
    ReviveFlow revive_;
};
