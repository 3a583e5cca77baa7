#pragma once

#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/Types.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/ui/TextAlignment.h"

// Text drawn from one frame holding a row of equally wide cells, the first cell for
// m_startChar. One sprite per character; the alignment puts the text's left edge, middle or right
// edge (and top, middle or bottom) on the node's origin.
class zoxUILabel : public engine::Node {
public:
    // The frame of that name (zox_GetSpriteFrame); a missing one shows nothing (logged).
    static zoxUILabel* create(const std::string& frameName, int itemWidth, int itemHeight, int startChar);
    // Null without a frame.
    static zoxUILabel* create(engine::SpriteFrame* frame, int itemWidth, int itemHeight, int startChar);

    void initLabel(engine::SpriteFrame* frame, int itemWidth, int itemHeight, int startChar);
    // The text up to its first NUL. A character whose cell lies outside the atlas shows nothing.
    void setString(const std::string& text);
    // Applied by the next setString.
    void setHorizontalAlignment(engine::TextHAlignment alignment) { m_hAlignment = alignment; }
    void setVerticalAlignment(engine::TextVAlignment alignment) { m_vAlignment = alignment; }
    // Also every character sprite.
    void setColor(const engine::Color3B& color) override;

    const std::vector<engine::RefPtr<engine::Sprite>>& getCharSprites() const { return m_charSprites; }

protected:
    void updatePos();

    int m_itemWidth = 0;
    int m_itemHeight = 0;
    int m_startChar = 0;
    engine::RefPtr<engine::SpriteFrame> m_atlasFrame;
    std::vector<engine::RefPtr<engine::Sprite>> m_charSprites;
    engine::TextHAlignment m_hAlignment = engine::TextHAlignment::Center;
    engine::TextVAlignment m_vAlignment = engine::TextVAlignment::Center;
};
