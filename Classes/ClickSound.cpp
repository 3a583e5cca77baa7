/*
 * Holds one replaceable callback and runs it for a click, or does nothing while it is empty. The
 * first access registers a reset that empties it.
 */
#include "ClickSound.h"

#include "engine/base/ResetRegistry.h"

namespace {

ClickSoundPlayer& player() {
    static ClickSoundPlayer installed;
    static bool registered = false;
    if (!registered) {
        registered = true;
        engine::ResetRegistry::add("ClickSound", [] { installed = nullptr; });
    }
    return installed;
}

}  // namespace

ClickSoundPlayer setClickSoundPlayer(ClickSoundPlayer next) {
    ClickSoundPlayer previous = std::move(player());
    player() = std::move(next);
    return previous;
}

void playClickSound() {
    // A copy: the player may install another.
    ClickSoundPlayer current = player();
    if (current) current();
}
