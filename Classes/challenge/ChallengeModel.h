#pragma once

#include "engine/base/Ref.h"

// One challenge of the catalogue.
class ChallengeModel : public engine::Ref {
public:
    ChallengeModel() = default;

    virtual int getID() const { return id; }
    virtual void setID(int value) { id = value; }
    virtual int getWorldBestRecord() const { return worldBestRecord; }
    virtual void setWorldBestRecord(int value) { worldBestRecord = value; }

private:
    int id = 0;
    int worldBestRecord = 0;
};
