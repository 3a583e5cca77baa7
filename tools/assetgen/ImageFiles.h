#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Raster.h"

namespace assetgen {

// Encoded file bytes; empty on failure.
std::vector<uint8_t> encodePng(const Image& image);
// JPEG has no alpha: the image is flattened over black first.
std::vector<uint8_t> encodeJpeg(const Image& image, int quality = 88);

// The form the game's decode hook reads: every byte XOR-ed with the key's low byte, then the marker.
std::vector<uint8_t> encodeForHook(std::vector<uint8_t> data, int key);

}  // namespace assetgen
