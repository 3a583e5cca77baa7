#pragma once

#include <array>

#include "CSceneEx.h"
#include "engine/base/Ref.h"
#include "engine/base/Vector.h"

namespace engine {
class EventListenerTouchOneByOne;
class LayerColor;
class Scene;
class Sprite;
}  // namespace engine

class NumberTiled;
class zoxUILabel;

enum MOVE_DIR {
    MOVE_UP = 0,
    MOVE_DOWN = 1,
    MOVE_LEFT = 2,
    MOVE_RIGHT = 3,
};

// The 2048 game (eGameMode 16): a 4x4 board of numbered tiles that a swipe slides towards one
// edge, merging equal pairs. No revives: the run ends when no swipe can change the board.
class Two : public CSceneEx {
public:
    static constexpr int kSide = 4;
    static constexpr int kCells = kSide * kSide;
    static constexpr int kBlockerZOrder = 1000;
    static constexpr float kEndDelay = 2.f;
    static constexpr int kSwipeDeadZone = 10;

    // A new plain scene holding the built game; the launcher only pushes it.
    static engine::Scene* createScene();

    Two() = default;
    ~Two() override;

    bool init() override;
    void onEnter() override;
    void onExit() override;
    // The device back key does nothing here: only the back button leaves.
    void onkeyBack() override;

    void newNumberTiled();
    void judgeMove();
    void moveAllTiled(MOVE_DIR direction);
    void moveUp();
    void moveDown();
    void moveLeft();
    void moveRight();
    void GameOver();

    // Replaces the board by these values (cell row * 4 + column, row 0 at the bottom, 0 empty)
    // and recomputes the move flags, without ending the run: how tests lay a position.
    void layBoard(const std::array<int, kCells>& values);
    // The value in each cell, 0 for none.
    std::array<int, kCells> getBoardValues() const;
    int getScore() const { return score; }
    bool getMovePossible(MOVE_DIR direction) const { return movePossible[direction]; }
    bool getIsOver() const { return isOver_; }
    const engine::Vector<NumberTiled*>& getTiles() const { return tiles; }
    zoxUILabel* getScoreLabel() const { return scoreLabel; }
    engine::Sprite* getTileContainer() const { return tileContainer; }

private:
    bool onTouchBegan(engine::Touch* touch);
    void onTouchEnded(engine::Touch* touch);
    // The workers' one rule, towards (dRow, dColumn): lines in order, the cells of a line from
    // the destination edge inwards.
    void slide(int dRow, int dColumn);
    void removeTile(int cell);
    void popMergedTiles();
    void endRun();

    engine::LayerColor* boardLayer = nullptr;  // owned by the node tree
    engine::Sprite* tileContainer = nullptr;   // owned by the node tree
    std::array<int, kCells> board{};
    int score = 0;
    int swipeStartX = 0;
    int swipeStartY = 0;
    bool touchArmed = false;
    std::array<bool, 4> movePossible{};
    zoxUILabel* scoreLabel = nullptr;  // owned by the node tree
    engine::Vector<NumberTiled*> tiles;

    bool isOver_ = false;
    bool handedOver_ = false;
    engine::RefPtr<engine::EventListenerTouchOneByOne> touchListener_;
};
