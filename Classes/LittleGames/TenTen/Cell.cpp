/*
 * Turns a kind number into a piece: its squares, head position and size come from one table row,
 * and a sprite is made for each square. The create calls run initData and then initView;
 * rotateGird and resetCell change the kind and go through rebuild to the same initView. The list
 * squares_ is the shared state: it drives the drawing and, moved onto a head cell, says which
 * board cells the piece covers. The sprites hang under the piece, so a rebuild replaces them.
 */
#include "LittleGames/TenTen/Cell.h"

#include <array>
#include <cstdio>
#include <utility>

#include "LogTags.h"
#include "engine/base/Log.h"
#include "engine/base/Ref.h"

namespace {

constexpr const char* kSquareFrame = "tenten/cells/cell_%02d.png";
constexpr int kMaxOtherSquares = 8;

struct Offset {
    int row;
    int col;
};

struct Kind {
    int image;
    int height;  // squares in one column
    int width;   // squares in one row
    // How many entries of squares count. The unused ones stay (0, 0), so a number too high would
    // stack extra squares on the head.
    int others;
    std::array<Offset, kMaxOtherSquares> squares;  // besides the head square (0, 0)
    float headX;
    float headY;
};

// Offsets from the head square, which lies in the top row of its piece. The head position is
// minus the bounding box centre's offset from the head square, half a square counted as 32.
constexpr std::array<Kind, Cell::kKinds> kKindTable = {{
    {1, 1, 1, 0, {}, 0, 0},
    {2, 2, 1, 1, {{{-1, 0}}}, 0, 32},
    {2, 1, 2, 1, {{{0, 1}}}, -32, 0},
    {3, 2, 2, 2, {{{-1, 0}, {-1, 1}}}, -32, 32},
    {3, 2, 2, 2, {{{0, -1}, {-1, -1}}}, 32, 32},
    {3, 2, 2, 2, {{{0, 1}, {-1, 1}}}, -32, 32},
    {3, 2, 2, 2, {{{-1, 0}, {-1, -1}}}, 32, 32},
    {4, 3, 1, 2, {{{-1, 0}, {-2, 0}}}, 0, 65},
    {4, 1, 3, 2, {{{0, 1}, {0, 2}}}, -65, 0},
    {5, 2, 2, 3, {{{0, 1}, {-1, 1}, {-1, 0}}}, -32, 32},
    {6, 4, 1, 3, {{{-1, 0}, {-2, 0}, {-3, 0}}}, 0, 97.5f},
    {6, 1, 4, 3, {{{0, 1}, {0, 2}, {0, 3}}}, -97.5f, 0},
    {7, 5, 1, 4, {{{-1, 0}, {-2, 0}, {-3, 0}, {-4, 0}}}, 0, 130},
    {7, 1, 5, 4, {{{0, 1}, {0, 2}, {0, 3}, {0, 4}}}, -130, 0},
    {8, 3, 3, 4, {{{0, 1}, {0, 2}, {-1, 2}, {-2, 2}}}, -65, 65},
    {8, 3, 3, 4, {{{-1, 0}, {-2, 0}, {-2, -1}, {-2, -2}}}, 65, 65},
    {8, 3, 3, 4, {{{-1, 0}, {-2, 0}, {-2, 1}, {-2, 2}}}, -65, 65},
    {8, 3, 3, 4, {{{0, -1}, {0, -2}, {-1, -2}, {-2, -2}}}, 65, 65},
    {9, 3, 3, 8, {{{0, 1}, {0, 2}, {-1, 2}, {-2, 2}, {-2, 1}, {-2, 0}, {-1, 0}, {-1, 1}}}, -65, 65},
    {9, 2, 3, 5, {{{0, 1}, {0, 2}, {-1, 0}, {-1, 1}, {-1, 2}}}, -65, 32},
    {9, 3, 2, 5, {{{0, 1}, {-1, 0}, {-1, 1}, {-2, 0}, {-2, 1}}}, -32, 65},
    {9, 2, 3, 3, {{{-1, 0}, {-1, 1}, {-1, 2}}}, -32, 32},
    {9, 3, 2, 3, {{{0, 1}, {-1, 0}, {-2, 0}}}, -32, 65},
    {9, 2, 3, 3, {{{0, 1}, {0, 2}, {-1, 2}}}, -65, 32},
    {9, 3, 2, 3, {{{-1, 0}, {-2, 0}, {-2, -1}}}, 32, 65},
    {9, 2, 3, 3, {{{-1, 0}, {-1, -1}, {-1, -2}}}, 65, 32},
    {9, 3, 2, 3, {{{0, 1}, {-1, 1}, {-2, 1}}}, -32, 65},
    {9, 2, 3, 3, {{{-1, 0}, {0, 1}, {0, 2}}}, -32, 32},
    {9, 3, 2, 3, {{{-1, 0}, {-2, 0}, {-2, 1}}}, -32, 65},
    {9, 2, 3, 3, {{{-1, -1}, {-1, 0}, {-1, 1}}}, 0, 32},
    {4, 3, 2, 3, {{{-1, 0}, {-1, 1}, {-2, 0}}}, -32, 65},
    {9, 2, 3, 3, {{{0, 1}, {0, 2}, {-1, 1}}}, -65, 32},
    {4, 3, 2, 3, {{{-1, 0}, {-1, -1}, {-2, 0}}}, 32, 65},
    {9, 3, 2, 3, {{{-1, 0}, {-1, 1}, {-2, 1}}}, -32, 65},
    {9, 2, 3, 3, {{{-1, -1}, {-1, 0}, {0, 1}}}, 0, 32},
    {9, 3, 2, 3, {{{-1, 0}, {-1, -1}, {-2, -1}}}, 32, 65},
    {9, 2, 3, 3, {{{0, 1}, {-1, 1}, {-1, 2}}}, -65, 32},
}};

// Rotation cycles, each read forwards (and backwards for the other way); a pair is a cycle of two.
const std::vector<std::vector<int>> kRotationCycles = {
    {3, 4, 5, 6}, {14, 15, 16, 17}, {21, 22, 23, 24}, {25, 28, 27, 26}, {29, 30, 31, 32}, {1, 2},
    {7, 8},       {10, 11},         {12, 13},         {19, 20},         {33, 34},         {35, 36},
};

bool isKnown(int kind) {
    return kind >= 0 && kind < Cell::kKinds;
}

}  // namespace

// The type of the second argument picks the overload: create(0, false) leaves fileNum at -1, while
// create(0, 0) stores file number 0.
Cell* Cell::create(int kind, bool unused) {
    return engine::createBy<Cell>([&](Cell* cell) { return cell->init(kind, unused); });
}

Cell* Cell::create(int kind, int fileNumber) {
    return engine::createBy<Cell>([&](Cell* cell) {
        cell->fileNum = fileNumber;
        return cell->init(kind, false);
    });
}

bool Cell::init(int kind, bool) {
    if (!engine::Sprite::init()) return false;
    initData(kind);
    initView(false);
    return true;
}

void Cell::initData(int kind) {
    setType(kind);
    preType = kind;
    girdCount = 0;
    rotateNums = 0;
    colGirdsNum = 0;
    rowGirdsNum = 0;
}

int Cell::imageOf(int kind) {
    return isKnown(kind) ? kKindTable[static_cast<size_t>(kind)].image : 1;
}

// Appends to squares_, so the list must be empty on entry, as it is on a new piece or after
// rebuild cleared it. Kind 3, for example, gets its head at (-32, 32) and its other squares at
// (-32, -33) and (33, -33).
void Cell::initView(bool) {
    squares_.push_back(Pos{0, 0, nullptr});
    if (isKnown(type)) {
        const Kind& kind = kKindTable[static_cast<size_t>(type)];
        headPosition = engine::Vec2(kind.headX, kind.headY);
        for (int i = 0; i < kind.others; ++i)
            squares_.push_back(Pos{kind.squares[static_cast<size_t>(i)].row,
                                   kind.squares[static_cast<size_t>(i)].col, nullptr});
        colGirdsNum = kind.height;
        rowGirdsNum = kind.width;
    } else {
        // An unknown kind keeps the head square alone and leaves both size fields as they were, 0
        // on a new piece.
        engine::logAt(engine::LogLevel::Warning, logtag::kMiniGames,
                      "10x10: no piece kind %d, one square shown", type);
    }
    girdCount = static_cast<int>(squares_.size());
    heightInPixels_ = colGirdsNum * kSquareSize;
    const int image = imageOf(type);
    for (Pos& square : squares_) {
        engine::Sprite* sprite = createGird(image);
        // The entry stays in squares_ with a null sprite, so the piece still covers the right
        // cells.
        if (!sprite) continue;
        sprite->setPosition(headPosition.x + square.col * kSquareSize,
                            headPosition.y + square.row * kSquareSize);
        addChild(sprite);
        square.sprite = sprite;
    }
}

engine::Sprite* Cell::createGird(int n) const {
    char frame[48];
    std::snprintf(frame, sizeof frame, kSquareFrame, n);
    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(frame);
    if (sprite) sprite->setTag(n);
    return sprite;
}

// Adds each offset to the head without a range check, so the caller must test the cells. Kind 3
// with its head on row 5, column 4 covers (5, 4), (4, 4) and (4, 5).
std::vector<Pos> Cell::getCoodsByHeadCood(const Pos& head) const {
    std::vector<Pos> cells;
    cells.reserve(squares_.size());
    for (const Pos& square : squares_)
        cells.push_back(
            Pos{head.row + square.row, head.col + square.col, square.sprite ? square.sprite : head.sprite});
    return cells;
}

std::vector<Pos> Cell::getCoodsByHeadCood(const Pos& head, int angle) const {
    if (angle != 90 && angle != 180 && angle != 270) return getCoodsByHeadCood(head);
    std::vector<Pos> cells;
    cells.reserve(squares_.size());
    for (const Pos& square : squares_) {
        if (angle == 180) {
            cells.push_back(Pos{head.row - square.row, head.col - square.col, square.sprite});
        } else {
            cells.push_back(Pos{head.row + square.col, head.col - square.row, square.sprite});
        }
    }
    return cells;
}

int Cell::nextRotation(int kind, bool backwards) {
    for (const auto& cycle : kRotationCycles) {
        const int n = static_cast<int>(cycle.size());
        for (int i = 0; i < n; ++i) {
            if (cycle[static_cast<size_t>(i)] != kind) continue;
            // Adding n - 1 before the modulo steps back without a negative index: in {3, 4, 5, 6},
            // kind 3 backwards is (0 + 3) % 4, kind 6, and kind 6 forwards is (3 + 1) % 4, kind 3.
            // Kinds 0, 9 and 18 are in no cycle and come back unchanged.
            return cycle[static_cast<size_t>((i + (backwards ? n - 1 : 1)) % n)];
        }
    }
    return kind;
}

void Cell::rotateGird(bool backwards) {
    const int next = nextRotation(type, backwards);
    if (next == type) return;
    setType(next);
    rebuild();
}

void Cell::resetCell() {
    setLocalZOrder(0);
    setType(preType);
    rebuild();
}

// squares_ holds plain pointers to the children, so it is cleared along with them; initView would
// otherwise append to the old shape.
void Cell::rebuild() {
    rotateNums = 0;
    removeAllChildren();
    squares_.clear();
    initView(false);
}

// The copy takes the current kind as its preType too, so resetCell on it does not go back to the
// source's first kind. It has fileNum -1, its own sprites and no parent.
Cell* Cell::copySelf(bool) const {
    Cell* copy = Cell::create(type, false);
    if (!copy) return nullptr;
    copy->setPosition(getPosition());
    copy->setTag(getTag());
    copy->setLocalZOrder(getLocalZOrder());
    return copy;
}

// A circle around the centre, the same for every kind, with the point in the parent's coordinates:
// at scale 0.5 the radius is 77.5.
bool Cell::isInTouch(const engine::Vec2& point) const {
    return point.distance(getPosition()) < kTouchRadius * getScale();
}
