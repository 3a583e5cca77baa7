/*
 * Answers the song code's questions about the player by calling functions that other code
 * installs, with fixed defaults while none is installed. The sound switch is instead asked of the
 * stored preferences on each call.
 */
#include "song/PlayerSettings.h"

#include "engine/base/ResetRegistry.h"
#include "engine/services/UserDefault.h"

namespace playersettings {
namespace {

struct Sources {
    std::function<int()> level;
    std::function<float()> unitWidth;
    std::function<float()> unitHeight;
};

Sources& sources() {
    static Sources value;
    static bool registered = false;
    if (!registered) {
        registered = true;
        // Assigning a fresh Sources drops the installed functions, so a reset brings the defaults
        // back; the flag stays set, so registration happens once per process.
        engine::ResetRegistry::add("playersettings", [] { sources() = Sources(); });
    }
    return value;
}

}  // namespace

bool isVoiceEnabled() {
    return engine::UserDefault::getInstance().getBoolForKey("voice", true);
}

int getLevel() {
    return sources().level ? sources().level() : 1;
}

float getBlockUnitWidth() {
    return sources().unitWidth ? sources().unitWidth() : 0.0f;
}

float getBlockUnitHeight() {
    return sources().unitHeight ? sources().unitHeight() : 0.0f;
}

void setLevelSource(std::function<int()> source) {
    sources().level = std::move(source);
}

void setBlockUnitSource(std::function<float()> width, std::function<float()> height) {
    sources().unitWidth = std::move(width);
    sources().unitHeight = std::move(height);
}

}  // namespace playersettings
