// The desktop program: the game on the engine's SDL backends, in a window or headless.
#include <cstdio>
#include <string>

#include "AppHooks.h"
#include "GameApp.h"
#include "Options.h"
#include "Runner.h"

int main(int argc, char** argv) {
    desktop::Options options;
    std::string error;
    if (!desktop::parseOptions(argc, argv, options, error)) {
        std::fprintf(stderr, "brisvale: %s\n%s", error.c_str(), desktop::usage());
        return 2;
    }
    if (options.help) {
        std::fputs(desktop::usage(), stdout);
        return 0;
    }
    // The platform shell's start hook makes the game's application object.
    brisvale_app_init(nullptr);
    const int code = desktop::run(options, desktop::hooksFor(*GameApp::getCurrent()));
    brisvale_app_shutdown();
    return code;
}
