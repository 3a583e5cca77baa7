#pragma once

#include <cstdint>
#include <string>

#include "CSceneEx.h"
#include "CrownsView.h"
#include "MySprite.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/CharMapLabel.h"
#include "engine/ui/NineSliceSprite.h"
#include "game/BlocksLayer.h"
#include "gui/zoxUIProgressBar.h"
#include "home/ThemeSelectSlider.h"
#include "song/SongRecordModel.h"
#include "song/ThemeManager.h"

// The screen a song is played on: the tile field over the theme background, the score, the
// crowns and the progress bar, the song bar with the theme strip before the run, the revive
// offers after a failure and the way to the result screen with its interstitial pacing.
// In endless mode a countdown starts the field; there are no crowns, no progress and no revive,
// and the run ends on the challenge result screen.
//
//   auto* scene = engine::createBy<GameScene>([](GameScene* s) { return s->init(); });
//   if (scene) {
//       scene->setGameMode(EGAME_MODE_SONG);  // before it enters
//       engine::Director::getInstance()->pushScene(scene);
//   }
//
// The current song is loaded before the scene enters.
class GameScene : public CSceneEx {
public:
    static constexpr const char* kSongInfoName = "song_info";
    static constexpr const char* kBackButtonName = "back";
    static constexpr const char* kKeyboardTipsName = "keyboard_tips";
    static constexpr int kMaxRevives = 3;
    static constexpr int kMaxCrowns = 3;

    GameScene();
    ~GameScene() override;

    void onEnter() override;
    void onExit() override;
    // Keys reach the field only where keyboard play is offered; the back key never leaves.
    void onKeyPressed(engine::KeyCode key, engine::Event* event) override;
    void onKeyReleased(engine::KeyCode key, engine::Event* event) override;
    // The on-screen back button.
    void onkeyBack() override;

    virtual EGAME_MODE getGameMode() const { return gameMode; }
    virtual void setGameMode(EGAME_MODE mode) { gameMode = mode; }

    // The field's reports.
    void onScoreIncreasing(BlocksLayer* field, int total);
    void onGameOver(BlocksLayer* field, bool success);
    void onGameStart(BlocksLayer* field);
    void onGameProgress(BlocksLayer* field);

    // One step of the endless countdown.
    void startCountDown(engine::Node* sender);
    void onThemeSelect(THEME_TYPE type);
    // Once per scene: on to the result screen.
    void gameOver();
    // An answer of a revive offer; `event` is sent when gold is paid.
    void GameReliveDialogCallback(engine::Ref* dialog, const std::string& event, const std::string& unused);
    // The second offer after a decline near or above the best; `refreshRecord` 0 = close to it.
    void againDetermine(engine::Ref* dialog, int refreshRecord);
    void onDelayGameResume(float unused);
    void showGameOverFull();
    void onGameOverFull(bool clickClosed);

    // For the screen's tests.
    BlocksLayer* getBlocksLayer() const { return blocksLayer; }
    int getScore() const { return score; }
    int getRelivedTimes() const { return relivedTimes; }
    int getCrownsShown() const { return crownsShown; }
    bool isGameOverDone() const { return gameOverDone; }
    SongRecordModel* getSongRecord() const { return songRecord; }
    engine::Sprite* getBackground() const { return background; }
    engine::CharMapLabel* getScoreLabel() const { return scoreLabel; }
    engine::Sprite* getCountDownSprite() const { return countDownSprite; }
    engine::NineSliceSprite* getSongInfoBar() const { return songInfoBar; }
    zoxUIProgressBar* getProgressBar() const { return progressBar; }
    CrownsView* getCrownsView() const { return crownsView; }
    ThemeSelectSlider* getThemeSlider() const { return themeSlider; }
    MySprite* getBackButton() const { return backButton; }

private:
    void initView();
    void addSongInfoBar();
    void addBestScore(engine::Node* bar);
    void hideSongInfoBar();
    // The first offer was closed: end the run, or ask once more when it was near or above the best.
    void onReviveDeclined(engine::Ref* dialog);
    // The record of the current song, null without a song or record.
    static SongRecordModel* currentSongRecord();

    EGAME_MODE gameMode = EGAME_MODE_SONG;
    SongRecordModel* songRecord = nullptr;  // owned by the record manager
    // Children, owned by the tree.
    engine::Sprite* background = nullptr;
    BlocksLayer* blocksLayer = nullptr;
    int32_t score = 0;
    int32_t relivedTimes = 0;
    int32_t countDownIndex = 0;
    engine::Sprite* countDownSprite = nullptr;
    engine::CharMapLabel* scoreLabel = nullptr;
    engine::Sprite* tipsSprite = nullptr;
    engine::NineSliceSprite* songInfoBar = nullptr;
    zoxUIProgressBar* progressBar = nullptr;
    int32_t crownsShown = 0;
    int32_t songMaxScore = 0;
    int32_t songMaxTiles = 0;
    CrownsView* crownsView = nullptr;
    ThemeSelectSlider* themeSlider = nullptr;
    MySprite* backButton = nullptr;
    bool gameOverDone = false;
};
