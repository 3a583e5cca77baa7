#pragma once

#include <vector>

#include "engine/base/Types.h"
#include "engine/scene/Sprite.h"

// A square of a piece (its offset from the head square, rows growing upward) or a board cell
// (row 0 at the bottom, column 0 at the left), with the square's sprite when it has one.
struct Pos {
    int row = 0;
    int col = 0;
    engine::Sprite* sprite = nullptr;  // owned by the node tree
};

// A 10x10 piece: one of 37 kinds of one to nine 65 px squares placed around the node's position,
// which is the centre of the piece's bounding box. Pure geometry and drawing.
class Cell : public engine::Sprite {
public:
    static constexpr int kKinds = 37;
    static constexpr float kSquareSize = 65.f;
    static constexpr float kTouchRadius = 155.f;

    // Built at once; fileNum -1. The bool is not used.
    static Cell* create(int kind, bool unused);
    static Cell* create(int kind, int fileNum);

    using engine::Sprite::init;
    bool init(int kind, bool unused);
    // The fields of the kind without building.
    void initData(int kind);
    // Adds the squares of the current kind; the bool is not used.
    void initView(bool unused);

    // The board cells the piece covers with its head square on the cell `head`, in square order.
    std::vector<Pos> getCoodsByHeadCood(const Pos& head) const;
    // The same turned by 90, 180 or 270 degrees; another angle gives the plain form.
    std::vector<Pos> getCoodsByHeadCood(const Pos& head, int angle) const;
    // The next kind of its rotation cycle (the other way when `backwards`), built again.
    void rotateGird(bool backwards);
    // Back to the kind it was made as.
    void resetCell();
    Cell* copySelf(bool unused) const;
    bool isInTouch(const engine::Vec2& point) const;
    // One square of image n.
    engine::Sprite* createGird(int n) const;

    // The kind reached by one rotation step; the kind itself when it does not rotate.
    static int nextRotation(int kind, bool backwards);
    // The square image number of a kind (1 for a kind outside the table).
    static int imageOf(int kind);

    const std::vector<Pos>& getSquares() const { return squares_; }
    float getHeightInPixels() const { return heightInPixels_; }

    virtual int getType() const { return type; }
    virtual void setType(int value) { type = value; }
    virtual int getpreType() const { return preType; }
    virtual void setpreType(int value) { preType = value; }
    virtual engine::Vec2 getHeadPosition() const { return headPosition; }
    virtual void setHeadPosition(const engine::Vec2& value) { headPosition = value; }
    virtual int getGirdCount() const { return girdCount; }
    virtual void setGirdCount(int value) { girdCount = value; }
    virtual int getRotateNums() const { return rotateNums; }
    virtual void setRotateNums(int value) { rotateNums = value; }
    virtual int getColGirdsNum() const { return colGirdsNum; }
    virtual void setColGirdsNum(int value) { colGirdsNum = value; }
    virtual int getRowGirdsNum() const { return rowGirdsNum; }
    virtual void setRowGirdsNum(int value) { rowGirdsNum = value; }
    virtual int getFileNum() const { return fileNum; }
    virtual void setFileNum(int value) { fileNum = value; }

private:
    void rebuild();

    int type = 0;
    int preType = 0;
    engine::Vec2 headPosition;
    int girdCount = 0;
    int rotateNums = 0;
    float heightInPixels_ = 0.f;
    int colGirdsNum = 0;
    int rowGirdsNum = 0;
    int fileNum = -1;
    std::vector<Pos> squares_;
};
