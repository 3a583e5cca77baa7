#pragma once

#include <cstdint>

#include "CSceneEx.h"
#include "song/SongRecordModel.h"

// The song result screen. For now it only receives the run's outcome from the game scene; the
// screen itself (pay, save, panel, buttons) is still to come.
class GameOverScene : public CSceneEx {
public:
    GameOverScene() = default;
    ~GameOverScene() override;

    virtual SongRecordModel* getRecord() const { return record; }
    virtual void setRecord(SongRecordModel* value) { record = value; }
    virtual int getScore() const { return score; }
    virtual void setScore(int value) { score = value; }
    virtual int getCrownNum() const { return crownNum; }
    virtual void setCrownNum(int value) { crownNum = value; }
    // An interstitial was just closed by a click on it.
    bool getFullAdsShow() const { return fullAdsShow; }
    void setFullAdsShow(bool value) { fullAdsShow = value; }

private:
    SongRecordModel* record = nullptr;  // owned by the record manager
    int32_t score = 0;
    int32_t crownNum = 0;
    bool fullAdsShow = false;
};
