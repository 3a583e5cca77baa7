#include "Runner.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "JavaSide.h"
#include "engine/backends/curl/CurlHttpTransport.h"
#include "engine/backends/sdl/AudioSdl.h"
#include "engine/backends/sdl/SdlGLView.h"
#include "engine/backends/sdl/SdlInput.h"
#include "engine/backends/sdl/SdlRenderer.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/services/Device.h"
#include "engine/services/FileUtils.h"
#include "engine/services/MessageBox.h"
#include "engine/services/Random.h"

#ifndef BRISVALE_PACKAGE_DIR
#define BRISVALE_PACKAGE_DIR "package"
#endif

namespace desktop {

namespace fs = std::filesystem;

std::string packageDir() {
    const char* env = std::getenv("BRISVALE_PACKAGE_DIR");
    return env && *env ? env : BRISVALE_PACKAGE_DIR;
}

std::string writableDir() {
    fs::path base;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
        base = xdg;
    } else if (const char* home = std::getenv("HOME"); home && *home) {
        base = fs::path(home) / ".local" / "share";
    }
    std::error_code ec;
    if (!base.empty()) {
        fs::path dir = base / "brisvale";
        fs::create_directories(dir, ec);
        if (!ec) return dir.string() + "/";
    }
    fs::path dir = fs::temp_directory_path(ec) / "brisvale";
    fs::create_directories(dir, ec);
    return dir.string() + "/";
}

namespace {

constexpr int kDesignWidth = 720;
constexpr int kDesignHeight = 1280;

std::string screenshotPath(const Options& options, uint64_t frame) {
    fs::path dir = options.screenshotDir.empty() ? fs::path(writableDir()) / "screenshots"
                                                 : fs::path(options.screenshotDir);
    std::error_code ec;
    fs::create_directories(dir, ec);
    char name[64];
    std::snprintf(name, sizeof name, "brisvale-frame%06llu.png", static_cast<unsigned long long>(frame));
    return (dir / name).string();
}

}  // namespace

int run(const Options& options, const AppHooks& app) {
    using namespace engine;
    const bool headless = options.headless;
    if (SDL_Init(headless ? SDL_INIT_EVENTS : SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "brisvale: SDL did not start: %s\n", SDL_GetError());
        return 1;
    }
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");

    FileUtils& files = FileUtils::getInstance();
    files.setResourceRoot(packageDir());
    files.setWritablePath(writableDir());
    Device::detectFromEnvironment();
    installCurlTransport();
    if (!headless) {
        installSdlAudio();
        MessageBox::setHook([](const std::string& title, const std::string& message) {
            SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, title.c_str(), message.c_str(), nullptr);
        });
    }

    Director* director = Director::getInstance();
    if (app.initGLContextAttrs) app.initGLContextAttrs();
    const int frameW = int(kDesignWidth * options.scale + 0.5f);
    const int frameH = int(kDesignHeight * options.scale + 0.5f);
    std::unique_ptr<SdlRenderer> renderer;
    if (headless) {
        director->setFrameSize(float(frameW), float(frameH));
        renderer = SdlRenderer::createOffscreen(frameW, frameH);
    } else {
        SdlGLView* view = SdlGLView::create("Brisvale", frameW, frameH);
        if (!view) {
            std::fprintf(stderr, "brisvale: no window (try --headless)\n");
            SDL_Quit();
            return 1;
        }
        director->setOpenGLView(view);
        renderer = SdlRenderer::createForWindow(view->getWindow(), true);
    }
    if (!renderer) {
        SDL_Quit();
        return 1;
    }
    director->setRenderer(renderer.get());
    SdlRenderer::installRenderTextureRasterizer();

    JavaSide javaSide(files.getWritablePath(), !headless);
    javaSide.install();
    renderer->setOverlay(javaSide.overlay());

    SdlInput input;
    SdlInput::Hooks hooks;
    hooks.didEnterBackground = app.didEnterBackground;
    hooks.willEnterForeground = app.willEnterForeground;
    hooks.quit = [director] { director->end(); };
    hooks.interceptTouch = [&javaSide](SdlInput::Phase phase, int id, const Vec2& point) {
        return javaSide.interceptTouch(phase, id, point);
    };
    input.setHooks(hooks);
    director->setInputPoller([&input] { input.poll(); });

    if (app.launch && !app.launch()) {
        std::fprintf(stderr, "brisvale: the application did not launch\n");
        director->setRenderer(nullptr);
        SDL_Quit();
        return 1;
    }
    if (options.seed) {
        Random::seed(*options.seed);
        std::srand(*options.seed);
    }

    const float seconds = options.seconds ? *options.seconds : headless ? 4.f : 0.f;
    const uint64_t totalFrames = uint64_t(seconds * 60.f + 0.5f);
    const uint64_t shotFrame = options.screenshotAfter ? uint64_t(*options.screenshotAfter)
                               : headless              ? totalFrames
                                                       : 0;
    uint64_t drawn = 0;
    std::string shotWritten;
    renderer->setAfterDraw([&](SdlRenderer& r) {
        ++drawn;
        if (drawn != shotFrame) return;
        const std::string path = screenshotPath(options, drawn);
        if (r.saveScreenshot(path)) {
            shotWritten = path;
            std::printf("brisvale: screenshot of frame %llu written to %s\n",
                        static_cast<unsigned long long>(drawn), path.c_str());
            std::fflush(stdout);
        }
    });

    const float step = director->getAnimationInterval();
    Uint64 last = SDL_GetPerformanceCounter();
    uint64_t frames = 0;
    float elapsed = 0.f;
    while (!director->isEnded()) {
        float dt = step;
        if (!headless) {
            const Uint64 now = SDL_GetPerformanceCounter();
            dt = float(double(now - last) / double(SDL_GetPerformanceFrequency()));
            last = now;
            if (dt > 0.1f) dt = 0.1f;  // after a stall, do not jump
            if (dt <= 0.f) dt = step;
        }
        // A stopped loop does not read input, and focus must still come back to it.
        if (!director->isAnimating()) input.poll();
        javaSide.update(dt);
        director->mainLoop(dt);
        ++frames;
        elapsed += dt;
        if (headless ? frames >= totalFrames : seconds > 0.f && elapsed >= seconds) break;
        if (!headless) {
            // Without vsync (or while stopped) the loop would spin: hold it near the frame rate.
            const double spent =
                double(SDL_GetPerformanceCounter() - last) / double(SDL_GetPerformanceFrequency());
            const double wait = (director->isAnimating() ? step : 1.0 / 60.0) - spent;
            if (wait > 0.002) SDL_Delay(Uint32(wait * 1000.0));
        }
    }
    if (headless && shotWritten.empty() && shotFrame > drawn)
        std::printf("brisvale: ran %llu frames, %llu drawn: no screenshot (frame %llu never came)\n",
                    static_cast<unsigned long long>(frames), static_cast<unsigned long long>(drawn),
                    static_cast<unsigned long long>(shotFrame));

    director->setRenderer(nullptr);
    renderer->setOverlay(nullptr);
    renderer.reset();
    javaSide.shutdown();
    SDL_Quit();
    return 0;
}

}  // namespace desktop
