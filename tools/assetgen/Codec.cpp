#include "Codec.h"

namespace assetgen {

std::optional<std::string> encodeGameData(const std::string&) {
    return std::nullopt;
}

}  // namespace assetgen
