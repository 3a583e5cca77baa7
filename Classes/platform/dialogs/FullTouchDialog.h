#pragma once

#include "platform/dialogs/TouchBlockerLayer.h"

// An invisible full-screen layer that swallows every touch while it is on the stage. It counts
// down 5 s of frame time on a 0.1 s tick and then runs its timeout callback once; it does not
// remove itself.
class FullTouchDialog : public TouchBlockerLayer {
public:
    static constexpr float kTimeoutSeconds = 5.0f;

    static FullTouchDialog* create();

    FullTouchDialog() : TouchBlockerLayer(kTimeoutSeconds, false) {}

    bool init() override;
    void onEnter() override;
    void onExit() override;

private:
    void initView();
};
