#pragma once

#include <string>
#include <vector>

#include "Raster.h"

namespace assetgen {

struct Frame {
    std::string name;
    Image image;
    int x = 0;
    int y = 0;
};

// Places the frames on one texture (shelves, tallest first, 2 pixels apart) and returns it.
// False when they do not fit a 4096 x 4096 texture.
bool packFrames(std::vector<Frame>& frames, Image& texture);

// The frame-list plist of a packed sheet; `textureFile` is relative to the plist's folder.
std::string sheetPlist(const std::vector<Frame>& frames, const std::string& textureFile, int width,
                       int height);

// Escapes text for XML.
std::string xmlEscape(const std::string& text);

}  // namespace assetgen
