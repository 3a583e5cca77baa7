/*
 * Builds a row of page dots and shows the current page by swapping sprite frames. The two image
 * names and the dots are kept, so later calls restyle or move the same sprites.
 */
#include "gui/CPagePoint.h"

#include <new>

#include "LogTags.h"
#include "engine/base/Log.h"
#include "gui/zoxFunctions.h"

namespace {

engine::Sprite* dotSprite(const std::string& image) {
    engine::Sprite* dot = zox_CreateSprite(image);
    // A failed load is recognised by a different name or a frame without texture. The dot is
    // returned all the same, so the row keeps its count.
    if (dot->getName() != image || !dot->getSpriteFrame()->getTexture()) {
        engine::logAt(engine::LogLevel::Warning, logtag::kKit, "CPagePoint: no dot image \"%s\"",
                      image.c_str());
    }
    return dot;
}

}  // namespace

CPagePoint* CPagePoint::create(const std::string& selectedImage, const std::string& normalImage,
                               int16_t count, int16_t showIndex) {
    return engine::createBy<CPagePoint>([&](CPagePoint* row) {
        row->m_count = count;
        row->m_selectedImage = selectedImage;
        row->m_normalImage = normalImage;
        row->buildRow(showIndex);
        return row->init();
    });
}

void CPagePoint::buildRow(int16_t showIndex) {
    for (int i = 0; i < m_count; ++i) {
        engine::Sprite* dot = dotSprite(i == showIndex ? m_selectedImage : m_normalImage);
        const float width = dot->getContentSize().width;
        // Whole numbers here: three dots 15 wide give 45, half of it is 22, and the dots stand at
        // -22, -7 and 8.
        const int total = static_cast<int>(width * m_count);
        dot->setPositionX(width * float(i) - float(total / 2));
        addChild(dot);
        m_points.emplace_back(dot);
    }
}

void CPagePoint::setShowIndex(int16_t index) {
    if (m_count <= 0) return;
    for (size_t i = 0; i < m_points.size(); ++i) {
        // Every dot is set anew, so no previous index is needed, and an index outside the row
        // leaves none selected.
        m_points[i]->setSpriteFrame(zox_GetSpriteFrame(int(i) == index ? m_selectedImage : m_normalImage));
    }
}

void CPagePoint::updatePosition(float spacing) {
    const size_t n = m_points.size();
    for (size_t i = 0; i < n; ++i) {
        const float step = m_points[i]->getContentSize().width + spacing;
        const int total = static_cast<int>(step * float(n));
        m_points[i]->setPositionX(step * float(i) - float(total / 2));
    }
}
