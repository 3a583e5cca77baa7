#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace assetgen {

// The bytes of a font file; for a font collection (.ttc) the one face `face` as a standalone font.
// Empty with a message on failure.
std::vector<uint8_t> fontFile(const std::vector<uint8_t>& source, int face, std::string& error);

}  // namespace assetgen
