/*
 * Turns encoded PNG or JPEG bytes into tightly packed RGBA pixels, and RGBA pixels back into PNG.
 * Loading a file passes its bytes to the in-memory loader, which picks a decoder by the leading
 * bytes rather than the file name. Each decoder reads the header first, asks affordable() whether
 * the claimed size fits the pixel limit and the remaining texture budget, and only then allocates.
 * The loader clears the pixels and size again when a decoder fails, so no half-decoded picture
 * remains.
 */
#include "engine/scene/Image.h"

#include <atomic>
#include <csetjmp>
#include <cstddef>
#include <cstdio>
#include <cstring>

// jpeglib needs size_t and FILE declared first.
#include <jpeglib.h>
#include <png.h>

#include "engine/base/Log.h"
#include "engine/scene/Texture2D.h"
#include "engine/services/FileUtils.h"

namespace {
constexpr const char* kLogTag = "Scene";
}  // namespace

namespace engine {
namespace {

const uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

uint32_t bigEndian32(const uint8_t* p) {
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}
uint16_t bigEndian16(const uint8_t* p) {
    return uint16_t((p[0] << 8) | p[1]);
}

bool sizeAllowed(uint32_t width, uint32_t height) {
    return width > 0 && height > 0 && width <= uint32_t(Image::kMaxSide) &&
           height <= uint32_t(Image::kMaxSide);
}

// Walks the marker segments after the two-byte start marker until a frame header supplies the
// size, so nothing is decompressed. Width and height are unchanged unless a frame header is
// reached.
bool jpegSize(const uint8_t* data, size_t length, int& width, int& height) {
    size_t pos = 2;
    while (pos + 1 < length) {
        if (data[pos] != 0xFF) return false;
        uint8_t marker = data[pos + 1];
        if (marker == 0xFF) {  // fill byte
            ++pos;
            continue;
        }
        pos += 2;
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8)) continue;  // no length field
        if (marker == 0xD9 || marker == 0xDA) return false;                  // end or scan before a frame
        if (pos + 2 > length) return false;
        uint16_t segment = bigEndian16(data + pos);
        if (segment < 2) return false;
        // C4, C8 and CC lie in the same range but do not start a frame: they are the Huffman
        // tables, a reserved code and the arithmetic-coding conditioning.
        bool frameHeader =
            marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frameHeader) {
            if (segment < 7 || pos + 7 > length) return false;
            // From pos the segment holds a two-byte length, one byte of precision, then height
            // before width, hence offsets 3 and 5 and the seven-byte minimum.
            height = bigEndian16(data + pos + 3);
            width = bigEndian16(data + pos + 5);
            return width > 0 && height > 0;
        }
        // The length counts its own two bytes, so adding it lands on the next marker.
        pos += segment;
    }
    return false;
}

// The libjpeg part must stay the first member: the callbacks get a pointer to it and cast that
// back to the whole struct.
struct JpegErrorManager {
    jpeg_error_mgr base;
    jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

// libjpeg requires error_exit not to return, so the message is saved and control jumps to the
// setjmp in decodeJpeg.
[[noreturn]] void jpegErrorExit(j_common_ptr info) {
    auto* manager = reinterpret_cast<JpegErrorManager*>(info->err);
    (*info->err->format_message)(info, manager->message);
    std::longjmp(manager->jump, 1);
}

// Keeps the first warning (a cut file is one) to be logged once the picture is done.
void jpegKeepMessage(j_common_ptr info) {
    auto* manager = reinterpret_cast<JpegErrorManager*>(info->err);
    if (manager->message[0] == '\0') (*info->err->format_message)(info, manager->message);
}

std::atomic<size_t> decodeBudgetBytes{Image::kDecodeBudget};

}  // namespace

void Image::setDecodeBudget(size_t bytes) {
    decodeBudgetBytes = bytes;
}

size_t Image::decodeBudget() {
    return decodeBudgetBytes;
}

// Judges a picture by its header before memory is spent on it. With a 256 MiB budget and 250 MiB
// live, 6 MiB remain, so a 2048x1024 picture needing 8 MiB is refused.
bool Image::affordable(uint32_t width, uint32_t height, const char* kind) {
    const size_t pixels = size_t(width) * size_t(height);
    if (!sizeAllowed(width, height) || pixels > kMaxPixels) {
        logAt(LogLevel::Warning, kLogTag, "Image: %s of %ux%u refused (at most %zu pixels)", kind, width,
              height, kMaxPixels);
        return false;
    }
    const size_t live = Texture2D::getLiveBytes(), budget = decodeBudget();
    // Testing live > budget first keeps the unsigned subtraction from wrapping round to a huge
    // allowance.
    if (live > budget || pixels * 4 > budget - live) {
        logAt(LogLevel::Warning, kLogTag,
              "Image: %s of %ux%u refused: textures already hold %zu of %zu bytes", kind, width, height, live,
              budget);
        return false;
    }
    return true;
}

Image::Format Image::detectFormat(const uint8_t* data, size_t length) {
    if (!data) return Format::Unknown;
    if (length >= 8 && std::memcmp(data, kPngSignature, 8) == 0) return Format::Png;
    if (length >= 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF) return Format::Jpeg;
    return Format::Unknown;
}

bool Image::readSize(const uint8_t* data, size_t length, int& width, int& height) {
    switch (detectFormat(data, length)) {
        case Format::Png: {
            // The first chunk must be IHDR: length, type, then width and height.
            if (length < 24 || std::memcmp(data + 12, "IHDR", 4) != 0) return false;
            uint32_t w = bigEndian32(data + 16), h = bigEndian32(data + 20);
            // Both values must fit a signed int, the type handed back.
            if (w == 0 || h == 0 || w > 0x7fffffffu || h > 0x7fffffffu) return false;
            width = int(w);
            height = int(h);
            return true;
        }
        case Format::Jpeg:
            return jpegSize(data, length, width, height);
        default:
            return false;
    }
}

bool Image::initWithImageFile(const std::string& filename) {
    std::vector<uint8_t> data = FileUtils::getInstance().getDataFromFile(filename);
    if (data.empty()) {
        logAt(LogLevel::Error, kLogTag, "Image: cannot read %s", filename.c_str());
        return false;
    }
    if (!initWithImageData(data.data(), data.size())) {
        logAt(LogLevel::Error, kLogTag, "Image: cannot decode %s", filename.c_str());
        return false;
    }
    filePath_ = filename;
    return true;
}

bool Image::initWithImageData(const uint8_t* data, size_t length) {
    width_ = height_ = 0;
    pixels_.clear();
    bool decoded = false;
    switch (detectFormat(data, length)) {
        case Format::Png:
            decoded = decodePng(data, length);
            break;
        case Format::Jpeg:
            decoded = decodeJpeg(data, length);
            break;
        default:
            logAt(LogLevel::Warning, kLogTag, "Image: unknown format");
            break;
    }
    if (!decoded) {
        // A decoder may have sized pixels_ before it failed, so both size and pixels are reset.
        width_ = height_ = 0;
        pixels_.clear();
    }
    return decoded;
}

bool Image::initWithRawData(std::vector<uint8_t> rgba, int width, int height) {
    // The sign test comes first because the casts would turn a negative side into a large unsigned
    // one. A refusal leaves the current picture as it was.
    if (width <= 0 || height <= 0 || !sizeAllowed(uint32_t(width), uint32_t(height)) ||
        rgba.size() != size_t(width) * size_t(height) * 4) {
        return false;
    }
    width_ = width;
    height_ = height;
    pixels_ = std::move(rgba);
    return true;
}

bool Image::decodePng(const uint8_t* data, size_t length) {
    png_image image;
    std::memset(&image, 0, sizeof(image));
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, data, length)) {
        logAt(LogLevel::Warning, kLogTag, "Image: PNG header rejected (%s)", image.message);
        return false;
    }
    if (!affordable(image.width, image.height, "PNG")) {
        png_image_free(&image);
        return false;
    }
    // Must be set before PNG_IMAGE_SIZE, which works out the bytes from the format; libpng
    // converts grey, palette and 16-bit input to this.
    image.format = PNG_FORMAT_RGBA;
    pixels_.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, pixels_.data(), 0, nullptr)) {
        logAt(LogLevel::Warning, kLogTag, "Image: PNG data rejected (%s)", image.message);
        png_image_free(&image);
        return false;
    }
    width_ = int(image.width);
    height_ = int(image.height);
    return true;
}

bool Image::decodeJpeg(const uint8_t* data, size_t length) {
    jpeg_decompress_struct info;
    JpegErrorManager errors;
    std::vector<uint8_t> row;
    info.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = jpegErrorExit;
    errors.base.output_message = jpegKeepMessage;
    // jpegKeepMessage stores a warning only while this is empty.
    errors.message[0] = '\0';
    // Fatal libjpeg errors in the calls below come back here, so this must be set before the first
    // of them.
    if (setjmp(errors.jump)) {
        logAt(LogLevel::Warning, kLogTag, "Image: JPEG rejected (%s)", errors.message);
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    // libjpeg reads from the caller's buffer without copying it, so data must stay valid until
    // decoding ends.
    jpeg_mem_src(&info, data, static_cast<unsigned long>(length));
    jpeg_read_header(&info, TRUE);
    if (!affordable(info.image_width, info.image_height, "JPEG")) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    // libjpeg has no conversion from these to the RGB output requested below.
    if (info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK) {
        logAt(LogLevel::Warning, kLogTag, "Image: CMYK JPEG not supported");
        jpeg_destroy_decompress(&info);
        return false;
    }
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    const size_t width = info.output_width, height = info.output_height;
    pixels_.resize(width * height * 4);
    row.resize(width * 3);
    while (info.output_scanline < info.output_height) {
        size_t y = info.output_scanline;
        JSAMPROW rows[1] = {row.data()};
        if (jpeg_read_scanlines(&info, rows, 1) != 1) break;
        uint8_t* out = pixels_.data() + y * width * 4;
        for (size_t x = 0; x < width; ++x) {
            out[x * 4 + 0] = row[x * 3 + 0];
            out[x * 4 + 1] = row[x * 3 + 1];
            out[x * 4 + 2] = row[x * 3 + 2];
            out[x * 4 + 3] = 255;
        }
    }
    jpeg_finish_decompress(&info);
    // Warnings do not stop libjpeg, so a damaged picture still counts as decoded.
    if (errors.base.num_warnings > 0)
        logAt(LogLevel::Warning, kLogTag, "Image: JPEG damaged (%s); showing what could be read",
              errors.message);
    jpeg_destroy_decompress(&info);
    width_ = int(width);
    height_ = int(height);
    return true;
}

// Runs the libpng writer twice: a null buffer makes the first pass only report the size, and the
// second fills a buffer of that size.
std::vector<uint8_t> Image::encodePng(const uint8_t* rgba, int width, int height) {
    if (!rgba || width <= 0 || height <= 0) return {};
    png_image image;
    std::memset(&image, 0, sizeof(image));
    image.version = PNG_IMAGE_VERSION;
    image.width = png_uint_32(width);
    image.height = png_uint_32(height);
    image.format = PNG_FORMAT_RGBA;
    png_alloc_size_t bytes = 0;
    if (!png_image_write_to_memory(&image, nullptr, &bytes, 0, rgba, 0, nullptr)) return {};
    std::vector<uint8_t> out(bytes);
    if (!png_image_write_to_memory(&image, out.data(), &bytes, 0, rgba, 0, nullptr)) return {};
    out.resize(bytes);
    return out;
}

}  // namespace engine
