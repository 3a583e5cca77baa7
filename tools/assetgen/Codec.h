#pragma once

#include <string>

namespace assetgen {

// Data files the game Base64-decodes, written with the game's own codec.
std::string encodeGameData(const std::string& text);

}  // namespace assetgen
