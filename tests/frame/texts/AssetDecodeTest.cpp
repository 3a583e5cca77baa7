/*
 * Checks the decoding hook for packed assets, first on byte arrays and then through real file
 * reads. An encoded file is the plain bytes XORed with the low byte of a key, followed by a fixed
 * marker; the marker decides whether the hook touches the data. The helpers encoded and decoded
 * form a round trip, so most checks compare the result with the original bytes. The fixture
 * installs the hook in the shared FileUtils and turns it on by file extension, as far as loading
 * textures from the results.
 */
#include "AssetDecode.h"

#include "engine/base/Ref.h"
#include "engine/scene/TextureCache.h"
#include "engine/services/FileUtils.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// Builds what the hook expects: the body is XORed, but the marker is added in the clear so that it
// can be recognised before decoding. For key 0x7F01 the mask is 0x01, and 0x89 becomes 0x88.
Bytes encoded(const Bytes& plain, int key) {
    Bytes out;
    for (uint8_t b : plain) out.push_back(static_cast<uint8_t>(b ^ (key & 0xff)));
    out.insert(out.end(), kAssetMarker, kAssetMarker + kAssetMarkerLength);
    return out;
}

// Takes a copy because the hook works in place. The hook reports the new size through length, and
// the resize cuts off the marker bytes left behind it.
Bytes decoded(Bytes data, int key) {
    size_t length = data.size();
    zox_DataDecodeFun("a.png", data.data(), length, key);
    data.resize(length);
    return data;
}

// Only the first 16 bytes of a PNG: enough for comparing bytes, but not a picture that could load.
const Bytes kPng = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};

TEST(AssetDecode, HookUndoesTheEncodingAndLeavesOtherDataAlone) {
    const int key = zox_AssetKey();
    EXPECT_EQ(decoded(encoded(kPng, key), key), kPng);
    EXPECT_EQ(decoded(kPng, key), kPng);                 // no marker: unchanged
    EXPECT_EQ(decoded(encoded({}, key), key), Bytes{});  // only the marker: empty
    // The marker without its first byte, one byte too short to match.
    Bytes shortData(kAssetMarker + 1, kAssetMarker + kAssetMarkerLength);
    EXPECT_EQ(decoded(shortData, key), shortData);          // shorter than the marker
    EXPECT_EQ(decoded(encoded(kPng, 0x100), 0x100), kPng);  // low byte 0 only strips the marker
    EXPECT_EQ(encoded(kPng, 0x100).size(), kPng.size() + kAssetMarkerLength);
    EXPECT_EQ(decoded(encoded(kPng, 0x7F01), 0x01), kPng);  // only the low byte takes part
}

TEST(AssetDecode, PlistVariantTerminatesTheText) {
    const std::string text = "<plist/>";
    Bytes data = encoded(Bytes(text.begin(), text.end()), 0x33);
    size_t length = data.size();
    zox_DataDecodeFun_plist("a.plist", data.data(), length, 0x33);
    ASSERT_EQ(length, text.size());
    // Building a string from a bare pointer reads up to the first zero byte, so this passes only
    // if the hook wrote one right after the text, where the marker began.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(data.data())), text);

    // Without a marker there is no spare room for a terminator, so the data and its length must
    // stay as they are.
    Bytes plain(text.begin(), text.end());
    length = plain.size();
    zox_DataDecodeFun_plist("a.plist", plain.data(), length, 0x33);
    EXPECT_EQ(length, text.size());
    EXPECT_EQ(plain, Bytes(text.begin(), text.end()));
}

class AssetDecodeOnReadTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/asset_decode_XXXXXX";
        // mkdtemp writes the chosen name back into its argument, which is why the pattern is a
        // local array and not a pointer to a literal.
        root_ = mkdtemp(pattern);
        auto& files = engine::FileUtils::getInstance();
        files.reset();
        files.setResourceRoot(root_.string());
        files.setDataDecodeFun(zox_DataDecodeFun);
        files.setEnableDataCrypto("png", zox_AssetKey());
        files.setEnableDataCrypto("jpg", zox_AssetKey());
    }
    void TearDown() override {
        // Textures go first, then the objects waiting in the pool, then the file settings, and the
        // directory last, when nothing refers to its files any more.
        engine::TextureCache::getInstance().reset();
        engine::AutoreleasePool::getInstance().clear();
        engine::FileUtils::getInstance().reset();
        std::filesystem::remove_all(root_);
    }
    void write(const std::string& name, const Bytes& data) {
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement and can be read at once.
        std::ofstream(root_ / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(data.data()), data.size());
    }
    Bytes read(const std::string& name) { return engine::FileUtils::getInstance().getDataFromFile(name); }

    std::filesystem::path root_;
};

TEST_F(AssetDecodeOnReadTest, OnlySwitchedOnExtensionsAreDecoded) {
    const Bytes enc = encoded(kPng, zox_AssetKey());
    write("enc.png", enc);
    write("enc.jpg", enc);
    write("plain.png", kPng);
    write("upper.PNG", enc);
    write("data.json", enc);
    write("noext", enc);
    EXPECT_EQ(read("enc.png"), kPng);
    EXPECT_EQ(read("enc.jpg"), kPng);
    EXPECT_EQ(read("plain.png"), kPng);
    // The extension is matched with its case, so "PNG" is not covered by the setting for "png".
    EXPECT_EQ(read("upper.PNG"), enc);
    EXPECT_EQ(read("data.json"), enc);
    EXPECT_EQ(read("noext"), enc);
}

TEST_F(AssetDecodeOnReadTest, EncodedAndPlainImagesBothLoad) {
    std::ifstream in(BRISVALE_TEST_DATA_DIR "/frame_texts/language/french/multilanguage.png",
                     std::ios::binary);
    // The extra parentheses around the first argument keep this from being parsed as a function
    // declaration.
    const Bytes png((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(png.empty());
    write("encoded.png", encoded(png, zox_AssetKey()));
    write("plain.png", png);
    // The marker is still found and removed, but the body is XORed with two different masks.
    // Adjacent keys differ in their lowest bit, so every byte comes out wrong and the image must
    // be refused.
    write("wrongkey.png", encoded(png, zox_AssetKey() + 1));
    auto& textures = engine::TextureCache::getInstance();
    for (const char* name : {"encoded.png", "plain.png"}) {
        engine::Texture2D* texture = textures.addImage(name);
        ASSERT_NE(texture, nullptr) << name;
        EXPECT_EQ(texture->getContentSize(), engine::Size(4, 2)) << name;
    }
    EXPECT_EQ(textures.addImage("wrongkey.png"), nullptr);
}

}  // namespace
