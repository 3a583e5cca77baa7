/*
 * Turns encoded asset bytes back into plain ones inside the caller's buffer. The trailing marker
 * decides: when it matches, the length shrinks past it and the remaining bytes are XOR-ed;
 * otherwise data and length stay untouched.
 */
#include "AssetDecode.h"

#include <cstring>

#ifndef BRISVALE_ASSET_KEY
#error "BRISVALE_ASSET_KEY must be set by the build"
#endif

int zox_AssetKey() {
    return BRISVALE_ASSET_KEY;
}

namespace {

bool stripMarker(const unsigned char* data, size_t& length) {
    // Data holding nothing but the 12-byte marker passes this test and ends with length 0.
    if (data == nullptr || length < kAssetMarkerLength) return false;
    if (std::memcmp(data + length - kAssetMarkerLength, kAssetMarker, kAssetMarkerLength) != 0) return false;
    length -= kAssetMarkerLength;
    return true;
}

}  // namespace

void zox_DataDecodeFun(const std::string& /*path*/, unsigned char* data, size_t& length, int key) {
    if (!stripMarker(data, length)) return;
    const auto mask = static_cast<unsigned char>(key & 0xff);
    for (size_t i = 0; i < length; ++i) data[i] ^= mask;
}

void zox_DataDecodeFun_plist(const std::string& path, unsigned char* data, size_t& length, int key) {
    // A shorter length after the call is the sign that a marker was found.
    size_t before = length;
    zox_DataDecodeFun(path, data, length, key);
    // The marker's first byte is still inside the buffer, so the terminator never writes past it.
    if (length < before) data[length] = 0;
}
