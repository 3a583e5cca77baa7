#pragma once

#include <cstddef>
#include <string>

// Encoded assets: the plain bytes XOR-ed with the low byte of the key, followed by this marker.
// Files without the marker pass through unchanged, so plain and encoded files mix freely.
constexpr char kAssetMarker[] = "dataencrypto";
constexpr size_t kAssetMarkerLength = sizeof(kAssetMarker) - 1;

// The key the asset packer encodes with (a build setting); the one place the game reads it.
int zox_AssetKey();

// The file reader's decode hook: strips the marker and XORs the bytes back in place.
void zox_DataDecodeFun(const std::string& path, unsigned char* data, size_t& length, int key);

// The same for text data; also writes a zero byte where the marker began, ending the text there.
void zox_DataDecodeFun_plist(const std::string& path, unsigned char* data, size_t& length, int key);
