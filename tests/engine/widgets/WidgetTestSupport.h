#pragma once

#include <string>
#include <vector>

#include "engine/scene/Image.h"
#include "engine/scene/Texture2D.h"
#include "engine/scene/TextureCache.h"

namespace widgets_test {

// A flat RGBA picture cached under `name`, so file-based creation finds it without a file.
inline engine::Texture2D* cachedTexture(const std::string& name, int w, int h, uint8_t alpha = 255) {
    std::vector<uint8_t> rgba(size_t(w) * size_t(h) * 4, 255);
    for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = alpha;
    engine::Image image;
    image.initWithRawData(std::move(rgba), w, h);
    return engine::TextureCache::getInstance().addImage(&image, name);
}

}  // namespace widgets_test
