/*
 * Holds the board's squares and runs a placement from drop to score. addCell checks a dropped
 * piece, moves its sprites into the board and the grid, and schedules afterAddCell, which clears
 * full lines, asks the touch board for new pieces, pays the line points and tests whether a piece
 * still fits; if none does, the revive flow starts after a delay. lastPlaced_, heldSquares_ and
 * lineStepPending_ carry a placement from the first step to the second. The grid holds plain
 * pointers to child sprites, and null means an empty cell.
 */
#include "LittleGames/TenTen/GameBoard.h"

#include <algorithm>
#include <utility>

#include "LittleGames/CMusicManager.h"
#include "LittleGames/TenTen/Reward.h"
#include "LittleGames/TenTen/TenTenGameLayer.h"
#include "LittleGames/TenTen/TouchBoard.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Ref.h"

namespace {

constexpr const char* kLineStepKey = "afterAddCell";
constexpr const char* kResurrectionKey = "onDelayResurrection";
constexpr const char* kEraseSound = "audio/1010/erase.mp3";
constexpr float kSettleSeconds = 0.1f;
constexpr float kDissolveStep = 0.06f;
constexpr float kShrinkScale = 0.2f;
constexpr float kRowShrinkSeconds = 0.15f;
constexpr float kColShrinkSeconds = 0.1f;
constexpr float kColSwellScale = 1.15f;
constexpr float kColSwellSeconds = 0.05f;
constexpr int kLinePointsFactor = 5;
constexpr float kBannerX = 0.5f;
constexpr float kBannerY = 0.66f;
constexpr int kBannerZOrder = 500;

// No range check: column -1 would name the last cell of the row below, so callers keep row and col
// inside the board.
int indexOf(int row, int col) {
    return row * GameBoard::kSide + col;
}

// The longest run of empty cells along one line, `empty` telling a cell of the line apart.
template <typename Empty>
int longestRun(Empty empty) {
    int best = 0;
    int run = 0;
    for (int i = 0; i < GameBoard::kSide; ++i) {
        run = empty(i) ? run + 1 : 0;
        best = std::max(best, run);
    }
    return best;
}

}  // namespace

// Orders by row and then column, so each row's squares stand together with the lowest column
// first. afterAddCell cuts its groups by this order and clearLine reads their ends from it.
bool comparer_row(const Pos& a, const Pos& b) {
    return a.row < b.row || (a.row == b.row && a.col < b.col);
}

bool comparer_col(const Pos& a, const Pos& b) {
    return a.col < b.col || (a.col == b.col && a.row < b.row);
}

GameBoard* GameBoard::create(const std::string& imageFile) {
    return engine::createBy<GameBoard>(
        [&](GameBoard* board) { return board->init() && board->initWithFile(imageFile); });
}

bool GameBoard::init() {
    if (!engine::Sprite::init()) return false;
    initData();
    return true;
}

void GameBoard::initData() {
    grid_.fill(nullptr);
    isGameOver_ = false;
    isPopingFlash = false;
    heldSquares_ = 0;
}

TenTenGameLayer* GameBoard::layer() const {
    return dynamic_cast<TenTenGameLayer*>(getParent());
}

engine::Sprite* GameBoard::getGird(int row, int col) const {
    return inside(row, col) ? grid_[static_cast<size_t>(indexOf(row, col))] : nullptr;
}

bool GameBoard::canClearGird(int row, int col) const {
    return getGird(row, col) != nullptr;
}

bool GameBoard::canClearRow(int row) const {
    for (int col = 0; col < kSide; ++col)
        if (!canClearGird(row, col)) return false;
    return true;
}

bool GameBoard::canClearCol(int col) const {
    for (int row = 0; row < kSide; ++row)
        if (!canClearGird(row, col)) return false;
    return true;
}

engine::Vec2 GameBoard::getPositionByRowCol(int row, int col) {
    return engine::Vec2(col * kCellSize + kCellCentre, row * kCellSize + kCellCentre);
}

// The cast cuts toward zero and nothing is clamped: a point just left of the board still gives
// column 0.
Pos GameBoard::getRowColByPosition(const engine::Vec2& point) {
    return Pos{static_cast<int>(point.y / kCellSize), static_cast<int>(point.x / kCellSize), nullptr};
}

void GameBoard::layGird(int row, int col, int image) {
    if (!inside(row, col)) return;
    engine::Sprite*& cell = grid_[static_cast<size_t>(indexOf(row, col))];
    if (cell) cell->removeFromParent();
    // Emptied before the new square is made, so a failure below leaves an empty cell and not a
    // pointer to a removed sprite.
    cell = nullptr;
    if (image <= 0) return;
    Cell* maker = Cell::create(0, false);
    engine::Sprite* square = maker ? maker->createGird(image) : nullptr;
    if (!square) return;
    square->setPosition(getPositionByRowCol(row, col));
    addChild(square);
    cell = square;
}

bool GameBoard::addCell(Cell* piece) {
    TenTenGameLayer* game = layer();
    if (!piece || !game) return false;
    // A drop that comes before the last one's line step ran settles that step first, so its full
    // lines are not left on the board.
    if (lineStepPending_) {
        // Cancelled first, or the timer would run the same step a second time.
        unschedule(kLineStepKey);
        afterAddCell();
    }
    engine::Vec2 inTray = piece->getPosition();
    engine::Node* holder = piece->getParent();
    if (holder && holder != game->getTouchBoard()) inTray += holder->getPosition();
    const engine::Vec2 p = convertToNodeSpace(inTray) +
                           engine::Vec2(0, TenTenGameLayer::kTrayRaise * game->getContentSize().height);
    const engine::Size size = getContentSize();
    if (p.x < 0 || p.y < 0 || p.x > size.width || p.y > size.height) return false;

    const engine::Vec2 head = piece->getHeadPosition();
    // headPosition is the head square's centre seen from the piece's centre, so the sum is that
    // square's centre on the board: 2.4 cells from the left gives column 2.
    const int col = static_cast<int>((head.x + p.x) / kCellSize);
    const int row = static_cast<int>((head.y + p.y) / kCellSize);
    // Written even when the drop is refused, which is why a pending step, which reads this list,
    // has to be settled above.
    lastPlaced_ = piece->getCoodsByHeadCood(Pos{row, col, nullptr});
    // The cells are all tested before a sprite moves, so a refused drop leaves the grid and the
    // piece as they were.
    for (const Pos& cell : lastPlaced_)
        if (!inside(cell.row, cell.col) || getGird(cell.row, cell.col)) return false;

    CMusicManager::getInstance()->doPlayMusic();
    bool lineFound = false;
    for (const Pos& cell : lastPlaced_) {
        engine::Sprite* square = cell.sprite;
        if (!square) continue;
        // Keeps the sprite alive between removeFromParent and addChild, when no parent holds it.
        const engine::RefPtr<engine::Sprite> kept(square);
        const engine::Vec2 inPiece = square->getPosition();
        square->removeFromParent();
        addChild(square);
        square->setPosition(p + inPiece);
        square->runAction(engine::MoveTo::create(kSettleSeconds, getPositionByRowCol(cell.row, cell.col)));
        grid_[static_cast<size_t>(indexOf(cell.row, cell.col))] = square;
        // A line becomes full only with its last square, and that square's own test sees it, so
        // testing after each one misses none.
        if (!lineFound) lineFound = canClearRow(cell.row) || canClearCol(cell.col);
    }
    // With a line found, the piece's squares are held back and paid together with the line points;
    // otherwise they are paid here and nothing is held.
    if (lineFound) {
        heldSquares_ = piece->getGirdCount();
    } else {
        heldSquares_ = 0;
        game->addScore(piece->getGirdCount());
    }
    lineStepPending_ = true;
    scheduleOnce([this](float dt) { afterAddCell(dt); }, kLineStepDelay, kLineStepKey);
    return true;
}

void GameBoard::afterAddCell(float) {
    lineStepPending_ = false;
    std::vector<Pos> rows;
    std::vector<Pos> cols;
    engine::Vec2 recorded;
    auto record = [&recorded](const Pos& entry) {
        if (recorded.x == 0 && recorded.y == 0 && entry.sprite) recorded = entry.sprite->getPosition();
    };
    // Both lists are filled before anything is cleared. Clearing a row first would empty the cell
    // it shares with a full column, and the column would no longer count.
    for (const Pos& entry : lastPlaced_) {
        if (!inside(entry.row, entry.col)) continue;
        if (canClearRow(entry.row)) {
            record(entry);
            rows.push_back(entry);
        }
        if (canClearCol(entry.col)) {
            record(entry);
            cols.push_back(entry);
        }
    }
    int lines = 0;
    // Cuts the sorted list where the line number changes and clears each group as one line. A 2x2
    // piece that completes rows 4 and 5 gives four entries, two groups and two lines.
    auto clearGroups = [&lines](std::vector<Pos>& list, bool (*order)(const Pos&, const Pos&), bool byRow,
                                auto clear) {
        std::sort(list.begin(), list.end(), order);
        std::vector<Pos> group;
        for (const Pos& entry : list) {
            if (!group.empty() && (byRow ? group.back().row != entry.row : group.back().col != entry.col)) {
                clear(group);
                ++lines;
                group.clear();
            }
            group.push_back(entry);
        }
        if (!group.empty()) {
            clear(group);
            ++lines;
        }
    };
    clearGroups(rows, comparer_row, true, [this](const std::vector<Pos>& group) { clearRow(group); });
    clearGroups(cols, comparer_col, false, [this](const std::vector<Pos>& group) { clearCol(group); });

    TenTenGameLayer* game = layer();
    // Comes before the fit test below, which reads the touch board's pieces and takes a tray with
    // none as stuck.
    if (game && game->getTouchBoard()) game->getTouchBoard()->createNextCells(false, false);

    // The placement's points are paid before a stuck board goes to the revive offer, so a clear
    // never counts for less than the same drop without it.
    if (lines >= 1) {
        // Points grow faster than the lines: 5 * n * (n + 1) gives 10, 30 and 60 for one, two and
        // three. A piece of four squares that fills two lines earns 4 + 30 = 34.
        if (game && recorded.x > 0 && recorded.y > 0)
            game->addScore(heldSquares_ + kLinePointsFactor * lines * (lines + 1));
        CMusicManager::getInstance()->playEffect(kEraseSound);
    }
    playRewardEffect(lines);

    // The grid slots are already null although the cleared sprites are still shrinking, so the
    // freed room counts.
    if (!testHasLoactionToPlayCells()) {
        CMusicManager::getInstance()->doPlayError();
        scheduleOnce([this](float dt) { onDelayResurrection(dt); }, kReviveDelay, kResurrectionKey);
    }
}

void GameBoard::playRewardEffect(int lines) {
    Reward* banner = Reward::create(lines);
    if (!banner) return;
    banner->setPosition(getContentSize().width * kBannerX, getContentSize().height * kBannerY);
    addChild(banner, kBannerZOrder);
    banner->play();
}

void GameBoard::clearRow(const std::vector<Pos>& group) {
    clearLine(group, true);
}

void GameBoard::clearCol(const std::vector<Pos>& group) {
    clearLine(group, false);
}

void GameBoard::clearLine(const std::vector<Pos>& group, bool isRow) {
    if (group.empty()) return;
    const int line = isRow ? group.front().row : group.front().col;
    const int from = isRow ? group.front().col : group.front().row;
    const int to = isRow ? group.back().col : group.back().row;
    const float shrinkSeconds = isRow ? kRowShrinkSeconds : kColShrinkSeconds;
    auto take = [&](int along) -> engine::Sprite* {
        const int row = isRow ? line : along;
        const int col = isRow ? along : line;
        engine::Sprite*& cell = grid_[static_cast<size_t>(indexOf(row, col))];
        return std::exchange(cell, nullptr);
    };
    auto shrink = [&] { return engine::ScaleTo::create(shrinkSeconds, kShrinkScale); };

    int k = 0;
    for (int along = from - 1; along >= 0; --along) {
        engine::Sprite* square = take(along);
        // A slot already emptied by a crossing row adds no delay, so the wave has no pause there.
        if (!square) continue;
        ++k;
        square->runAction(engine::Sequence::create(engine::DelayTime::create(k * kDissolveStep), shrink(),
                                                   engine::RemoveSelf::create()));
    }
    for (int along = from; along <= to; ++along) {
        if (engine::Sprite* square = take(along))
            square->runAction(engine::Sequence::create(shrink(), engine::RemoveSelf::create()));
    }
    k = 0;
    for (int along = to + 1; along < kSide; ++along) {
        engine::Sprite* square = take(along);
        if (!square) continue;
        ++k;
        if (isRow) {
            square->runAction(engine::Sequence::create(engine::DelayTime::create(k * kDissolveStep), shrink(),
                                                       engine::RemoveSelf::create()));
        } else {
            square->runAction(
                engine::Sequence::create(engine::DelayTime::create(k * kDissolveStep),
                                         engine::ScaleTo::create(kColSwellSeconds, kColSwellScale), shrink(),
                                         engine::RemoveSelf::create()));
        }
    }
}

bool GameBoard::fitsAt(const Cell* piece, int row, int col) const {
    for (const Pos& cell : piece->getCoodsByHeadCood(Pos{row, col, nullptr}))
        if (!inside(cell.row, cell.col) || getGird(cell.row, cell.col)) return false;
    return true;
}

bool GameBoard::testCanPlay_erraticCell(const Cell* piece, int height) const {
    if (!piece || height > kSide) return false;
    // The head lies in the piece's top row, so a piece three squares high can have it no lower
    // than row 2. An unknown kind has height 0, and max keeps the rows from going below 0.
    for (int row = kSide - 1; row >= std::max(height - 1, 0); --row)
        for (int col = 0; col < kSide; ++col) {
            if (getGird(row, col)) continue;
            if (fitsAt(piece, row, col)) return true;
        }
    return false;
}

int GameBoard::getMaxRow_continuousBlank() const {
    int best = 0;
    for (int row = 0; row < kSide; ++row)
        best = std::max(best, longestRun([&](int col) { return !getGird(row, col); }));
    return best;
}

int GameBoard::getMaxCol_continuousBlank() const {
    int best = 0;
    for (int col = 0; col < kSide; ++col)
        best = std::max(best, longestRun([&](int row) { return !getGird(row, col); }));
    return best;
}

bool GameBoard::fitsAnywhere(const Cell* piece, int maxRowRun, int maxColRun) const {
    return maxRowRun >= piece->getRowGirdsNum() && maxColRun >= piece->getColGirdsNum() &&
           testCanPlay_erraticCell(piece, piece->getColGirdsNum());
}

bool GameBoard::testCanPlayCell(const Cell* piece, int maxRowRun, int maxColRun) const {
    return piece && fitsAnywhere(piece, maxRowRun, maxColRun);
}

bool GameBoard::testHasLoactionToPlayCells() const {
    TenTenGameLayer* game = layer();
    // Without a layer or touch board the board is not reported as stuck, so no revive offer
    // starts.
    if (!game || !game->getTouchBoard()) return true;
    const int rowRun = getMaxRow_continuousBlank();
    const int colRun = getMaxCol_continuousBlank();
    for (const Cell* piece : game->getTouchBoard()->getNextCellsVec())
        if (piece && fitsAnywhere(piece, rowRun, colRun)) return true;
    return false;
}

bool GameBoard::testCanAllCellsPlaced() const {
    TenTenGameLayer* game = layer();
    if (!game || !game->getTouchBoard()) return true;
    const int rowRun = getMaxRow_continuousBlank();
    const int colRun = getMaxCol_continuousBlank();
    // Each piece is tested alone against the present board, so true does not say that they fit one
    // after another.
    for (const Cell* piece : game->getTouchBoard()->getNextCellsVec())
        if (piece && !fitsAnywhere(piece, rowRun, colRun)) return false;
    return true;
}

void GameBoard::onDelayResurrection(float) {
    unschedule(kResurrectionKey);
    onResurrection();
}

void GameBoard::onResurrection() {
    TenTenGameLayer* game = layer();
    if (!game) return;
    // Built on the first stuck board, when the layer is there, and then kept: the flow counts the
    // revives used, and a new one would start again from 0.
    if (!reviveReady_) {
        reviveReady_ = true;
        revive_ = ReviveFlow(game, reviveParamsOf(ReviveGame::TenTen),
                             {[this] { return layer() ? layer()->getScore() : 0; },
                              [this] {
                                  if (layer() && layer()->getTouchBoard())
                                      layer()->getTouchBoard()->setReviveCell();
                              },
                              [this] { GameOver(); }});
    }
    revive_.onResurrection();
}

void GameBoard::GameOver() {
    if (isGameOver_) return;
    // Set before the call, so a second end, even one from inside gameOver, does nothing.
    isGameOver_ = true;
    if (TenTenGameLayer* game = layer()) game->gameOver();
}
