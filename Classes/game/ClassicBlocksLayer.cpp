/*
 * Feeds, scrolls and judges the rows of the classic challenges. The start tile sets the frame
 * updates going; each later tap counts a tile, opens the next row and, in step modes, adds to
 * scrollBudget, which the updates spend as movement. Rows that leave the bottom are erased and new
 * ones fed in at nextRowY, which moves with the rows so that they line up. An unplayed row that
 * sinks a full unit below the bottom stops the run, slides the field back and schedules the
 * game-over report.
 */
#include "game/ClassicBlocksLayer.h"

#include <climits>
#include <cmath>
#include <new>

#include "GameData.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/scene/NodeExit.h"
#include "engine/services/Random.h"
#include "song/SongManager.h"

namespace {

// Classic mode ends after the start row and this many rows; every mode stops splitting notes here.
constexpr int kRowLimit = 50;
// Added once per update, not per second, so the gain follows the frame rate: 60 updates a second
// add about 0.04 to the speed each second.
constexpr float kSpeedGrowth = 0.00066f;
constexpr float kSlideBackSeconds = 0.5f;
// Frozen mode: ice only once this many tiles were tapped, on one row in five.
constexpr int kIceAfterTiles = 5;
constexpr int kIceOdds = 5;
constexpr int kIceDraw = 1;
// Hidden mode: a row is gone by the time it is this many units above the bottom.
constexpr float kHiddenUnits = 2.f;

}  // namespace

ClassicBlocksLayer* ClassicBlocksLayer::create(int width, int height) {
    return engine::createBy<ClassicBlocksLayer>([&](ClassicBlocksLayer* field) {
        field->setFieldSize(width, height);
        return field->init();
    });
}

ClassicBlocksLayer::~ClassicBlocksLayer() {
    engine::stopActionsAndTimers(this);
}

bool ClassicBlocksLayer::isStepMode() const {
    return gameMode == GM_JingDian || gameMode == GM_Relay || gameMode == GM_Timed;
}

// The first rows depend on gameMode, so the mode has to be set between create and adding the field
// to its parent.
void ClassicBlocksLayer::onEnter() {
    engine::Layer::onEnter();
    initView();
    initErrorListener();
}

void ClassicBlocksLayer::initView() {
    buildLaneView([this] { addBlocks(); });
}

void ClassicBlocksLayer::addBlocks() {
    switch (gameMode) {
        case GM_JingDian:
            while (!isFeedStopped() && rows.size() < kLiveRows && rowCounter <= kRowLimit) {
                // A successful rewind lets the loop try again; when both calls fail, the break
                // keeps it from spinning forever with too few rows.
                if (!addNextBlock() && !rewindFeed()) break;
            }
            break;
        case GM_Relay:
        case GM_None:
        case GM_Timed:
        case GM_Hidden:
        case GM_Frozen:
            while (!isFeedStopped() && rows.size() < kLiveRows) {
                if (!addNextBlock() && !rewindFeed()) break;
            }
            break;
        default:
            break;
    }
}

// Seconds until something y above its target gets there at the present speed, later acceleration
// not counted. Two units at speed 3.333 take about 0.6 s. A speed of zero, or a target already
// passed, gives 0.
float ClassicBlocksLayer::fadeSecondsTo(float y) const {
    const float speed = GameData::getInstance()->getArcadeTilesSpeed() * unitHeight;
    if (!(speed > 0.f)) return 0.f;
    const float seconds = y / speed;
    return seconds > 0.f ? seconds : 0.f;
}

bool ClassicBlocksLayer::addNextBlock() {
    UnitRowRules rules;
    rules.rowLimit = kRowLimit;
    rules.rowBuilt = [this](BlockRow* row, bool doubleRow) {
        // The count has to exceed 5, so six tapped tiles are the first to allow ice. Double rows
        // never get it.
        if (gameMode == GM_Frozen && !doubleRow && getCurPlayedBlockCount() > kIceAfterTiles &&
            engine::Random::randomInt(0, INT_MAX) % kIceOdds == kIceDraw) {
            if (BlockNode* tile = row->getBlock(row->getBlockColIndex())) tile->addIceFrozen();
        }
        // Covers rows built after the fading began; setIsHiddenStarted handles those already on
        // the field. A row placed at 6 units has 4 to travel, so at speed 3.333 it fades in about
        // 1.2 s.
        if (gameMode == GM_Hidden && isHiddenStarted) {
            row->runAction(
                engine::FadeOut::create(fadeSecondsTo(row->getPositionY() - kHiddenUnits * unitHeight)));
        }
    };
    return addUnitRows(rules);
}

void ClassicBlocksLayer::setIsHiddenStarted(bool) {
    if (gameMode != GM_Hidden) return;
    isHiddenStarted = true;
    // One duration for all unplayed rows, so they vanish together, whatever their height on the
    // screen.
    const float seconds = fadeSecondsTo(nextRowY - unitHeight);
    for (BlockRow* row : rows) {
        if (!row->getIsPlayed()) row->runAction(engine::FadeOut::create(seconds));
    }
}

void ClassicBlocksLayer::showAllRows() {
    for (BlockRow* row : rows) {
        // A fade still running would overwrite the opacity on its next step, so it is stopped
        // first.
        row->stopAllActions();
        row->setOpacity(255);
    }
}

// ---- running ----

void ClassicBlocksLayer::startGame() {
    if (isStarted) return;
    isStarted = true;
    scheduleFrameUpdate();
}

void ClassicBlocksLayer::stopGame() {
    if (!isStarted) return;
    unscheduleFrameUpdate();
    isStarted = false;
}

void ClassicBlocksLayer::onArcadeGameUpdate(float dt) {
    if (isGameOver) return;
    GameData* data = GameData::getInstance();
    const float speed = data->getArcadeTilesSpeed();
    float a = 0.f;
    if (isStepMode()) {
        // The last step may overspend the budget, and the debt comes off the next tap: 10 left and
        // a step of 16 leave -6, so a tap worth 200 brings 194.
        if (scrollBudget <= 0.f) return;
        a = speed * dt * unitHeight;
        scrollBudget -= a;
    } else {
        a = speed * dt * unitHeight;
        data->setArcadeTilesSpeed(speed + kSpeedGrowth);
    }

    bool missed = false;
    bool removed = false;
    float d = 0.f;
    // Runs from the back so that erase(i) does not shift the rows still to be visited.
    for (size_t i = rows.size(); i-- > 0;) {
        BlockRow* row = rows.at(i);
        const float y = row->getPositionY() - a;
        // A missed row stays in the list, because it has to slide back into view. Other rows go on
        // until their whole height is below the bottom.
        if (row->getBlockType() == BLOCK_ARCADE && !row->getIsPlayed() && y <= -unitHeight) {
            row->setPositionY(y);
            blinkMissedRow(row);
            if (!missed) SongManager::getInstance()->playErrorEffect();
            isGameOver = true;
            missed = true;
            // The last missed row visited, the one with the lowest index, decides the distance. At
            // y = -210 d is 210, which brings that row back to 0.
            d = std::fabs(y);
        } else if (y > -row->getContentSize().height) {
            row->setPositionY(y);
        } else {
            row->stopAllActions();
            row->removeFromParent();
            rows.erase(i);
            removed = true;
        }
    }
    nextRowY -= a;
    // Waits until the loop is done, as it adds to the list being walked, and until nextRowY has
    // moved, or new rows would sit too high.
    if (removed) addBlocks();
    if (!missed) return;

    // Several rows may pass the bottom in one frame; the run ends once.
    stopGame();
    if (gameMode == GM_Hidden) {
        // Stops every action on the rows themselves, so it has to come before the new blink and
        // the slide back.
        showAllRows();
        if (!rows.empty()) blinkMissedRow(rows.at(0));
    }
    for (BlockRow* row : rows)
        row->runAction(engine::MoveBy::create(kSlideBackSeconds, engine::Vec2(0.f, d)));
    nextRowY += d;
    scheduleGameOver();
}

// ---- judging ----

bool ClassicBlocksLayer::onBlockTouchCheck(engine::Ref* sender) {
    auto* tile = static_cast<BlockNode*>(sender);
    const bool running = isStarted && !isGameOver;
    if (!tile) return running;
    // Accepted before isStarted is set, since this very tap starts the run.
    if (tile->getBlockType() == BLOCK_START) return !isGameOver;
    if (tile->getBlockType() == BLOCK_NOTE || tile->getBlockType() == BLOCK_ARCADE) {
        // Only the row right after the last finished one counts. The index waits for the whole
        // row, so the second tile of a double row still passes.
        return running && tile->getRowIndex() == curPlayedBlockRowIndex + 1 && !tile->getIsPlayed();
    }
    return running;
}

void ClassicBlocksLayer::onBlockTouchStarted(engine::Ref* sender) {
    if (!sender) return;
    // The field may drop rows while the tile reports.
    engine::RefPtr<BlockNode> tile(static_cast<BlockNode*>(sender));
    auto* row = dynamic_cast<BlockRow*>(tile->getParent());
    if (tile->getBlockType() == BLOCK_START) {
        if (gameStartCallback) gameStartCallback(this);
        startGame();
        curPlayedBlockRowIndex = tile->getRowIndex();
    } else {
        if (row && row->getIsPlayed()) curPlayedBlockRowIndex = tile->getRowIndex();
        curPlayedBlockCount += 1;
        if (gameProgressCallback) gameProgressCallback(this);
    }
    if (gameMode != GM_None) {
        // A double row scrolls one unit like any row: each of its halves brings half of it, else
        // the row to play would sink a unit lower with every double row and leave the screen.
        const float tiles = row && row->getBlocksCount() > 1.f ? row->getBlocksCount() : 1.f;
        // Two tiles of height 200 in one row add 100 each. The start tile's tap adds its height
        // too.
        scrollBudget += tile->getContentSize().height / tiles;
    }
    // Rows get their listener one at a time, which keeps the playing order strict.
    if (BlockRow* next = getNextBlockForPlay()) next->addBlocksListener();
}

void ClassicBlocksLayer::onBlockError(BlockRow* row, int column) {
    BaseBlocksLayer::onBlockError(row, column);
    if (gameMode == GM_Hidden) showAllRows();
}
