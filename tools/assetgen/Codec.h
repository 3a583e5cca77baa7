#pragma once

#include <optional>
#include <string>

namespace assetgen {

// The game's own Base64 writer for data files; none when the tool was built without it.
std::optional<std::string> encodeGameData(const std::string& text);

}  // namespace assetgen
