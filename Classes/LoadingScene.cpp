/*
 * Runs the start-up sequence, from the splash image to the home scene. onEnter resets the counters
 * and calls initView, which requests the textures in the background and starts a repeating timer.
 * loadedCallback raises the loaded flag once every request has been answered, and updateProgress
 * waits for both that flag and a minimum number of ticks. startGame then brings up the services
 * and replaces the scene. A game service answer offers a second, delayed way into startGame, which
 * the same flag guards.
 */
#include "LoadingScene.h"

#include <climits>
#include <new>

#include "GameConfig.h"
#include "GameData.h"
#include "LogTags.h"
#include "MultiLanguageManager.h"
#include "challenge/ChallengesManager.h"
#include "engine/base/Log.h"
#include "engine/base/Scheduler.h"
#include "engine/scene/Director.h"
#include "engine/scene/NodeExit.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/TextureCache.h"
#include "engine/services/AudioEngine.h"
#include "home/HomeScene.h"
#include "platform/ads/CAdsDelegate.h"
#include "platform/ads/NativeAdsDelegate.h"
#include "platform/web/CWorldBestRecordManager.h"
#include "song/MIDIDriver.h"
#include "song/SongManager.h"
#include "song/SongRecordManager.h"
#include "song/ThemeManager.h"

// The row count and kSheetCount belong together: loadedCallback waits for exactly that many
// completions, and a missing row would leave null file names to be requested.
const LoadingScene::Sheet LoadingScene::kSheets[kSheetCount] = {
    {"img/home.png", "img/home.plist"},       {"img/block.png", "img/block.plist"},
    {"blocksd.png", "blocksd.plist"},         {"img/challenge.png", "img/challenge.plist"},
    {"img/effects.png", "img/effects.plist"}, {"img/game.png", "img/game.plist"},
    {"img/appwall.png", "img/appwall.plist"},
};

LoadingScene::LoadingScene() = default;

LoadingScene* LoadingScene::create() {
    return engine::createBy<LoadingScene>([](LoadingScene* scene) { return scene->init(); });
}

void LoadingScene::onEnter() {
    CSceneEx::onEnter();
    // Reset before initView, because its requests report back through these fields and a scene
    // entered again must count from zero.
    loaded = false;
    ticks = 0.f;
    loadedCount = 0;
    initView();
}

void LoadingScene::onExit() {
    unschedule(kProgressKey);
    engine::stopActionsAndTimers(this);
    CSceneEx::onExit();
}

void LoadingScene::onKeyReleased(engine::KeyCode /*key*/, engine::Event* /*event*/) {}

void LoadingScene::initView() {
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    if (engine::Sprite* splash = engine::Sprite::create(kSplashImage)) {
        // A splash picture that cannot be created is skipped, and loading goes on without it.
        splash->setScale(GameConfig::getInstance()->getBgScale());
        splash->setPosition(win.width / 2, win.height / 2);
        addChild(splash, -1);
    }

    engine::TextureCache& textures = engine::TextureCache::getInstance();
    for (const Sheet& sheet : kSheets) {
        // The reference keeps the scene alive until its last completion.
        engine::RefPtr<LoadingScene> self(this);
        textures.addImageAsync(sheet.texture,
                               [self](engine::Texture2D* texture) { self->loadedCallback(texture); });
    }
    // This lambda holds a bare pointer to the scene, unlike the texture callbacks above, so onExit
    // has to stop the timer.
    schedule([this](float dt) { updateProgress(dt); }, kTickInterval, engine::Scheduler::kRepeatForever, 0.f,
             kProgressKey);
}

// Compares the counter before raising it. With seven sheets the first six completions see 0 to 5,
// all below 6, and return; the seventh sees 6 and goes on to register the frames.
void LoadingScene::loadedCallback(engine::Texture2D* /*texture*/) {
    // Failed loads count too: the game starts without that sheet rather than never.
    if (loadedCount++ < kSheetCount - 1) return;
    engine::TextureCache& textures = engine::TextureCache::getInstance();
    engine::SpriteFrameCache& frames = engine::SpriteFrameCache::getInstance();
    // Registering after the last completion keeps the order of the table, whichever texture
    // happened to arrive first.
    for (const Sheet& sheet : kSheets) {
        if (engine::Texture2D* texture = textures.getTextureForKey(sheet.texture)) {
            frames.addSpriteFramesWithFile(sheet.frames, texture);
        } else {
            engine::logAt(engine::LogLevel::Warning, logtag::kFrame,
                          "loading: %s did not load; %s uses its own texture lookup", sheet.texture,
                          sheet.frames);
            frames.addSpriteFramesWithFile(sheet.frames);
        }
    }
    // Set last, so the game cannot start before the frames have been registered.
    loaded = true;
}

void LoadingScene::updateProgress(float dt) {
    // Counts calls, not elapsed time. The 100th call raises ticks from 99 to 100 and still
    // returns, so the 101st is the first to look at the loaded flag.
    if (ticks < kMinTicks) {
        ticks += 1.f;
        return;
    }
    if (!loaded) return;
    // Stopped first, so that a later tick cannot start the game a second time.
    unschedule(kProgressKey);
    startGame(dt);
}

void LoadingScene::startGame(float /*dt*/) {
    // Needed for the delayed service route, which does not check the flag itself. When the sheets
    // are not ready, that call does nothing and the progress timer starts the game later.
    if (!loaded) return;
    engine::AudioEngine& audio = engine::AudioEngine::getInstance();
    audio.setEffectsVolume(2.0f);
    audio.preloadEffect(kErrorSound);

    // The reply handler captures nothing from the scene, so an answer that arrives after the scene
    // has been replaced is still handled.
    CWorldBestRecordManager::getInstance()->listBestRecords(
        CWorldBestRecordManager::kSerialName,
        [](bool ok, std::vector<WorldBestRecordModel> records) { onWorldBestRecords(ok, records); });

    CAdsDelegate::getInstance()->startLoadAds();
    NativeAdsDelegate::getInstance()->onLoadNativeAds();
    SongManager::getInstance();
    // Comes before the home scene is created, so texts and pictures built there can use the chosen
    // language.
    MultiLanguageManager::getInstance()->init(kLanguageList);
    SongRecordManager::getInstance();
    MIDIDriver::getInstance()->startNoteOffUpdate();
    ThemeManager::getInstance();

    if (HomeScene* home = engine::createInstance<HomeScene>()) {
        engine::Director::getInstance()->replaceScene(home);
    }
}

void LoadingScene::onGameServiceConnected(bool /*connected*/) {
    unschedule(kStartGameKey);
    // Either answer leads to the start after half a second, since the connected flag is not read.
    // Leaving the scene cancels the wait.
    scheduleOnce([this](float dt) { onDelayGameServiceConnect(dt); }, 0.5f, kServiceConnectKey);
}

void LoadingScene::onDelayGameServiceConnect(float dt) {
    startGame(dt);
}

void LoadingScene::onWorldBestRecords(bool ok, const std::vector<WorldBestRecordModel>& records) {
    if (!ok) return;
    // Marked as synced for any successful answer, even one with an empty list.
    GameData::getInstance()->setIsWorldBestRecordSynced(true);
    for (const WorldBestRecordModel& entry : records) {
        if (entry.bestRecord < 1) continue;
        ChallengeModel* model = ChallengesManager::getInstance()->getRecord(static_cast<int>(entry.type));
        // The lookup falls back to the first challenge; that one must not take another's record.
        if (!model || model->getID() != entry.type) continue;
        // The model takes an int, so larger values are capped first: 3000000000 is stored as
        // 2147483647.
        const int64_t clamped = entry.bestRecord > INT_MAX ? INT_MAX : entry.bestRecord;
        model->setWorldBestRecord(static_cast<int>(clamped));
    }
}
