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

// The common base of the arcade tile fields: four lanes of one-unit rows over the window. It owns
// the geometry, the live rows, the start row, the lane chooser, the listener that turns a tap beside
// the next row's tiles into an error, the red error tile and the delayed game over. Row generation,
// scrolling, judging and scoring belong to the fields built on it.
//
//   auto* field = ClassicBlocksLayer::create(720, 1280);
//   field->setGameOverCallback([](BaseBlocksLayer*) { ... });  // after create: init empties them
//   scene->addChild(field);
class BaseBlocksLayer : public engine::Layer {
public:
    using GameCallback = std::function<void(BaseBlocksLayer* field)>;
    using MissingCallback = std::function<void(BlockRow* row, int column)>;

    static constexpr int kLaneCount = BlockRow::kLaneCount;

    ~BaseBlocksLayer() override;

    virtual float getWidth() const { return width; }
    virtual void setWidth(float value) { width = value; }
    virtual float getHeight() const { return height; }
    virtual void setHeight(float value) { height = value; }
    virtual bool getIsGameOver() const { return isGameOver; }
    virtual void setIsGameOver(bool value) { isGameOver = value; }
    virtual bool getIsStarted() const { return isStarted; }
    virtual void setIsStarted(bool value) { isStarted = value; }
    virtual int getCurPlayedBlockRowIndex() const { return curPlayedBlockRowIndex; }
    virtual void setCurPlayedBlockRowIndex(int value) { curPlayedBlockRowIndex = value; }
    virtual int getCurPlayedBlockCount() const { return curPlayedBlockCount; }
    virtual void setCurPlayedBlockCount(int value) { curPlayedBlockCount = value; }
    virtual void startGame() {}
    virtual void stopGame() {}
    virtual void addFirstBlock();
    virtual void onArcadeGameUpdate(float) {}
    // A wrong tap: red tile, error sound, game over one second later.
    virtual void onBlockError(BlockRow* row, int column);
    virtual void onBlockTouchStarted(engine::Ref*) {}
    virtual void onBlockTouchEnded(engine::Ref*) {}
    virtual bool onBlockTouchCheck(engine::Ref*) { return true; }

    bool init() override;
    void onExit() override;

    void setGameStartCallback(GameCallback callback) { gameStartCallback = std::move(callback); }
    void setGameProgressCallback(GameCallback callback) { gameProgressCallback = std::move(callback); }
    void setGameOverCallback(GameCallback callback) { gameOverCallback = std::move(callback); }
    void setGameMissingCallback(MissingCallback callback) { gameMissingCallback = std::move(callback); }

    // Registers the listener for taps that no tile takes; the fields call it after building rows.
    void initErrorListener();
    // The lane for a note: from its name (random without one), avoiding the last row's lanes and,
    // with `avoidOpposite`, the lanes two to their side. Clears the lane marks.
    int getNextBlockIndex(const std::string& noteName, bool avoidOpposite);
    // The lowest live note or arcade row that is not played; null when none.
    BlockRow* getNextBlockForPlay() const;
    // The run is over: reports to the scene, once.
    void onGameOver(float dt);

    // Live rows, lowest first.
    const engine::Vector<BlockRow*>& getRows() const { return rows; }
    float getUnitWidth() const { return unitWidth; }
    float getUnitHeight() const { return unitHeight; }
    float getNextRowY() const { return nextRowY; }
    int getRowCounter() const { return rowCounter; }
    // A whole pass of the song made no row, so the field stopped asking for more.
    bool isFeedStopped() const { return feedStopped_; }

protected:
    // Lanes and rows kept live.
    static constexpr size_t kLiveRows = 6;

    // What a field adds to the unit-row generator.
    struct UnitRowRules {
        // Past this row counter a note makes a single row and a double row keeps one tile; 0: none.
        int rowLimit = 0;
        // Every tile listens as soon as its row is built.
        bool armRows = false;
        // Called for each row built, with whether it is a double row.
        std::function<void(BlockRow* row, bool doubleRow)> rowBuilt;
    };

    BaseBlocksLayer() = default;
    BaseBlocksLayer(int width, int height);
    // The field's size, set before init.
    void setFieldSize(int width, int height);

    // The next note as one-unit rows; false when the song has no next note.
    bool addUnitRows(const UnitRowRules& rules);
    // The song back to its start; false (logged once, feed stopped) when a whole pass made no row.
    bool rewindFeed();
    void noteRowMade() { rewindsWithoutRow_ = 0; }
    // The field's view: start row, the rows ahead (`addBlocks`), lane separators.
    void buildLaneView(const std::function<void()>& addBlocks);
    void setUpTile(BlockNode* tile, bool withEnd);
    void scheduleFrameUpdate();
    void unscheduleFrameUpdate();
    // onGameOver after a second, armed once per run.
    void scheduleGameOver();
    // Unplayed rows are drawn above (and asked before) higher ones; played rows at the bottom.
    void renewRowOrder();
    // The row's tile blinks after a short wait: the row that was missed.
    static void blinkMissedRow(BlockRow* row);

    float width = 0.f;
    float height = 0.f;
    bool isGameOver = false;
    bool isStarted = false;
    int curPlayedBlockRowIndex = 0;
    int curPlayedBlockCount = 0;
    float unitWidth = 0.f;
    float unitHeight = 0.f;
    engine::Vector<BlockRow*> rows;
    int rowCounter = 0;
    std::array<bool, kLaneCount> laneUsed{};
    float nextRowY = 0.f;
    GameCallback gameStartCallback;
    GameCallback gameProgressCallback;
    GameCallback gameOverCallback;
    MissingCallback gameMissingCallback;
    engine::RefPtr<engine::EventListenerTouchOneByOne> errorListener;

private:
    bool onErrorTouchBegan(engine::Touch* touch);

    int rewindsWithoutRow_ = 0;
    bool feedStopped_ = false;
    bool gameOverScheduled_ = false;
    bool gameOverReported_ = false;
};
