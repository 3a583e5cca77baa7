/*
 * Checks the sound switch, the music singleton's lifetime and a set of free helpers for layout,
 * sprites and node trees. Nothing is listened to: the tests read back what was recorded, effects
 * from the audio engine's headless backend and notes from the Java bridge's call list. Those
 * records grow until they are cleared, so the sound test empties both before each setting of the
 * switch. The helper tests build small trees with known sizes and compare the results with numbers
 * worked out by hand.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../support/AdTestSupport.h"
#include "GameData.h"
#include "LittleGames/CMusicManager.h"
#include "LittleGames/Tools.h"
#include "engine/actions/Actions.h"
#include "engine/scene/Animation.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/services/AudioEngine.h"
#include "engine/services/JavaBridge.h"
#include "song/SongManager.h"

namespace {

class SoundAndLayoutTest : public AdBridgeTest {
protected:
    void SetUp() override {
        AdBridgeTest::SetUp();
        usePackageResources();
    }
    // Sound effects the engine was asked to play.
    static std::vector<std::string> effectsPlayed() {
        std::vector<std::string> files;
        // headless() must not be null here; the sound test asserts that first. The files come back
        // in the order in which they were played.
        for (const auto& call : engine::AudioEngine::getInstance().headless()->calls()) {
            if (call.op == "playEffect") files.push_back(call.file);
        }
        return files;
    }
    // Calls to the note player and the MIDI output.
    static size_t noteCalls() {
        size_t n = 0;
        for (const auto& call : engine::JavaBridge::getInstance().calls()) {
            // The || gives true or false, which adds 1 or 0, so a call that matches either class
            // counts once.
            n += call.classPath == "org/appshell/cpp/SoundNotePlayer" ||
                 call.classPath == "org/appshell/cpp/MidiDriveLibrary";
        }
        return n;
    }
    // Asks the singleton each time instead of keeping the pointer, which would dangle after
    // destroyInstance().
    static CMusicManager* music() { return CSingleton<CMusicManager>::getInstance(); }
};

TEST_F(SoundAndLayoutTest, TapErrorAndEffectSoundsFollowTheSoundSwitch) {
    SongManager::getInstance()->initChallenge();
    ASSERT_NE(engine::AudioEngine::getInstance().headless(), nullptr);
    for (bool voice : {true, false}) {
        SCOPED_TRACE(voice);
        GameData::getInstance()->setIsVoiceEnable(voice);
        // Without clearing both records the effects and notes of the pass with sound would still
        // be found in the silent pass.
        engine::AudioEngine::getInstance().reset();
        clearCalls();
        EXPECT_EQ(music()->getIsEnablePlayMusic(), voice);

        music()->doPlayMusic(true);
        // Only the presence of calls is compared; how many bridge calls the music takes is left
        // open.
        EXPECT_EQ(noteCalls() > 0, voice);
        music()->doPlayError("");
        music()->doPlayError("audio/bonus_diamond.mp3");
        music()->playEffect("audio/game_over.mp3");
        const std::vector<std::string> expected = {"audio/error_piano.mp3", "audio/bonus_diamond.mp3",
                                                   "audio/game_over.mp3"};
        // The type has to be spelled out, as a bare {} is not allowed as an arm of a conditional
        // expression.
        EXPECT_EQ(effectsPlayed(), voice ? expected : std::vector<std::string>{});
    }
}

TEST_F(SoundAndLayoutTest, TheSingletonPointerNeverOutlivesItsInstance) {
    CMusicManager* first = music();
    EXPECT_EQ(CSingleton<CMusicManager>::m_this, first);
    CSingleton<CMusicManager>::destroyInstance();
    // Asked before the next music(), which creates an instance again.
    EXPECT_FALSE(CSingleton<CMusicManager>::hasInstance());
    // The new instance may land at the old address, so it is compared with null and not with
    // first.
    EXPECT_NE(music(), nullptr);
    CSingleton<CMusicManager>::destroyInstance();
}

TEST_F(SoundAndLayoutTest, PointsAtFractionsOfANodeOrTheWindow) {
    auto* node = engine::Node::create();
    node->setContentSize(engine::Size(200, 100));
    node->setPosition(engine::Vec2(500, 700));
    // A null node stands for the window of 720 x 1280: 0.5 x 720 = 360 and 0.5 x 1280 = 640. A
    // node's points are in its own space, so its position never enters. Fractions are not clamped:
    // -0.5 x 200 = -100 and 2 x 100 = 200.
    const struct {
        float fx, fy;
        const engine::Node* node;
        engine::Vec2 point;
    } cases[] = {
        {0.5f, 0.5f, nullptr, {360, 640}}, {0.f, 1.f, nullptr, {0, 1280}},  {0.5f, 0.5f, node, {100, 50}},
        {1.f, 0.25f, node, {200, 25}},     {-0.5f, 2.f, node, {-100, 200}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.fx << " " << c.fy << " " << (c.node ? "node" : "window"));
        const engine::Vec2 p = perVec2(c.fx, c.fy, c.node);
        EXPECT_FLOAT_EQ(p.x, c.point.x);
        EXPECT_FLOAT_EQ(p.y, c.point.y);
    }
    const engine::Vec2 p = perVec2(0.1f, 0.3f, engine::Size(50, 10));
    EXPECT_FLOAT_EQ(p.x, 5.f);
    EXPECT_FLOAT_EQ(p.y, 3.f);
}

TEST_F(SoundAndLayoutTest, SpritesFromFramesFilesOrNothing) {
    ASSERT_TRUE(engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile("img/home.plist"));
    const struct {
        // A leading # asks for a frame of a loaded sheet, any other name for an image file.
        // Neither lookup falls back on the other, so "#img/home_bg.jpg" stays empty although the
        // file exists.
        const char* name;
        engine::Size size;  // zero: an empty sprite
    } cases[] = {
        {"", {}},
        {"#", {}},
        {"a", {}},
        {"#arrow_back.png", {36, 44}},
        {"arrow_back.png", {}},  // a frame name is no file name
        {"#img/home_bg.jpg", {}},
        {"img/home_bg.jpg", {720, 1280}},
        {"img/no_such_image.png", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Sprite* sprite = createSp(c.name);
        // Even a missing image has to give a sprite, of size zero, so the result can be used
        // without a null check.
        ASSERT_NE(sprite, nullptr);
        EXPECT_FLOAT_EQ(sprite->getContentSize().width, c.size.width);
        EXPECT_FLOAT_EQ(sprite->getContentSize().height, c.size.height);
    }
}

TEST_F(SoundAndLayoutTest, PausingAndResumingATreeOnStageOnly) {
    engine::Scene* scene = runScene();
    auto* parent = engine::Node::create();
    auto* child = engine::Node::create();
    auto* grandchild = engine::Node::create();
    parent->addChild(child);
    child->addChild(grandchild);
    int ticks = 0;
    grandchild->schedule([&ticks](float) { ++ticks; }, "tick");
    grandchild->runAction(engine::MoveBy::create(1.f, engine::Vec2(100, 0)));

    // Off stage: nothing is touched, children included.
    operateAllSchedulerAndActions(parent, OPERATE_PAUSE);
    EXPECT_FALSE(child->isPaused());
    EXPECT_FALSE(grandchild->isPaused());

    scene->addChild(parent);
    step(2);
    EXPECT_EQ(ticks, 2);
    operateAllSchedulerAndActions(parent, OPERATE_PAUSE);
    EXPECT_TRUE(parent->isPaused());
    EXPECT_TRUE(grandchild->isPaused());
    const float x = grandchild->getPositionX();
    step(5);
    EXPECT_EQ(ticks, 2);
    EXPECT_FLOAT_EQ(grandchild->getPositionX(), x);
    // The tree is paused here, so a helper that took an unknown flag for a resume would be caught
    // by the next check.
    operateAllSchedulerAndActions(parent, static_cast<OperateFlag>(7));  // changes nothing
    EXPECT_TRUE(grandchild->isPaused());
    operateAllSchedulerAndActions(parent, OPERATE_RESUME);
    EXPECT_FALSE(grandchild->isPaused());
    step(1);
    // Counting goes on from 2: the five paused frames are not made up for.
    EXPECT_EQ(ticks, 3);
    EXPECT_GT(grandchild->getPositionX(), x);
    operateAllSchedulerAndActions(nullptr, OPERATE_PAUSE);
}

TEST_F(SoundAndLayoutTest, TheFurtherHelpers) {
    auto* root = engine::Node::create();
    root->setName("root");
    root->setContentSize(engine::Size(100, 50));
    root->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    root->setPosition(engine::Vec2(300, 400));
    auto* a = engine::Node::create();
    a->setName("a");
    a->setPosition(engine::Vec2(10, 20));
    auto* b = engine::Node::create();
    b->setName("b");
    auto* deep = engine::Node::create();
    // Shares its name with the node directly under root. As a is added before that one, a
    // depth-first search meets this node first, while a search level by level would return the
    // other.
    deep->setName("b");
    root->addChild(a);
    a->addChild(deep);
    root->addChild(b);
    EXPECT_EQ(seekNodeByName(root, "root"), root);
    EXPECT_EQ(seekNodeByName(root, "b"), deep);  // depth first
    EXPECT_EQ(seekNodeByName(root, "c"), nullptr);
    EXPECT_EQ(seekNodeByName(nullptr, "b"), nullptr);

    // 300 + 10 - 0.5 x 100, 400 + 20 - 0.5 x 50.
    const engine::Vec2 at = getLocationInWindow(a);
    EXPECT_FLOAT_EQ(at.x, 260.f);
    EXPECT_FLOAT_EQ(at.y, 395.f);
    EXPECT_FLOAT_EQ(getLocationInWindow(nullptr).x, 0.f);

    const engine::Rect outer(0, 0, 100, 100);
    // Touching edges count as inside, so a rectangle contains itself; below, 90 + 20 = 110 passes
    // the right edge at 100.
    EXPECT_TRUE(isContainsRect(outer, engine::Rect(0, 0, 100, 100)));
    EXPECT_TRUE(isContainsRect(outer, engine::Rect(10, 10, 5, 5)));
    EXPECT_FALSE(isContainsRect(outer, engine::Rect(90, 10, 20, 5)));
    EXPECT_FALSE(isContainsRect(outer, engine::Rect(-1, 0, 5, 5)));

    ASSERT_TRUE(engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile("img/home.plist"));
    engine::Animation* animation = createAnimation("missing_", 1, 3, 0.1f, "empty_ani");
    ASSERT_NE(animation, nullptr);
    // The name alone decides: another prefix, range and delay still return the animation stored
    // under "empty_ani".
    EXPECT_EQ(createAnimation("other_", 1, 5, 0.2f, "empty_ani"), animation);  // from the cache
    EXPECT_EQ(engine::AnimationCache::getInstance().getAnimation("empty_ani"), animation);
}

}  // namespace
