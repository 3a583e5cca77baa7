#pragma once

#include <functional>

// The button-click note that the touch widgets sound. The note playback installs the real player;
// until then (and in tests that install none) a click sounds nothing.
using ClickSoundPlayer = std::function<void()>;

// Returns the previous player.
ClickSoundPlayer setClickSoundPlayer(ClickSoundPlayer player);
void playClickSound();
