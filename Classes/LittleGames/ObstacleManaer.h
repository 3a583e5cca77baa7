#pragma once

#include <map>
#include <vector>

#include "CSingleton.h"
#include "LittleGames/Obstacle.h"
#include "engine/base/Ref.h"
#include "engine/base/Types.h"

// The colour pair of the current ball-game run and FlySky's obstacle pool. Game thread only;
// lives until exit.
class ObstacleManaer : public CSingleton<ObstacleManaer> {
public:
    using Pool = std::map<Obstacle_Type, std::vector<engine::RefPtr<Obstacle>>>;
    static constexpr uint8_t kColorAlpha = 200;

    ObstacleManaer();
    virtual ~ObstacleManaer();

    virtual const engine::Color4B& getCreateObsColor() const { return obsColor_; }
    virtual void setCreateObsColor(const engine::Color4B& color) { obsColor_ = color; }
    virtual const engine::Color4B& getCreateHeroColor() const { return heroColor_; }
    virtual void setCreateHeroColor(const engine::Color4B& color) { heroColor_ = color; }

    // Draws both colours from the top colour list.
    void resetColor();
    // An inactive pooled obstacle of the kind, in random order, or a new one.
    Obstacle* getOrCreateObstacle(Obstacle_Type kind);
    // Hides the obstacles whose top went below the screen.
    void reCycleObstacle();
    // Drops every pooled obstacle and draws a new colour pair.
    void releaseObstaclePool();

    const Pool& getPool() const { return pool_; }

private:
    engine::Color4B obsColor_;
    engine::Color4B heroColor_;
    Pool pool_;
};
