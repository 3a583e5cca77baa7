#pragma once

#include <vector>

#include "CSceneEx.h"
#include "platform/web/WorldBestRecordModel.h"

namespace engine {
class Texture2D;
}

// The first scene: a splash image while the seven sprite sheets load. After at least 100 ticks of
// a 0.01 s timer and the last sheet it starts the game's services and hands over to the home scene.
class LoadingScene : public CSceneEx {
public:
    static constexpr int kSheetCount = 7;
    static constexpr int kMinTicks = 100;
    static constexpr float kTickInterval = 0.01f;
    static constexpr const char* kSplashImage = "loading_bg.jpg";
    static constexpr const char* kErrorSound = "audio/error_piano.mp3";
    static constexpr const char* kLanguageList = "data/language_support.json";
    static constexpr const char* kProgressKey = "updateProgress";
    static constexpr const char* kStartGameKey = "startGame";
    static constexpr const char* kServiceConnectKey = "onDelayGameServiceConnect";
    struct Sheet {
        const char* texture;
        const char* frames;
    };
    // In the order they are requested and registered.
    static const Sheet kSheets[kSheetCount];

    LoadingScene();
    // Null (nothing created) when the scene cannot be initialised.
    static LoadingScene* create();

    void onEnter() override;
    void onExit() override;
    // The back and menu keys do nothing while loading.
    void onKeyReleased(engine::KeyCode key, engine::Event* event) override;

    void initView();
    void loadedCallback(engine::Texture2D* texture);
    void updateProgress(float dt);
    void startGame(float dt);
    void onGameServiceConnected(bool connected);
    void onDelayGameServiceConnect(float dt);

    // The answer of the world-best list: stores each record above 0 on the challenge of that id.
    static void onWorldBestRecords(bool ok, const std::vector<WorldBestRecordModel>& records);

    bool isLoaded() const { return loaded; }
    float getTicks() const { return ticks; }
    int getLoadedCount() const { return loadedCount; }

private:
    bool loaded = false;
    float ticks = 0.f;
    int loadedCount = 0;
};
