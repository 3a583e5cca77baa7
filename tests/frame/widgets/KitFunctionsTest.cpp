/*
 * Exercises the kit's free helper functions: sprites and frames, numbered animations, effects,
 * node geometry, a screen flash, a texture tracker, screenshots and particles. Few helpers hand
 * back all they did, so most tests call one and then read the engine state it touched: the frame
 * and texture caches, the recorded audio calls, the stored defaults or the message boxes shown.
 * The screenshot test also answers for the Java side with a lambda. Order matters where a helper
 * reads stored state, which has to be written before the call.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "WidgetTestSupport.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/TextureCache.h"
#include "engine/services/AudioEngine.h"
#include "engine/services/Device.h"
#include "engine/services/JavaBridge.h"
#include "engine/services/MessageBox.h"
#include "engine/services/UserDefault.h"
#include "gui/zoxFunctions.h"
#include "gui/zoxUiGlobalData.h"
#include "platform/CPlatformDelegate.h"
#include "platform/jni/CJavaHelper.h"

namespace {

using widgets_test::WidgetTest;

constexpr char kFile[] = "img/dialog_cancel.png";  // 64 x 64

class KitFunctionsTest : public WidgetTest {
protected:
    // Frames "<name>1.png" .. "<name><count>.png", cut from one image.
    void addNumberedFrames(const std::string& name, int count) {
        engine::Texture2D* texture = engine::TextureCache::getInstance().addImage(kFile);
        for (int i = 1; i <= count; ++i) {
            // Frame i is 8 * i wide, so frame 3 is 24 x 8 and no two frames of a run have the same
            // size.
            engine::SpriteFrameCache::getInstance().addSpriteFrame(
                engine::SpriteFrame::createWithTexture(texture, engine::Rect(0, 0, 8.f * i, 8)),
                name + std::to_string(i) + ".png");
        }
    }
};

// The lookup order is frame cache first, image file second, and an empty sprite last, so callers
// get a sprite even for an unknown name.
TEST_F(KitFunctionsTest, SpritesPreferTheCachedFrameAndNeverFail) {
    auto& frames = engine::SpriteFrameCache::getInstance();
    // Registers the arrow frame under the path of the image file, so one name resolves in both
    // places and the size tells which was used: 36 x 44 for the frame, 64 x 64 for the file.
    frames.addSpriteFrame(frames.getSpriteFrameByName("arrow_back.png"),
                          kFile);  // 36 x 44, same name as the file
    engine::Sprite* both = zox_CreateSprite(kFile);
    EXPECT_EQ(both->getContentSize(), engine::Size(36, 44));
    EXPECT_EQ(both->getName(), kFile);
    frames.removeSpriteFrameByName(kFile);
    EXPECT_EQ(zox_CreateSprite(kFile)->getContentSize(), engine::Size(64, 64));

    // A failed lookup shows only in the empty name and the zero size; a null check would not
    // notice it.
    engine::Sprite* missing = zox_CreateSprite("no/such.png");
    ASSERT_NE(missing, nullptr);
    EXPECT_EQ(missing->getName(), "");
    EXPECT_EQ(missing->getContentSize(), engine::Size(0, 0));

    ASSERT_NE(zox_GetSpriteFrame(""), nullptr);
    EXPECT_EQ(zox_GetSpriteFrame("")->getTexture(), nullptr);
    EXPECT_EQ(zox_GetSpriteFrame(kFile)->getOriginalSize(), engine::Size(64, 64));
    EXPECT_EQ(zox_GetSpriteFrame("arrow_back.png"), frames.getSpriteFrameByName("arrow_back.png"));
    // Two calls give the same pointer, so the empty frame is shared and a change to it would be
    // seen by its other users.
    EXPECT_EQ(zox_EmptySpriteFrame(), zox_EmptySpriteFrame());

    // The pair doubles one side of the 64 x 64 picture: true puts the halves side by side (128 x
    // 64), false stacks them (64 x 128).
    engine::Sprite* pair = zox_CreateFlipSprite(kFile, true);
    EXPECT_EQ(pair->getContentSize(), engine::Size(128, 64));
    EXPECT_EQ(zox_CreateFlipSprite(kFile, false)->getContentSize(), engine::Size(64, 128));
}

TEST_F(KitFunctionsTest, NumberedAnimationIsCachedByNameAndFirstIndex) {
    addNumberedFrames("walk", 4);
    // The first index counts from 0 while the frame names count from 1: index 0 with count 3 takes
    // walk1 to walk3. Index 2 with count 10, further down, asks for walk3 to walk12 and gets the
    // two that exist.
    engine::Animate* first = zox_CreateAni("walk", 0, 3, 0.1f, true);
    ASSERT_EQ(first->getAnimation()->getFrames().size(), 3u);
    EXPECT_TRUE(first->getAnimation()->getRestoreOriginalFrame());
    // Same name and first index: the cached animation, whatever else differs.
    engine::Animate* again = zox_CreateAni("walk", 6, 0.5f, false);
    // The overload without a first index starts at 0 and so meets the entry made above; its 6
    // frames and 0.5 delay have no effect.
    EXPECT_EQ(again->getAnimation(), first->getAnimation());
    // Missing frames are left out.
    EXPECT_EQ(zox_CreateAni("walk", 2, 10, 0.1f, false)->getAnimation()->getFrames().size(), 2u);
    // This overload takes complete frame names, extension included, so the frames need not be
    // consecutive.
    EXPECT_EQ(zox_CreateAni({"walk1.png", "walk4.png"}, 0.2f, false)->getAnimation()->getFrames().size(), 2u);
}

TEST_F(KitFunctionsTest, EffectsGetTheSuffixOnlyWithoutADot) {
    struct Case {
        const char* name;
        const char* played;
    };
    auto* audio = engine::AudioEngine::getInstance().headless();
    ASSERT_NE(audio, nullptr);
    for (const Case& c :
         {Case{"audio/click", "audio/click.wav"}, Case{"audio/click.mp3", "audio/click.mp3"}}) {
        // Each case starts with an empty record, so the single play expected below can only come
        // from this name.
        audio->clearCalls();
        zox_PlayEffect(c.name);
        const auto plays = audio->callsOf("playEffect");
        ASSERT_EQ(plays.size(), 1u);
        EXPECT_EQ(plays[0].file, c.played);
        EXPECT_FALSE(plays[0].loop);
        EXPECT_FLOAT_EQ(plays[0].pitch, 1.f);
        EXPECT_FLOAT_EQ(plays[0].gain, 1.f);
    }
}

// The switch is stored before the kit is fetched, because fetching it is what sets the effects
// volume. With the switch off the volume reads 0.
TEST_F(KitFunctionsTest, KitDefaultsApplyTheSavedEffectsSwitch) {
    engine::UserDefault::getInstance().setBoolForKey("enableMusicEff", false);
    zoxUiGlobalData* kit = zoxUiGlobalData::getInstance();
    EXPECT_FLOAT_EQ(engine::AudioEngine::getInstance().getEffectsVolume(), 0.f);
    EXPECT_EQ(kit->m_fontName, "fonts/jianti.ttf");
    EXPECT_FLOAT_EQ(kit->m_fontSize, 30.f);
    EXPECT_EQ(kit->m_fontColor, (engine::Color3B{0, 0, 0}));
    EXPECT_EQ(kit->m_soundSuffix, ".wav");
}

TEST_F(KitFunctionsTest, SmallHelpers) {
    EXPECT_EQ(toStr(-7), "-7");
    EXPECT_EQ(zox_RemoveChar("a-b-c", '-'), "abc");
    // Equal x and y offsets give 45 in degrees; they do not show from which axis the angle is
    // measured.
    EXPECT_FLOAT_EQ(zox_GetPointAngle({0, 0}, {1, 1}), 45.f);

    engine::Node* parent = engine::Node::create();
    engine::Node* child = engine::Node::create();
    parent->addChild(child);
    EXPECT_TRUE(isVisibleInScene(child));
    // Only the parent is hidden. The child's own flag stays true, so the answer has to come from
    // walking up the parents.
    parent->setVisible(false);
    EXPECT_FALSE(isVisibleInScene(child));
    EXPECT_FALSE(isVisibleInScene(nullptr));

    parent->setContentSize(engine::Size(100, 40));
    // Half of the parent's 100 x 40 is (50, 20).
    zox_ToNodeCenter(child, parent);
    EXPECT_EQ(child->getPosition(), engine::Vec2(50, 20));
    // Without a second argument the child's real parent is not consulted, or the result would
    // again be (50, 20).
    zox_ToNodeCenter(child);
    EXPECT_EQ(child->getPosition(), engine::Vec2(360, 640));

    struct Language {
        const char* code;
        const char* country;
        bool chinese;
    };
    // The language code decides: both zh entries count as Chinese, whatever the country.
    for (const Language& l :
         {Language{"zh", "CN", true}, Language{"zh", "TW", true}, Language{"ja", "JP", false}}) {
        engine::Device::setLanguageCode(l.code);
        engine::Device::setCountryCode(l.country);
        EXPECT_EQ(isChinese(), l.chinese) << l.code << "_" << l.country;
    }
}

TEST_F(KitFunctionsTest, FlashFadesOutThenRunsItsActionOnce) {
    int done = 0;
    zox_DoFlash(64, engine::CallFunc::create([&done] { ++done; }));
    engine::Node* flash = nullptr;
    for (engine::Node* child : scene_->getChildren()) {
        // zox_DoFlash returns no handle, so the flash is found by its z-order among the children
        // of the scene.
        if (child->getLocalZOrder() == 9999) flash = child;
    }
    ASSERT_NE(flash, nullptr);
    step();
    // The first argument is the opacity lost per frame: 255 - 64 = 191 after one frame.
    EXPECT_EQ(flash->getOpacity(), 255 - 64);
    step(3);  // 127, then 63 < 128: done
    EXPECT_EQ(done, 1);
    EXPECT_EQ(flash->getParent(), nullptr);
    // Further frames would raise the counter again if the flash were still being updated.
    step(3);
    EXPECT_EQ(done, 1);
}

// Passing true as the second argument has the sprite's texture tracked. After the loop the use
// counts are 2, 1, 2, 2, 2, so the second name is the one to go when a sixth arrives.
TEST_F(KitFunctionsTest, TextureTrackerDropsTheLeastUsed) {
    auto& textures = engine::TextureCache::getInstance();
    const char* names[] = {"img/dialog_cancel.png", "img/dialog_bg.png", "img/dialog_tips.png",
                           "mBgLayer.png",          "dialog_cancel.png", "img/game_bg_1.jpg"};
    for (int i = 0; i < 5; ++i) {
        zox_CreateSprite(names[i], true);
        if (i != 1) zox_CreateSprite(names[i], true);  // every one used twice but the second
    }
    // A frame empties the autorelease pool. The sprites above have no parent, so they go and stop
    // holding their textures.
    step();
    zox_CreateSprite(names[5], true);
    // The size stays at 5 because the newcomer takes the place of the dropped entry, whose texture
    // leaves the texture cache as well.
    EXPECT_EQ(_mySpriteVector.size(), 5u);
    EXPECT_EQ(textures.getTextureForKey(names[1]), nullptr);
    EXPECT_NE(textures.getTextureForKey(names[0]), nullptr);

    // The argument is not the limit itself: 1024 sets the limit to 10 entries.
    _setPhoneMomoryMax(1024);
    EXPECT_EQ(mCurPhoneMomoryMax, 10);
    _clearMySpriteVector();
    EXPECT_TRUE(_mySpriteVector.empty());
}

TEST_F(KitFunctionsTest, ScreenshotReplacesThePreviousOneAndReportsTheCopy) {
    namespace fs = std::filesystem;
    // The result is dropped; the call is made for its side effect, before the class path is read.
    CPlatformDelegate::getInstance();
    const std::string javaClass = CJavaHelper::getInstance()->getClassPath();
    bool albumAnswer = true;
    std::vector<std::string> albumNames;
    // Stands in for the Java method. Class, name and signature together identify it: two strings
    // in, a boolean out. The lambda captures by reference, so changing albumAnswer later changes
    // its reply.
    engine::JavaBridge::getInstance().registerStaticMethod(
        javaClass, "copyToPhoto", "(Ljava/lang/String;Ljava/lang/String;)Z",
        [&](const std::vector<engine::JavaValue>& args) -> engine::JavaValue {
            albumNames.push_back(std::get<std::string>(args.at(1)));
            return albumAnswer;
        });
    engine::Node* node = engine::Node::create();
    // A fractional size makes the helper settle on whole pixels by itself.
    node->setContentSize(engine::Size(20.7f, 10.2f));
    auto& defaults = engine::UserDefault::getInstance();

    int done = 0;
    // With both switches off there is neither an album copy nor a message. The action has run by
    // the time the call returns, with no frame in between.
    zox_SaveToFile(node, engine::CallFunc::create([&done] { ++done; }), "first.png", false, false);
    const std::string first = writablePath() + "first.png";
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(fs::exists(first));
    EXPECT_EQ(defaults.getStringForKey("preSaveImageFile"), first);

    // The stored path names the previous shot, which this call deletes before the new path takes
    // its place in the key. The album gets the bare file name, without the "shots/" folder.
    zox_SaveToFile(node, "second.png", true, true, "shots/");
    EXPECT_FALSE(fs::exists(first));
    EXPECT_EQ(defaults.getStringForKey("preSaveImageFile"), writablePath() + "shots/second.png");
    EXPECT_EQ(albumNames, std::vector<std::string>{"second.png"});
    ASSERT_EQ(engine::MessageBox::shown().size(), 1u);
    EXPECT_EQ(engine::MessageBox::shown()[0].title, "");
    EXPECT_EQ(engine::MessageBox::shown()[0].message, "saveTip");  // no string table: the key

    // A stored path outside the writable folder is never deleted.
    const fs::path outside = fs::temp_directory_path() / "kit_screenshot_outside.png";
    std::ofstream(outside) << "x";
    defaults.setStringForKey("preSaveImageFile", outside.string());
    albumAnswer = false;
    // An empty name makes the helper build one from the date, and a null action is accepted. The
    // album's refusal is reported with a different message key.
    zox_SaveToFile(node, nullptr, "", true, true);
    EXPECT_TRUE(fs::exists(outside));
    fs::remove(outside);
    EXPECT_EQ(engine::MessageBox::shown().back().message, "saveFaild");
    EXPECT_EQ(albumNames.back().find("_"), 4u);  // "<year>_<month>_..."
}

TEST_F(KitFunctionsTest, ParticlesGoOnTopOfTheirParent) {
    // Without a parent nothing is created for the caller to own: the result is null.
    EXPECT_EQ(add_particle("particle/game_bg_1.plist", nullptr, engine::Vec2(), 1.f), nullptr);
    engine::ParticleSystem* particles =
        add_particle("particle/game_bg_1.plist", scene_, engine::Vec2(5, 6), 2.f);
    ASSERT_NE(particles, nullptr);
    EXPECT_EQ(particles->getParent(), scene_);
    EXPECT_EQ(particles->getLocalZOrder(), 10000);
    EXPECT_EQ(particles->getPosition(), engine::Vec2(5, 6));
    EXPECT_FLOAT_EQ(particles->getScale(), 2.f);
}

}  // namespace
