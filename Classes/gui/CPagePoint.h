#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

// A row of page dots centred on the node's origin, one of them drawn selected.
class CPagePoint : public engine::Node {
public:
    // A missing dot image gives an empty dot (logged).
    static CPagePoint* create(const std::string& selectedImage, const std::string& normalImage, int16_t count,
                              int16_t showIndex);

    // Dot `index` selected, every other one normal; nothing without dots.
    void setShowIndex(int16_t index);
    // Dots `spacing` apart, edge to edge, the row centred again.
    void updatePosition(float spacing);

    const std::vector<engine::RefPtr<engine::Sprite>>& getPoints() const { return m_points; }

protected:
    void buildRow(int16_t showIndex);

    int16_t m_count = 0;
    std::string m_selectedImage;
    std::string m_normalImage;
    std::vector<engine::RefPtr<engine::Sprite>> m_points;
};
