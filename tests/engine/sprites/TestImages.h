/*
 * Builds small PNG and JPEG files in memory with predictable pixels, so tests can compare decoded
 * output with known values. gradient() supplies the pixels that png() encodes and is also the
 * expected result after decoding, while jpeg() encodes one flat colour through libjpeg.
 */
#pragma once

// Tiny pictures made on the spot, written into a scratch resource root.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

// jpeglib needs size_t and FILE declared first.
#include <jpeglib.h>

#include "engine/scene/Image.h"

namespace testimages {

// Pixel (x, y) gets red x*10, green y*10, blue 7, alpha 200.
inline std::vector<uint8_t> gradient(int width, int height) {
    std::vector<uint8_t> rgba(size_t(width) * size_t(height) * 4);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Rows run one after another without padding: in a picture 5 wide, pixel (2, 1) starts
            // at byte (5 + 2) * 4 = 28.
            uint8_t* p = rgba.data() + (size_t(y) * size_t(width) + size_t(x)) * 4;
            // Wraps above 25: x = 26 gives 260, stored as 4.
            p[0] = uint8_t(x * 10);
            p[1] = uint8_t(y * 10);
            p[2] = 7;
            p[3] = 200;
        }
    }
    return rgba;
}

inline std::vector<uint8_t> png(int width, int height) {
    std::vector<uint8_t> rgba = gradient(width, height);
    return engine::Image::encodePng(rgba.data(), width, height);
}

// A flat-coloured baseline JPEG.
inline std::vector<uint8_t> jpeg(int width, int height, uint8_t r, uint8_t g, uint8_t b) {
    jpeg_compress_struct info;
    jpeg_error_mgr errors;
    // The error handler must be set before jpeg_create_compress, which may already report through
    // it.
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // Starting from a null buffer makes libjpeg allocate the memory; the caller has to free it.
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = JDIMENSION(width);
    info.image_height = JDIMENSION(height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // Picks defaults from the input colour space, so that must be set first.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 95, TRUE);
    jpeg_start_compress(&info, TRUE);
    std::vector<uint8_t> row(size_t(width) * 3);
    for (int x = 0; x < width; ++x) {
        row[size_t(x) * 3] = r;
        row[size_t(x) * 3 + 1] = g;
        row[size_t(x) * 3 + 2] = b;
    }
    while (info.next_scanline < info.image_height) {
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    // The size is final only after jpeg_finish_compress. Destroying the compressor does not free
    // this buffer, so it is copied and then freed by hand.
    std::vector<uint8_t> out(buffer, buffer + size);
    std::free(buffer);
    return out;
}

inline void writeFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    // An output stream does not create missing folders.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

inline void writeFile(const std::string& path, const std::string& text) {
    writeFile(path, std::vector<uint8_t>(text.begin(), text.end()));
}

}  // namespace testimages
