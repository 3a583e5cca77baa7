#pragma once

#include "AppHooks.h"

namespace engine {
class Scene;
}

namespace desktop {

// Until the game's own start-up is wired in: the loading splash with four scrolling columns of
// tiles from the packaged sheets. Tapping a tile presses it and plays a note through the MIDI
// stand-in. On the right a ball ("demo_ball") drops onto a short ground ("demo_ground"), bounces
// and comes to rest on it.
engine::Scene* createDemoScene();

// The launch set-up of the packaged assets (decode hook, search paths, 720x1280 show-all) and the
// demo scene; background and foreground stop and start the frame loop.
AppHooks demoApplication();

}  // namespace desktop
