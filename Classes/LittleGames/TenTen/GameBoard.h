#pragma once

#include <array>
#include <string>
#include <vector>

#include "LittleGames/ReviveFlow.h"
#include "LittleGames/TenTen/Cell.h"
#include "engine/scene/Sprite.h"

class TenTenGameLayer;

bool comparer_row(const Pos& a, const Pos& b);
bool comparer_col(const Pos& a, const Pos& b);

// The 10x10 field: takes or refuses a dropped piece, clears full rows and columns, pays the
// points, praises big clears, tells whether the tray's pieces still fit and offers a revive when
// none does. It lives in the game layer, which holds the score and the tray.
class GameBoard : public engine::Sprite {
public:
    static constexpr int kSide = 10;
    static constexpr float kCellSize = 65.f;
    static constexpr float kCellCentre = 31.f;
    static constexpr float kLineStepDelay = 0.1f;
    static constexpr float kReviveDelay = 1.f;

    static GameBoard* create(const std::string& imageFile);

    bool init() override;
    void initData();
    void initView() {}

    // The drop of a piece from the tray; true when it was placed.
    bool addCell(Cell* piece);
    // The line step after an accepted drop.
    void afterAddCell(float dt = 0.f);
    void clearRow(const std::vector<Pos>& group);
    void clearCol(const std::vector<Pos>& group);

    bool testHasLoactionToPlayCells() const;
    bool testCanAllCellsPlaced() const;
    bool testCanPlay_erraticCell(const Cell* piece, int height) const;
    int getMaxRow_continuousBlank() const;
    int getMaxCol_continuousBlank() const;
    bool testCanPlayCell(const Cell* piece, int maxRowRun, int maxColRun) const;

    void onDelayResurrection(float dt = 0.f);
    void onResurrection();
    void GameOver();
    void playRewardEffect(int lines);

    // The centre of a cell in board coordinates, and the cell of a point.
    static engine::Vec2 getPositionByRowCol(int row, int col);
    static Pos getRowColByPosition(const engine::Vec2& point);
    bool canClearRow(int row) const;
    bool canClearCol(int col) const;
    bool canClearGird(int row, int col) const;

    virtual bool getIsPopingFlash() const { return isPopingFlash; }
    virtual void setIsPopingFlash(bool value) { isPopingFlash = value; }

    // The square on a cell, null when the cell is empty or off the board.
    engine::Sprite* getGird(int row, int col) const;
    // Puts a square of image n on a cell (replacing what was there): how tests lay a position.
    void layGird(int row, int col, int image);
    const std::vector<Pos>& getLastPlaced() const { return lastPlaced_; }
    int getHeldSquares() const { return heldSquares_; }
    const ReviveFlow& getReviveFlow() const { return revive_; }
    ReviveFlow& getReviveFlow() { return revive_; }

private:
    TenTenGameLayer* layer() const;
    bool inside(int row, int col) const { return row >= 0 && row < kSide && col >= 0 && col < kSide; }
    bool fitsAt(const Cell* piece, int row, int col) const;
    bool fitsAnywhere(const Cell* piece, int maxRowRun, int maxColRun) const;
    void clearLine(const std::vector<Pos>& group, bool isRow);

    std::vector<Pos> lastPlaced_;
    std::array<engine::Sprite*, kSide * kSide> grid_{};  // owned by the node tree
    ReviveFlow revive_;
    bool isGameOver_ = false;
    bool isPopingFlash = false;
    int heldSquares_ = 0;
    bool lineStepPending_ = false;
    bool reviveReady_ = false;
};
