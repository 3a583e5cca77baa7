#pragma once

#include "engine/input/EventListener.h"
#include "engine/scene/Layer.h"
#include "engine/ui/NineSliceSprite.h"

// The app wall: a dimmed layer that blocks the screen below and shows the native-ad banner for
// as long as it is on the stage; its close button removes it.
class AppWallLayer : public engine::Layer {
public:
    static AppWallLayer* create();

    void onEnter() override;
    void onExit() override;
    // The mask and the close button.
    void initView();

private:
    engine::RefPtr<engine::EventListenerTouchOneByOne> touchListener;
};

// Adds a window-sized dimming mask at z -1 to `parent` and returns it.
engine::NineSliceSprite* create_9scale_mask(engine::Node* parent);
