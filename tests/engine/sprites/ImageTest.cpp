/*
 * Checks that Image reads sizes and decodes PNG and JPEG data to four bytes per pixel, and that it
 * turns down damaged or oversized input. A typical test builds a small picture in memory with
 * testimages, cuts or rewrites some bytes, and passes the result to readSize or initWithImageData.
 * Tests that need scratch files, the captured log or engine objects run on ImageFileTest. The
 * decode budget is static state measured against live textures, so the test that changes it puts
 * the default back at its end.
 */
#include "engine/scene/Image.h"

#include <gtest/gtest.h>

#include <zlib.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/scene/Texture2D.h"

#include "ResourceFixture.h"
#include "TestImages.h"

using engine::Image;

namespace {

TEST(ImageTest, DecodesPngExactly) {
    std::vector<uint8_t> bytes = testimages::png(5, 3);
    int w = 0, h = 0;
    ASSERT_TRUE(Image::readSize(bytes.data(), bytes.size(), w, h));
    EXPECT_EQ(w, 5);
    EXPECT_EQ(h, 3);

    Image image;
    ASSERT_TRUE(image.initWithImageData(bytes.data(), bytes.size()));
    EXPECT_EQ(image.getWidth(), 5);
    EXPECT_EQ(image.getHeight(), 3);
    EXPECT_EQ(image.getData(), testimages::gradient(5, 3));
}

TEST(ImageTest, DecodesJpegToOpaqueRgba) {
    std::vector<uint8_t> bytes = testimages::jpeg(17, 9, 200, 40, 90);
    int w = 0, h = 0;
    ASSERT_TRUE(Image::readSize(bytes.data(), bytes.size(), w, h));
    EXPECT_EQ(w, 17);
    EXPECT_EQ(h, 9);

    Image image;
    ASSERT_TRUE(image.initWithImageData(bytes.data(), bytes.size()));
    ASSERT_EQ(image.getData().size(), 17u * 9u * 4u);
    // Pixel (8, 4) is number 4 * 17 + 8 = 76, so it starts at byte 304 of 612. JPEG is lossy,
    // hence the tolerance of 4 on colour; alpha is not stored in the file and must come out as
    // exactly 255.
    const uint8_t* middle = image.getData().data() + (4 * 17 + 8) * 4;
    EXPECT_NEAR(middle[0], 200, 4);
    EXPECT_NEAR(middle[1], 40, 4);
    EXPECT_NEAR(middle[2], 90, 4);
    EXPECT_EQ(middle[3], 255);
}

// Takes its own copy, so the caller's bytes stay whole. A keep above the current size would pad
// with zeros instead of cutting.
std::vector<uint8_t> truncated(std::vector<uint8_t> bytes, size_t keep) {
    bytes.resize(keep);
    return bytes;
}

// A PNG header claiming a picture far larger than any asset.
std::vector<uint8_t> hugePngHeader() {
    std::vector<uint8_t> bytes = testimages::png(1, 1);
    bytes[16] = 0x00, bytes[17] = 0x01, bytes[18] = 0x00, bytes[19] = 0x00;  // width 65536
    return bytes;
}

TEST(ImageTest, RejectsBrokenDataWithoutCrashing) {
    std::vector<uint8_t> png = testimages::png(8, 8);
    std::vector<uint8_t> jpeg = testimages::jpeg(8, 8, 1, 2, 3);
    std::vector<uint8_t> flippedJpeg = jpeg;
    // The first 20 bytes, the start marker and the 18-byte JFIF segment libjpeg writes, stay
    // intact, so the data is still recognised as JPEG.
    for (size_t i = 20; i < flippedJpeg.size(); i += 7) flippedJpeg[i] ^= 0x5a;
    // A scrambled JPEG scan may decode to noise (libjpeg pads damage); it must still be whole.
    const struct {
        const char* name;
        std::vector<uint8_t> bytes;
        // False demands failure; true accepts either outcome and leaves only the consistency
        // checks in the loop.
        bool mayDecode;
    } cases[] = {
        {"empty", {}, false},
        {"text", {'h', 'e', 'l', 'l', 'o'}, false},
        {"png signature only", truncated(png, 8), false},
        {"png cut in the data", truncated(png, png.size() - 20), false},
        {"png too large", hugePngHeader(), false},
        {"jpeg markers only", {0xFF, 0xD8, 0xFF}, false},
        {"jpeg cut after header", truncated(jpeg, 40), true},
        {"jpeg scrambled", flippedJpeg, true},
    };
    for (const auto& c : cases) {
        Image image;
        // The empty case passes size 0 with a pointer that may be null.
        bool decoded = image.initWithImageData(c.bytes.data(), c.bytes.size());
        if (!c.mayDecode) {
            EXPECT_FALSE(decoded) << c.name;
        }
        if (decoded) {
            EXPECT_EQ(image.getData().size(), size_t(image.getWidth()) * size_t(image.getHeight()) * 4)
                << c.name;
        } else {
            // A failed decode must leave no half-filled image behind: zero width and no pixels.
            EXPECT_EQ(image.getWidth(), 0) << c.name;
            EXPECT_TRUE(image.getData().empty()) << c.name;
        }
    }
}

TEST(ImageTest, HeaderReaderRejectsShortOrOddHeaders) {
    std::vector<uint8_t> png = testimages::png(2, 2);
    std::vector<uint8_t> jpeg = testimages::jpeg(2, 2, 0, 0, 0);
    // Byte 12 starts the type of the first chunk, after 8 signature bytes and a 4-byte length, so
    // this chunk is no longer IHDR.
    std::vector<uint8_t> noIhdr = png;
    noIhdr[12] = 'X';
    // PNG height occupies bytes 20 to 23, so 23 bytes end one short of it. The last case goes
    // straight from the start marker to the end marker, with no frame header to give a size.
    const std::vector<uint8_t> cases[] = {
        truncated(png, 23), noIhdr, truncated(jpeg, 10), {0xFF, 0xD8, 0xFF, 0xD9}};
    for (const auto& bytes : cases) {
        int w = -1, h = -1;
        EXPECT_FALSE(Image::readSize(bytes.data(), bytes.size(), w, h));
    }
}

class ImageFileTest : public ResourceTest {};

TEST_F(ImageFileTest, EncodedPngIsReadThroughTheDecodeHook) {
    std::vector<uint8_t> bytes = testimages::png(4, 4);
    // XOR with the same key undoes itself, so the hook below restores the bytes exactly. Until it
    // is installed the signature is scrambled and the load fails.
    for (auto& b : bytes) b ^= 0x3c;
    write("secret.png", bytes);

    Image plain;
    EXPECT_FALSE(plain.initWithImageFile("secret.png"));

    auto& files = engine::FileUtils::getInstance();
    files.setDataDecodeFun([](const std::string&, unsigned char* data, size_t& length, int key) {
        for (size_t i = 0; i < length; ++i) data[i] ^= uint8_t(key);
    });
    // Turns decoding on for the png extension; the number given here is the key the hook receives.
    files.setEnableDataCrypto("png", 0x3c);
    Image decoded;
    ASSERT_TRUE(decoded.initWithImageFile("secret.png"));
    EXPECT_EQ(decoded.getData(), testimages::gradient(4, 4));
    EXPECT_EQ(decoded.getFilePath(), "secret.png");
}

// A PNG whose header, checksum and all, claims width x height; its data is for 1x1.
std::vector<uint8_t> pngClaiming(uint32_t width, uint32_t height) {
    std::vector<uint8_t> bytes = testimages::png(1, 1);
    // Writes big-endian, as PNG requires: 4096 becomes 00 00 10 00.
    auto put32 = [&bytes](size_t at, uint32_t value) {
        for (int i = 0; i < 4; ++i) bytes[at + size_t(i)] = uint8_t(value >> (24 - 8 * i));
    };
    put32(16, width);
    put32(20, height);
    // The checksum covers the 4 type bytes and 13 header bytes from offset 12. Without renewing
    // it, the header would be corrupt and the size would not be what gets tested.
    put32(29, uint32_t(crc32(0, bytes.data() + 12, 17)));
    return bytes;
}

// An 8x8 JPEG whose frame header claims width x height.
std::vector<uint8_t> jpegClaiming(uint16_t width, uint16_t height) {
    std::vector<uint8_t> bytes = testimages::jpeg(8, 8, 1, 2, 3);
    // Looks for the baseline frame marker FF C0. Two length bytes and one precision byte follow
    // it, so height sits at i + 5 and width, after it, at i + 7. The loop bound keeps i + 8 inside
    // the data.
    for (size_t i = 2; i + 9 < bytes.size(); ++i) {
        if (bytes[i] == 0xFF && bytes[i + 1] == 0xC0) {
            bytes[i + 5] = uint8_t(height >> 8), bytes[i + 6] = uint8_t(height);
            bytes[i + 7] = uint8_t(width >> 8), bytes[i + 8] = uint8_t(width);
            break;
        }
    }
    return bytes;
}

TEST_F(ImageFileTest, HeadersClaimingMoreThanAPackageHoldsAreRefusedBeforeDecoding) {
    const struct {
        const char* name;
        std::vector<uint8_t> bytes;
        bool refused;
    } cases[] = {
        {"png 8192x8192", pngClaiming(8192, 8192), true},
        {"png 4096x4096", pngClaiming(4096, 4096), true},
        {"png 8192x1024", pngClaiming(8192, 1024), true},
        {"png 2048x2048", pngClaiming(2048, 2048), false},
        {"jpeg 8192x8192", jpegClaiming(8192, 8192), true},
        {"jpeg 2048x2048", jpegClaiming(2048, 2048), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        clearLog();
        Image image;
        // The result is ignored on purpose: an accepted 2048x2048 claim still has data for a far
        // smaller picture. Only the log tells a refusal by size from a later failure. At four
        // bytes a pixel that claim needs 16 MiB, while the smallest refused one, 8192x1024, needs
        // 32 MiB.
        image.initWithImageData(c.bytes.data(), c.bytes.size());
        size_t refusals = 0;
        for (const auto& line : logLines()) refusals += line.find("refused") != std::string::npos;
        EXPECT_EQ(refusals, c.refused ? 1u : 0u);
    }
}

TEST_F(ImageFileTest, DecodingStopsAtTheBudgetOfLiveTextures) {
    const std::vector<uint8_t> bytes = testimages::png(64, 64);
    const size_t each = 64 * 64 * 4;
    // Leaves room for exactly three more textures of 64 * 64 * 4 = 16384 bytes, on top of whatever
    // is already alive.
    Image::setDecodeBudget(engine::Texture2D::getLiveBytes() + 3 * each);
    std::vector<engine::Texture2D*> kept;
    for (int i = 0; i < 3; ++i) {
        Image image;
        ASSERT_TRUE(image.initWithImageData(bytes.data(), bytes.size()));
        kept.push_back(engine::Texture2D::createWithImage(&image));
        kept.back()->retain();
    }
    // Drops the references still held by the pool, so the retain above is the last one and the
    // release below really frees a texture's bytes.
    engine::AutoreleasePool::getInstance().clear();
    Image over;
    EXPECT_FALSE(over.initWithImageData(bytes.data(), bytes.size()));
    kept.back()->release();
    kept.pop_back();
    Image again;
    EXPECT_TRUE(again.initWithImageData(bytes.data(), bytes.size()));
    for (auto* texture : kept) texture->release();
    // The budget is static and would otherwise carry over into later tests.
    Image::setDecodeBudget(Image::kDecodeBudget);
}

TEST_F(ImageFileTest, ACutJpegShowsWhatItHasAndSaysSo) {
    std::vector<uint8_t> bytes = testimages::jpeg(64, 64, 10, 200, 30);
    bytes.resize(bytes.size() - 8);  // into the scan: the end is missing
    Image image;
    ASSERT_TRUE(image.initWithImageData(bytes.data(), bytes.size()))
        << (logLines().empty() ? "" : logLines()[0]);
    // The picture still loads, but exactly one log line must report the damage.
    ASSERT_EQ(logLines().size(), 1u);
    EXPECT_NE(logLines()[0].find("JPEG damaged"), std::string::npos) << logLines()[0];
}

TEST_F(ImageFileTest, MissingFileFailsAndLogs) {
    Image image;
    EXPECT_FALSE(image.initWithImageFile("nothing.png"));
    EXPECT_FALSE(logLines().empty());
}

}  // namespace
