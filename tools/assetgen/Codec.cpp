/*
 * Passes the text's bytes and 32-bit length to vunaSaveData and returns the result.
 */
#include "Codec.h"

#include "ValueCodec.h"

namespace assetgen {

std::string encodeGameData(const std::string& text) {
    return vunaSaveData(text.data(), static_cast<uint32_t>(text.size()));
}

}  // namespace assetgen
