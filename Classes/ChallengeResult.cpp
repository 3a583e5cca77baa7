/*
 * Keeps one replaceable function that builds the result scene, so callers can request the screen
 * without knowing who makes it. A reset empties the slot.
 */
#include "ChallengeResult.h"

#include <utility>

#include "LogTags.h"
#include "engine/base/Log.h"
#include "engine/base/ResetRegistry.h"

namespace {

ChallengeResultFactory& factory() {
    static ChallengeResultFactory installed;
    static bool registered = false;
    if (!registered) {
        registered = true;
        // Registered once, on first use, however often the slot is read.
        engine::ResetRegistry::add("ChallengeResult", [] { installed = nullptr; });
    }
    return installed;
}

}  // namespace

ChallengeResultFactory setChallengeResultFactory(ChallengeResultFactory next) {
    ChallengeResultFactory previous = std::move(factory());
    factory() = std::move(next);
    // Handing back the old factory lets a caller restore it later.
    return previous;
}

engine::Scene* createChallengeResultScene(const ChallengeResult& result) {
    // Calls a copy, so the factory may be replaced while it runs.
    const ChallengeResultFactory current = factory();
    engine::Scene* scene = current ? current(result) : nullptr;
    if (!scene) engine::logAt(engine::LogLevel::Error, logtag::kFrame, "Challenge: no result screen to show");
    return scene;
}
