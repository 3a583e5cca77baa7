#pragma once

#include <string>

#include "CSingleton.h"

// The mini-games' sounds: a tap plays the challenge song's next note, a death its error sound.
// Everything goes through the song manager, which stays silent while the sound switch is off.
class CMusicManager : public CSingleton<CMusicManager> {
public:
    CMusicManager();
    ~CMusicManager();

    // The next note of the challenge song; the argument is not used.
    void doPlayMusic(bool unused = false);
    // The error sound for an empty name, else that effect file.
    void doPlayError(const std::string& name = std::string());
    void playEffect(const std::string& name);
    bool getIsEnablePlayMusic() const;
};
