/*
 * Drives two kinds of button with simulated touches and checks which picture shows, which events
 * arrive and who else sees the touch. ControlButton cases share a fixture that builds the button
 * and records each event with its sender. UIButton cases register textures or frames under a name
 * first, then create the button from those names and count clicks with local listeners. Each
 * button must be added to the running scene before touches are sent to it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "WidgetTestSupport.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/testing/EngineTest.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/UIButton.h"

namespace engine {
namespace {

using widgets_test::cachedTexture;

// The handler set up in placeControl() fills events_ and senders_ in step, so equal indexes belong
// to the same event.
class ButtonTest : public testing::EngineTest {
protected:
    // A 100x50 control button centred at (360, 640) with a red and a blue background.
    ControlButton* placeControl(Scene* scene) {
        // The half-transparent alpha of 128 is deliberate test data: it differs from 255, so a
        // button that overwrote its nodes' opacity on a state change would be noticed.
        normal_ = LayerColor::create(Color4B(255, 0, 0, 128), 100, 50);
        pressed_ = LayerColor::create(Color4B(0, 0, 255, 255), 100, 50);
        ControlButton* button = ControlButton::create();
        button->setTitleNodeForState(normal_, Control::State::Normal);
        button->setTitleNodeForState(pressed_, Control::State::Highlighted);
        button->setPosition(360, 640);
        // ~0u has every bit set, which subscribes the handler to each event type at once. The
        // lambda captures the fixture, so it must not be called after the fixture is gone.
        button->addHandler(~0u, [this](Ref* sender, Control::EventType e) {
            events_.push_back(e);
            senders_.push_back(sender);
        });
        scene->addChild(button);
        return button;
    }
    LayerColor* normal_ = nullptr;
    LayerColor* pressed_ = nullptr;
    std::vector<Control::EventType> events_;
    std::vector<Ref*> senders_;
};

TEST_F(ButtonTest, ControlButtonShowsTheNodeOfItsStateAndReportsTheTouch) {
    Scene* scene = runScene();
    ControlButton* button = placeControl(scene);
    EXPECT_EQ(button->getContentSize(), Size(100, 50));
    EXPECT_TRUE(normal_->isVisible());
    EXPECT_FALSE(pressed_->isVisible());

    // The button covers x 310 to 410 and y 615 to 665, so this point is its centre.
    touchDown({360, 640});
    EXPECT_TRUE(button->isHighlighted());
    EXPECT_FALSE(normal_->isVisible());
    EXPECT_TRUE(pressed_->isVisible());
    EXPECT_EQ(pressed_->getOpacity(), 255);
    // The zoom is animated, so a few frames have to pass before the scale reaches its target.
    step(5);
    EXPECT_NEAR(button->getScale(), ControlButton::kZoomScale, 1e-4f);  // zoom on press
    touchMove({500, 640});                                              // drags out
    EXPECT_FALSE(button->isHighlighted());
    // The finger is still down, so coming back inside counts as a re-entry and the press can still
    // end as TouchUpInside.
    touchMove({365, 645});  // and back in
    touchUp({365, 645});
    step(5);
    EXPECT_NEAR(button->getScale(), 1.f, 1e-4f);
    // The whole list is compared, so an extra or repeated event fails the test as much as a
    // missing one.
    EXPECT_EQ(events_, (std::vector<Control::EventType>{Control::TouchDown, Control::DragExit,
                                                        Control::DragEnter, Control::TouchUpInside}));
    EXPECT_EQ(senders_.back(), button);
    EXPECT_EQ(normal_->getOpacity(), 128);
    EXPECT_TRUE(normal_->isVisible());
}

TEST_F(ButtonTest, ControlButtonReleaseOutsideDisabledAndHidden) {
    Scene* scene = runScene();
    ControlButton* button = placeControl(scene);
    // Without the zoom the scale has to stay at 1 through press and release, so no frames need to
    // be stepped before checking it.
    button->setZoomOnTouchDown(false);
    touchDown({360, 640});
    touchUp({600, 100});
    EXPECT_EQ(events_.back(), Control::TouchUpOutside);
    EXPECT_EQ(button->getScale(), 1.f);

    // Clearing the record first makes the empty checks below speak only for the taps that follow.
    events_.clear();
    button->setEnabled(false);
    tap({360, 640});
    EXPECT_TRUE(events_.empty());
    button->setEnabled(true);
    button->setVisible(false);
    tap({360, 640});
    EXPECT_TRUE(events_.empty());
    button->setVisible(true);
    // The right edge is at 360 + 50 = 410, so 420 misses by 10. The button is enabled and visible
    // again here, so position alone explains the silence.
    tap({420, 640});  // just outside the right edge
    EXPECT_TRUE(events_.empty());
    // Taken off the stage in the middle of a press: the release reaches nothing.
    touchDown({360, 640});
    // Drops the events of the press itself, so that only what arrives after the removal is
    // checked.
    events_.clear();
    // Holds a reference, because the scene gives up its own on removal and the button must outlive
    // the release that follows.
    RefPtr<Node> keep(button);
    button->removeFromParent();
    touchUp({360, 640});
    EXPECT_TRUE(events_.empty());
}

TEST_F(ButtonTest, UIButtonPicturesFollowTheState) {
    cachedTexture("test/btn.png", 80, 40);
    cachedTexture("test/btn_pressed.png", 80, 40);
    // The disabled picture is smaller than the other two, while the content size checked below is
    // that of the normal picture.
    cachedTexture("test/btn_off.png", 60, 30);
    Scene* scene = runScene();
    UIButton* button = UIButton::create("test/btn.png", "test/btn_pressed.png", "test/btn_off.png");
    ASSERT_TRUE(button);
    button->setPosition(200, 200);
    scene->addChild(button);
    EXPECT_EQ(button->getContentSize(), Size(80, 40));
    int clicks = 0;
    Ref* sender = nullptr;
    button->addClickEventListener([&](Ref* s) {
        ++clicks;
        sender = s;
    });
    std::vector<UIButton::TouchEventType> types;
    button->addTouchEventListener([&](Ref*, UIButton::TouchEventType t) { types.push_back(t); });

    // The button covers x 160 to 240 and y 180 to 220, so the release at (205, 195) is inside and
    // counts as a click.
    touchDown({200, 200});
    EXPECT_EQ(button->getCurrentRenderer(), button->getButtonClickedRenderer());
    EXPECT_TRUE(button->getButtonClickedRenderer()->isVisible());
    EXPECT_FALSE(button->getButtonNormalRenderer()->isVisible());
    touchUp({205, 195});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(sender, button);
    EXPECT_EQ(button->getCurrentRenderer(), button->getButtonNormalRenderer());

    touchDown({200, 200});
    touchMove({400, 400});
    touchUp({400, 400});  // released off the button: no click
    EXPECT_EQ(clicks, 1);
    // The first press gives Began and Ended, although it is released at a slightly different
    // point: a release adds no Moved of its own. The second press gives Began, Moved and Canceled,
    // because it ends outside.
    EXPECT_EQ(types, (std::vector<UIButton::TouchEventType>{
                         UIButton::TouchEventType::Began, UIButton::TouchEventType::Ended,
                         UIButton::TouchEventType::Began, UIButton::TouchEventType::Moved,
                         UIButton::TouchEventType::Canceled}));
    button->setEnabled(false);
    EXPECT_EQ(button->getCurrentRenderer(), button->getButtonDisableRenderer());
    tap({200, 200});
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, UIButtonFromFramesSwallowsAndCanBeSwitchedOff) {
    Texture2D* sheet = cachedTexture("test/sheet.png", 64, 64);
    SpriteFrameCache::getInstance().addSpriteFrame(SpriteFrame::createWithTexture(sheet, Rect(0, 0, 40, 20)),
                                                   "tab.png");
    Scene* scene = runScene();
    int below = 0;
    auto* under = EventListenerTouchOneByOne::create();
    // The comma operator counts the touch and then returns true, which claims it. The listener
    // hangs on the scene, so the button, as a child drawn above it, is asked first.
    under->onTouchBegan = [&](Touch*, Event*) { return ++below, true; };
    dispatcher()->addEventListenerWithSceneGraphPriority(under, scene);
    UIButton* button = UIButton::create("tab.png", "", "", UIButton::TextureType::Plist);
    EXPECT_EQ(button->getContentSize(), Size(40, 20));
    EXPECT_EQ(button->getButtonClickedRenderer(), nullptr);
    button->setPosition(100, 100);
    int clicks = 0;
    button->addClickEventListener([&](Ref*) { ++clicks; });
    scene->addChild(button);
    touchDown({100, 100});
    EXPECT_EQ(button->getCurrentRenderer(), button->getButtonNormalRenderer());  // no pressed picture
    touchUp({100, 100});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(below, 0);  // swallowed
    // With touch switched off the button no longer claims the tap, so it falls through to the
    // scene's listener: below becomes 1 and clicks stays at 1.
    button->setTouchEnabled(false);
    tap({100, 100});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(below, 1);
    button->setTouchEnabled(true);
    tap({100, 100});
    EXPECT_EQ(clicks, 2);
    // Nine-slicing stretches the pictures to the content size.
    button->setScale9Enabled(true);
    // The frame is only 40x20, so a renderer of 200x60 shows that the picture follows the button's
    // size and not its source.
    button->setContentSize(Size(200, 60));
    EXPECT_EQ(button->getButtonNormalRenderer()->getContentSize(), Size(200, 60));
}

}  // namespace
}  // namespace engine
