/*
 * Drives MySprite, a sprite that acts as a button, through simulated touches. A press starts the
 * click effect, a move may cancel it, and a release restores the look, raises the activation count
 * and leads to the callback. Depending on the effect, the callback comes during the release or a
 * moment later, so many tests advance time between the touch and the check. The view below_ lies
 * under the button and counts the touches that get through to it, which shows whether the button
 * took or swallowed one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MySprite.h"
#include "WidgetTestSupport.h"
#include "engine/actions/IntervalActions.h"
#include "engine/scene/Scene.h"

namespace {

using engine::Vec2;
using widgets_test::WidgetTest;

constexpr char kButtonFile[] = "img/dialog_cancel.png";  // 64 x 64
const Vec2 kCentre{360, 640};
constexpr float kSide = 64.f;
// The tint a button with CLICK_EFFECT_GRAY shows while it is pressed.
constexpr engine::Color3B kGrey{166, 166, 166};
constexpr engine::Color3B kWhite{255, 255, 255};

class MySpriteTest : public WidgetTest {
protected:
    // The parent, or the scene if none is given, owns the button. The returned pointer is good
    // only while the button stays attached, unless the test retains it.
    MySprite* addButton(EClickEffect effect, engine::Node* parent = nullptr) {
        MySprite* button = MySprite::create(
            kButtonFile, [this](engine::Ref* sender) { clicks.push_back(sender); }, effect);
        button->setPosition(kCentre);
        (parent ? parent : scene_)->addChild(button);
        return button;
    }
    // Senders are stored as plain pointers that keep nothing alive, so compare them but do not
    // follow them once the button is removed.
    std::vector<engine::Ref*> clicks;
    std::vector<Vec2> pressedAt;
};

// A scale of 1.5 turns 64 points into 96, which is 16 more on each side, or 0.25 of the width. So
// 0.2 (12.8 points out) hits and 0.3 (19.2 points out) misses.
TEST_F(MySpriteTest, ScaledTouchAreaReachesAQuarterBeyondEachSide) {
    struct Case {
        float widthsLeftOfEdge;
        bool hits;
    };
    for (const Case& c : {Case{0.2f, true}, Case{0.3f, false}, Case{-0.5f, true}}) {
        SCOPED_TRACE(c.widthsLeftOfEdge);
        clicks.clear();
        MySprite* button = addButton(CLICK_EFFECT_NONE);
        button->setTouchAreaSizeScale(1.5f);
        // A negative distance goes inwards: -0.5 gives 360 - 32 + 32 = 360, the centre of the
        // button.
        const Vec2 point{kCentre.x - kSide * 0.5f - kSide * c.widthsLeftOfEdge, kCentre.y};
        tap(point);
        // Leaves time for the delayed callback, which has not run when the tap returns.
        advance(0.05f);
        EXPECT_EQ(clicks.size(), c.hits ? 1u : 0u);
        EXPECT_EQ(below_->began > 0, !c.hits);  // a swallowing button hides what it takes
        // The view below outlives the loop's buttons, so its count has to be reset for the next
        // case.
        below_->began = 0;
        button->removeFromParent();
    }
}

TEST_F(MySpriteTest, ShrinkPressesReleasesAndCallsAfterTheRelease) {
    MySprite* button = addButton(CLICK_EFFECT_SHRINK);
    button->setScale(2.f);
    touchDown(kCentre);
    advance(0.1f);
    // The effect works on the scale the button already has: 2 * 0.95 = 1.9. A fixed target of 0.95
    // would make an enlarged button jump.
    EXPECT_FLOAT_EQ(button->getScale(), 1.9f);

    touchUp(kCentre);
    EXPECT_TRUE(clicks.empty());
    // The count rises at the release, ahead of the callback, so for a moment it is one more than
    // the number of calls made.
    EXPECT_EQ(button->getCallbackActiveTimes(), 1);
    // Within the 0.01 s of the restore a new touch is refused.
    touchDown(kCentre, 1);
    touchUp(kCentre, 1);
    EXPECT_EQ(button->getCallbackActiveTimes(), 1);

    // One frame is longer than the restore, so both the scale and the callback are due after it.
    step();
    EXPECT_FLOAT_EQ(button->getScale(), 2.f);
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_EQ(clicks[0], button);
    EXPECT_FALSE(button->isTouchInProgress());

    // A whole second tap shows that the refusal above ended with the restore.
    tap(kCentre);
    step();
    EXPECT_EQ(clicks.size(), 2u);
}

TEST_F(MySpriteTest, EnlargeGrowsWhilePressed) {
    MySprite* button = addButton(CLICK_EFFECT_ENLARGE);
    touchDown(kCentre);
    advance(0.1f);
    EXPECT_FLOAT_EQ(button->getScale(), 1.05f);
    touchUp(kCentre);
    step();
    EXPECT_FLOAT_EQ(button->getScale(), 1.f);
    EXPECT_EQ(clicks.size(), 1u);
}

// Grey has no scale action to wait for, so the callback runs inside the release itself. The
// release sets white and not the earlier colour, so a button tinted by its owner loses that tint
// with the first press.
TEST_F(MySpriteTest, GreyCallsDuringTheReleaseAndAlwaysEndsWhite) {
    MySprite* button = addButton(CLICK_EFFECT_GRAY);
    button->setColor(engine::Color3B{255, 0, 0});
    touchDown(kCentre);
    EXPECT_EQ(button->getColor(), kGrey);
    touchUp(kCentre);
    EXPECT_EQ(clicks.size(), 1u);  // before any frame ran
    EXPECT_EQ(button->getColor(), kWhite);
}

TEST_F(MySpriteTest, DragCancelFollowsSwallowAndAxis) {
    struct Case {
        const char* name;
        bool swallow;
        bool vertical;
        Vec2 drag;
        bool clicks;
    };
    // Without swallowing, a drift of more than 20 along the chosen axis cancels, in either
    // direction, and exactly 20 does not. Those drags all stay within the 32 points from centre to
    // edge, so leaving the area cannot be the cause. With swallowing only the area counts: 25 is
    // inside, 40 is outside.
    const Case cases[] = {
        {"non-swallowing, vertical 20 keeps", false, true, {0, 20}, true},
        {"non-swallowing, vertical 20.5 cancels", false, true, {0, 20.5f}, false},
        {"non-swallowing, vertical -20.5 cancels", false, true, {0, -20.5f}, false},
        {"non-swallowing, horizontal drag on vertical axis keeps", false, true, {20.5f, 0}, true},
        {"non-swallowing, horizontal axis 20.5 cancels", false, false, {20.5f, 0}, false},
        {"non-swallowing, horizontal axis ignores vertical", false, false, {0, 25}, true},
        {"swallowing keeps a long drag", true, true, {0, 25}, true},
        {"swallowing, leaving the area cancels", true, true, {0, 40}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clicks.clear();
        // Grey, so that the button keeps its scale: distances are measured in its node space.
        MySprite* button = addButton(CLICK_EFFECT_GRAY);
        button->setIsSwallowTouch(c.swallow);
        // Chooses the axis whose drift is measured; movement along the other one is ignored.
        button->setIsSwallowVertical(c.vertical);
        touchDown(kCentre);
        dragTo(kCentre, kCentre + c.drag);
        // A cancel shows the normal look at once, not at the release.
        EXPECT_EQ(button->getColor(), c.clicks ? kGrey : kWhite);
        touchUp(kCentre + c.drag);
        EXPECT_EQ(clicks.size(), c.clicks ? 1u : 0u);
        // A cancelled press is not counted, so it does not use up a one-shot button either.
        EXPECT_EQ(button->getCallbackActiveTimes(), c.clicks ? 1 : 0);
        EXPECT_EQ(button->getColor(), kWhite);
        button->removeFromParent();
    }
}

// Both the button and the view below see the whole touch, which is what lets a list scroll when
// the finger lands on a button inside it.
TEST_F(MySpriteTest, NonSwallowingButtonSharesTheTouchWithTheViewBelow) {
    MySprite* button = addButton(CLICK_EFFECT_NONE);
    button->setIsSwallowTouch(false);
    tap(kCentre);
    step();
    EXPECT_EQ(clicks.size(), 1u);
    EXPECT_EQ(below_->began, 1);
    EXPECT_EQ(below_->ended, 1);
}

TEST_F(MySpriteTest, OneShotRefusesUntilRearmed) {
    MySprite* button = addButton(CLICK_EFFECT_NONE);
    // The one-shot rule looks at the activation count: once it is above zero the button refuses
    // touches.
    button->setIsOnlyOnceClick(true);
    tap(kCentre);
    step();
    tap(kCentre);
    step();
    EXPECT_EQ(clicks.size(), 1u);
    EXPECT_EQ(below_->began, 1);  // the spent button lets the second touch through

    // Setting the count back to zero is what arms the button again.
    button->setCallbackActiveTimes(0);
    tap(kCentre);
    step();
    EXPECT_EQ(clicks.size(), 2u);
}

// In this mode the press alone starts the call, which comes between 0.04 and 0.06 seconds later.
// Neither a drag far outside nor the release stops it or adds a second one, and the activation
// count stays at zero.
TEST_F(MySpriteTest, CallAtBeginRunsAfterTheDelayWhateverTheFingerDoes) {
    MySprite* button = addButton(CLICK_EFFECT_NONE);
    button->setCalledBegin();
    touchDown(kCentre);
    dragTo(kCentre, kCentre + Vec2(200, 0));
    advance(0.04f);
    EXPECT_TRUE(clicks.empty());
    advance(0.02f);
    EXPECT_EQ(clicks.size(), 1u);
    touchUp(kCentre + Vec2(200, 0));
    advance(0.1f);
    EXPECT_EQ(clicks.size(), 1u);
    EXPECT_EQ(button->getCallbackActiveTimes(), 0);
}

TEST_F(MySpriteTest, EnabledFollowsVisibilityAndGatesTheDelayedCall) {
    MySprite* button = addButton(CLICK_EFFECT_NONE);
    button->setEnabled(false);
    tap(kCentre);
    step();
    EXPECT_TRUE(clicks.empty());
    EXPECT_EQ(below_->began, 1);

    // setVisible also sets the enabled state, so hiding and showing a button undoes an earlier
    // setEnabled(false). To keep a button disabled, disable it after showing it.
    button->setVisible(false);
    button->setVisible(true);
    EXPECT_TRUE(button->isEnabled());
    tap(kCentre);
    button->setEnabled(false);  // disabled before the delayed call: counted, not called
    step();
    EXPECT_TRUE(clicks.empty());
    EXPECT_EQ(button->getCallbackActiveTimes(), 1);
}

// A button with nothing to call refuses the touch at its start instead of swallowing it.
TEST_F(MySpriteTest, WithoutCallbackTheTouchGoesBelow) {
    MySprite* button = addButton(CLICK_EFFECT_NONE);
    button->setCallback(nullptr);
    tap(kCentre);
    EXPECT_EQ(below_->began, 1);
}

TEST_F(MySpriteTest, ReleaseOutsideAfterReturningDoesNotClick) {
    MySprite* button = addButton(CLICK_EFFECT_NONE);
    // This callback runs at the press and gets the touch point in stage coordinates, not relative
    // to the button.
    button->setTouchOnCallback([this](const Vec2& point) { pressedAt.push_back(point); });
    touchDown(kCentre + Vec2(10, 0));
    // No move reported the exit, so the release has to test the area itself: 100 points is well
    // past the 32 to the edge.
    touchUp(kCentre + Vec2(100, 0));  // ended outside without a move
    step();
    EXPECT_TRUE(clicks.empty());
    EXPECT_EQ(button->getCallbackActiveTimes(), 0);
    ASSERT_EQ(pressedAt.size(), 1u);
    EXPECT_EQ(pressedAt[0], kCentre + Vec2(10, 0));
    // The look was restored: the next touch is taken.
    tap(kCentre);
    step();
    EXPECT_EQ(clicks.size(), 1u);
}

TEST_F(MySpriteTest, ButtonRemovingItselfOrItsParentInTheCallbackStaysSound) {
    // Nothing else holds the button (nor, in the second case, its panel), so the removal frees
    // them inside the callback unless the button keeps itself alive; ASan reports it otherwise.
    for (bool removeParent : {false, true}) {
        // The two effects call back from different places, grey from within the touch handling and
        // shrink from a later frame, and the button must survive its removal in both.
        for (EClickEffect effect : {CLICK_EFFECT_GRAY, CLICK_EFFECT_SHRINK}) {
            SCOPED_TRACE(testing::Message() << "parent " << removeParent << " effect " << effect);
            engine::Node* panel = engine::Node::create();
            scene_->addChild(panel);
            int calls = 0;
            MySprite* button = MySprite::create(
                kButtonFile,
                [&calls, panel, removeParent](engine::Ref* sender) {
                    ++calls;
                    if (removeParent) {
                        panel->removeFromParent();
                    } else {
                        static_cast<MySprite*>(sender)->removeFromParent();
                    }
                },
                effect);
            button->setPosition(kCentre);
            panel->addChild(button);
            step();  // the autorelease pool lets go of both
            tap(kCentre);
            // The first frame brings the shrink callback; the others would reveal anything still
            // scheduled on a button that is gone.
            step(3);
            EXPECT_EQ(calls, 1);
            // In the other case the callback has already removed the panel, so it must not be used
            // here.
            if (!removeParent) {
                EXPECT_EQ(panel->getChildrenCount(), 0u);
                panel->removeFromParent();
            }
            EXPECT_EQ(scene_->getChildrenCount(), 1u);  // only the view below is left
        }
    }
}

TEST_F(MySpriteTest, LeavingTheStageWhilePressedRestoresTheButton) {
    for (EClickEffect effect : {CLICK_EFFECT_SHRINK, CLICK_EFFECT_GRAY}) {
        SCOPED_TRACE(effect);
        clicks.clear();
        MySprite* button = addButton(effect);
        // Removal drops the scene's reference, and this one keeps the button alive so that it can
        // be examined and added again.
        button->retain();
        touchDown(kCentre);
        advance(0.1f);
        button->removeFromParent();
        // The release arrives when the button is off the stage. It must neither click nor change
        // the look again.
        touchUp(kCentre);
        EXPECT_FLOAT_EQ(button->getScale(), 1.f);
        EXPECT_EQ(button->getColor(), kWhite);
        // A press left marked as in progress would make the button refuse its next touch.
        EXPECT_FALSE(button->isTouchInProgress());

        scene_->addChild(button);
        // The scene owns the button again, so the test can give up its own reference.
        button->release();
        tap(kCentre);
        advance(0.05f);
        EXPECT_EQ(clicks.size(), 1u);
        button->removeFromParent();
    }
}

TEST_F(MySpriteTest, PlatformCancelRestoresAndTheNextTouchCounts) {
    MySprite* button = addButton(CLICK_EFFECT_SHRINK);
    touchDown(kCentre);
    advance(0.1f);
    touchCancel(kCentre);
    // The scale is back at once, without the restore a release would run, and no callback follows.
    EXPECT_FLOAT_EQ(button->getScale(), 1.f);
    step();
    EXPECT_TRUE(clicks.empty());
    tap(kCentre);
    step();
    EXPECT_EQ(clicks.size(), 1u);
}

// Creation by name tries a sprite frame first and then an image file, and the name stays on the
// button.
TEST_F(MySpriteTest, CreationPaths) {
    auto callback = [](engine::Ref*) {};
    MySprite* fromFrame = zox_CreateMySprite("arrow_back.png", callback, CLICK_EFFECT_GRAY);
    ASSERT_NE(fromFrame, nullptr);
    EXPECT_EQ(fromFrame->getName(), "arrow_back.png");
    // Until it is changed, the touch area equals the size of the picture.
    EXPECT_EQ(fromFrame->getTouchAreaSize(), fromFrame->getContentSize());
    EXPECT_EQ(fromFrame->getClickEffect(), CLICK_EFFECT_GRAY);
    EXPECT_TRUE(fromFrame->getIsSwallowTouch());
    EXPECT_TRUE(fromFrame->isEnabled());

    MySprite* fromFile = zox_CreateMySprite(kButtonFile, callback, CLICK_EFFECT_NONE);
    ASSERT_NE(fromFile, nullptr);
    EXPECT_EQ(fromFile->getName(), kButtonFile);
    EXPECT_EQ(fromFile->getContentSize(), engine::Size(kSide, kSide));

    // Unlike zox_CreateSprite, which returns an empty sprite, the button functions return null for
    // an empty or unknown name, so callers have to check.
    EXPECT_EQ(zox_CreateMySprite("", callback, CLICK_EFFECT_NONE), nullptr);
    EXPECT_EQ(zox_CreateMySprite("no/such.png", callback, CLICK_EFFECT_NONE), nullptr);
    EXPECT_EQ(MySprite::createWithSpriteFrameName("no/such.png", callback, CLICK_EFFECT_NONE), nullptr);

    MySprite* empty = MySprite::createEmpty(engine::Size(100, 50), callback, CLICK_EFFECT_NONE);
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->getTouchAreaSize(), engine::Size(100, 50));
    empty->setPosition(200, 300);
    // The position is the centre of the button: 200 - 100 / 2 = 150 and 300 - 50 / 2 = 275.
    EXPECT_EQ(empty->rect(), engine::Rect(150, 275, 100, 50));
}

}  // namespace
