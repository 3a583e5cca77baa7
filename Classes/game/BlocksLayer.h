#pragma once

#include <array>
#include <functional>
#include <string>

#include "engine/base/Ref.h"
#include "engine/base/Types.h"
#include "engine/base/Vector.h"
#include "engine/input/EventListener.h"
#include "engine/scene/Layer.h"
#include "game/BlockNode.h"
#include "game/BlockRow.h"

class SongChapterModel;

// The song field's mode.
enum EGAME_MODE {
    EGAME_MODE_SONG = 0,
    EGAME_MODE_ENDLESS = 4,
    EGAME_MODE_PREVIEW = 5,
};

// The song tile field: lanes and unit rows over the game screen. It turns the song's tile feed into
// rows, scrolls them every frame, admits presses strictly in row order, shows a red tile for a wrong
// tap, ends the run when an unplayed row passes the bottom, and tells its scene through callbacks.
//
//   BlocksLayer* field = BlocksLayer::create(720, 1280, 4, 4);
//   field->setGameMode(EGAME_MODE_SONG);  // before it enters the scene
//   field->setGameOverCallback([](BlocksLayer*, bool success) { ... });
//   scene->addChild(field);
class BlocksLayer : public engine::Layer {
public:
    BlocksLayer() = default;
    using ScoredCallback = std::function<void(BlocksLayer* field, int totalScore)>;
    using GameOverCallback = std::function<void(BlocksLayer* field, bool success)>;
    using GameCallback = std::function<void(BlocksLayer* field)>;
    using GameChangeCallback = std::function<void(BlocksLayer* field, EGAME_MODE mode)>;

    static constexpr int kMaxColumns = BlockRow::kLaneCount;

    // Null (logged) for a size or lane count the field cannot hold (1 to 4 lanes, at least one row).
    static BlocksLayer* create(int width, int height, int columns, int rows);
    ~BlocksLayer() override;

    virtual bool getIsStopMove() const { return isStopMove; }
    virtual void setIsStopMove(bool value) { isStopMove = value; }
    virtual EGAME_MODE getGameMode() const { return gameMode; }
    // Endless mode makes its first row just above the top edge. Set before entering the scene.
    virtual void setGameMode(EGAME_MODE mode);
    virtual bool getIsGameOver() const { return isGameOver; }
    virtual void setIsGameOver(bool value) { isGameOver = value; }
    virtual bool getIsStarted() const { return isStarted; }
    virtual void setIsStarted(bool value) { isStarted = value; }
    virtual bool getIsPaused() const { return isPaused; }
    virtual void setIsPaused(bool value) { isPaused = value; }
    virtual int getCurPlayedBlockRowIndex() const { return curPlayedBlockRowIndex; }
    virtual void setCurPlayedBlockRowIndex(int value) { curPlayedBlockRowIndex = value; }
    virtual int getCurPlayedBlockCount() const { return curPlayedBlockCount; }
    virtual void setCurPlayedBlockCount(int value) { curPlayedBlockCount = value; }
    virtual float getCurPlayedBestSpeed() const { return curPlayedBestSpeed; }
    virtual void setCurPlayedBestSpeed(float value) { curPlayedBestSpeed = value; }
    virtual int getCurPlayTimes() const { return curPlayTimes; }
    virtual void setCurPlayTimes(int value) { curPlayTimes = value; }

    bool init() override;
    void onEnter() override;
    void onExit() override;

    void setScoredCallback(ScoredCallback callback) { scoredCallback = std::move(callback); }
    void setGameOverCallback(GameOverCallback callback) { gameOverCallback = std::move(callback); }
    void setGameStartCallback(GameCallback callback) { gameStartCallback = std::move(callback); }
    void setGameProgressCallback(GameCallback callback) { gameProgressCallback = std::move(callback); }
    void setGameChangeCallback(GameChangeCallback callback) { gameChangeCallback = std::move(callback); }

    // Starts the scroll unless it runs; the argument is not used.
    void startGame(float unused = 0.f);
    void stopGame();
    void pauseGame();
    // After a failure: marks the first unplayed tile of the lowest unplayed row; pressing it resumes.
    void reliveGame();
    void changeTheme();
    void setCurrentColor(const engine::Color3B& color);
    void pressKeyOnCol(int col);
    void releaseKeyOnCol(int col);
    // The wrong-tap rule for a point in field space.
    void touchOnError(const engine::Vec2& point);
    // The speed of a chapter (the song's first when null).
    void updateMoveSpeed(SongChapterModel* chapter);
    // The lowest unplayed note row, or with `withStartRow` note or start row; null when none.
    BlockRow* getNextBlockForPlay(bool withStartRow = false) const;

    bool onBlockTouchCheck(engine::Ref* tile);
    void onBlockTouchStarted(engine::Ref* tile);
    void onBlockTouchEnded(engine::Ref* tile);
    void updateOne(float dt);
    void onGameOver(float dt);
    void onGameSuccess(float dt);

    // Live rows, lowest first.
    const engine::Vector<BlockRow*>& getRows() const { return rows; }
    int getTotalScore() const { return totalScore; }
    float getUnitWidth() const { return unitWidth; }
    float getUnitHeight() const { return unitHeight; }
    float getNextRowY() const { return nextRowY; }
    // The feed gave nothing for a whole pass of the song and was stopped.
    bool isFeedStopped() const { return feedStopped_; }

private:
    enum class Feed { Row, Gap, Exhausted };

    // The field's size and grid, set before init.
    void setUp(int width, int height, int columns, int rows);
    void addStartRow();
    void addBlocks();
    Feed addNextBlock();
    int chooseLane(const std::string& noteName, bool avoidOpposite);
    // Back to the song's first note; false (feed stopped, logged) when a whole pass made no row.
    bool rewindFeed();
    void armNextRow();
    void scheduleScroll();
    void unscheduleScroll();
    bool onFieldTouchBegan(engine::Touch* touch);
    void setUpTile(BlockNode* tile, bool withEnd);

    bool isStopMove = false;
    EGAME_MODE gameMode = EGAME_MODE_SONG;
    bool isGameOver = false;
    bool isStarted = false;
    bool isPaused = false;
    int curPlayedBlockRowIndex = 0;
    int curPlayedBlockCount = 0;
    float curPlayedBestSpeed = 0.f;
    int curPlayTimes = 0;
    float width = 0.f;
    float height = 0.f;
    int columnCount = 0;
    int rowCount = 0;
    float unitWidth = 0.f;
    float unitHeight = 0.f;
    engine::Vector<BlockRow*> rows;
    int rowCounter = 0;
    std::array<bool, kMaxColumns> laneUsed{};
    float nextRowY = 0.f;
    ScoredCallback scoredCallback;
    int totalScore = 0;
    engine::RefPtr<engine::EventListenerTouchOneByOne> touchListener;
    GameOverCallback gameOverCallback;
    GameCallback gameStartCallback;
    GameCallback gameProgressCallback;
    GameChangeCallback gameChangeCallback;
    std::array<engine::RefPtr<BlockRow>, kMaxColumns> pressedRows;

    bool rowSinceRewind_ = false;
    bool feedStopped_ = false;
};
