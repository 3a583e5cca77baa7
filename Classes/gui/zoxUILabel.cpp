/*
 * Draws text from a picture that holds equal cells side by side in character order, using one
 * child sprite per character. create stores the picture, the cell size and the first character;
 * setString then matches the number of sprites to the text, cuts a cell for each and calls
 * updatePos to place and tint them. Until setString is called the label shows nothing.
 */
#include "gui/zoxUILabel.h"

#include <cstring>
#include <new>

#include "LogTags.h"
#include "engine/base/Log.h"
#include "engine/scene/Texture2D.h"
#include "gui/zoxFunctions.h"

// A name that is not found still gives a label: its frame has no texture, so the characters stay
// blank but take up space.
zoxUILabel* zoxUILabel::create(const std::string& frameName, int itemWidth, int itemHeight, int startChar) {
    engine::SpriteFrame* frame = zox_GetSpriteFrame(frameName);
    if (!frame->getTexture())
        engine::logAt(engine::LogLevel::Warning, logtag::kKit, "zoxUILabel: no frame or image \"%s\"",
                      frameName.c_str());
    return create(frame, itemWidth, itemHeight, startChar);
}

zoxUILabel* zoxUILabel::create(engine::SpriteFrame* frame, int itemWidth, int itemHeight, int startChar) {
    if (!frame) {
        engine::logAt(engine::LogLevel::Warning, logtag::kKit, "zoxUILabel: no atlas frame given");
        return nullptr;
    }
    return engine::createBy<zoxUILabel>([&](zoxUILabel* label) {
        if (!label->init()) return false;
        label->initLabel(frame, itemWidth, itemHeight, startChar);
        return true;
    });
}

// Sprites already made keep their pictures until the next setString.
void zoxUILabel::initLabel(engine::SpriteFrame* frame, int itemWidth, int itemHeight, int startChar) {
    m_atlasFrame = frame;
    m_itemWidth = itemWidth;
    m_itemHeight = itemHeight;
    m_startChar = startChar;
}

void zoxUILabel::setString(const std::string& text) {
    // Counts bytes up to the first NUL, so a multi-byte character takes several cells.
    const size_t n = std::strlen(text.c_str());
    // Sprites are reused between texts; only the surplus at the end is removed.
    while (m_charSprites.size() > n) {
        m_charSprites.back()->removeFromParent();
        m_charSprites.pop_back();
    }
    while (m_charSprites.size() < n) {
        engine::Sprite* sprite = engine::Sprite::create();
        addChild(sprite);
        m_charSprites.emplace_back(sprite);
    }
    setContentSize(engine::Size(float(n) * float(m_itemWidth), float(m_itemHeight)));

    engine::Texture2D* texture = m_atlasFrame ? m_atlasFrame->getTexture() : nullptr;
    // Clears reused sprites as well, which would otherwise keep showing the previous text.
    for (size_t j = 0; j < n && !texture; ++j) m_charSprites[j]->setSpriteFrame(zox_EmptySpriteFrame());
    for (size_t j = 0; j < n && texture; ++j) {
        // The explicit signedness gives bytes above 127 the same negative value on each platform.
        const int c = static_cast<signed char>(text[j]);
        const engine::Rect& atlas = m_atlasFrame->getRect();
        // With the picture at x 100, cells 20 wide and '0' as first character, '3' starts at 100 +
        // 20 * 3 = 160.
        const engine::Rect cell(atlas.origin.x + float(m_itemWidth * (c - m_startChar)), atlas.origin.y,
                                float(m_itemWidth) - m_atlasFrame->getOffset().x, float(m_itemHeight));
        // A character without a cell would read pixels outside the picture: it shows nothing.
        const bool rotated = m_atlasFrame->isRotated();
        // A rotated frame lies on its side in the texture, so width and height swap for the bounds
        // test.
        const float wide = rotated ? cell.size.height : cell.size.width;
        const float high = rotated ? cell.size.width : cell.size.height;
        const bool inside = cell.origin.x >= 0 && cell.origin.y >= 0 &&
                            cell.origin.x + wide <= float(texture->getPixelsWide()) &&
                            cell.origin.y + high <= float(texture->getPixelsHigh());
        engine::SpriteFrame* frame =
            inside ? engine::SpriteFrame::createWithTexture(texture, cell, rotated, m_atlasFrame->getOffset(),
                                                            m_atlasFrame->getOriginalSize())
                   : zox_EmptySpriteFrame();
        m_charSprites[j]->setSpriteFrame(frame);
    }
    updatePos();
}

// Positions are sprite centres around the label's origin. For three cells 20 wide, centred gives
// -20, 0, 20, left gives 10, 30, 50 and right gives -50, -30, -10. Top alignment hangs the text
// below the origin, bottom stands it above.
void zoxUILabel::updatePos() {
    const int w = m_itemWidth;
    const int h = m_itemHeight;
    const int n = static_cast<int>(m_charSprites.size());
    int x0 = w / 2 - (w * n) / 2;
    if (m_hAlignment == engine::TextHAlignment::Left) x0 = w / 2;
    if (m_hAlignment == engine::TextHAlignment::Right) x0 = w / 2 - w * n;
    int y = 0;
    if (m_vAlignment == engine::TextVAlignment::Top) y = -(h / 2);
    if (m_vAlignment == engine::TextVAlignment::Bottom) y = h / 2;
    for (int i = 0; i < n; ++i) {
        m_charSprites[size_t(i)]->setPosition(float(x0 + w * i), float(y));
        m_charSprites[size_t(i)]->setColor(getColor());
    }
}

void zoxUILabel::setColor(const engine::Color3B& color) {
    // Stored on the node too, because updatePos reads it back for sprites added later.
    engine::Node::setColor(color);
    for (const auto& sprite : m_charSprites) sprite->setColor(color);
}
