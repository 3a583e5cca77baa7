/*
 * Encodes images to PNG or JPEG bytes in memory with libpng and libjpeg, and wraps file bytes by
 * XOR with a trailing marker. The encoders read RGBA pixels with straight alpha.
 */
#include "ImageFiles.h"

#include "AssetDecode.h"

#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
// jpeglib.h needs FILE and size_t declared first.
#include <jpeglib.h>

namespace assetgen {

std::vector<uint8_t> encodePng(const Image& image) {
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(image.width);
    png.height = static_cast<png_uint_32>(image.height);
    png.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    // With a null buffer libpng only reports the size needed; the second call writes the file and
    // updates size to the bytes used.
    if (!png_image_write_to_memory(&png, nullptr, &size, 0, image.pixels.data(), 0, nullptr)) return {};
    std::vector<uint8_t> out(size);
    if (!png_image_write_to_memory(&png, out.data(), &size, 0, image.pixels.data(), 0, nullptr)) return {};
    out.resize(size);
    return out;
}

std::vector<uint8_t> encodeJpeg(const Image& image, int quality) {
    jpeg_compress_struct cinfo;
    jpeg_error_mgr jerr;
    cinfo.err = jpeg_std_error(&jerr);
    jpeg_create_compress(&cinfo);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // libjpeg allocates this buffer itself, so it is copied into out before std::free releases it.
    jpeg_mem_dest(&cinfo, &buffer, &size);
    cinfo.image_width = static_cast<JDIMENSION>(image.width);
    cinfo.image_height = static_cast<JDIMENSION>(image.height);
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, quality, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    std::vector<uint8_t> row(static_cast<size_t>(image.width) * 3);
    while (cinfo.next_scanline < cinfo.image_height) {
        for (int x = 0; x < image.width; ++x) {
            const uint8_t* p = image.at(x, static_cast<int>(cinfo.next_scanline));
            // Scaling by alpha flattens over black: 200 at alpha 128 becomes 200 * 128 / 255 =
            // 100.
            for (int c = 0; c < 3; ++c) row[x * 3 + c] = static_cast<uint8_t>(p[c] * p[3] / 255);
        }
        JSAMPROW rows[1] = {row.data()};
        // This call advances next_scanline, which ends the loop.
        jpeg_write_scanlines(&cinfo, rows, 1);
    }
    jpeg_finish_compress(&cinfo);
    std::vector<uint8_t> out(buffer, buffer + size);
    jpeg_destroy_compress(&cinfo);
    std::free(buffer);
    return out;
}

std::vector<uint8_t> encodeForHook(std::vector<uint8_t> data, int key) {
    const uint8_t k = static_cast<uint8_t>(key & 0xFF);
    for (auto& b : data) b ^= k;
    // Appended after the XOR loop, so the marker stays readable without the key.
    data.insert(data.end(), kAssetMarker, kAssetMarker + kAssetMarkerLength);
    return data;
}

}  // namespace assetgen
