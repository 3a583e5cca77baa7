#include "challenge/ChallengesManager.h"

#include <cstdio>

#include "engine/base/ResetRegistry.h"
#include "engine/services/Clock.h"
#include "platform/CPlatformDelegate.h"

ChallengesManager* ChallengesManager::getInstance() {
    static ChallengesManager* instance = [] {
        auto* manager = new ChallengesManager();
        engine::ResetRegistry::add("ChallengesManager", [manager] { manager->reset(); });
        return manager;
    }();
    return instance;
}

void ChallengesManager::reset() {
    currentChallenge.reset();
    challengeStartTimeSeconds = 0;
}

void ChallengesManager::finishChallengeGame() {
    if (!currentChallenge) return;
    long elapsed = static_cast<long>(engine::Clock::secondsOfDay()) - challengeStartTimeSeconds;
    if (elapsed < 0) elapsed += 86400;
    char name[48];
    std::snprintf(name, sizeof name, "challenge_%02d_time", currentChallenge->getID());
    CPlatformDelegate::getInstance()->doEventVaule(name, static_cast<int>(elapsed));
}
