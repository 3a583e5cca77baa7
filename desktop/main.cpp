// The desktop program: the game on the engine's SDL backends, in a window or headless.
#include <cstdio>
#include <string>

#include "DemoScene.h"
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
    // The application the runner starts: swap in the game's own once it exists.
    return desktop::run(options, desktop::demoApplication());
}
