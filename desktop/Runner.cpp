/*
 * Prepares the folders the game reads from and writes to, then runs it from SDL start-up to
 * shutdown. The writable folder is chosen by trying places in turn, each of which must pass an
 * ownership check before it is used. `run` sets up files, services, renderer, ad overlay and input
 * in that order, launches the application and then loops: Java side first, then the director's
 * frame. A headless run goes by a fixed step and a frame count, a window by the real clock. The
 * hooks given to the renderer and input refer to locals of `run`, so they hold only while it is
 * running.
 */
#include "Runner.h"

#include <SDL.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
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

namespace {
constexpr const char* kLogTag = "Desktop";
}  // namespace

#ifndef BRISVALE_PACKAGE_DIR
#define BRISVALE_PACKAGE_DIR "package"
#endif

namespace desktop {

namespace fs = std::filesystem;

// A variable that is set but empty counts as unset.
std::string packageDir() {
    const char* env = std::getenv("BRISVALE_PACKAGE_DIR");
    return env && *env ? env : BRISVALE_PACKAGE_DIR;
}

namespace {

// Makes the folder (parents too) when missing; false with the reason when it is not there after.
bool makeFolder(const fs::path& dir, std::string& why) {
    std::error_code ec;
    // Only the parents are made here, and an error is not read: the mkdir below then fails and
    // gives the reason. The last folder is made by mkdir itself so that it is private (0700) from
    // the start. One that already exists is accepted, and isOurs judges it afterwards.
    fs::create_directories(dir.parent_path(), ec);
    if (::mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) {
        why = std::strerror(errno);
        return false;
    }
    return true;
}

// Like ssh with its own folder: a folder of ours that no one else can write to. `shared` is a
// place others can write in too: a link there is refused, and so is a folder others could write to.
bool isOurs(const fs::path& dir, bool shared, std::string& why) {
    struct stat info {};
    // lstat looks at a link itself, so in a shared place a link fails the folder test below. In
    // the player's own data folder stat follows it, so keeping the data elsewhere through a link
    // still works.
    if ((shared ? ::lstat(dir.c_str(), &info) : ::stat(dir.c_str(), &info)) != 0) {
        why = std::strerror(errno);
        return false;
    }
    if (!S_ISDIR(info.st_mode)) {
        why = "it is not a folder";
        return false;
    }
    if (info.st_uid != ::geteuid()) {
        why = "it belongs to another user";
        return false;
    }
    // Mode 0775, for example, has the group write bit set. In the player's own folder the mask
    // 07755 turns it into 0755, which takes away writing by others but leaves their reading as it
    // was.
    if ((info.st_mode & (S_IWGRP | S_IWOTH)) != 0) {
        if (shared) {
            why = "others can write to it";
            return false;
        }
        // The player's own folder keeps the progress in it: closed to others rather than refused.
        if (::chmod(dir.c_str(), info.st_mode & 07755) != 0) {
            why = "others can write to it";
            return false;
        }
        engine::logAt(engine::LogLevel::Warning, kLogTag,
                      "brisvale: the data folder %s was open to others; it is now yours only", dir.c_str());
    }
    return true;
}

// A folder that cannot be written is still returned, so the game runs without saving. Making files
// in a folder needs both write and search permission, hence the two flags. The result ends in a
// slash.
std::string chosen(const fs::path& dir) {
    if (::access(dir.c_str(), W_OK | X_OK) != 0)
        engine::logAt(engine::LogLevel::Warning, kLogTag,
                      "brisvale: the data folder %s is not writable (%s): progress will not be saved",
                      dir.c_str(), std::strerror(errno));
    return dir.string() + "/";
}

}  // namespace

std::string writableDir() {
    fs::path base;
    // A relative XDG_DATA_HOME is invalid and ignored, as the XDG rules say.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/') {
        base = xdg;
    } else if (const char* home = std::getenv("HOME"); home && *home) {
        base = fs::path(home) / ".local" / "share";
    }
    // Stays as the reason when there is no base at all; otherwise the failing check overwrites it.
    // The warnings further down print it to explain why a temporary place is used.
    std::string why = "neither HOME nor XDG_DATA_HOME is set";
    if (!base.empty()) {
        fs::path dir = base / "brisvale";
        // The order matters: isOurs can only examine a folder that exists, and each of the two
        // puts its own reason in `why`.
        if (makeFolder(dir, why) && isOurs(dir, false, why)) return chosen(dir);
        engine::logAt(engine::LogLevel::Error, kLogTag, "brisvale: cannot use the data folder %s: %s",
                      dir.c_str(), why.c_str());
    }
    std::error_code ec;
    fs::path temporary = fs::temp_directory_path(ec);
    if (ec) temporary = "/tmp";
    fs::path shared = temporary / "brisvale";
    std::string sharedWhy;
    if (makeFolder(shared, sharedWhy) && isOurs(shared, true, sharedWhy)) {
        engine::logAt(engine::LogLevel::Warning, kLogTag,
                      "brisvale: WARNING: %s; progress is kept in %s, under the temporary folder",
                      why.c_str(), shared.c_str());
        return chosen(shared);
    }
    engine::logAt(engine::LogLevel::Warning, kLogTag, "brisvale: WARNING: %s, and %s is refused (%s)",
                  why.c_str(), shared.c_str(), sharedWhy.c_str());
    // mkdtemp replaces the six X in place, so the text must be modifiable and afterwards holds the
    // real name. The folder is new and private to this user, so it needs no ownership check.
    std::string pattern = (temporary / "brisvale-XXXXXX").string();
    if (::mkdtemp(pattern.data())) {
        engine::logAt(
            engine::LogLevel::Warning, kLogTag,
            "brisvale: WARNING: this run uses the new folder %s; its progress will not be found again",
            pattern.c_str());
        return pattern + "/";
    }
    engine::logAt(engine::LogLevel::Warning, kLogTag, "brisvale: no data folder can be had: %s",
                  std::strerror(errno));
    return std::string();
}

namespace {

constexpr int kDesignWidth = 720;
constexpr int kDesignHeight = 1280;

// The frame number is padded to six digits, so frame 240 gives "brisvale-frame000240.png" and the
// files sort in order. Failing to make the folder is not reported here; it shows when the picture
// is saved.
std::string screenshotPath(const Options& options, const std::string& dataFolder, uint64_t frame) {
    fs::path dir = options.screenshotDir.empty() ? fs::path(dataFolder) / "screenshots"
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
    // Headless leaves the video subsystem out, so it needs no display.
    if (SDL_Init(headless ? SDL_INIT_EVENTS : SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "brisvale: SDL did not start: %s\n", SDL_GetError());
        return 1;
    }
    // Without this SDL also reports a finger as a mouse, and one tap would arrive twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    if (!headless) {
        // Without a display SDL settles for a driver that shows nothing; asked for, that is fine.
        const char* driver = SDL_GetCurrentVideoDriver();
        const char* asked = std::getenv("SDL_VIDEODRIVER");
        const bool invisible = driver && (!std::strcmp(driver, "offscreen") || !std::strcmp(driver, "dummy"));
        // The driver is accepted when SDL_VIDEODRIVER names that very one; otherwise the run would
        // go on with nothing to see.
        if (invisible && !(asked && !std::strcmp(asked, driver))) {
            std::fprintf(stderr, "brisvale: no display answers, so no window can open; use --headless\n");
            SDL_Quit();
            return 1;
        }
    }

    FileUtils& files = FileUtils::getInstance();
    files.setResourceRoot(packageDir());
    const std::string dataFolder = writableDir();
    // An empty path means that even the new temporary folder failed, and the run ends before any
    // service is installed.
    if (dataFolder.empty()) {
        std::fprintf(stderr, "brisvale: no safe folder for the player's progress\n");
        SDL_Quit();
        return 1;
    }
    files.setWritablePath(dataFolder);
    Device::detectFromEnvironment();
    installCurlTransport();
    if (!headless) {
        installSdlAudio(options.audioBuffer.value_or(SdlAudioBackend::kDefaultBufferFrames));
        // The box waits for someone to close it, so it is hooked up only when there is a window.
        MessageBox::setHook([](const std::string& title, const std::string& message) {
            SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, title.c_str(), message.c_str(), nullptr);
        });
    }

    Director* director = Director::getInstance();
    // Comes before the window is made, because SDL reads the GL attributes when it creates one.
    if (app.initGLContextAttrs) app.initGLContextAttrs();
    // Adding 0.5 rounds to the nearest pixel: the default scale of 0.5 gives 360x640, and the
    // smallest accepted one, 0.1, gives 72x128.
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

    // Reads the writable path set above, so it cannot move before that. It is declared after the
    // renderer and therefore destroyed first, which is why the overlay is detached from the
    // renderer at the end.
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

    // An unset launch hook counts as success. On failure the director must drop its pointer, since
    // the renderer is destroyed on return.
    if (app.launch && !app.launch()) {
        std::fprintf(stderr, "brisvale: the application did not launch\n");
        director->setRenderer(nullptr);
        SDL_Quit();
        return 1;
    }
    // Seeding after the launch means that numbers drawn while launching do not shift the sequence
    // the frames see. The engine's generator and the C library's are separate, so both get the
    // seed.
    if (options.seed) {
        Random::seed(*options.seed);
        std::srand(*options.seed);
    }

    // Zero means no time limit, which only a window can have. The default 4 s headless become 4 *
    // 60 = 240 frames, and the shortest accepted run, 0.1 s, becomes 6.
    const float seconds = options.seconds ? *options.seconds : headless ? 4.f : 0.f;
    const uint64_t totalFrames = uint64_t(seconds * 60.f + 0.5f);
    // Zero stands for no screenshot: `drawn` is raised before it is compared, so it never equals
    // 0.
    const uint64_t shotFrame = options.screenshotAfter ? uint64_t(*options.screenshotAfter)
                               : headless              ? totalFrames
                                                       : 0;
    uint64_t drawn = 0;
    std::string shotWritten;
    // Counts frames really drawn, which can be fewer than the passes of the loop below. The test
    // for equality holds once, so at most one picture is written.
    renderer->setAfterDraw([&](SdlRenderer& r) {
        ++drawn;
        if (drawn != shotFrame) return;
        const std::string path = screenshotPath(options, files.getWritablePath(), drawn);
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
        // Headless keeps this fixed step, so the time given to the game does not depend on the
        // machine's speed.
        float dt = step;
        if (!headless) {
            const Uint64 now = SDL_GetPerformanceCounter();
            dt = float(double(now - last) / double(SDL_GetPerformanceFrequency()));
            last = now;
            if (dt > 0.1f) dt = 0.1f;  // after a stall, do not jump
            // Two equal clock readings would give a frame without time, so the normal step is
            // used.
            if (dt <= 0.f) dt = step;
        }
        // A stopped loop does not read input, and focus must still come back to it.
        if (!director->isAnimating()) input.poll();
        // Runs before the director, so what an ad reports reaches the game ahead of this frame's
        // update.
        javaSide.update(dt);
        director->mainLoop(dt);
        ++frames;
        elapsed += dt;
        // Headless counts passes and so ends on an exact frame. A window adds up the capped steps,
        // so a stall of 2 s uses up only 0.1 s of the limit.
        if (headless ? frames >= totalFrames : seconds > 0.f && elapsed >= seconds) break;
        if (!headless) {
            // Without vsync (or while stopped) the loop would spin: hold it near the frame rate.
            const double spent =
                double(SDL_GetPerformanceCounter() - last) / double(SDL_GetPerformanceFrequency());
            // `last` was read at the top of this pass, so `spent` is the time this frame took.
            // While stopped, a pass that took 4 ms leaves about 12.7 ms, cut to a delay of 12.
            // Waits of 2 ms or less are skipped, as SDL_Delay can oversleep.
            const double wait = (director->isAnimating() ? step : 1.0 / 60.0) - spent;
            if (wait > 0.002) SDL_Delay(Uint32(wait * 1000.0));
        }
    }
    // Speaks up only when the chosen frame was never reached, not when saving it failed.
    if (headless && shotWritten.empty() && shotFrame > drawn)
        std::printf("brisvale: ran %llu frames, %llu drawn: no screenshot (frame %llu never came)\n",
                    static_cast<unsigned long long>(frames), static_cast<unsigned long long>(drawn),
                    static_cast<unsigned long long>(shotFrame));

    // The order counts: director and overlay let go of the renderer before it is destroyed, and
    // the renderer and synthesiser go while SDL is still up.
    director->setRenderer(nullptr);
    renderer->setOverlay(nullptr);
    renderer.reset();
    javaSide.shutdown();
    SDL_Quit();
    return 0;
}

}  // namespace desktop
