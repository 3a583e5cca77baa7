#pragma once

#include "CSceneEx.h"

namespace engine {
class Scene;
}  // namespace engine

// The 2048 game (eGameMode 16). Until its play is built it shows its name and ends the run on a
// tap.
class Two : public CSceneEx {
public:
    static constexpr const char* kGameName = "2048";

    // A new plain scene holding the built game; the launcher only pushes it.
    static engine::Scene* createScene();

    Two() = default;
    bool init() override;
};
