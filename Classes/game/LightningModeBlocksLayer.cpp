/*
 * Scrolls song rows down the lanes, faster with each step, and judges the taps on them. addBlocks
 * keeps the live rows filled from SongManager through addNextBlock, which stacks each row at
 * nextRowY. While the game runs, onArcadeGameUpdate moves the rows, drops played ones and asks for
 * more. onBlockTouchCheck decides which tiles accept a touch, and the start and end handlers add
 * up the score and report it. An unplayed note row that sinks too far goes to gameOverWithAni,
 * which ends the run.
 */
#include "game/LightningModeBlocksLayer.h"

#include <cmath>
#include <new>
#include <string>

#include "GameData.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/scene/NodeExit.h"
#include "song/SongManager.h"

namespace {

// Added once per update, whatever its dt: from a speed of 2, 600 updates lead to about 2.4 tile
// heights a second.
constexpr float kSpeedGrowth = 0.00066f;
constexpr float kSlideBackSeconds = 0.5f;
// A damaged song could ask for a row of any height.
constexpr float kMostUnitsPerRow = 64.f;

// Rounds a tile length up to whole units: 0.5 gives 1, 2.3 gives 3 and 100 is cut to 64. The
// negated test also turns NaN into 0, which a plain units < 0 would let through.
float wholeUnits(float tileLength) {
    const float units = std::ceil(tileLength);
    if (!(units >= 0.f)) return 0.f;
    return units > kMostUnitsPerRow ? kMostUnitsPerRow : units;
}

bool onlyRests(const SongManager::NoteList& notes) {
    for (const auto& note : notes) {
        if (!note->getIsEmpty()) return false;
    }
    return true;
}

}  // namespace

LightningModeBlocksLayer* LightningModeBlocksLayer::create(int width, int height) {
    return engine::createBy<LightningModeBlocksLayer>([&](LightningModeBlocksLayer* field) {
        field->setFieldSize(width, height);
        return field->init();
    });
}

LightningModeBlocksLayer::~LightningModeBlocksLayer() {
    engine::stopActionsAndTimers(this);
}

void LightningModeBlocksLayer::onEnter() {
    engine::Layer::onEnter();
    initView();
    armNextRow();
    initErrorListener();
}

void LightningModeBlocksLayer::initView() {
    buildLaneView([this] { addBlocks(); });
}

void LightningModeBlocksLayer::addBlocks() {
    // A rest counts as success but adds no row, so the loop goes on until enough real rows stand.
    // When the song yields no tile, another try is made only if rewindFeed succeeds.
    while (!isFeedStopped() && rows.size() < kLiveRows) {
        if (!addNextBlock() && !rewindFeed()) break;
    }
    renewRowOrder();
}

bool LightningModeBlocksLayer::addNextBlock() {
    SongManager* songs = SongManager::getInstance();
    SongManager::NoteList secondNotes;
    SongNoteModel partner;
    SongNoteModel* note = songs->nextTile(secondNotes, partner);
    if (!note || !(note->getLength() > 0.f)) return false;

    const int lane =
        getNextBlockIndex(note->noteNames.empty() ? std::string() : note->noteNames.front(), true);
    const float tileLength = note->getTileLength();
    const float rowHeight = unitHeight * wholeUnits(tileLength);

    if (note->getIsEmpty() && onlyRests(secondNotes)) {
        // A rest leaves a gap of its length; the next row may take any lane.
        nextRowY += rowHeight;
        if (songs->getIsSongFinished()) rewindFeed();
        return true;
    }

    BlockRow* row = BlockRow::create(BLOCK_NOTE);
    BlockNode* tile = BlockNode::create(note, secondNotes, BLOCK_NOTE);
    if (!row || !tile) return false;
    row->setBlockRowIndex(rowCounter);
    row->setPosition(0.f, nextRowY);
    row->setContentSize(engine::Size(unitWidth, rowHeight));
    addChild(row);
    tile->setIsLastBlock(songs->getIsSongFinished());

    const float partnerLength = partner.getTileLength();
    // Both notes must be shorter than one unit to form a pair. The second half sits two lanes
    // further, wrapping round: with four lanes, a tile in lane 3 gets its half in lane 1.
    if (tileLength < 1.f && partner.getNoteBeats() >= 1 && partnerLength > 0.f && partnerLength < 1.f) {
        // The copy belongs to the second half alone.
        engine::RefPtr<SongNoteModel> copy(SongNoteModel::create(&partner));
        // partner is a local of this call, so the half tile is given a heap copy instead.
        copy->release();
        if (BlockNode* half = BlockNode::create(copy.get(), {}, BLOCK_NOTE)) {
            const int halfLane = (lane + 2) % kLaneCount;
            half->setAssociateBlock(tile);
            half->setIsHalfBlock(true);
            half->setColIndex(halfLane);
            setUpTile(half, true);
            laneUsed[static_cast<size_t>(halfLane)] = true;
            row->addBlock(half);
        }
    }
    tile->setColIndex(lane);
    setUpTile(tile, true);
    tile->setIsHalfBlock(tileLength < 1.f);
    row->addBlock(tile);
    laneUsed[static_cast<size_t>(lane)] = true;
    noteRowMade();
    if (songs->getIsSongFinished()) rewindFeed();
    rows.pushBack(row);
    rowCounter += 1;
    nextRowY += rowHeight;
    return true;
}

// ---- running ----

void LightningModeBlocksLayer::startGame() {
    if (isStarted) return;
    isStarted = true;
    scheduleFrameUpdate();
}

void LightningModeBlocksLayer::stopGame() {
    if (!isStarted) return;
    unscheduleFrameUpdate();
    isStarted = false;
}

void LightningModeBlocksLayer::onArcadeGameUpdate(float dt) {
    if (isGameOver) return;
    GameData* data = GameData::getInstance();
    const float speed = data->getArcadeTilesSpeed();
    const float raised = speed + kSpeedGrowth;
    data->setArcadeTilesSpeed(raised);
    // Long tiles' hold bars rise with the field.
    data->setBlockMoveSpeed(raised * unitHeight);
    const float a = speed * dt * unitHeight;

    BlockRow* missed = nullptr;
    bool wanted = false;
    // Runs backwards so that erasing row i does not shift the rows still to be visited. If several
    // rows are missed in one step, the one with the lowest index ends up in missed.
    for (size_t i = rows.size(); i-- > 0;) {
        BlockRow* row = rows.at(i);
        const float y = row->getPositionY() - a;
        // With a unit of 240, an unplayed row at -235 that moves by 10 reaches -245 and is missed,
        // with a drop distance of 245. A played row three units tall scrolls on until -720.
        if (row->getBlockType() == BLOCK_NOTE && !row->getIsPlayed() && y <= -unitHeight) {
            row->setPositionY(y);
            dropDistance = std::fabs(y);
            isGameOver = true;
            missed = row;
        } else if (y > -row->getContentSize().height) {
            row->setPositionY(y);
        } else if (y <= -unitHeight && row->getIsPlayed()) {
            rows.erase(i);
            row->removeFromParent();
            wanted = true;
        }
    }
    if (missed) {
        SongManager::getInstance()->playErrorEffect();
        gameOverWithAni(missed);
    }
    // The spawn point sinks with the rows, and must do so before addBlocks, or the new rows would
    // leave a gap.
    nextRowY -= a;
    if (wanted) addBlocks();
}

void LightningModeBlocksLayer::gameOverWithAni(BlockRow* row) {
    // Rows missed together end the run once.
    if (endShown_) return;
    endShown_ = true;
    isGameOver = true;
    stopGame();
    // dropDistance is how far the missed row sank below 0, so the slide brings it back to 0.
    // nextRowY gets the same shift to stay in line with the rows.
    for (BlockRow* each : rows)
        each->runAction(engine::MoveBy::create(kSlideBackSeconds, engine::Vec2(0.f, dropDistance)));
    blinkMissedRow(row);
    nextRowY += dropDistance;
    scheduleGameOver();
}

// ---- judging ----

void LightningModeBlocksLayer::armNextRow() {
    if (BlockRow* row = getNextBlockForPlay()) row->addBlocksListener();
}

bool LightningModeBlocksLayer::onBlockTouchCheck(engine::Ref* sender) {
    auto* tile = static_cast<BlockNode*>(sender);
    const bool running = isStarted && !isGameOver;
    if (!tile) return running;
    // The start tile has to react before the game runs, whereas a note tile needs a running game
    // and must not have been played yet.
    if (tile->getBlockType() == BLOCK_START) return !isGameOver;
    if (tile->getBlockType() == BLOCK_NOTE) return running && !tile->getIsPlayed();
    return running;
}

void LightningModeBlocksLayer::onBlockTouchStarted(engine::Ref* sender) {
    if (!sender) return;
    engine::RefPtr<BlockNode> tile(static_cast<BlockNode*>(sender));
    if (tile->getBlockType() == BLOCK_START) {
        if (gameStartCallback) gameStartCallback(this);
        startGame();
        curPlayedBlockRowIndex = tile->getRowIndex();
        return;
    }
    auto* row = dynamic_cast<BlockRow*>(tile->getParent());
    const bool rowPlayed = row && row->getIsPlayed();
    if (rowPlayed) curPlayedBlockRowIndex = tile->getRowIndex();
    armNextRow();
    if (tile->getBlockType() != BLOCK_NOTE) return;
    // The first half of a pair leaves its row unplayed, so the row index waits for the second
    // half, while the tile count rises for both.
    if (!tile->getIsHalfBlock() || rowPlayed) curPlayedBlockRowIndex = tile->getRowIndex();
    curPlayedBlockCount += 1;
    // A long tile scores when its touch ends.
    if (tile->getIsLongTile()) return;
    totalScore += tile->getScore();
    if (gameScoredCallback) gameScoredCallback(this, totalScore);
}

void LightningModeBlocksLayer::onBlockTouchEnded(engine::Ref* sender) {
    auto* tile = static_cast<BlockNode*>(sender);
    // Other tiles have already scored when the touch began, so without this test they would count
    // twice.
    if (!tile || !tile->getIsLongTile()) return;
    totalScore += tile->getScore();
    if (gameScoredCallback) gameScoredCallback(this, totalScore);
}
