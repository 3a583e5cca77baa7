/*
 * Keeps the ball-game colour pair and reuses FlySky's obstacles instead of building new ones. A
 * request shuffles the pool of its kind and hands out an inactive obstacle, or builds and pools
 * one when there is none. The recycle pass frees an obstacle for reuse by marking it inactive, so
 * reuse depends on that pass being run as the column moves. Emptying the pool also draws a new
 * colour pair.
 */
#include "LittleGames/ObstacleManaer.h"

#include <cstdlib>
#include <utility>

#include "LittleGames/CGameBlockColorConfig.h"
#include "LogTags.h"
#include "engine/base/Log.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/scene/Sprite.h"

namespace {

// Used only when the colour list is empty: a neutral grey.
const engine::Color3B kFallbackColor(120, 120, 120);

engine::Color4B drawColor(const std::vector<engine::Color3B>& colors) {
    const engine::Color3B c = colors.empty() ? kFallbackColor : colors[std::rand() % colors.size()];
    return engine::Color4B(c.r, c.g, c.b, ObstacleManaer::kColorAlpha);
}

float worldY(const Obstacle* obstacle) {
    return obstacle->convertToWorldSpace(engine::Vec2()).y;
}

}  // namespace

ObstacleManaer::ObstacleManaer() {
    resetColor();
}

ObstacleManaer::~ObstacleManaer() = default;

void ObstacleManaer::resetColor() {
    const std::vector<engine::Color3B>& colors = CGameBlockColorConfig::getInstance()->getTopColors();
    if (colors.empty())
        engine::logAt(engine::LogLevel::Error, logtag::kMiniGames,
                      "the top colour list is empty; using grey");
    // Two independent draws, so both colours can come out the same.
    obsColor_ = drawColor(colors);
    heroColor_ = drawColor(colors);
}

Obstacle* ObstacleManaer::getOrCreateObstacle(Obstacle_Type kind) {
    std::vector<engine::RefPtr<Obstacle>>& obstacles = pool_[kind];
    if (!obstacles.empty()) {
        // Fisher-Yates shuffle. The empty check above matters because size() - 1 on an empty
        // vector would wrap to a huge index.
        for (size_t i = obstacles.size() - 1; i > 0; --i) {
            const size_t j = static_cast<size_t>(std::rand()) % (i + 1);
            std::swap(obstacles[i], obstacles[j]);
        }
        for (const engine::RefPtr<Obstacle>& obstacle : obstacles) {
            if (obstacle->getActive()) continue;
            obstacle->resetInitState();
            return obstacle.get();
        }
    }
    Obstacle* obstacle = Obstacle::create(kind);
    if (!obstacle) return nullptr;
    obstacles.emplace_back(obstacle);
    return obstacle;
}

void ObstacleManaer::reCycleObstacle() {
    for (auto& [kind, obstacles] : pool_) {
        for (size_t i = 0; i < obstacles.size(); ++i) {
            Obstacle* obstacle = obstacles[i].get();
            // The origin plus the height is the obstacle's top. With an origin at -300, a height
            // of 250 gives -50 and the obstacle is retired, while 320 gives 20 and it stays
            // active.
            if (obstacle->getActive() && worldY(obstacle) + obstacle->getObsHeight() < 0.f)
                obstacle->setActive(false);
            // Rewritten on each pass, since the shuffle changes the indices.
            obstacle->setTag(static_cast<int>(i));
        }
    }
}

void ObstacleManaer::releaseObstaclePool() {
    pool_.clear();
    resetColor();
}
