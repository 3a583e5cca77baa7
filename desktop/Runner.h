#pragma once

#include <string>

#include "AppHooks.h"
#include "Options.h"

namespace desktop {

// Resource root: BRISVALE_PACKAGE_DIR from the environment, else the package the build made.
std::string packageDir();
// $XDG_DATA_HOME/brisvale (an absolute one only), else ~/.local/share/brisvale, made if missing.
// When neither can be had, loudly: "brisvale" in the temporary folder if it is ours and closed to
// others, else a new private folder there. "" when not even that can be made.
std::string writableDir();

// Brings up the engine's services and the Java-side stand-ins, opens the window (or the offscreen
// target), launches the application and runs frames until the window closes, the game ends or a
// headless run has run its time. Returns the process exit code.
int run(const Options& options, const AppHooks& app);

}  // namespace desktop
