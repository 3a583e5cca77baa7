/*
 * Draws one tile as a picture with a digit label on top, and keeps the value, the cell and the
 * merge flag that the board's rules read. Once the tile is built, a change of value ends in
 * showValue, which brings label, picture and label scale into line. Row and column change at once,
 * while the position on screen follows through actions.
 */
#include "LittleGames/Two/NumberTiled.h"

#include <cstdlib>
#include <string>

#include "LittleGames/LittleGames_GameData.h"
#include "engine/actions/IntervalActions.h"
#include "engine/scene/Sprite.h"
#include "gui/zoxFunctions.h"
#include "gui/zoxUILabel.h"

namespace {

constexpr const char* kMergeSound = "audio/merge.mp3";
constexpr const char* kDigits = "2048/shuzi2048.png";
constexpr int kDigitWidth = 17;
constexpr int kDigitHeight = 24;
constexpr int kFirstDigit = '0';
constexpr int kFourInTen = 7;  // rand() % 10 giving this makes a 4
constexpr int kLargestPictured = 4096;
constexpr float kSmallLabelScale = 1.2f;
constexpr float kWideLabelScale = 0.85f;

// "2048/yanse<n>.png" for 2^n.
std::string imageOf(int value) {
    int n = 0;
    // The number of halvings down to 1 is the exponent: 8 goes 4, 2, 1, so n is 3 and the picture
    // "2048/yanse3.png".
    while (value > 1) {
        value >>= 1;
        ++n;
    }
    return "2048/yanse" + std::to_string(n) + ".png";
}

}  // namespace

NumberTiled* NumberTiled::create() {
    return engine::createInstance<NumberTiled>();
}

bool NumberTiled::init() {
    if (!engine::Node::init()) return false;
    engine::Sprite* image = engine::Sprite::create(imageOf(2));
    // The empty sprite still carries the tag and the label, so showValue finds its image child
    // later.
    if (!image) image = engine::Sprite::create();
    image->setTag(kImageTag);
    addChild(image);
    value = std::rand() % 10 == kFourInTen ? 4 : 2;
    if (engine::Sprite* fresh = engine::Sprite::create(imageOf(value)))
        image->setSpriteFrame(fresh->getSpriteFrame());

    numberLabel = zoxUILabel::create(kDigits, kDigitWidth, kDigitHeight, kFirstDigit);
    if (!numberLabel) return false;
    const engine::Size size = image->getContentSize();
    numberLabel->setPosition(size.width / 2, size.height / 2);
    numberLabel->setTag(kLabelTag);
    numberLabel->setScale(kSmallLabelScale);
    image->addChild(numberLabel);
    numberLabel->setString(std::to_string(value));
    mergeable = true;
    return true;
}

void NumberTiled::moveTo(int row_, int column_) {
    row = row_;
    column = column_;
    // Column gives x and row gives y: row 1, column 2 stands at (2 * 90 + 14, 1 * 90 + 14) = (194,
    // 104).
    runAction(
        engine::MoveTo::create(0.f, engine::Vec2(column * kCell + kCellOffset, row * kCell + kCellOffset)));
}

void NumberTiled::moveBy(int row_, int column_, int dx, int dy) {
    row = row_;
    column = column_;
    // The row and column given are the cell being entered; dx and dy are the step in cells. The
    // move is relative, so two steps started together add up to 180 units.
    runAction(engine::MoveBy::create(kSlideSeconds, engine::Vec2(dx * kCell, dy * kCell)));
}

void NumberTiled::doubleNumber() {
    LittleGames_GameData* data = LittleGames_GameData::getInstance();
    data->setTimeOne(data->getTimeOne() + 1);
    zox_PlayEffect(kMergeSound);
    value *= 2;
    showValue();
}

void NumberTiled::setValue(int newValue) {
    value = newValue;
    showValue();
}

void NumberTiled::showValue() {
    if (numberLabel) numberLabel->setString(std::to_string(value));
    // Above 4096 only the digits change: 8192 is drawn on the picture of 4096, at the label scale
    // already set.
    if (value > kLargestPictured) return;
    auto* image = dynamic_cast<engine::Sprite*>(getChildByTag(kImageTag));
    if (engine::Sprite* fresh = engine::Sprite::create(imageOf(value)); image && fresh)
        image->setSpriteFrame(fresh->getSpriteFrame());
    if (!numberLabel) return;
    // Three-digit values keep the scale they had.
    if (value <= 64) {
        numberLabel->setScale(kSmallLabelScale);
    } else if (value >= 1024) {
        numberLabel->setScale(kWideLabelScale);
    }
}
