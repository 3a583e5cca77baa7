#pragma once

#include <functional>

namespace engine {
class Scene;
}

// How a finished challenge reaches the shared result screen without the profile knowing the
// screen: the challenge hub installs the factory when it is made.
struct ChallengeResult {
    int score = 0;
    float timeCost = 0.f;
    bool isFail = false;
    // The interstitial was closed after a click; the screen then skips the rate prompt.
    bool fullAdsShown = false;
};

using ChallengeResultFactory = std::function<engine::Scene*(const ChallengeResult& result)>;

// Returns the previous factory.
ChallengeResultFactory setChallengeResultFactory(ChallengeResultFactory factory);
// The result screen, autoreleased; null (logged) when no factory is installed or it fails.
engine::Scene* createChallengeResultScene(const ChallengeResult& result);
