#pragma once

#include <functional>

// What the song code reads of the player profile: the note-sound switch, the player level and
// the tile unit size. Until the profile object exists these read the stored switch ("voice",
// on by default) and stand-ins that the profile, or a test, replaces.
namespace playersettings {

bool isVoiceEnabled();
int getLevel();
float getBlockUnitWidth();
float getBlockUnitHeight();

// Empty functions restore the defaults (level 1, unit 0 x 0).
void setLevelSource(std::function<int()> source);
void setBlockUnitSource(std::function<float()> width, std::function<float()> height);

}  // namespace playersettings
