#include "engine/scene/Image.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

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
    const uint8_t* middle = image.getData().data() + (4 * 17 + 8) * 4;
    EXPECT_NEAR(middle[0], 200, 4);
    EXPECT_NEAR(middle[1], 40, 4);
    EXPECT_NEAR(middle[2], 90, 4);
    EXPECT_EQ(middle[3], 255);
}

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
    for (size_t i = 20; i < flippedJpeg.size(); i += 7) flippedJpeg[i] ^= 0x5a;
    // A scrambled JPEG scan may decode to noise (libjpeg pads damage); it must still be whole.
    const struct {
        const char* name;
        std::vector<uint8_t> bytes;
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
        bool decoded = image.initWithImageData(c.bytes.data(), c.bytes.size());
        if (!c.mayDecode) {
            EXPECT_FALSE(decoded) << c.name;
        }
        if (decoded) {
            EXPECT_EQ(image.getData().size(), size_t(image.getWidth()) * size_t(image.getHeight()) * 4)
                << c.name;
        } else {
            EXPECT_EQ(image.getWidth(), 0) << c.name;
            EXPECT_TRUE(image.getData().empty()) << c.name;
        }
    }
}

TEST(ImageTest, HeaderReaderRejectsShortOrOddHeaders) {
    std::vector<uint8_t> png = testimages::png(2, 2);
    std::vector<uint8_t> jpeg = testimages::jpeg(2, 2, 0, 0, 0);
    std::vector<uint8_t> noIhdr = png;
    noIhdr[12] = 'X';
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
    for (auto& b : bytes) b ^= 0x3c;
    write("secret.png", bytes);

    Image plain;
    EXPECT_FALSE(plain.initWithImageFile("secret.png"));

    auto& files = engine::FileUtils::getInstance();
    files.setDataDecodeFun([](const std::string&, unsigned char* data, size_t& length, int key) {
        for (size_t i = 0; i < length; ++i) data[i] ^= uint8_t(key);
    });
    files.setEnableDataCrypto("png", 0x3c);
    Image decoded;
    ASSERT_TRUE(decoded.initWithImageFile("secret.png"));
    EXPECT_EQ(decoded.getData(), testimages::gradient(4, 4));
    EXPECT_EQ(decoded.getFilePath(), "secret.png");
}

TEST_F(ImageFileTest, MissingFileFailsAndLogs) {
    Image image;
    EXPECT_FALSE(image.initWithImageFile("nothing.png"));
    EXPECT_FALSE(logLines().empty());
}

}  // namespace
