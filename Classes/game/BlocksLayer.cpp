/*
 * Runs a lane field of falling tiles, from the song's feed to the final report. addBlocks pulls
 * notes until enough rows are live, and each new row is stacked at nextRowY, which moves with the
 * rows so that the next one lands in its proper place. updateOne lowers everything, drops rows
 * that have left the screen, refills, and detects a miss or a finished song. Taps and key presses
 * are judged against the lowest unplayed row, and curPlayedBlockRowIndex carries the playing order
 * from one press to the next. The mode must be set before onEnter, which builds the first rows
 * from it.
 */
#include "game/BlocksLayer.h"
#include "game/TileLanes.h"

#include <climits>
#include <cmath>
#include <cstdint>
#include <new>

#include "GameData.h"
#include "LogTags.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Log.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/NodeExit.h"
#include "engine/scene/Sprite.h"
#include "engine/services/Random.h"
#include "song/SongChapterModel.h"
#include "song/SongModel.h"
#include "song/SongPeriodModel.h"

namespace {

// Rows kept live beyond the visible ones, so the next rows are ready above the screen.
constexpr int kRowsAhead = 2;
constexpr size_t kRowCapacity = 100;
constexpr float kPreviewSpeed = 600.f;
// Endless mode: start speed and growth per frame, in unit heights.
constexpr float kEndlessStartUnits = 3.333f;
// Added once per frame whatever the frame's duration, so the gain per second follows the frame
// rate: with a unit height of 320 it is 0.2112 a frame, about 12.7 a second at 60 frames.
constexpr float kEndlessGrowthUnits = 0.00066f;
constexpr float kBaseBpm = 120.f;
constexpr float kLoopSpeedUp = 0.2f;
constexpr float kMissBlinkDelay = 0.3f;
constexpr float kBlinkSeconds = 1.f;
constexpr int kBlinkTimes = 4;
constexpr float kSlideBackSeconds = 0.5f;
// Longer than kSlideBackSeconds, so the rows have slid back before the scene hears of a miss.
constexpr float kReportDelay = 1.f;
constexpr int kSeparatorZ = 1;
constexpr char kSeparatorImage[] = "img/game_seperator.png";
constexpr char kScrollKey[] = "BlocksLayer_scroll";
constexpr char kGameOverKey[] = "BlocksLayer_gameOver";
constexpr char kGameSuccessKey[] = "BlocksLayer_gameSuccess";

// Rounds a tile length up to whole unit rows: 0.5 gives 1 and 2.25 gives 3. The negated test also
// catches NaN, which becomes 0, and the cap keeps the float within what an int can hold before the
// cast.
int wholeTiles(float tileLength) {
    const float tiles = std::ceil(tileLength);
    if (!(tiles >= 0.f)) return 0;
    return tiles >= static_cast<float>(INT_MAX / 2) ? INT_MAX / 2 : static_cast<int>(tiles);
}

// An empty list counts as rests, so a note without second notes is judged by its main note alone.
bool onlyRests(const SongManager::NoteList& notes) {
    for (const auto& note : notes) {
        if (!note->getIsEmpty()) return false;
    }
    return true;
}

}  // namespace

BlocksLayer* BlocksLayer::create(int width, int height, int columns, int rows) {
    // The lane limit matches the fixed size of laneUsed, pressedRows and a row's own lanes, which
    // are indexed by lane. Positive sizes and counts also keep the divisions in setUp valid.
    if (width <= 0 || height <= 0 || columns < 1 || columns > kMaxColumns || rows < 1) {
        engine::logAt(engine::LogLevel::Warning, logtag::kGame,
                      "BlocksLayer: cannot make a %dx%d field of %d lanes and %d rows", width, height,
                      columns, rows);
        return nullptr;
    }
    return engine::createBy<BlocksLayer>([&](BlocksLayer* field) {
        field->setUp(width, height, columns, rows);
        return field->init();
    });
}

void BlocksLayer::setUp(int width, int height, int columns, int rows) {
    this->width = static_cast<float>(width);
    this->height = static_cast<float>(height);
    columnCount = columns;
    rowCount = rows;
    // A 720x1280 field with 4 lanes and 4 rows has units of 180x320. They are also published in
    // GameData, which is shared, so the field set up last decides them.
    unitWidth = static_cast<float>(width) / static_cast<float>(columns);
    unitHeight = static_cast<float>(height) / static_cast<float>(rows);
    GameData::getInstance()->setBlockUnitWidth(unitWidth);
    GameData::getInstance()->setBlockUnitHeight(unitHeight);
    nextRowY = unitHeight;
}

BlocksLayer::~BlocksLayer() {
    if (touchListener) getEventDispatcher()->removeEventListener(touchListener.get());
}

bool BlocksLayer::init() {
    if (!engine::Layer::init()) return false;
    touchListener = engine::EventListenerTouchOneByOne::create();
    touchListener->setSwallowTouches(true);
    // The lambda holds a plain pointer to the field, so the listener has to leave the dispatcher
    // before the field dies; onExit and the destructor both see to that.
    touchListener->onTouchBegan = [this](engine::Touch* touch, engine::Event*) {
        return onFieldTouchBegan(touch);
    };
    return true;
}

void BlocksLayer::setGameMode(EGAME_MODE mode) {
    gameMode = mode;
    if (mode == EGAME_MODE_ENDLESS) nextRowY = height;
}

// ---- building ----

void BlocksLayer::onEnter() {
    engine::Layer::onEnter();
    setContentSize(engine::Size(width, height));
    rows.clear();
    rows.reserve(kRowCapacity);
    GameData* data = GameData::getInstance();
    if (gameMode == EGAME_MODE_PREVIEW) {
        data->setBlockMoveSpeed(kPreviewSpeed);
    } else if (gameMode == EGAME_MODE_ENDLESS) {
        data->setBlockMoveSpeed(unitHeight * kEndlessStartUnits);
        // Endless mode has no start row to take index 0. Its first row must still be number 1,
        // because onBlockTouchCheck admits the row after curPlayedBlockRowIndex, which starts at
        // 0.
        rowCounter = 1;
    } else {
        addStartRow();
    }
    // The reading position lives in the shared SongManager, so it is put back before addBlocks
    // pulls the first note.
    SongManager::getInstance()->reset();
    rowSinceRewind_ = false;
    addBlocks();

    for (int i = 1; i < columnCount; ++i) {
        engine::Sprite* separator = engine::Sprite::create(kSeparatorImage);
        if (!separator) continue;
        separator->setAnchorPoint(engine::Vec2(0.5f, 0.f));
        separator->setColor(engine::Color3B::white());
        separator->setPosition(unitWidth * static_cast<float>(i), 0.f);
        const float imageHeight = separator->getContentSize().height;
        // Stretches the image over the whole field height; an image reporting no height keeps
        // scale 1 instead of dividing by zero.
        separator->setScaleY(imageHeight > 0.f ? height / imageHeight : 1.f);
        addChild(separator, kSeparatorZ);
    }
    // In song mode the first note row stays unarmed until the start tile is pressed;
    // onBlockTouchStarted then arms it.
    if (gameMode != EGAME_MODE_SONG) armNextRow();
    if (touchListener && !touchListener->isRegistered()) {
        getEventDispatcher()->addEventListenerWithSceneGraphPriority(touchListener.get(), this);
    }
}

void BlocksLayer::onExit() {
    if (touchListener) getEventDispatcher()->removeEventListener(touchListener.get());
    rows.clear();
    engine::stopActionsAndTimers(this);
    unscheduleUpdate();
    engine::Layer::onExit();
}

void BlocksLayer::setUpTile(BlockNode* tile, bool withEnd) {
    tile->setTouchStartCallback([this](engine::Ref* sender) { onBlockTouchStarted(sender); });
    tile->setTouchCheckCallback([this](engine::Ref* sender) { return onBlockTouchCheck(sender); });
    // The end callback serves the score of long tiles, which is given on release. The start tile
    // has none to give and goes without it.
    if (withEnd) tile->setTouchEndCallback([this](engine::Ref* sender) { onBlockTouchEnded(sender); });
}

void BlocksLayer::addStartRow() {
    BlockRow* row = BlockRow::create(BLOCK_START);
    BlockNode* tile = BlockNode::create(BLOCK_START);
    if (!row || !tile) return;
    row->setBlockRowIndex(rowCounter);
    row->setContentSize(engine::Size(width, unitHeight));
    row->setPosition(0.f, nextRowY);
    addChild(row);
    const int lane = startTileLane(columnCount);
    // The lane is set before addBlock, which places the tile by it, and the row already has its
    // size, because the tile is fitted to the row's height.
    tile->setColIndex(lane);
    setUpTile(tile, false);
    row->addBlock(tile);
    rows.pushBack(row);
    laneUsed[static_cast<size_t>(lane)] = true;
    nextRowY += unitHeight;
    updateMoveSpeed(nullptr);
    rowCounter += 1;
}

// Succeeds when at least one row was made since the last rewind. The flag is cleared again here,
// so each further pass of the song has to make a row of its own before the next rewind is granted.
bool BlocksLayer::rewindFeed() {
    if (!rowSinceRewind_) {
        // A song with no tile at all (missing, empty or only rests) would be asked again for ever.
        if (!feedStopped_)
            engine::logAt(engine::LogLevel::Warning, logtag::kGame,
                          "BlocksLayer: the song gives no tiles; the field stops feeding");
        feedStopped_ = true;
        return false;
    }
    SongManager::getInstance()->reset();
    rowSinceRewind_ = false;
    return true;
}

// Refills up to rowCount + kRowsAhead live rows, 6 for a field of 4. A gap uses up notes without
// adding a row, so the loop goes on after it. At the end of the notes song mode stops and lets the
// rows run out, while the other modes start the song again.
void BlocksLayer::addBlocks() {
    while (!feedStopped_ && rows.size() < static_cast<size_t>(rowCount + kRowsAhead)) {
        if (addNextBlock() != Feed::Exhausted) continue;
        if (gameMode == EGAME_MODE_SONG || !rewindFeed()) break;
    }
}

BlocksLayer::Feed BlocksLayer::addNextBlock() {
    SongManager* songs = SongManager::getInstance();
    SongManager::NoteList secondNotes;
    SongNoteModel pairNote;
    SongNoteModel* note = songs->nextTile(secondNotes, pairNote);
    if (!note || note->getLength() <= 0.f) return Feed::Exhausted;

    const int lane = chooseLane(note->noteNames.empty() ? std::string() : note->noteNames.front(), true);
    const float tileLength = note->getTileLength();
    // The row takes whole units even for a fractional length: with a unit height of 320, a length
    // of 2.25 makes a row 960 high.
    const float h = unitHeight * static_cast<float>(wholeTiles(tileLength));

    if (note->getIsEmpty() && onlyRests(secondNotes)) {
        // A rest leaves a gap of its length.
        nextRowY += h;
        if (gameMode == EGAME_MODE_ENDLESS && songs->getIsSongFinished() && rewindFeed()) curPlayTimes += 1;
        return Feed::Gap;
    }

    BlockRow* row = BlockRow::create(BLOCK_NOTE);
    BlockNode* tile = BlockNode::create(note, secondNotes, BLOCK_NOTE);
    if (!row || !tile) return Feed::Exhausted;
    rowSinceRewind_ = true;
    row->setBlockRowIndex(rowCounter);
    row->setContentSize(engine::Size(unitWidth, h));
    row->setPosition(0.f, nextRowY);
    addChild(row);
    // Has to be read before the rewind further down, which resets the song and with it the
    // finished state.
    tile->setIsLastBlock(songs->getIsSongFinished());

    const float pairLength = pairNote.getTileLength();
    // Two tiles share a row only when both are shorter than one unit; a pair note without beats or
    // without length means there is no partner.
    if (tileLength < 1.f && pairNote.getNoteBeats() > 0 && pairLength > 0.f && pairLength < 1.f) {
        // The copy belongs to the second half alone.
        engine::RefPtr<SongNoteModel> copy(SongNoteModel::create(&pairNote));
        copy->release();
        BlockNode* half = BlockNode::create(copy.get(), {}, BLOCK_NOTE);
        if (half) {
            // Puts the partner two lanes on, wrapping round: of 4 lanes, lane 1 pairs with 3 and
            // lane 3 with 1.
            const int halfLane = (lane + 2) % columnCount;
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
    // In a preview every row listens from the start, since presses are not held to row order
    // there; the other modes arm one row at a time through armNextRow.
    if (gameMode == EGAME_MODE_PREVIEW) row->addBlocksListener();
    laneUsed[static_cast<size_t>(lane)] = true;

    // Endless mode rewinds as soon as the last note is taken and counts the replay. The row made
    // above has set rowSinceRewind_, so the rewind is granted here.
    if (gameMode == EGAME_MODE_ENDLESS && songs->getIsSongFinished() && rewindFeed()) curPlayTimes += 1;
    rows.pushBack(row);
    rowCounter += 1;
    nextRowY += h;
    return Feed::Row;
}

int BlocksLayer::chooseLane(const std::string& noteName, bool avoidOpposite) {
    return chooseTileLane(laneUsed, columnCount, noteName, avoidOpposite);
}

void BlocksLayer::updateMoveSpeed(SongChapterModel* chapter) {
    if (gameMode == EGAME_MODE_PREVIEW) return;
    if (!chapter) {
        SongModel* song = SongManager::getInstance()->getSong();
        chapter = song ? song->getChapter(0) : nullptr;
    }
    if (!chapter) return;
    // At kBaseBpm the field scrolls its own height each second, and each counted replay adds a
    // fifth of that. A height of 1280 at 120 BPM gives 1280 a second, and 1792 with curPlayTimes
    // at 2.
    const float speed = height * static_cast<float>(chapter->getBPM()) *
                        (1.f + kLoopSpeedUp * static_cast<float>(curPlayTimes)) / kBaseBpm;
    GameData::getInstance()->setBlockMoveSpeed(speed);
}

// ---- running ----

void BlocksLayer::scheduleScroll() {
    schedule([this](float dt) { updateOne(dt); }, kScrollKey);
}

void BlocksLayer::unscheduleScroll() {
    unschedule(kScrollKey);
}

void BlocksLayer::startGame(float) {
    if (isStarted) return;
    isStarted = true;
    isPaused = false;
    scheduleScroll();
}

void BlocksLayer::stopGame() {
    if (!isStarted) return;
    unscheduleScroll();
    isStarted = false;
}

void BlocksLayer::updateOne(float dt) {
    if (isGameOver) return;
    GameData* data = GameData::getInstance();
    const float speed = data->getBlockMoveSpeed();
    // The speed grows for the next frame; this one still moves at the old speed.
    if (gameMode == EGAME_MODE_ENDLESS) data->setBlockMoveSpeed(speed + unitHeight * kEndlessGrowthUnits);
    const float dy = speed * dt;

    for (auto& pressed : pressedRows) {
        // Lets go of a held key's row in the step that takes it off the screen, the same limit by
        // which rows are dropped below.
        if (pressed && pressed->getPositionY() - dy <= -pressed->getContentSize().height) pressed.reset();
    }

    bool missed = false;
    bool removed = false;
    float overshoot = 0.f;
    // Runs from the highest row down, so erasing row i does not shift the rows still to be
    // visited.
    for (size_t i = rows.size(); i-- > 0;) {
        BlockRow* row = rows.at(i);
        const float newY = row->getPositionY() - dy;
        const float rowHeight = row->getContentSize().height;
        // A miss is measured by one unit, not by the row's own height: with a unit of 320, an
        // unplayed row 960 high fails at -320 while 640 of it still shows. Start rows and previews
        // cannot miss.
        if (gameMode != EGAME_MODE_PREVIEW && row->getBlockType() == BLOCK_NOTE && !row->getIsPlayed() &&
            newY <= -unitHeight) {
            row->runAction(engine::Sequence::create(engine::DelayTime::create(kMissBlinkDelay),
                                                    engine::Blink::create(kBlinkSeconds, kBlinkTimes)));
            isGameOver = true;
            missed = true;
            SongManager::getInstance()->playErrorEffect();
            row->setPositionY(newY);
            // The distance that brings the missed row's bottom back to 0: a row reaching -330
            // gives 330. If two rows miss in one step, the lower one is visited last and its
            // larger distance stands.
            overshoot = std::fabs(newY);
        } else if (newY > -rowHeight) {
            row->setPositionY(newY);
        } else {
            // Taken off the list first, while the tree still owns the row, so the pointer remains
            // valid for removeFromParent.
            rows.erase(i);
            row->removeFromParent();
            removed = true;
        }
    }
    // Must follow the rows before addBlocks runs, because new rows are placed at nextRowY.
    nextRowY -= dy;
    if (removed) addBlocks();
    if (gameMode == EGAME_MODE_PREVIEW) return;

    // Checked after the refill, so an empty list means that the song has no more rows to give and
    // the last one has scrolled out.
    if (gameMode == EGAME_MODE_SONG && rows.empty()) {
        isGameOver = true;
        unscheduleScroll();
        isStarted = false;
        scheduleOnce([this](float elapsed) { onGameSuccess(elapsed); }, kReportDelay, kGameSuccessKey);
        return;
    }
    if (missed) {
        unscheduleScroll();
        isStarted = false;
        // Rows added by the refill in this same step slide back too, and nextRowY moves by the
        // same distance so that later rows still line up.
        for (BlockRow* row : rows)
            row->runAction(engine::MoveBy::create(kSlideBackSeconds, engine::Vec2(0.f, overshoot)));
        nextRowY += overshoot;
        scheduleOnce([this](float elapsed) { onGameOver(elapsed); }, kReportDelay, kGameOverKey);
    }
}

// ---- judging ----

BlockRow* BlocksLayer::getNextBlockForPlay(bool withStartRow) const {
    // Rows are kept lowest first, so the first unplayed match is the one due. A half pair with one
    // half pressed is still unplayed and is returned again.
    for (BlockRow* row : rows) {
        const BLOCK_TYPE type = row->getBlockType();
        if (type != BLOCK_NOTE && !(withStartRow && type == BLOCK_START)) continue;
        if (!row->getIsPlayed()) return row;
    }
    return nullptr;
}

void BlocksLayer::armNextRow() {
    if (BlockRow* row = getNextBlockForPlay(false)) row->addBlocksListener();
}

bool BlocksLayer::onBlockTouchCheck(engine::Ref* sender) {
    auto* tile = static_cast<BlockNode*>(sender);
    if (gameMode == EGAME_MODE_PREVIEW) return true;
    // Start and resume tiles are pressed while the field stands still, so they need no running
    // game, just one that is not over.
    if (tile->getIsStartBlock()) return !isGameOver;
    const bool running = isStarted && !isGameOver && !isPaused;
    if (tile->getBlockType() == BLOCK_NOTE)
        return running && tile->getRowIndex() == curPlayedBlockRowIndex + 1;
    return tile->getBlockType() != BLOCK_ARCADE && running;
}

void BlocksLayer::onBlockTouchStarted(engine::Ref* sender) {
    // The field may drop rows while the tile reports.
    engine::RefPtr<BlockNode> tile(static_cast<BlockNode*>(sender));
    auto* row = dynamic_cast<BlockRow*>(tile->getParent());
    // Half of a pair: the row counts as played once both halves are.
    const bool halfPending = tile->getIsHalfBlock() && row && !row->getIsPlayed();
    if (tile->getIsStartBlock()) {
        if (!isStarted) startGame();
        // A resume tile on a half pair leaves its partner to be played as well.
        if (!halfPending) curPlayedBlockRowIndex = tile->getRowIndex();
        if (gameStartCallback) gameStartCallback(this);
    } else if (gameMode != EGAME_MODE_ENDLESS && gameMode != EGAME_MODE_PREVIEW) {
        // The feed runs ahead, so a chapter's first tile is pressed after the feed left the chapter.
        SongNoteModel* note = tile->getMainNote();
        // Each link may be null, for instance on a tile without a main note; the speed then stays
        // as it is.
        SongPeriodModel* period = note ? note->getPeriodModel() : nullptr;
        SongChapterModel* chapter = period ? period->getChapterModel() : nullptr;
        if (chapter && period->getCurMainIndex() == 0 && chapter->getCurPeriodIndex() == 0) {
            updateMoveSpeed(chapter);
        }
    }
    if (tile->getBlockType() == BLOCK_NOTE) {
        if (!halfPending) curPlayedBlockRowIndex = tile->getRowIndex();
        curPlayedBlockCount += 1;
        // A long tile scores in onBlockTouchEnded, which in turn ignores short ones, so a tile's
        // score is added by one of the two.
        if (!tile->getIsLongTile()) {
            totalScore += tile->getScore();
            if (scoredCallback) scoredCallback(this, totalScore);
        }
        if (gameProgressCallback) gameProgressCallback(this);
    }
    // Comes after curPlayedBlockRowIndex is updated. While a half pair is pending this arms the
    // same row again, so that its partner listens.
    if (gameMode != EGAME_MODE_PREVIEW) armNextRow();
}

void BlocksLayer::onBlockTouchEnded(engine::Ref* sender) {
    auto* tile = static_cast<BlockNode*>(sender);
    if (!tile->getIsLongTile()) return;
    totalScore += tile->getScore();
    if (scoredCallback) scoredCallback(this, totalScore);
}

bool BlocksLayer::onFieldTouchBegan(engine::Touch* touch) {
    if (!touch || gameMode == EGAME_MODE_PREVIEW || isGameOver) return false;
    const engine::Vec2 point = convertToNodeSpace(touch->getLocation());
    if (engine::Rect(0.f, 0.f, width, height).containsPoint(point)) touchOnError(point);
    return false;
}

void BlocksLayer::touchOnError(const engine::Vec2& point) {
    if (!isStarted) return;
    BlockRow* row = getNextBlockForPlay(false);
    if (!row) return;
    const float bottom = row->getPositionY();
    // A tap counts as wrong just within the height of the row due. With that row at 400 and 320
    // high, a tap at 500 ends the run and one at 350 is ignored.
    if (point.y < bottom || point.y > bottom + row->getContentSize().height) return;
    isGameOver = true;
    unscheduleScroll();
    SongManager::getInstance()->playErrorEffect();
    BlockNode* error = BlockNode::create(BLOCK_ERROR);
    if (error) {
        const int lane = static_cast<int>(std::floor(point.x / unitWidth));
        // With lanes 180 wide, x 500 falls in lane 2. The clamp covers the right edge, where 720 /
        // 180 would give lane 4, and keys beyond the last lane of a narrower field.
        error->setColIndex(lane < 0 ? 0 : lane >= columnCount ? columnCount - 1 : lane);
        row->addBlock(error);
        error->runAction(engine::Sequence::create(engine::Blink::create(kBlinkSeconds, kBlinkTimes),
                                                  engine::RemoveSelf::create()));
    }
    scheduleOnce([this](float elapsed) { onGameOver(elapsed); }, kReportDelay, kGameOverKey);
}

// ---- end and revive ----

void BlocksLayer::onGameOver(float) {
    isGameOver = true;
    isStarted = false;
    if (gameOverCallback) gameOverCallback(this, false);
}

void BlocksLayer::onGameSuccess(float) {
    isGameOver = true;
    isStarted = false;
    if (gameOverCallback) gameOverCallback(this, true);
}

void BlocksLayer::reliveGame() {
    if (!isGameOver) return;
    isGameOver = false;
    isPaused = false;
    BlockRow* row = getNextBlockForPlay(false);
    if (!row) return;
    // Clearing isGameOver above is what lets onBlockTouchCheck accept this tile. The rows do not
    // move until it is pressed.
    row->enableStartMode();
    row->addBlocksListener();
}

void BlocksLayer::pauseGame() {
    if (!isStarted || isPaused) return;
    unscheduleScroll();
    isPaused = true;
    BlockRow* row = getNextBlockForPlay(false);
    if (!row) return;
    row->enableStartMode();
    const float y = row->getPositionY();
    float shift = 0.f;
    // Brings the row due to a bottom between 0 and one unit. With a unit of 320, a row at -50 is
    // raised by 50, one at 700 is lowered by 380, and one at 200 stays.
    if (y < 0.f) {
        shift = -y;
    } else if (y > unitHeight) {
        shift = -(y - unitHeight);
    }
    if (shift == 0.f) return;
    // All rows and nextRowY take the same shift, which keeps the gaps that rests have left.
    for (BlockRow* each : rows) each->setPositionY(each->getPositionY() + shift);
    nextRowY += shift;
}

// ---- theme and keys ----

void BlocksLayer::changeTheme() {
    for (size_t i = rows.size(); i-- > 0;) rows.at(i)->changeTheme();
}

void BlocksLayer::setCurrentColor(const engine::Color3B& color) {
    for (size_t i = rows.size(); i-- > 0;) rows.at(i)->setCurrentColor(color);
}

void BlocksLayer::pressKeyOnCol(int col) {
    if (col < 0 || col >= kMaxColumns) return;
    BlockRow* row = getNextBlockForPlay(true);
    if (!row) return;
    if (row->hasBlockCol(col)) {
        // A lane whose tile is already played returns false and is no mistake, so pressing the
        // finished half of a pair again does nothing.
        if (row->pressKeyOnCol(col)) pressedRows[static_cast<size_t>(col)] = row;
        return;
    }
    // The row's own bottom lies inside the band that touchOnError checks, so an empty lane counts
    // as a wrong tap wherever the row stands.
    touchOnError(engine::Vec2((static_cast<float>(col) + 0.5f) * unitWidth, row->getPositionY()));
}

void BlocksLayer::releaseKeyOnCol(int col) {
    if (col < 0 || col >= kMaxColumns) return;
    // The release goes to the row that took the press, even if another row is due by now. The
    // local reference keeps it alive while its tiles report.
    engine::RefPtr<BlockRow> row = pressedRows[static_cast<size_t>(col)];
    if (!row) return;
    row->releaseKeyOnCol(col);
    pressedRows[static_cast<size_t>(col)].reset();
}
