/*
 * Draws a string by cutting equal cells out of a texture, one cell per byte. The create functions
 * differ in where the texture and its usable rectangle come from, and meet in initWithTexture.
 * relayout then turns the text into a cell list that draw replays, and setString rebuilds that
 * list when the text changes.
 */
#include "engine/ui/CharMapLabel.h"

#include "engine/scene/Renderer.h"

#include <new>

#include "engine/base/Log.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/TextureCache.h"

namespace {
constexpr const char* kLogTag = "UI";
}  // namespace

namespace engine {
namespace {

// Shared end of the factories: a label that failed to initialise has not been autoreleased yet, so
// it is deleted directly. A failed allocation arrives as null with `ok` false.
CharMapLabel* finish(CharMapLabel* label, bool ok) {
    if (label && ok) {
        label->autorelease();
        return label;
    }
    delete label;
    return nullptr;
}

}  // namespace

CharMapLabel::CharMapLabel() {
    setAnchorPoint(Vec2::anchorMiddle());
}

CharMapLabel* CharMapLabel::create(const std::string& text, const std::string& charMapFile, int itemWidth,
                                   int itemHeight, int startChar) {
    Texture2D* texture = TextureCache::getInstance().addImage(charMapFile);
    if (!texture) {
        logAt(LogLevel::Error, kLogTag, "CharMapLabel: cannot load %s", charMapFile.c_str());
        return nullptr;
    }
    return createWithTexture(text, texture, itemWidth, itemHeight, startChar);
}

CharMapLabel* CharMapLabel::createWithTexture(const std::string& text, Texture2D* texture, int itemWidth,
                                              int itemHeight, int startChar) {
    if (!texture) return nullptr;
    auto* label = new (std::nothrow) CharMapLabel();
    Rect whole(0, 0, float(texture->getPixelsWide()), float(texture->getPixelsHigh()));
    return finish(label,
                  label && label->initWithTexture(text, texture, whole, itemWidth, itemHeight, startChar));
}

CharMapLabel* CharMapLabel::createWithSpriteFrame(const std::string& text, SpriteFrame* frame, int itemWidth,
                                                  int itemHeight, int startChar) {
    if (!frame || !frame->getTexture()) return nullptr;
    auto* label = new (std::nothrow) CharMapLabel();
    return finish(label, label && label->initWithTexture(text, frame->getTexture(), frame->getRect(),
                                                         itemWidth, itemHeight, startChar));
}

CharMapLabel* CharMapLabel::createWithName(const std::string& text, const std::string& frameOrFile,
                                           int itemWidth, int itemHeight, int startChar) {
    // A frame found under this name settles the choice: if it has no texture the result is null,
    // and the name is not tried as a file.
    if (SpriteFrame* frame = SpriteFrameCache::getInstance().getSpriteFrameByName(frameOrFile)) {
        return createWithSpriteFrame(text, frame, itemWidth, itemHeight, startChar);
    }
    return create(text, frameOrFile, itemWidth, itemHeight, startChar);
}

bool CharMapLabel::initWithTexture(const std::string& text, Texture2D* texture, const Rect& atlasRect,
                                   int itemWidth, int itemHeight, int startChar) {
    // relayout divides by both cell sizes, so zero or negative ones must be stopped here.
    if (!Node::init() || !texture || itemWidth <= 0 || itemHeight <= 0) {
        if (itemWidth <= 0 || itemHeight <= 0)
            logAt(LogLevel::Warning, kLogTag, "CharMapLabel: cell size %dx%d refused", itemWidth, itemHeight);
        return false;
    }
    texture_ = texture;
    atlasRect_ = atlasRect;
    itemWidth_ = itemWidth;
    itemHeight_ = itemHeight;
    startChar_ = startChar;
    text_ = text;
    // Going through setString instead would return early for an empty text, which equals the
    // initial text_, and leave the content size unset.
    relayout();
    return true;
}

void CharMapLabel::setString(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    relayout();
}

// With a 160x64 rectangle, 16x32 cells and start character 32 there are 10 cells per row and 2
// rows. '3' (51) is index 19, so column 9, row 1, at (144, 32); 'A' (65) is index 33, row 3, and
// is not drawn.
void CharMapLabel::relayout() {
    cells_.clear();
    // The division truncates, so a partial cell at the right or bottom edge is not used.
    const int perRow = int(atlasRect_.size.width) / itemWidth_;
    const int rows = int(atlasRect_.size.height) / itemHeight_;
    const float w = float(itemWidth_), h = float(itemHeight_);
    for (size_t i = 0; i < text_.size(); ++i) {
        Cell cell;
        cell.rect = Rect(w * float(i), 0, w, h);
        // Without the unsigned cast, bytes above 127 would turn negative where char is signed. A
        // multi-byte UTF-8 character takes one cell per byte.
        int index = int(static_cast<unsigned char>(text_[i])) - startChar_;
        // perRow is 0 when the rectangle is narrower than a cell, so it has to be tested before
        // the division.
        if (index >= 0 && perRow > 0 && index / perRow < rows) {
            int col = index % perRow, row = index / perRow;
            cell.textureRect =
                Rect(atlasRect_.origin.x + w * float(col), atlasRect_.origin.y + h * float(row), w, h);
            cell.drawn = true;
        }
        // Added even when not drawn, so cell i belongs to byte i of the text.
        cells_.push_back(cell);
    }
    // An empty text has zero width but keeps the height of one cell. A line feed starts no new
    // line; it takes a cell like other bytes.
    Node::setContentSize(Size(w * float(text_.size()), h));
}

void CharMapLabel::draw(Renderer& renderer, const AffineTransform& m) {
    const Color4B color = Renderer::displayedColor(*this);
    for (const Cell& cell : cells_)
        if (cell.drawn) renderer.drawTextureRect(texture_.get(), cell.textureRect, cell.rect, m, color);
}

}  // namespace engine
