/*
 * Runs the sliding-number game from swipe to game over. A finished swipe becomes a direction, the
 * tiles slide and merge, the score is redrawn, a new tile is dealt and the possible moves are
 * worked out again; when none is left the run ends. `board` and `tiles` describe the same position
 * together: a cell holds 0 or the 1-based place of its tile in `tiles`, so both must change in
 * step. The merge flags last from one swipe to the next, because the pop animation reads them
 * after the slide.
 */
#include "LittleGames/Two/Two.h"

#include <cstdlib>
#include <string>

#include "GameData.h"
#include "LittleGames/CMusicManager.h"
#include "LittleGames/Tools.h"
#include "LittleGames/Two/NumberTiled.h"
#include "LogTags.h"
#include "MySprite.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Log.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/input/Touch.h"
#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/NodeExit.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "gui/zoxFunctions.h"
#include "gui/zoxUILabel.h"
#include "gui/zoxUiGlobalData.h"

namespace {

constexpr const char* kBoardImage = "2048/bjtwo.png";
constexpr const char* kScorePanel = "numberbg.png";
constexpr const char* kScoreDigits = "num_blue.png";
constexpr const char* kBackImage = "2048/tuchu2048.png";
constexpr float kBoardScale = 1.5f;
constexpr float kTopRowY = 0.93f;
constexpr float kScoreX = 0.5f;
constexpr float kBackX = 0.1f;
constexpr float kPanelScale = 1.5f;
constexpr int kPanelZOrder = 10;
constexpr int kBackZOrder = 11;
constexpr int kScoreLabelZOrder = 20;
constexpr float kKitFontSize = 30.f;
constexpr int kScoreDigitWidth = 17;
constexpr int kScoreDigitHeight = 25;
constexpr int kScoreFirstChar = '-';
constexpr float kContainerInset = 8.f;
constexpr float kPopScale = 1.2f;
constexpr float kPopSeconds = 0.1f;
constexpr float kGrowDelay = 0.15f;
constexpr float kGrowSeconds = 0.3f;

// Cells count along a row first: row 2, column 1 is cell 9.
int cellOf(int row, int column) {
    return row * Two::kSide + column;
}

bool inside(int row, int column) {
    return row >= 0 && row < Two::kSide && column >= 0 && column < Two::kSide;
}

}  // namespace

engine::Scene* Two::createScene() {
    engine::Scene* scene = engine::Scene::create();
    // The game is itself a scene type, but it is added here as a child of a plain scene.
    Two* game = engine::createInstance<Two>();
    if (!scene || !game) return nullptr;
    scene->addChild(game);
    return scene;
}

Two::~Two() = default;

bool Two::init() {
    if (!engine::Scene::init()) return false;
    const engine::Size window = engine::Director::getInstance()->getWinSize();

    boardLayer = engine::LayerColor::create(engine::Color4B(255, 255, 255, 255), window.width, window.height);
    boardLayer->setIgnoreAnchorPointForPosition(false);
    boardLayer->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    boardLayer->setPosition(window.width / 2, window.height / 2);
    boardLayer->setScale(kBoardScale);
    addChild(boardLayer, 0);

    engine::Sprite* boardImage = zox_CreateSprite(kBoardImage);
    boardImage->setPosition(perVec2(0.5f, 0.5f, boardLayer));
    boardLayer->addChild(boardImage);

    // A second copy of the board picture, fully transparent, serves as the parent of the tiles and
    // gives them their coordinate origin. An eighth of the board is half of one of its four
    // columns; the inset is taken off that, so a board 400 wide shifts the container by 400 / 8 -
    // 8 = 42.
    tileContainer = zox_CreateSprite(kBoardImage);
    tileContainer->setOpacity(0);
    const engine::Size boardSize = tileContainer->getContentSize();
    tileContainer->setPosition(
        perVec2(0.5f, 0.5f, boardLayer) +
        engine::Vec2(boardSize.width / 8 - kContainerInset, boardSize.height / 8 - kContainerInset));
    boardLayer->addChild(tileContainer);

    board.fill(0);
    // The container and the cleared board must exist before the first tile. These calls also fill
    // the move flags, without which moveAllTiled would refuse the first swipe.
    newNumberTiled();
    newNumberTiled();

    score = 0;
    engine::Sprite* panel = zox_CreateSprite(kScorePanel);
    panel->setPosition(window.width * kScoreX, window.height * kTopRowY);
    panel->setScale(kPanelScale);
    addChild(panel, kPanelZOrder);
    zoxUiGlobalData::getInstance()->m_fontSize = kKitFontSize;
    scoreLabel = zoxUILabel::create(kScoreDigits, kScoreDigitWidth, kScoreDigitHeight, kScoreFirstChar);
    if (scoreLabel) {
        scoreLabel->setString("0");
        zox_ToNodeCenter(scoreLabel, panel);
        panel->addChild(scoreLabel, kScoreLabelZOrder);
    }

    MySprite* back = MySprite::create(
        kBackImage,
        [](engine::Ref*) {
            GameData::getInstance()->showInterstitialAdForcly(
                [] { engine::Director::getInstance()->popScene(); });
        },
        CLICK_EFFECT_GRAY);
    if (back) {
        // A second tap while the interstitial closes would pop the scene below as well.
        back->setIsOnlyOnceClick(true);
        back->setPosition(perVec2(kBackX, kTopRowY, nullptr));
        addChild(back, kBackZOrder);
    }
    return true;
}

void Two::onEnter() {
    CSceneEx::onEnter();
    // Registered on entry rather than once at build, so a board that was covered still plays.
    touchListener_ = engine::EventListenerTouchOneByOne::create();
    touchListener_->onTouchBegan = [this](engine::Touch* touch, engine::Event*) {
        return onTouchBegan(touch);
    };
    touchListener_->onTouchEnded = [this](engine::Touch* touch, engine::Event*) { onTouchEnded(touch); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(touchListener_.get(), this);
    GameData::getInstance()->requestInterstitialAd();
}

// Undoes what onEnter registered. Dropping the reference as well lets the next onEnter start with
// a fresh listener.
void Two::onExit() {
    if (touchListener_) getEventDispatcher()->removeEventListener(touchListener_.get());
    touchListener_.reset();
    engine::stopActionsAndTimers(this);
    CSceneEx::onExit();
}

void Two::onkeyBack() {}

bool Two::onTouchBegan(engine::Touch* touch) {
    const engine::Vec2 at = touch->getLocation();
    swipeStartX = static_cast<int>(at.x);
    swipeStartY = static_cast<int>(at.y);
    // Armed by each new touch and disarmed by the swipe it produces, so one touch moves the board
    // at most once.
    touchArmed = true;
    return true;
}

void Two::onTouchEnded(engine::Touch* touch) {
    if (!touchArmed) return;
    const engine::Vec2 at = touch->getLocation();
    const int endX = static_cast<int>(at.x);
    const int endY = static_cast<int>(at.y);
    const int dx = endX - swipeStartX;
    const int dy = endY - swipeStartY;
    // Both axes must stay within 10 units for the touch to count as a tap: a drag of (10, 10) is
    // ignored, one of (11, 0) is a swipe to the right.
    if (std::abs(dx) <= kSwipeDeadZone && std::abs(dy) <= kSwipeDeadZone) return;
    // The flags of the last move are cleared only now, not at the end of that move, because
    // popMergedTiles still needs them after the slide to find the merged tiles.
    for (NumberTiled* tile : tiles) tile->setMergeable(true);
    touchArmed = false;
    MOVE_DIR direction;
    // The longer axis wins and a tie goes to the vertical one: (30, 30) is a swipe up.
    if (std::abs(dx) > std::abs(dy)) {
        direction = endX > swipeStartX ? MOVE_RIGHT : MOVE_LEFT;
    } else {
        direction = endY > swipeStartY ? MOVE_UP : MOVE_DOWN;
    }
    CMusicManager::getInstance()->doPlayMusic();
    moveAllTiled(direction);
}

// Deals one tile into a random empty cell, then refreshes the move flags and ends the run if no
// direction is left. The tile joins the container, `tiles` and `board` only after a cell has been
// found, so the early returns leave the position as it was.
void Two::newNumberTiled() {
    NumberTiled* tile = NumberTiled::create();
    if (!tile) {
        engine::logAt(engine::LogLevel::Warning, logtag::kMiniGames, "Two: a tile could not be made");
        return;
    }
    tile->setScale(0.f);
    // Each tile fills exactly one cell, so the empty ones number kCells less the tiles.
    const int n = kCells - static_cast<int>(tiles.size());
    if (n <= 0) return;
    const int r = std::rand() % n;
    int target = -1;
    for (int cell = 0, empties = 0; cell < kCells; ++cell) {
        // Counts empty cells until number r + 1. With 14 tiles n is 2; a draw of r = 1 skips the
        // first empty cell and takes the second.
        if (board[cell] == 0 && ++empties == r + 1) {
            target = cell;
            break;
        }
    }
    if (target < 0) return;
    tileContainer->addChild(tile);
    // The new tile's own action list drives the timing of the whole move: first the merged tiles
    // pop, then after 0.15 s this tile grows from scale 0 to full size in 0.3 s.
    tile->runAction(engine::Sequence::create(
        engine::DelayTime::create(0.f), engine::CallFunc::create([this] { popMergedTiles(); }),
        engine::DelayTime::create(kGrowDelay), engine::ScaleTo::create(kGrowSeconds, 1.f)));
    tile->moveTo(target / kSide, target % kSide);
    tiles.pushBack(tile);
    // The size after the push is the 1-based place of the tile just added, which keeps 0 free to
    // mean an empty cell.
    board[target] = static_cast<int>(tiles.size());

    // The flags must include the new tile, since it may have taken the last empty cell. While the
    // game is being built this cannot end the run: one or two tiles on a 4x4 board leave a move.
    judgeMove();
    if (!movePossible[MOVE_UP] && !movePossible[MOVE_DOWN] && !movePossible[MOVE_LEFT] &&
        !movePossible[MOVE_RIGHT])
        endRun();
}

void Two::popMergedTiles() {
    for (NumberTiled* tile : tiles) {
        // A tile that is not mergeable has just taken in another one. The tile it took in has
        // already left `tiles`, and a newly dealt tile starts out mergeable, so only the merge
        // results swell to 1.2 and shrink back.
        if (tile->getMergeable()) continue;
        tile->runAction(engine::Sequence::create(engine::ScaleTo::create(kPopSeconds, kPopScale),
                                                 engine::ScaleTo::create(kPopSeconds, 1.f)));
    }
}

// Looks at each pair of neighbours once and asks about both directions. One pair that allows a
// step is enough for the whole direction. A row 2 4 0 0 allows a move right, as the 4 can step
// into the empty cell, but not left; a row 2 2 4 8 allows both, because of the equal pair.
void Two::judgeMove() {
    movePossible.fill(false);
    // Entries are 1-based, hence the - 1, and 0 must be caught before the lookup.
    auto valueAt = [this](int cell) { return board[cell] ? tiles.at(board[cell] - 1)->getValue() : 0; };
    // `from` may move into `to`: `to` is empty and `from` is not, or both hold the same value.
    auto allows = [&](int from, int to) {
        const int a = valueAt(from);
        const int b = valueAt(to);
        return a != 0 && (b == 0 || a == b);
    };
    for (int row = 0; row < kSide; ++row) {
        for (int column = 0; column < kSide; ++column) {
            const int cell = cellOf(row, column);
            if (row + 1 < kSide) {
                const int above = cellOf(row + 1, column);
                movePossible[MOVE_UP] = movePossible[MOVE_UP] || allows(cell, above);
                movePossible[MOVE_DOWN] = movePossible[MOVE_DOWN] || allows(above, cell);
            }
            if (column + 1 < kSide) {
                const int right = cellOf(row, column + 1);
                movePossible[MOVE_RIGHT] = movePossible[MOVE_RIGHT] || allows(cell, right);
                movePossible[MOVE_LEFT] = movePossible[MOVE_LEFT] || allows(right, cell);
            }
        }
    }
}

void Two::moveAllTiled(MOVE_DIR direction) {
    // A swipe that would change nothing stops here and so does not earn a new tile either. The
    // flags must therefore match the present board, which newNumberTiled sees to after each move.
    if (isOver_ || !movePossible[direction]) return;
    switch (direction) {
        case MOVE_UP:
            moveUp();
            break;
        case MOVE_DOWN:
            moveDown();
            break;
        case MOVE_LEFT:
            moveLeft();
            break;
        case MOVE_RIGHT:
            moveRight();
            break;
    }
    if (scoreLabel) scoreLabel->setString(std::to_string(score));
    // Comes after the slide, so that the cells freed by merges count as empty in the draw.
    newNumberTiled();
}

void Two::moveUp() {
    // Row 0 is the bottom row, so up means a growing row number.
    slide(1, 0);
}

void Two::moveDown() {
    slide(-1, 0);
}

void Two::moveLeft() {
    slide(0, -1);
}

void Two::moveRight() {
    slide(0, 1);
}

// The tile nearest the destination edge goes first, so those behind it find its old cell already
// free. Moving 2 2 2 2 to the left, the second tile merges into the first, the third slides to
// column 1 and stops at the fresh 4, and the fourth slides to column 2 and merges with the third.
// The row ends as 4 4 0 0 and the score gains 4 + 4 = 8.
void Two::slide(int dRow, int dColumn) {
    const bool towardsHigh = dRow > 0 || dColumn > 0;
    for (int line = 0; line < kSide; ++line) {
        for (int k = 0; k < kSide; ++k) {
            // Towards the high edge the cells are visited 3, 2, 1, 0, otherwise 0, 1, 2, 3.
            const int along = towardsHigh ? kSide - 1 - k : k;
            int row = dRow != 0 ? along : line;
            int column = dRow != 0 ? line : along;
            if (board[cellOf(row, column)] == 0) continue;
            NumberTiled* tile = tiles.at(board[cellOf(row, column)] - 1);
            while (inside(row + dRow, column + dColumn)) {
                const int from = cellOf(row, column);
                const int to = cellOf(row + dRow, column + dColumn);
                if (board[to] == 0) {
                    board[to] = board[from];
                    board[from] = 0;
                    row += dRow;
                    column += dColumn;
                    // Row and column already name the new cell. The arguments then switch from
                    // (row, column) to (x, y), so dColumn comes before dRow.
                    tile->moveBy(row, column, dColumn, dRow);
                    continue;
                }
                NumberTiled* other = tiles.at(board[to] - 1);
                // Both flags are tested so that a tile merges at most once per swipe: 2 2 4 moved
                // left becomes 4 4, not 8.
                if (other->getValue() == tile->getValue() && tile->getMergeable() && other->getMergeable()) {
                    tile->setMergeable(false);
                    other->setMergeable(false);
                    // The points are the value of the merged tile: two 8s bring 16. They are read
                    // before removeTile, after which `tile` may no longer exist.
                    score += 2 * tile->getValue();
                    other->doubleNumber();
                    // The moving tile is the one that goes and its neighbour stays as the result.
                    // This renumbers entries of `board`, so a place read earlier is stale; the
                    // loop ends right after it.
                    removeTile(from);
                }
                break;
            }
        }
    }
}

// Takes the tile of a cell out of the tree and the list, then closes the gap in the numbering. If
// place 2 of four goes, the entries 3 and 4 become 2 and 3, matching the shifted list.
void Two::removeTile(int cell) {
    const int position = board[cell];
    if (position == 0) return;
    // Leaves the tree before the list, which still holds the tile while it is being detached.
    if (NumberTiled* tile = tiles.at(position - 1)) tile->removeFromParent();
    tiles.erase(static_cast<size_t>(position - 1));
    for (int& entry : board) {
        if (entry > position) --entry;
    }
    board[cell] = 0;
}

void Two::endRun() {
    if (isOver_) return;
    // Set at once, so moveAllTiled refuses swipes during the two seconds before GameOver.
    isOver_ = true;
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    // An invisible layer the size of the window, in front of the board and the back button, takes
    // the touches while the final position stays in view.
    engine::LayerColor* blocker =
        engine::LayerColor::create(engine::Color4B(0, 0, 0, 0), window.width, window.height);
    blocker->setIgnoreAnchorPointForPosition(false);
    blocker->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    blocker->setPosition(window.width / 2, window.height / 2);
    addChild(blocker, kBlockerZOrder);
    auto* swallow = engine::EventListenerTouchOneByOne::create();
    swallow->setSwallowTouches(true);
    swallow->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(swallow, blocker);
    blocker->runAction(engine::Sequence::create(
        engine::DelayTime::create(kEndDelay), engine::CallFunc::create([this, blocker] {
            // The touches are given back before the result is shown, not only when the layer
            // removes itself in the last step.
            getEventDispatcher()->removeEventListenersForTarget(blocker);
            GameOver();
        }),
        engine::RemoveSelf::create()));
}

void Two::GameOver() {
    if (handedOver_) return;
    handedOver_ = true;
    GameData::getInstance()->showChallengeGameOverFull(score, 0, false);
}

void Two::layBoard(const std::array<int, kCells>& values) {
    for (NumberTiled* tile : tiles) tile->removeFromParent();
    tiles.clear();
    board.fill(0);
    for (int cell = 0; cell < kCells; ++cell) {
        if (values[cell] == 0) continue;
        NumberTiled* tile = NumberTiled::create();
        if (!tile) continue;
        // Overrides the random 2 or 4 that the tile was created with.
        tile->setValue(values[cell]);
        tileContainer->addChild(tile);
        tile->moveTo(cell / kSide, cell % kSide);
        tiles.pushBack(tile);
        // Tiles are added in cell order, with the same 1-based numbering as in newNumberTiled.
        // Score and isOver_ keep their values.
        board[cell] = static_cast<int>(tiles.size());
    }
    judgeMove();
}

std::array<int, Two::kCells> Two::getBoardValues() const {
    std::array<int, kCells> values{};
    for (int cell = 0; cell < kCells; ++cell)
        values[cell] = board[cell] ? tiles.at(board[cell] - 1)->getValue() : 0;
    return values;
}
