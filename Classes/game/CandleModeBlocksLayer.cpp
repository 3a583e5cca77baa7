/*
 * Runs a field of unit rows that are all armed as soon as they are made and may be played in any
 * order. onArcadeGameUpdate lowers the rows at a growing speed, hands each unplayed row that drops
 * out to tileDropCallback, and refills through addBlocks. That callback may end the run with
 * gameOverWithAni, which slides the rows back by dropDistance and schedules the report. Tile
 * presses pass through onBlockTouchCheck before onBlockTouchStarted counts them.
 */
#include "game/CandleModeBlocksLayer.h"

#include <cmath>
#include <new>

#include "GameData.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/scene/NodeExit.h"
#include "song/SongManager.h"

namespace {

// In unit heights per second, added once per frame without regard to the frame's duration.
constexpr float kSpeedGrowth = 0.00066f;
constexpr float kSlideBackSeconds = 0.5f;
constexpr char kDropSound[] = "audio/tileDrop.mp3";

}  // namespace

CandleModeBlocksLayer* CandleModeBlocksLayer::create(int width, int height) {
    return engine::createBy<CandleModeBlocksLayer>([&](CandleModeBlocksLayer* field) {
        field->setFieldSize(width, height);
        return field->init();
    });
}

void CandleModeBlocksLayer::onEnter() {
    engine::Layer::onEnter();
    initView();
    initErrorListener();
}

void CandleModeBlocksLayer::onExit() {
    engine::stopActionsAndTimers(this);
    BaseBlocksLayer::onExit();
}

void CandleModeBlocksLayer::initView() {
    buildLaneView([this] { addBlocks(); });
}

void CandleModeBlocksLayer::addBlocks() {
    // A failed addNextBlock is followed by a rewind and another try; the loop gives up when the
    // rewind is refused too, so a song without rows cannot hold it for ever.
    while (!isFeedStopped() && rows.size() < kLiveRows) {
        if (!addNextBlock() && !rewindFeed()) break;
    }
    renewRowOrder();
}

bool CandleModeBlocksLayer::addNextBlock() {
    UnitRowRules rules;
    rules.armRows = true;
    return addUnitRows(rules);
}

// ---- running ----

void CandleModeBlocksLayer::startGame() {
    if (isStarted) return;
    isStarted = true;
    scheduleFrameUpdate();
}

void CandleModeBlocksLayer::stopGame() {
    if (!isStarted) return;
    unscheduleFrameUpdate();
    isStarted = false;
}

void CandleModeBlocksLayer::onArcadeGameUpdate(float dt) {
    if (isGameOver) return;
    GameData* data = GameData::getInstance();
    const float speed = data->getArcadeTilesSpeed();
    data->setArcadeTilesSpeed(speed + kSpeedGrowth);
    // This step still uses the old speed. At speed 3, a frame of 0.016 s and a unit of 320 the
    // rows move 15.36.
    const float a = speed * dt * unitHeight;

    bool wanted = false;
    for (size_t i = rows.size(); i-- > 0;) {
        // Holds the row through the erase and the callback, either of which may drop other
        // references to it.
        engine::RefPtr<BlockRow> row(rows.at(i));
        const float y = row->getPositionY() - a;
        if (row->getBlockType() == BLOCK_ARCADE && !row->getIsPlayed() && y <= -unitHeight) {
            row->setPositionY(y);
            // Set before the callback, because gameOverWithAni reads it for the slide: a row
            // dropped at -330 is brought back by 330, to a bottom of 0.
            dropDistance = std::fabs(y);
            rows.erase(i);
            wanted = true;
            if (tileDropCallback) tileDropCallback(row.get(), row->getBlockColIndex());
            // The drop ended the run: the rows stay where the slide-back takes them.
            if (isGameOver) return;
        } else if (y > -row->getContentSize().height) {
            row->setPositionY(y);
        } else if (y <= -unitHeight && row->getIsPlayed()) {
            rows.erase(i);
            row->removeFromParent();
            wanted = true;
        }
    }
    nextRowY -= a;
    if (wanted) addBlocks();
}

void CandleModeBlocksLayer::gameOverWithAni(BlockRow* row) {
    // Rows dropping together end the run once.
    if (endShown_) return;
    endShown_ = true;
    isGameOver = true;
    stopGame();
    const engine::Vec2 back(0.f, dropDistance);
    for (BlockRow* each : rows) each->runAction(engine::MoveBy::create(kSlideBackSeconds, back));
    // The dropped row has already left the list, so the loop above does not reach it and it needs
    // a slide of its own.
    if (row) {
        blinkMissedRow(row);
        row->runAction(engine::MoveBy::create(kSlideBackSeconds, back));
    }
    nextRowY += dropDistance;
    scheduleGameOver();
}

// ---- judging ----

bool CandleModeBlocksLayer::onBlockTouchCheck(engine::Ref* sender) {
    auto* tile = static_cast<BlockNode*>(sender);
    const bool running = isStarted && !isGameOver;
    if (!tile) return running;
    if (tile->getBlockType() == BLOCK_START) return !isGameOver;
    // No row index is compared here, so an unplayed tile of a higher row is accepted before a
    // lower one.
    if (tile->getBlockType() == BLOCK_ARCADE) return running && !tile->getIsPlayed();
    return running;
}

void CandleModeBlocksLayer::onBlockTouchStarted(engine::Ref* sender) {
    if (!sender) return;
    engine::RefPtr<BlockNode> tile(static_cast<BlockNode*>(sender));
    if (tile->getBlockType() == BLOCK_START) {
        if (gameStartCallback) gameStartCallback(this);
        startGame();
        curPlayedBlockRowIndex = tile->getRowIndex();
        return;
    }
    auto* row = dynamic_cast<BlockRow*>(tile->getParent());
    // The row index moves on when the whole row is played, while the count below rises with each
    // tile.
    if (row && row->getIsPlayed()) curPlayedBlockRowIndex = tile->getRowIndex();
    curPlayedBlockCount += 1;
    if (gameProgressCallback) gameProgressCallback(this);
}

void CandleModeBlocksLayer::onBlockError(BlockRow* row, int column) {
    if (!row) return;
    SongManager::getInstance()->playEffect(kDropSound);
    if (BlockNode* error = BlockNode::create(BLOCK_ERROR)) {
        error->setAnchorPoint(engine::Vec2::zero());
        // The lane has to be set before addBlock places the tile. Being an error tile, it is shown
        // without entering the row's lanes, so it does not change whether the row counts as
        // played.
        error->setColIndex(column);
        row->addBlock(error);
    }
}
