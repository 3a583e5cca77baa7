/*
 * Owns the running application object and carries it through launch, background and exit. The
 * start hook builds it in a function-local slot that getCurrent() reads, and shutdown empties that
 * slot. Launch runs in a fixed order: asset decoding, view, search paths, banner, screen
 * adaptation and finally the loading scene. Going to the background and returning mirror each
 * other across the frame loop, the notification and the music.
 */
#include "GameApp.h"

#include <cstdlib>
#include <ctime>
#include <memory>

#include "AssetDecode.h"
#include "CSceneEx.h"
#include "CSingleton.h"
#include "CStrinCfg.h"
#include "GameConfig.h"
#include "LoadingScene.h"
#include "LogTags.h"
#include "NotificationNames.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "engine/services/AudioEngine.h"
#include "engine/services/FileUtils.h"
#include "engine/services/NotificationCenter.h"
#include "platform/CPlatformDelegate.h"

namespace {

std::unique_ptr<GameApp>& currentApp() {
    static std::unique_ptr<GameApp> app;
    return app;
}

}  // namespace

extern "C" void brisvale_app_init(void* /*jniEnv*/) {
    engine::logAt(engine::LogLevel::Info, logtag::kFrame, "main: start hook, creating the application");
    // The new object exists before the old one goes, as the shell expects one at every moment.
    std::unique_ptr<GameApp> previous = std::move(currentApp());
    // getCurrent() gives null while this constructor runs, since the old pointer was moved out
    // above.
    currentApp() = std::make_unique<GameApp>();
    previous.reset();
}

void brisvale_app_shutdown() {
    currentApp().reset();
}

GameApp* GameApp::getCurrent() {
    return currentApp().get();
}

GameApp::GameApp() {
    std::srand(static_cast<unsigned>(std::time(nullptr)));
}

GameApp::~GameApp() {
    // destroyInstance clears the pointer too, so a later lookup makes a fresh table.
    if (CSingleton<CStrinCfg>::hasInstance()) CSingleton<CStrinCfg>::destroyInstance();
    engine::AudioEngine& audio = engine::AudioEngine::getInstance();
    audio.stopAllEffects();
    audio.stopBackgroundMusic();
}

void GameApp::initGLContextAttrs() {
    engine::GLContextAttrs attrs;
    attrs.redBits = 8;
    attrs.greenBits = 8;
    attrs.blueBits = 8;
    attrs.alphaBits = 8;
    attrs.depthBits = 24;
    attrs.stencilBits = 8;
    attrs.multisamplingCount = 0;
    engine::GLView::setGLContextAttrs(attrs);
}

bool GameApp::applicationDidFinishLaunching() {
    engine::FileUtils& files = engine::FileUtils::getInstance();
    // The decoder and the png and jpg keys are set before the first scene is created, since that
    // may load images.
    files.setDataDecodeFun(zox_DataDecodeFun);
    files.setEnableDataCrypto("png", zox_AssetKey());
    files.setEnableDataCrypto("jpg", zox_AssetKey());

    std::srand(static_cast<unsigned>(std::time(nullptr)));

    engine::Director* director = engine::Director::getInstance();
    // A view that is already set is kept; otherwise one is made at 360 x 640, half the 720 x 1280
    // design size in both directions.
    if (director->getOpenGLView() == nullptr) {
        engine::GLView* view = engine::GLView::create("My Game");
        if (view) {
            view->setFrameSize(360.f, 640.f);
            director->setOpenGLView(view);
        }
    }
    director->setDisplayStats(false);

    files.addSearchPath("littleGames");
    files.addSearchPath("littleGames/config");

    CPlatformDelegate::getInstance()->setBannerIsAtTop(false);
    CPlatformDelegate::getInstance()->setBannerVisible(false);

    // Must come before getInstance(), whose first call computes the resolution from this size and
    // the view's frame.
    GameConfig::setDesignDeviceSize(engine::Size(720.f, 1280.f));
    GameConfig::getInstance();
    GameConfig::adpativeScreen();

    CSceneEx::setEnableBgColor(false);

    // Without a loading scene the director keeps what it has, and launch still reports success.
    if (LoadingScene* scene = LoadingScene::create()) director->replaceScene(scene);
    return true;
}

void GameApp::applicationDidEnterBackground() {
    engine::Director::getInstance()->stopAnimation();
    engine::NotificationCenter::getInstance().postNotification(notification::kPause);
    engine::AudioEngine::getInstance().pauseBackgroundMusic();
}

void GameApp::applicationWillEnterForeground() {
    engine::Director::getInstance()->startAnimation();
    engine::NotificationCenter::getInstance().postNotification(notification::kResume);
    engine::AudioEngine::getInstance().resumeBackgroundMusic();
}
