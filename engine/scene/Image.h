#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// A decoded picture: 8-bit RGBA, rows from the top. PNG and JPEG are read with libpng and libjpeg.
class Image {
public:
    enum class Format { Unknown, Png, Jpeg };

    // Larger pictures are refused rather than allocated (no asset comes near this).
    static constexpr int kMaxSide = 8192;
    // Pixels of one decoded picture: the largest asset (1070x1046) fits about four times.
    static constexpr size_t kMaxPixels = size_t(2048) * 2048;
    // Bytes that decoding may bring the live textures to; a header claiming more is refused.
    static constexpr size_t kDecodeBudget = size_t(256) << 20;
    static void setDecodeBudget(size_t bytes);
    static size_t decodeBudget();

    static Format detectFormat(const uint8_t* data, size_t length);
    // Width and height from the header alone, without decoding; false when it cannot tell.
    static bool readSize(const uint8_t* data, size_t length, int& width, int& height);

    // Reads through FileUtils, so the data-decode hook applies. False (and logged) on failure.
    bool initWithImageFile(const std::string& filename);
    bool initWithImageData(const uint8_t* data, size_t length);
    // Takes pixels as they are; `rgba` must hold width * height * 4 bytes.
    bool initWithRawData(std::vector<uint8_t> rgba, int width, int height);

    int getWidth() const { return width_; }
    int getHeight() const { return height_; }
    const std::vector<uint8_t>& getData() const { return pixels_; }
    std::vector<uint8_t> takeData() { return std::move(pixels_); }
    const std::string& getFilePath() const { return filePath_; }

    // PNG bytes of RGBA pixels (width * height * 4); empty on failure.
    static std::vector<uint8_t> encodePng(const uint8_t* rgba, int width, int height);

private:
    static bool affordable(uint32_t width, uint32_t height, const char* kind);
    bool decodePng(const uint8_t* data, size_t length);
    bool decodeJpeg(const uint8_t* data, size_t length);

    int width_ = 0;
    int height_ = 0;
    std::vector<uint8_t> pixels_;
    std::string filePath_;
};

}  // namespace engine
