/*
 * Turns a song into rows of tiles stacked upward in a four-lane field and ends the run on a wrong
 * tap. init works out the unit size and publishes it to GameData, which tiles read when they are
 * constructed, so it has to come before any row. buildLaneView lays the start row, and addUnitRows
 * appends at nextRowY, with rowCounter numbering the rows and laneUsed steering the next lane.
 * Taps that no tile claims reach the error listener, which compares them with the next unplayed
 * row; onBlockError then stops the game and schedules the report to gameOverCallback.
 */
#include "game/BaseBlocksLayer.h"

#include <climits>
#include <cmath>
#include <cstdint>

#include "GameData.h"
#include "LogTags.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Log.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/Touch.h"
#include "engine/scene/NodeExit.h"
#include "engine/scene/Sprite.h"
#include "engine/services/Random.h"
#include "game/TileLanes.h"
#include "song/SongManager.h"

namespace {

constexpr size_t kRowCapacity = 100;
// A quarter of the field each way: 720 by 1280 gives tiles of 180 by 320, four lanes across and
// four rows in view.
constexpr float kUnitShare = 0.25f;
constexpr int kStartRowZ = 10;
constexpr int kSeparatorZ = 100;
constexpr char kSeparatorImage[] = "img/game_seperator.png";
constexpr float kBlinkSeconds = 1.f;
constexpr int kBlinkTimes = 4;
constexpr float kMissBlinkDelay = 0.3f;
constexpr float kGameOverDelay = 1.f;
// A damaged song could ask for any number of rows for one note.
constexpr int kMostRowsPerNote = 64;
constexpr char kUpdateKey[] = "BaseBlocksLayer_update";
constexpr char kGameOverKey[] = "BaseBlocksLayer_gameOver";

// Rows needed for a note, rounded up: 2.3 tiles give 3 rows. The negated test also catches a
// length that is not a number and gives 0 for it; beyond 64 the result is cut.
int wholeTiles(float tileLength) {
    const float tiles = std::ceil(tileLength);
    if (!(tiles >= 0.f)) return 0;
    if (tiles > static_cast<float>(kMostRowsPerNote)) {
        engine::logAt(engine::LogLevel::Warning, logtag::kGame,
                      "BaseBlocksLayer: a note of %g tiles is cut to %d rows",
                      static_cast<double>(tileLength), kMostRowsPerNote);
        return kMostRowsPerNote;
    }
    return static_cast<int>(tiles);
}

std::string firstName(const SongNoteModel* note) {
    return note->noteNames.empty() ? std::string() : note->noteNames.front();
}

}  // namespace

BaseBlocksLayer::BaseBlocksLayer(int width, int height) {
    setFieldSize(width, height);
}

void BaseBlocksLayer::setFieldSize(int width, int height) {
    this->width = static_cast<float>(width);
    this->height = static_cast<float>(height);
    setContentSize(engine::Size(this->width, this->height));
}

BaseBlocksLayer::~BaseBlocksLayer() {
    if (errorListener) getEventDispatcher()->removeEventListener(errorListener.get());
}

bool BaseBlocksLayer::init() {
    if (!engine::Layer::init()) return false;
    isGameOver = false;
    isStarted = false;
    rows.clear();
    rows.reserve(kRowCapacity);
    unitWidth = width * kUnitShare;
    unitHeight = height * kUnitShare;
    // BlockNode copies these two values in its constructor, so tiles made before this point would
    // keep another size.
    GameData::getInstance()->setBlockUnitWidth(unitWidth);
    GameData::getInstance()->setBlockUnitHeight(unitHeight);
    gameStartCallback = nullptr;
    gameProgressCallback = nullptr;
    gameOverCallback = nullptr;
    gameMissingCallback = nullptr;
    nextRowY = unitHeight;
    curPlayedBlockRowIndex = 0;
    curPlayedBlockCount = 0;
    rowCounter = 0;
    setContentSize(engine::Size(width, height));
    return true;
}

void BaseBlocksLayer::onExit() {
    rows.clear();
    if (errorListener) getEventDispatcher()->removeEventListener(errorListener.get());
    getEventDispatcher()->removeEventListenersForTarget(this, false);
    engine::stopActionsAndTimers(this);
    engine::Layer::onExit();
}

// ---- building ----

void BaseBlocksLayer::setUpTile(BlockNode* tile, bool withEnd) {
    tile->setTouchStartCallback([this](engine::Ref* sender) { onBlockTouchStarted(sender); });
    tile->setTouchCheckCallback([this](engine::Ref* sender) { return onBlockTouchCheck(sender); });
    if (withEnd) tile->setTouchEndCallback([this](engine::Ref* sender) { onBlockTouchEnded(sender); });
}

void BaseBlocksLayer::addFirstBlock() {
    BlockRow* row = BlockRow::create(BLOCK_START);
    BlockNode* tile = BlockNode::create(BLOCK_START);
    if (!row || !tile) return;
    row->setBlockRowIndex(rowCounter);
    row->setContentSize(engine::Size(width, unitHeight));
    row->setPosition(0.f, nextRowY);
    addChild(row, kStartRowZ);
    const int lane = startTileLane(kLaneCount);
    tile->setColIndex(lane);
    setUpTile(tile, false);
    row->addBlock(tile);
    rows.pushBack(row);
    nextRowY += unitHeight;
    // Marked so that the lane chooser can keep the first song tile out of the start tile's lane.
    laneUsed[static_cast<size_t>(lane)] = true;
    rowCounter += 1;
}

void BaseBlocksLayer::buildLaneView(const std::function<void()>& addBlocks) {
    setContentSize(engine::Size(width, height));
    addFirstBlock();
    if (addBlocks) addBlocks();
    // Borders lie between lanes, so the count starts at 1: with lanes of 180 they stand at 180,
    // 360 and 540. A missing picture costs its line and nothing else.
    for (int i = 1; i < kLaneCount; ++i) {
        engine::Sprite* separator = engine::Sprite::create(kSeparatorImage);
        if (!separator) continue;
        separator->setAnchorPoint(engine::Vec2(0.5f, 0.f));
        separator->setColor(engine::Color3B::white());
        separator->setPosition(unitWidth * static_cast<float>(i), 0.f);
        const float imageHeight = separator->getContentSize().height;
        separator->setScaleY(imageHeight > 0.f ? height / imageHeight : 1.f);
        addChild(separator, kSeparatorZ);
    }
}

int BaseBlocksLayer::getNextBlockIndex(const std::string& noteName, bool avoidOpposite) {
    return chooseTileLane(laneUsed, kLaneCount, noteName, avoidOpposite);
}

bool BaseBlocksLayer::rewindFeed() {
    // noteRowMade puts the count back to 0, so reaching 1 here means that no row was made since
    // the last rewind. The first rewind is allowed; a second with no row in between stops the
    // feed.
    if (rewindsWithoutRow_ >= 1) {
        // A song with no tile at all (missing, empty or only rests) would be asked again for ever.
        if (!feedStopped_)
            engine::logAt(engine::LogLevel::Warning, logtag::kGame,
                          "BaseBlocksLayer: the song gives no tiles; the field stops feeding");
        feedStopped_ = true;
        return false;
    }
    rewindsWithoutRow_ += 1;
    SongManager::getInstance()->reset();
    return true;
}

// Takes one note from the song. Two short notes that come merged share one row in two lanes;
// otherwise the note gets a row for each started tile of its length, with the accompaniment dealt
// out among them. Returns true even when no row could be created, since the note has been used up.
bool BaseBlocksLayer::addUnitRows(const UnitRowRules& rules) {
    SongManager* songs = SongManager::getInstance();
    SongManager::NoteList secondNotes;
    SongNoteModel partner;
    SongNoteModel* note = songs->nextTile(secondNotes, partner);
    if (!note || !(note->getLength() > 0.f)) return false;

    const std::string name = firstName(note);
    int lane = getNextBlockIndex(name, true);
    const int count = wholeTiles(note->getTileLength());
    const float partnerLength = partner.getTileLength();
    const bool limited = rules.rowLimit > 0 && rowCounter > rules.rowLimit;

    // Every merged pair of short notes gets a double row, so the partner is heard.
    if (partner.getNoteBeats() >= 1 && partnerLength > 0.f && partnerLength < 1.f &&
        note->getTileLength() < 1.f) {
        BlockRow* row = BlockRow::create(BLOCK_ARCADE);
        BlockNode* tile = BlockNode::create(note, secondNotes, BLOCK_ARCADE);
        if (row && tile) {
            row->setBlockRowIndex(rowCounter);
            row->setPosition(0.f, nextRowY);
            row->setContentSize(engine::Size(unitWidth, unitHeight));
            addChild(row);
            tile->setIsLastBlock(songs->getIsSongFinished());
            tile->setColIndex(lane);
            tile->setIsHalfBlock(true);
            setUpTile(tile, true);
            row->addBlock(tile);
            if (!limited) {
                // The copy belongs to the second half alone.
                engine::RefPtr<SongNoteModel> copy(SongNoteModel::create(&partner));
                copy->release();
                if (BlockNode* half = BlockNode::create(copy.get(), {}, BLOCK_NOTE)) {
                    // Two lanes over, wrapping round: lane 1 pairs with 3, and 3 with 1, so the
                    // halves are not side by side.
                    const int halfLane = (lane + 2) % kLaneCount;
                    // The link lets BlockNode swap the two notes if this half is pressed first, so
                    // the earlier note still sounds first.
                    half->setAssociateBlock(tile);
                    half->setIsHalfBlock(true);
                    half->setColIndex(halfLane);
                    setUpTile(half, true);
                    row->addBlock(half);
                    laneUsed[static_cast<size_t>(halfLane)] = true;
                }
            }
            if (rules.armRows) row->addBlocksListener();
            rows.pushBack(row);
            rowCounter += 1;
            nextRowY += unitHeight;
            noteRowMade();
            if (rules.rowBuilt) rules.rowBuilt(row, true);
        }
    } else {
        // Beats per row, by whole division. The test keeps a count of 0 from dividing by zero; the
        // loop then builds nothing.
        const int share = count > 0 ? note->getNoteBeats() / count : 0;
        size_t nextSecond = 0;
        int consumedBeats = 0;
        for (int i = 1; i <= count; ++i) {
            // The limit is not tested for the first row, so a note past it still gets one row.
            if (i > 1 && rules.rowLimit > 0 && rowCounter > rules.rowLimit) break;
            if (i > 1) lane = getNextBlockIndex(name, true);
            SongManager::NoteList accompaniment;
            bool first = true;
            // Row i consumes accompaniment up to share * i beats and puts the first note it meets
            // on its tile. With 4 beats over 2 rows the share is 2: of four one-beat notes, row 1
            // passes two and carries the first, row 2 passes the others and carries the third.
            while (nextSecond < secondNotes.size() && consumedBeats < share * i) {
                SongNoteModel* second = secondNotes[nextSecond].get();
                consumedBeats += second->getNoteBeats();
                if (first) accompaniment.push_back(secondNotes[nextSecond]);
                first = false;
                ++nextSecond;
            }
            BlockRow* row = BlockRow::create(BLOCK_ARCADE);
            // The main note sounds with the first row; later rows carry accompaniment alone.
            // BLOCK_ARCADE makes BlockNode build a one-unit tile whatever the note's length.
            BlockNode* tile = BlockNode::create(i == 1 ? note : nullptr, accompaniment, BLOCK_ARCADE);
            if (!row || !tile) break;
            row->setBlockRowIndex(rowCounter);
            row->setPosition(0.f, nextRowY);
            row->setContentSize(engine::Size(unitWidth, unitHeight));
            addChild(row);
            rows.pushBack(row);
            tile->setIsLastBlock(songs->getIsSongFinished() && i == count);
            tile->setColIndex(lane);
            setUpTile(tile, true);
            row->addBlock(tile);
            if (rules.armRows) row->addBlocksListener();
            laneUsed[static_cast<size_t>(lane)] = true;
            rowCounter += 1;
            nextRowY += unitHeight;
            noteRowMade();
            if (rules.rowBuilt) rules.rowBuilt(row, false);
        }
    }
    // Comes after the tiles have read getIsSongFinished for their last-block flag, because the
    // rewind resets the song.
    if (songs->getIsSongFinished()) rewindFeed();
    // Needed for the double row, whose branch marks the second half's lane alone.
    laneUsed[static_cast<size_t>(lane)] = true;
    return true;
}

void BaseBlocksLayer::renewRowOrder() {
    const size_t n = rows.size();
    for (size_t i = 0; i < n; ++i) {
        BlockRow* row = rows.at(i);
        // Scene-graph listeners are asked from the top down, so of six unplayed rows the lowest
        // gets 6 and the highest 1. Played rows drop to 0, under the waiting ones.
        row->setLocalZOrder(row->getIsPlayed() ? 0 : static_cast<int>(n - i));
    }
}

// ---- running ----

void BaseBlocksLayer::scheduleFrameUpdate() {
    schedule([this](float dt) { onArcadeGameUpdate(dt); }, kUpdateKey);
}

void BaseBlocksLayer::unscheduleFrameUpdate() {
    unschedule(kUpdateKey);
}

void BaseBlocksLayer::scheduleGameOver() {
    if (gameOverScheduled_) return;
    gameOverScheduled_ = true;
    scheduleOnce([this](float dt) { onGameOver(dt); }, kGameOverDelay, kGameOverKey);
}

void BaseBlocksLayer::onGameOver(float) {
    // Set before the guard, so a repeated end still leaves the field stopped.
    isGameOver = true;
    isStarted = false;
    // Two ends in one run (a wrong tap and a drop in the same second) report once.
    if (gameOverReported_) return;
    gameOverReported_ = true;
    if (gameOverCallback) gameOverCallback(this);
}

void BaseBlocksLayer::blinkMissedRow(BlockRow* row) {
    if (!row) return;
    row->runAction(engine::Sequence::create(engine::DelayTime::create(kMissBlinkDelay),
                                            engine::Blink::create(kBlinkSeconds, kBlinkTimes)));
}

// ---- judging ----

BlockRow* BaseBlocksLayer::getNextBlockForPlay() const {
    for (BlockRow* row : rows) {
        if (!row) continue;
        const BLOCK_TYPE type = row->getBlockType();
        if ((type == BLOCK_NOTE || type == BLOCK_ARCADE) && !row->getIsPlayed()) return row;
    }
    return nullptr;
}

void BaseBlocksLayer::initErrorListener() {
    // onExit unregisters the listener but keeps the object, so a later call builds and registers a
    // fresh one, while a call during registration does nothing.
    if (errorListener && errorListener->isRegistered()) return;
    errorListener = engine::EventListenerTouchOneByOne::create();
    errorListener->setSwallowTouches(true);
    errorListener->onTouchBegan = [this](engine::Touch* touch, engine::Event*) {
        return onErrorTouchBegan(touch);
    };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(errorListener.get(), this);
}

// Judges a tap that the tiles left unclaimed. It counts as an error when the game runs and the
// point lies at the height of the next row to play; taps higher or lower are ignored. The answer
// is false on each path, so the touch is not claimed here.
bool BaseBlocksLayer::onErrorTouchBegan(engine::Touch* touch) {
    if (isGameOver || !touch) return false;
    const engine::Vec2 point = convertToNodeSpace(touch->getLocation());
    const engine::Size& size = getContentSize();
    if (!engine::Rect(0.f, 0.f, size.width, size.height).containsPoint(point) || !isStarted) return false;
    BlockRow* row = getNextBlockForPlay();
    if (!row) return false;
    const float bottom = row->getPositionY();
    if (point.y < bottom || point.y > bottom + row->getContentSize().height) return false;
    const float laneWidth = GameData::getInstance()->getBlockUnitWidth();
    // With lanes of 180, x = 400 gives 2.2 and so lane 2; x = 720 gives 4 and is brought back to 3
    // below.
    int column = laneWidth > 0.f ? static_cast<int>(point.x / laneWidth) : 0;
    // The right edge itself belongs to the last lane.
    if (column >= kLaneCount) column = kLaneCount - 1;
    // Keeps the row alive through both calls, since the callback may make the field drop it.
    engine::RefPtr<BlockRow> keep(row);
    if (gameMissingCallback) gameMissingCallback(row, column);
    onBlockError(row, column);
    return false;
}

void BaseBlocksLayer::onBlockError(BlockRow* row, int column) {
    if (!row) return;
    // Set before stopGame, so that further taps are refused from here on and an overriding
    // stopGame already sees the run as over.
    isGameOver = true;
    stopGame();
    SongManager::getInstance()->playErrorEffect();
    if (BlockNode* error = BlockNode::create(BLOCK_ERROR)) {
        error->setAnchorPoint(engine::Vec2::zero());
        error->setColIndex(column);
        row->addBlock(error);
        error->runAction(engine::Sequence::create(engine::Blink::create(kBlinkSeconds, kBlinkTimes),
                                                  engine::RemoveSelf::create()));
    }
    scheduleGameOver();
}
