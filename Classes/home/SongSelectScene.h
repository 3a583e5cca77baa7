#pragma once

#include "CSceneEx.h"

// The song list. Opened from home, a chosen song starts the song game; opened from a result
// screen, it starts the challenge just played with that song.
class SongSelectScene : public CSceneEx {
public:
    SongSelectScene() = default;
    ~SongSelectScene() override;

    bool init() override;
    virtual bool getIsOpenFromHome() const { return isOpenFromHome; }
    virtual void setIsOpenFromHome(bool value) { isOpenFromHome = value; }

private:
    bool isOpenFromHome = true;
};
