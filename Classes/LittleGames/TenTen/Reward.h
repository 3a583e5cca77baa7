#pragma once

#include "engine/scene/Sprite.h"

enum REWARDMODE {
    REWARD_GOOD = 0,          // 3 lines at once
    REWARD_GREAT = 1,         // 4
    REWARD_AMAZING = 2,       // 5
    REWARD_UNBELIEVABLE = 3,  // 6 or more
};

// The praise banner of a placement that clears three or more lines at once.
class Reward : public engine::Sprite {
public:
    // Null for fewer than 3 lines.
    static Reward* create(int lines);
    // Null for a mode outside the four or a missing frame.
    static Reward* create(REWARDMODE mode);

    // Grows, rises and fades out with a sparkle and the mode's sound, then removes itself.
    void play();
    void onPlayEnd() {}

    REWARDMODE getMode() const { return mode_; }

private:
    REWARDMODE mode_ = REWARD_GOOD;
};
