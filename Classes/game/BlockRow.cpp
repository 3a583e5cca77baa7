/*
 * Keeps one row of tiles, with one slot per lane, and passes row-wide actions such as arming,
 * theme changes and keyboard presses on to them. addBlock fits a tile to its lane and files it in
 * `blocks`; the other methods reach tiles through those slots, where null means an empty lane. An
 * error tile becomes a child without a slot, so they pass it by.
 */
#include "game/BlockRow.h"

#include <new>

#include "GameData.h"
#include "LogTags.h"
#include "engine/base/Log.h"
#include "engine/scene/NodeExit.h"

namespace {

bool inLanes(int col) {
    return col >= 0 && col < BlockRow::kLaneCount;
}

}  // namespace

BlockRow* BlockRow::create(BLOCK_TYPE type) {
    return engine::createBy<BlockRow>([&](BlockRow* row) { return row->initWithType(type); });
}

BlockRow::~BlockRow() {
    clearBlocks();
}

bool BlockRow::initWithType(BLOCK_TYPE type) {
    if (!engine::Node::init()) return false;
    blockType = type;
    return true;
}

void BlockRow::onEnter() {
    engine::Node::onEnter();
}

void BlockRow::onExit() {
    engine::stopActionsAndTimers(this);
    engine::Node::onExit();
}

void BlockRow::setOpacity(uint8_t opacity) {
    engine::Node::setOpacity(opacity);
    for (BlockNode* tile : blocks) {
        if (tile) tile->setOpacity(opacity);
    }
}

void BlockRow::addBlock(BlockNode* tile) {
    if (!tile) return;
    const bool error = tile->getBlockType() == BLOCK_ERROR;
    const int col = tile->getColIndex();
    // An error tile may have a column outside the lanes because it never indexes `blocks`.
    if (!error && !inLanes(col)) {
        engine::logAt(engine::LogLevel::Warning, logtag::kGame, "BlockRow: a tile in lane %d is not placed",
                      col);
        return;
    }
    const float unitWidth = GameData::getInstance()->getBlockUnitWidth();
    const float rowHeight = getContentSize().height;
    const engine::Size& size = tile->getContentSize();
    // The ratios must be taken before setContentSize replaces the size they are measured from. A
    // zero side gets scale 1 instead of a division by zero.
    tile->setScale(size.width > 0.f ? unitWidth / size.width : 1.f,
                   size.height > 0.f ? rowHeight / size.height : 1.f);
    tile->setAnchorPoint(engine::Vec2(0.f, 0.f));
    tile->setContentSize(engine::Size(unitWidth, rowHeight));
    tile->setPosition(unitWidth * static_cast<float>(col), 0.f);
    tile->setRowIndex(blockRowIndex);
    addChild(tile);
    if (error) return;
    blocks[static_cast<size_t>(col)] = tile;
    blocksCount += 1.f;
}

void BlockRow::addBlocksListener() {
    for (BlockNode* tile : blocks) {
        if (tile && !tile->getIsPlayed()) tile->addListener();
    }
}

void BlockRow::enableStartMode() {
    for (BlockNode* tile : blocks) {
        if (tile && !tile->getIsPlayed()) {
            tile->enableStartMode();
            return;
        }
    }
}

// A row with no tiles in its slots counts as played.
bool BlockRow::getIsPlayed() const {
    for (BlockNode* tile : blocks) {
        if (tile && !tile->getIsPlayed()) return false;
    }
    return true;
}

// Gives the lowest occupied lane: with tiles in lanes 1 and 3 it returns 1.
int BlockRow::getBlockColIndex() const {
    for (int col = 0; col < kLaneCount; ++col) {
        if (blocks[static_cast<size_t>(col)]) return col;
    }
    return -1;
}

bool BlockRow::hasBlockCol(int col) const {
    return getBlock(col) != nullptr;
}

BlockNode* BlockRow::getBlock(int col) const {
    return inLanes(col) ? blocks[static_cast<size_t>(col)] : nullptr;
}

// True means an unplayed tile was found in the lane, not that its touch check accepted the press.
bool BlockRow::pressKeyOnCol(int col) {
    BlockNode* tile = getBlock(col);
    if (!tile || tile->getIsPlayed()) return false;
    tile->TouchBeginImp(engine::Vec2(tile->getContentSize().width / 2.f, 0.f));
    return true;
}

// The played flag keeps a release from ending a tile that was never pressed.
void BlockRow::releaseKeyOnCol(int col) {
    BlockNode* tile = getBlock(col);
    if (tile && tile->getIsPlayed()) tile->TouchEnded(nullptr, nullptr);
}

void BlockRow::setCurrentColor(const engine::Color3B& color) {
    for (BlockNode* tile : blocks) {
        if (tile) tile->setColor(color);
    }
}

void BlockRow::changeTheme() {
    for (BlockNode* tile : blocks) {
        if (tile) tile->changeTheme();
    }
}

void BlockRow::clearBlocks() {
    blocksCount = 0.f;
    // Taken by reference so that the null reaches the slot itself and later loops skip the removed
    // tile.
    for (BlockNode*& tile : blocks) {
        if (tile) removeChild(tile);
        tile = nullptr;
    }
}
