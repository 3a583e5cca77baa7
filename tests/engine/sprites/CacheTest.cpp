/*
 * Exercises the texture, sprite frame and animation caches against small images and sheets that
 * each test writes for itself. Textures are loaded by file name, directly or through a callback
 * that arrives in a later frame, and sprite frames come from generated plist sheets whose texture
 * is loaded through the texture cache. The caches are singletons, and the exact texture counts
 * expect them to hold nothing when a test starts. Failed loads matter as much as good ones: they
 * must report failure and leave no entry behind.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ResourceFixture.h"
#include "TestImages.h"
#include "engine/base/GameThread.h"
#include "engine/scene/Animation.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/Texture2D.h"
#include "engine/scene/TextureCache.h"

using engine::SpriteFrame;
using engine::SpriteFrameCache;
using engine::Texture2D;
using engine::TextureCache;

namespace {

class TextureCacheTest : public ResourceTest {
protected:
    // Pending asynchronous loads are delivered as frames pass, so one call is one unit of latency.
    void frame() { step(1); }
};

TEST_F(TextureCacheTest, SyncLoadCachesByFileAndFailsOnMissing) {
    write("img/a.png", testimages::png(6, 4));
    TextureCache& cache = TextureCache::getInstance();
    Texture2D* texture = cache.addImage("img/a.png");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->getContentSize(), engine::Size(6, 4));
    EXPECT_EQ(texture->getPixel(2, 1), engine::Color4B(20, 10, 7, 200));
    // Pointer equality shows that the second request returned the cached object. The lookup by
    // full path below must reach the same entry, so relative and full names are not two keys.
    EXPECT_EQ(cache.addImage("img/a.png"), texture);
    EXPECT_EQ(cache.getTextureForKey("img/a.png"), texture);
    EXPECT_EQ(cache.getTextureForKey(full("img/a.png")), texture);

    EXPECT_EQ(cache.addImage("img/missing.png"), nullptr);
    EXPECT_EQ(cache.getTextureForKey("img/missing.png"), nullptr);
    // The data starts with the genuine eight-byte PNG signature, so a check of the signature alone
    // would accept it; the failure has to come from decoding.
    write("img/bad.png", std::string("\x89PNG\r\n\x1a\n garbage"));
    EXPECT_EQ(cache.addImage("img/bad.png"), nullptr);
    // Just a.png is counted: neither the missing nor the undecodable file may leave an entry.
    EXPECT_EQ(cache.getTextureCount(), 1u);

    cache.removeTextureForKey("img/a.png");
    EXPECT_EQ(cache.getTextureForKey("img/a.png"), nullptr);
}

// A request with latency n calls back in the nth frame, exactly once, with a null texture if the
// load failed. This holds for cached files too, so callers can rely on the callback not running
// inside addImageAsync.
TEST_F(TextureCacheTest, AsyncLoadCompletesInALaterFrameAlsoOnFailure) {
    write("ok.png", testimages::png(3, 2));
    write("cached.png", testimages::png(1, 1));
    TextureCache& cache = TextureCache::getInstance();
    Texture2D* already = cache.addImage("cached.png");

    struct Case {
        const char* file;
        int latency;
        bool loads;
    };
    // The order of rows matters: the first loads ok.png from disk, and the second finds it cached
    // yet still has to wait three frames.
    const Case cases[] = {{"ok.png", 1, true},
                          {"ok.png", 3, true},
                          {"missing.png", 1, false},
                          {"missing.png", 2, false},
                          {"cached.png", 1, true}};
    for (const Case& c : cases) {
        // Set before the request is made, so that the request runs under this row's latency.
        cache.setAsyncLatencyFrames(c.latency);
        int calls = 0;
        Texture2D* received = nullptr;
        cache.addImageAsync(c.file, [&](Texture2D* texture) {
            ++calls;
            received = texture;
        });
        EXPECT_EQ(calls, 0) << c.file << " must not complete inside the call";
        // Checks the frames before the due one: frames 1 and 2 for latency 3, none for latency 1.
        for (int i = 1; i < c.latency; ++i) {
            frame();
            EXPECT_EQ(calls, 0) << c.file << " completed early, frame " << i;
        }
        frame();
        ASSERT_EQ(calls, 1) << c.file << " latency " << c.latency;
        EXPECT_EQ(received != nullptr, c.loads) << c.file;
        if (received) {
            EXPECT_EQ(cache.getTextureForKey(c.file), received);
        }
        // One more frame shows that a delivered request is gone from the queue and does not call
        // back again.
        frame();
        EXPECT_EQ(calls, 1);
    }
    // The asynchronous request for a cached file must not have replaced the texture loaded at the
    // start.
    EXPECT_EQ(cache.getTextureForKey("cached.png"), already);
}

TEST_F(TextureCacheTest, AsyncLoadReadsThroughTheDecodeHook) {
    std::vector<uint8_t> bytes = testimages::png(5, 5);
    for (auto& b : bytes) b ^= 0x5a;
    write("coded.png", bytes);
    auto& files = engine::FileUtils::getInstance();
    // XOR with the same key undoes itself, so the hook restores the PNG in place and leaves the
    // length as it is. The key it receives is the one registered for the extension in
    // setEnableDataCrypto; without the hook the bytes would not decode.
    files.setDataDecodeFun([](const std::string&, unsigned char* data, size_t& length, int key) {
        for (size_t i = 0; i < length; ++i) data[i] ^= uint8_t(key);
    });
    files.setEnableDataCrypto("png", 0x5a);
    Texture2D* received = nullptr;
    TextureCache::getInstance().addImageAsync("coded.png", [&](Texture2D* texture) { received = texture; });
    frame();
    ASSERT_NE(received, nullptr);
    EXPECT_EQ(received->getPixels(), testimages::gradient(5, 5));
}

TEST_F(TextureCacheTest, ResetForgetsPendingAsyncLoads) {
    write("ok.png", testimages::png(2, 2));
    int calls = 0;
    TextureCache::getInstance().addImageAsync("ok.png", [&](Texture2D*) { ++calls; });
    // Reset comes while the request is still waiting. Neither its callback nor its texture may
    // turn up in the frames that follow.
    TextureCache::getInstance().reset();
    frame();
    frame();
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(TextureCache::getInstance().getTextureCount(), 0u);
}

// Assembles plist sheets from strings, so that each test can vary a single part. Arguments are
// inserted without XML escaping and must not contain markup characters of their own, apart from
// the ready-made entries passed to sheet().
class SpriteFrameCacheTest : public ResourceTest {
protected:
    // Takes already built entries, simply concatenated. An empty metadata string yields a sheet
    // without that key.
    static std::string sheet(const std::string& frames, const std::string& metadata) {
        return "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>frames</key><dict>" + frames +
               "</dict>" + metadata + "</dict></plist>";
    }
    static std::string frameEntry(const std::string& name, const std::string& rect, bool rotated,
                                  const std::string& offset = "{0,0}", const std::string& source = "") {
        std::string entry = "<key>" + name + "</key><dict><key>frame</key><string>" + rect +
                            "</string><key>offset</key><string>" + offset + "</string><key>rotated</key>" +
                            (rotated ? "<true/>" : "<false/>");
        // Left out when empty, so the loader has to fall back to the frame's own size.
        if (!source.empty()) entry += "<key>sourceSize</key><string>" + source + "</string>";
        return entry + "</dict>";
    }
    // The declared size is always 16 by 16, even where a test's texture is smaller, so frame
    // limits have to come from the texture itself.
    static std::string metadata(const std::string& texture) {
        return "<key>metadata</key><dict><key>format</key><integer>2</integer><key>textureFileName</"
               "key><string>" +
               texture + "</string><key>size</key><string>{16,16}</string></dict>";
    }
};

TEST_F(SpriteFrameCacheTest, LoadsFramesFromSheetWithTextureBesideIt) {
    write("sheets/ui.png", testimages::png(16, 16));
    // The metadata names the texture without a folder; it is resolved next to the sheet, as
    // sheets/ui.png. The rotated icon keeps its upright size of 8 by 5.
    write("sheets/ui.plist", sheet(frameEntry("btn.png", "{{1,2},{4,6}}", false, "{1,-1}", "{8,8}") +
                                       frameEntry("icon.png", "{{8,0},{8,5}}", true),
                                   metadata("ui.png")));
    SpriteFrameCache& cache = SpriteFrameCache::getInstance();
    ASSERT_TRUE(cache.addSpriteFramesWithFile("sheets/ui.plist"));
    EXPECT_TRUE(cache.isSpriteFramesWithFileLoaded("sheets/ui.plist"));

    SpriteFrame* button = cache.getSpriteFrameByName("btn.png");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->getRect(), engine::Rect(1, 2, 4, 6));
    EXPECT_FALSE(button->isRotated());
    EXPECT_EQ(button->getOffset(), engine::Vec2(1, -1));
    EXPECT_EQ(button->getOriginalSize(), engine::Size(8, 8));
    EXPECT_EQ(button->getTexture(), TextureCache::getInstance().getTextureForKey("sheets/ui.png"));

    SpriteFrame* icon = cache.getSpriteFrameByName("icon.png");
    ASSERT_NE(icon, nullptr);
    EXPECT_TRUE(icon->isRotated());
    EXPECT_EQ(icon->getOriginalSize(), engine::Size(8, 5));  // no sourceSize: the frame's own

    EXPECT_EQ(cache.getSpriteFrameByName("nothing.png"), nullptr);
    cache.removeSpriteFramesFromFile("sheets/ui.plist");
    EXPECT_EQ(cache.getSpriteFrameByName("btn.png"), nullptr);
}

// The frame needs 10 by 10 pixels, which b.png has and the 4 by 4 a.png named in the metadata does
// not. Both ways of passing a texture are tried, by file name and by pointer.
TEST_F(SpriteFrameCacheTest, TextureGivenByCallerWinsOverMetadata) {
    write("a.png", testimages::png(4, 4));
    write("b.png", testimages::png(10, 10));
    write("s.plist", sheet(frameEntry("f", "{{0,0},{10,10}}", false), metadata("a.png")));
    SpriteFrameCache& cache = SpriteFrameCache::getInstance();
    ASSERT_TRUE(cache.addSpriteFramesWithFile("s.plist", "b.png"));
    EXPECT_EQ(cache.getSpriteFrameByName("f")->getTexture()->getPixelsWide(), 10);

    // Clears the first load's frames, so the last lookup can succeed only through the second one.
    cache.removeSpriteFrames();
    Texture2D* texture = TextureCache::getInstance().addImage("b.png");
    ASSERT_TRUE(cache.addSpriteFramesWithFile("s.plist", texture));
    EXPECT_EQ(cache.getSpriteFrameByName("f")->getTexture(), texture);
}

// A sheet that is unreadable or has no usable texture is refused as a whole, while a single bad
// frame is skipped and the rest of its sheet still loads.
TEST_F(SpriteFrameCacheTest, BadSheetsLoadNothingOrSkipBadFrames) {
    write("t.png", testimages::png(8, 8));
    write("nometa.png", testimages::png(8, 8));
    write("nometa.plist", sheet(frameEntry("n", "{{0,0},{2,2}}", false), ""));
    write("escape.plist", sheet(frameEntry("e", "{{0,0},{2,2}}", false), metadata("../t.png")));
    write("broken.plist", "<plist><dict><key>frames</key>");
    write("notex.plist", sheet(frameEntry("x", "{{0,0},{2,2}}", false), metadata("gone.png")));
    // On the 8 by 8 texture, outside reaches 4 + 8 = 12, rotatedOutside has a side of 9, which
    // fits in neither orientation, and garbled lacks its size. The first would fit the declared 16
    // by 16.
    write("mixed.plist",
          sheet(frameEntry("good", "{{0,0},{8,8}}", false) + frameEntry("outside", "{{4,4},{8,8}}", false) +
                    frameEntry("rotatedOutside", "{{0,0},{2,9}}", true) +
                    frameEntry("garbled", "{{0,0}", false),
                metadata("t.png")));
    SpriteFrameCache& cache = SpriteFrameCache::getInstance();
    EXPECT_TRUE(cache.addSpriteFramesWithFile("nometa.plist"));  // texture named after the sheet
    EXPECT_NE(cache.getSpriteFrameByName("n"), nullptr);
    EXPECT_FALSE(cache.addSpriteFramesWithFile("escape.plist"));
    EXPECT_FALSE(cache.addSpriteFramesWithFile("broken.plist"));
    EXPECT_FALSE(cache.addSpriteFramesWithFile("missing.plist"));
    EXPECT_FALSE(cache.addSpriteFramesWithFile("notex.plist"));
    // The cast selects the overload that takes a texture pointer. An image is not a sheet, and
    // there is no texture to fall back on.
    EXPECT_FALSE(cache.addSpriteFramesWithFile("t.png", static_cast<Texture2D*>(nullptr)));
    ASSERT_TRUE(cache.addSpriteFramesWithFile("mixed.plist"));
    EXPECT_NE(cache.getSpriteFrameByName("good"), nullptr);
    // The frames e and x belong to refused sheets, which must not have registered anything before
    // failing.
    for (const char* name : {"outside", "rotatedOutside", "garbled", "e", "x"}) {
        EXPECT_EQ(cache.getSpriteFrameByName(name), nullptr) << name;
    }
}

TEST_F(ResourceTest, AnimationAddsUpDelayUnitsAndCachesByName) {
    write("a.png", testimages::png(2, 2));
    Texture2D* texture = TextureCache::getInstance().addImage("a.png");
    SpriteFrame* one = SpriteFrame::createWithTexture(texture, engine::Rect(0, 0, 1, 1));
    SpriteFrame* two = SpriteFrame::createWithTexture(texture, engine::Rect(1, 1, 1, 1));
    // Delays are in units: (1 + 3) * 0.5 s = 2 s. The final argument, 2, does not multiply that
    // duration.
    engine::Animation* animation = engine::Animation::create(
        {engine::AnimationFrame::create(one, 1.f), engine::AnimationFrame::create(two, 3.f)}, 0.5f, 2);
    ASSERT_NE(animation, nullptr);
    EXPECT_FLOAT_EQ(animation->getDuration(), 2.f);
    // A frame whose file cannot be loaded is reported and not appended, so the animation still has
    // its two frames.
    EXPECT_FALSE(animation->addSpriteFrameWithFile("missing.png"));
    EXPECT_EQ(animation->getFrames().size(), 2u);

    auto& cache = engine::AnimationCache::getInstance();
    cache.addAnimation(animation, "walk");
    EXPECT_EQ(cache.getAnimation("walk"), animation);
    EXPECT_EQ(cache.getAnimation("run"), nullptr);
    cache.removeAnimation("walk");
    EXPECT_EQ(cache.getAnimation("walk"), nullptr);
}

}  // namespace
