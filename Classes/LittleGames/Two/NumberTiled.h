#pragma once

#include "engine/scene/Node.h"

class zoxUILabel;

// One numbered tile of the 2048 board: an image with the value drawn on it, standing at its
// cell's centre inside the board's tile container.
class NumberTiled : public engine::Node {
public:
    static constexpr int kImageTag = 101;
    static constexpr int kLabelTag = 102;
    static constexpr float kCell = 90.f;
    static constexpr float kCellOffset = 14.f;
    static constexpr float kSlideSeconds = 0.1f;

    // A tile of value 2, or 4 one time in ten.
    static NumberTiled* create();

    bool init() override;

    // Jumps to the cell at once.
    void moveTo(int row, int column);
    // Slides one cell per call; the slides of one swipe run together and add up.
    void moveBy(int row, int column, int dx, int dy);
    // A merge: twice the value, the matching image and the counter of merges.
    void doubleNumber();
    // Shows this value without counting a merge (a laid board).
    void setValue(int newValue);

    int getRow() const { return row; }
    int getColumn() const { return column; }
    int getValue() const { return value; }
    bool getMergeable() const { return mergeable; }
    void setMergeable(bool canMerge) { mergeable = canMerge; }
    zoxUILabel* getNumberLabel() const { return numberLabel; }

private:
    void showValue();

    int row = 0;
    int column = 0;
    int value = 2;
    bool mergeable = true;
    zoxUILabel* numberLabel = nullptr;  // owned by the node tree
};
