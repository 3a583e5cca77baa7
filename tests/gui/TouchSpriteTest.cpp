/*
 * Presses, drags and releases a sprite that works as a button. begun and ended record the sprites
 * their actions ran with, and below_ counts the touches that got past, so a test can tell a
 * claimed touch from a missed one. A press runs the begin action and either grows the sprite or
 * swaps its frame. A release undoes that, and runs the end action if it is inside and no single
 * move was too long. Listener mode and visibility decide whether a touch arrives at all.
 */
#include <gtest/gtest.h>

#include "UiKitTestSupport.h"
#include "engine/services/AudioEngine.h"
#include "gui/zoxUISpriteEx.h"

namespace {

using uikit_test::Fired;
using uikit_test::UiKitTest;

// A 100 x 50 sprite centred at (360, 640): its content box spans (310..410, 615..665) in the world.
const engine::Vec2 kCentre{360, 640};
// The lower left corner of the sprite, 360 - 50 and 640 - 25. Adding a node point to it gives the
// world point, as long as the sprite is 100 x 50 and unscaled.
const engine::Vec2 kOrigin{310, 615};

class TouchSpriteTest : public UiKitTest {
protected:
    // The position is in the parent's space, so a parent passed in has to stay at the origin for
    // taps at kCentre to hit the sprite.
    zoxUISpriteEx* place(zoxUISpriteEx* sprite, engine::Node* parent = nullptr) {
        sprite->setPosition(kCentre);
        (parent ? parent : scene_)->addChild(sprite);
        sprite->setBeginTouchCallback(begun.action());
        sprite->setEndTouchCallback(ended.action());
        return sprite;
    }
    Fired begun;
    Fired ended;
};

TEST_F(TouchSpriteTest, PressGrowsFromTheRestingScaleAndOnlyACleanReleaseInsideFires) {
    struct Case {
        float restScale;
        bool releaseInside;
    };
    // The growth is added, not multiplied: from a rest scale of 0.5 the sprite goes to 0.7, and it
    // returns to 0.5 and not to 1.
    for (const Case& c : {Case{1.f, true}, Case{1.f, false}, Case{0.5f, true}}) {
        SCOPED_TRACE(c.restScale);
        // Starts the counts afresh for each case. The sprite is also removed at the end of a case,
        // because the next one is placed on the same spot.
        begun = ended = Fired{};
        zoxUISpriteEx* sprite = place(zoxUISpriteEx::create(frame(100, 50)));
        sprite->setScale(c.restScale);
        touchDown(kCentre);
        ASSERT_EQ(begun.count(), 1u);
        EXPECT_EQ(begun.targets[0], sprite);
        advance(0.1f);
        EXPECT_NEAR(sprite->getScale(), c.restScale + 0.2f, 1e-4);
        // y = 900 is far above the sprite, whose top edge is at 665 before it grows.
        const engine::Vec2 end = c.releaseInside ? kCentre : engine::Vec2(kCentre.x, 900);
        touchMove(end);
        touchUp(end);
        advance(0.1f);
        EXPECT_NEAR(sprite->getScale(), c.restScale, 1e-4);
        EXPECT_EQ(ended.count(), c.releaseInside ? 1u : 0u);
        if (c.releaseInside) {
            EXPECT_EQ(ended.targets[0], sprite);
        }
        sprite->removeFromParent();
    }
}

TEST_F(TouchSpriteTest, OneJerkyStepCancelsButASlowDragOfAnyLengthDoesNot) {
    zoxUISpriteEx* sprite = place(zoxUISpriteEx::create(frame(300, 50)));
    const engine::Vec2 left{kCentre.x - 100, kCentre.y};

    touchDown(kCentre);
    // The sprite is 300 wide, so 31 points to the side is still inside it, and the release is back
    // at the centre. Only the length of that one step can be what cancels.
    touchMove(kCentre + engine::Vec2(31, 0));
    touchMove(kCentre);
    touchUp(kCentre);
    EXPECT_EQ(ended.count(), 0u);

    touchDown(left);
    // 200 points in steps of 5 stay within the sprite, from x = 260 to 460 of 210 to 510. The
    // limit applies to a step, not to the sum.
    dragTo(left, left + engine::Vec2(200, 0), 40);  // steps of 5
    touchUp(left + engine::Vec2(200, 0));
    EXPECT_EQ(ended.count(), 1u);
    // Exactly one action, so the scaling started by the earlier presses has not piled up.
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 1u);  // shrinking back
}

TEST_F(TouchSpriteTest, AppendedRectangleReachesPastTheContentBox) {
    zoxUISpriteEx* sprite = place(zoxUISpriteEx::create(frame(100, 50)));
    sprite->m_touchAppendRect = engine::Rect(10, 20, 30, 40);
    // The rectangle's origin extends the box to the left and down, its size to the right and up:
    // the width is 10 + 100 + 30 = 140 and the height 20 + 50 + 40 = 110. In node space that is x
    // from -10 to 130 and y from -20 to 90.
    EXPECT_EQ(sprite->getTouchRect(), engine::Rect(-10, -20, 140, 110));

    struct Case {
        engine::Vec2 nodePoint;
        bool claimed;
    };
    // The first two points are opposite corners and count as inside; the other two are one point
    // past the right and the top edge.
    for (const Case& c :
         {Case{{-10, -20}, true}, Case{{130, 90}, true}, Case{{131, 0}, false}, Case{{50, 91}, false}}) {
        const int belowBefore = below_->began;
        const size_t endedBefore = ended.count();
        tap(kOrigin + c.nodePoint);
        EXPECT_EQ(ended.count() - endedBefore, c.claimed ? 1u : 0u) << c.nodePoint.x << "," << c.nodePoint.y;
        // An unclaimed touch goes on to the screen below; a claimed one is swallowed.
        EXPECT_EQ(below_->began - belowBefore, c.claimed ? 0 : 1);
    }
    EXPECT_EQ(begun.count(), 2u);
}

TEST_F(TouchSpriteTest, VisibilityRulesDifferBetweenListenerModes) {
    engine::Node* grandparent = engine::Node::create();
    engine::Node* parent = engine::Node::create();
    scene_->addChild(grandparent);
    grandparent->addChild(parent);
    zoxUISpriteEx* oneByOne = place(zoxUISpriteEx::create(frame(100, 50)), parent);
    // The sprite and its direct parent are still visible themselves, so the one-by-one mode has to
    // look further up the tree to refuse this touch.
    grandparent->setVisible(false);
    tap(kCentre);
    EXPECT_EQ(ended.count(), 0u);
    EXPECT_EQ(below_->began, 1);

    // All at once: only the direct parent is asked.
    oneByOne->removeFromParent();
    zoxUISpriteEx* allAtOnce = zoxUISpriteEx::create(frame(100, 50));
    // The mode is chosen before place puts the sprite on the stage. The grandparent is still
    // hidden, yet the first tap fires; hiding the parent stops the second.
    allAtOnce->m_touchMode = 1;
    place(allAtOnce, parent);
    tap(kCentre);
    EXPECT_EQ(ended.count(), 1u);
    parent->setVisible(false);
    tap(kCentre);
    EXPECT_EQ(ended.count(), 1u);
}

TEST_F(TouchSpriteTest, TouchSwitchHoldsAcrossTheStageAndModeTwoHasNoListener) {
    zoxUISpriteEx* sprite = zoxUISpriteEx::create(frame(100, 50));
    // Switched off before the sprite has a scene, so entering the stage must not turn touch on
    // again.
    sprite->setTouchEnable(false);
    place(sprite);
    tap(kCentre);
    EXPECT_EQ(ended.count(), 0u);
    EXPECT_EQ(below_->began, 1);
    sprite->setTouchEnable(true);
    tap(kCentre);
    EXPECT_EQ(ended.count(), 1u);

    // Off stage and back: one listener again, not two.
    sprite->retain();
    // Removal gives up the scene's reference, and the retain before it keeps the sprite alive
    // until it is added again. After that the scene holds it and the extra reference can go.
    sprite->removeFromParentAndCleanup(false);
    scene_->addChild(sprite);
    sprite->release();
    tap(kCentre);
    EXPECT_EQ(ended.count(), 2u);

    zoxUISpriteEx* silent = zoxUISpriteEx::create(frame(100, 50));
    silent->m_touchMode = 2;
    silent->setPosition(100, 100);
    scene_->addChild(silent);
    silent->setEndTouchCallback(ended.action());
    // The end action is set, yet the touch goes through to the screen below, whose count rises
    // from 1 to 2.
    tap({100, 100});
    EXPECT_EQ(ended.count(), 2u);
    EXPECT_EQ(below_->began, 2);
}

TEST_F(TouchSpriteTest, PressedFrameShowsWhileDownAndGrowOnlyForSingleFrameForms) {
    const std::string normal = frame(100, 50);
    const std::string down = frame(120, 60);
    zoxUISpriteEx* sprite = place(zoxUISpriteEx::create(normal, down));
    EXPECT_FALSE(sprite->m_isScaleOnTouch);
    touchDown(kCentre);
    // The content size follows the frame being shown, 120 x 60 while pressed and 100 x 50 after
    // the release.
    EXPECT_EQ(sprite->getContentSize(), engine::Size(120, 60));
    touchUp(kCentre);
    EXPECT_EQ(sprite->getContentSize(), engine::Size(100, 50));
    EXPECT_EQ(ended.count(), 1u);
    // Gives a scale action time to show, had one been started.
    step(10);
    EXPECT_FLOAT_EQ(sprite->getScale(), 1.f);

    EXPECT_TRUE(zoxUISpriteEx::create(normal)->m_isScaleOnTouch);
    // This form also has a single frame but starts with growing switched off, unlike create with
    // one image.
    EXPECT_FALSE(zoxUISpriteEx::createWithSpriteFrameName(normal)->m_isScaleOnTouch);
    EXPECT_TRUE(zoxUISpriteEx::createWithString("Go")->m_isScaleOnTouch);
}

TEST_F(TouchSpriteTest, CreationFromNodesTextAndMissingImages) {
    engine::Node* content = engine::Node::create();
    content->setContentSize(engine::Size(80, 40));
    zoxUISpriteEx* wrapped = zoxUISpriteEx::createWitNode(content);
    EXPECT_EQ(wrapped->getContentSize(), engine::Size(80, 40));
    // The wrapper takes the node's size and moves the node to its own middle, half of 80 x 40.
    EXPECT_EQ(content->getPosition(), engine::Vec2(40, 20));
    EXPECT_EQ(zoxUISpriteEx::createWitNode(nullptr), nullptr);
    // A null pressed image makes creation fail, while an image name that cannot be found still
    // gives a sprite.
    EXPECT_EQ(zoxUISpriteEx::create(frame(100, 50), nullptr), nullptr);

    zoxUISpriteEx* text = zoxUISpriteEx::createWithString("Play");
    ASSERT_NE(text->getStringLabel(), nullptr);
    EXPECT_EQ(text->getContentSize(), text->getStringLabel()->getContentSize());
    EXPECT_GT(text->getContentSize().width, 0.f);
    text->setString("Again");
    EXPECT_EQ(text->getStringLabel()->getString(), "Again");
    zoxUISpriteEx::create()->setString("nothing to set");  // no label: nothing happens

    // A missing image or frame still gives a sprite, which shows nothing.
    for (zoxUISpriteEx* missing :
         {zoxUISpriteEx::create("no/such.png"), zoxUISpriteEx::createWithSpriteFrameName("no/such.png"),
          zoxUISpriteEx::createWithSpriteFrame(nullptr)}) {
        ASSERT_NE(missing, nullptr);
        EXPECT_EQ(missing->getContentSize(), engine::Size(0, 0));
    }
}

TEST_F(TouchSpriteTest, TouchSoundPrefersTheSpritesOwnAndSilentByDefault) {
    auto* audio = engine::AudioEngine::getInstance().headless();
    ASSERT_NE(audio, nullptr);
    zoxUISpriteEx* sprite = place(zoxUISpriteEx::create(frame(100, 50)));
    tap(kCentre);
    EXPECT_TRUE(audio->callsOf("playEffect").empty());

    // The name is static, so it applies to all sprites and outlives this one. It is set again
    // before the ASSERT below, which could leave the test early.
    zoxUISpriteEx::setTouchMusic("audio/kit");
    tap(kCentre);
    sprite->m_touchMusicName = "audio/own.mp3";
    tap(kCentre);
    sprite->m_isPlayTouchMusic = false;
    tap(kCentre);
    zoxUISpriteEx::setTouchMusic("");
    // Of four taps, the first has no sound set and the last has sound switched off for the sprite.
    // The second plays the shared name with .wav added, the third the sprite's own name as given.
    const auto plays = audio->callsOf("playEffect");
    ASSERT_EQ(plays.size(), 2u);
    EXPECT_EQ(plays[0].file, "audio/kit.wav");
    EXPECT_EQ(plays[1].file, "audio/own.mp3");
    EXPECT_EQ(ended.count(), 4u);
}

TEST_F(TouchSpriteTest, EndActionMayRemoveTheSprite) {
    zoxUISpriteEx* sprite = place(zoxUISpriteEx::create(frame(100, 50)));
    int runs = 0;
    // The removal happens inside the sprite's own touch handling and drops its last reference, so
    // that handling must not depend on the sprite still being on the stage.
    sprite->setEndTouchCallback(engine::CallFuncN::create([&runs](engine::Node* target) {
        ++runs;
        target->removeFromParent();
    }));
    step();  // the autorelease pool lets go of the sprite: the scene holds the only reference
    tap(kCentre);
    step();
    // Lands where the sprite was. A listener left behind would run the action again, and from here
    // on the sprite pointer must not be used.
    tap(kCentre);
    EXPECT_EQ(runs, 1);
}

}  // namespace
