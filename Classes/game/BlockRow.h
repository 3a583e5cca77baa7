#pragma once

#include <array>

#include "engine/base/Types.h"
#include "engine/scene/Node.h"
#include "game/BlockNode.h"

// One row of the field: up to four tiles by lane. Its position is its bottom-left corner and its
// height the height of its tiles.
class BlockRow : public engine::Node {
public:
    BlockRow() = default;
    static constexpr int kLaneCount = 4;

    // Null when init fails.
    static BlockRow* create(BLOCK_TYPE type);
    ~BlockRow() override;

    virtual bool getIsRelease() const { return isRelease; }
    virtual void setIsRelease(bool value) { isRelease = value; }
    virtual float getBlocksCount() const { return blocksCount; }
    virtual void setBlocksCount(float value) { blocksCount = value; }
    virtual BLOCK_TYPE getBlockType() const { return blockType; }
    virtual void setBlockType(BLOCK_TYPE value) { blockType = value; }
    virtual int getBlockRowIndex() const { return blockRowIndex; }
    virtual void setBlockRowIndex(int value) { blockRowIndex = value; }

    void onEnter() override;
    void onExit() override;
    void setOpacity(uint8_t opacity) override;

    // Places the tile in its lane, fitted to the row's height. Error tiles are shown but not kept in
    // the lanes.
    void addBlock(BlockNode* tile);
    // Arms the row: every tile not played yet listens.
    void addBlocksListener();
    // The first unplayed tile, lane 0 first, becomes the tile that resumes the run.
    void enableStartMode();
    // Every tile in the lanes is played (an empty row too).
    bool getIsPlayed() const;
    // The lowest lane that holds a tile, -1 when none.
    int getBlockColIndex() const;
    bool hasBlockCol(int col) const;
    // The tile in that lane, null when none or out of range.
    BlockNode* getBlock(int col) const;
    // Presses the lane's unplayed tile at its bottom centre, armed or not; false when there is none.
    bool pressKeyOnCol(int col);
    void releaseKeyOnCol(int col);
    // Tiles keep their colours; forwarded for the colour pickers.
    void setCurrentColor(const engine::Color3B& color);
    void changeTheme();
    void clearBlocks();

private:
    bool initWithType(BLOCK_TYPE type);

    bool isRelease = false;
    float blocksCount = 0.f;
    BLOCK_TYPE blockType = BLOCK_NOTE;
    int blockRowIndex = 0;
    // Children of the row, owned by the tree.
    std::array<BlockNode*, kLaneCount> blocks{};
};
