/*
 * Drives the kit's button and check box with simulated touches and checks what they show and when
 * they report a tap. A widget normally goes through `place`, which puts it where the touches land
 * and connects its callback to `fired`; a test then reads the count and targets recorded there.
 * The visible state is read from the inner control button, whose current title node is either the
 * normal or the pressed node. The scene also has a listener, `below_`, which shows whether a touch
 * got past the widget.
 */
#include <gtest/gtest.h>

#include "UiKitTestSupport.h"
#include "engine/scene/LayerColor.h"
#include "engine/services/AudioEngine.h"
#include "gui/zoxUIButton.h"

namespace {

using uikit_test::Fired;
using uikit_test::UiKitTest;

const engine::Vec2 kCentre{360, 640};

class ButtonTest : public UiKitTest {
protected:
    // Works for buttons and check boxes alike, since both take a position and an end-touch
    // callback. A test that sets its own callback afterwards replaces the recording one.
    template <typename W>
    W* place(W* widget) {
        widget->setPosition(kCentre);
        scene_->addChild(widget);
        widget->setEndTouchCallback(fired.action());
        return widget;
    }
    // The colour layer shown by a state container of a colour button.
    static engine::LayerColor* layerOf(engine::Node* container) {
        // Relies on the colour layer being the container's first child. Any other node there gives
        // null, which the caller asserts against.
        return dynamic_cast<engine::LayerColor*>(container->getChildren().at(0));
    }
    Fired fired;
};

TEST_F(ButtonTest, ImageButtonShowsTheNormalImageInBothStatesWithoutAPressedOne) {
    const std::string image = frame(100, 50);
    zoxUIButton* button = place(zoxUIButton::create(image.c_str()));
    ASSERT_NE(button, nullptr);
    auto* normal = dynamic_cast<engine::Sprite*>(button->getNormalNode());
    auto* down = dynamic_cast<engine::Sprite*>(button->getDownNode());
    ASSERT_TRUE(normal && down);
    // Both states use the same picture but must be separate sprites, because the control button
    // switches between two nodes.
    EXPECT_NE(normal, down);
    EXPECT_EQ(down->getName(), image);
    EXPECT_EQ(down->getContentSize(), engine::Size(100, 50));
    EXPECT_EQ(button->getContentSize(), engine::Size(100, 50));

    touchDown(kCentre);
    EXPECT_EQ(button->getControlButton()->getCurrentTitleNode(), down);
    touchUp(kCentre);
    EXPECT_EQ(button->getControlButton()->getCurrentTitleNode(), normal);

    // Titles are sprites centred on their state.
    const std::string title = frame(40, 20);
    zoxUIButton* titled = zoxUIButton::create(image.c_str(), nullptr, title.c_str(), title.c_str());
    ASSERT_NE(titled->getNormalTitle(), nullptr);
    // The title was given as an image, so there is a title node but no label to return.
    EXPECT_EQ(titled->getNormalTitleLabel(), nullptr);
    EXPECT_EQ(titled->getNormalTitle()->getParent(), titled->getNormalNode());
    // Half of the 100 x 50 state image, in that image's own coordinates.
    EXPECT_EQ(titled->getNormalTitle()->getPosition(), engine::Vec2(50, 25));
}

TEST_F(ButtonTest, OnlyAReleaseInsideAVisibleButtonFiresAfterTheSound) {
    auto* audio = engine::AudioEngine::getInstance().headless();
    zoxUIButton* button = place(zoxUIButton::create(frame(100, 50).c_str()));
    // A value that no real count would reach, so a callback that never ran cannot be mistaken for
    // one that ran before any sound.
    size_t playsWhenFired = 99;
    button->setEndTouchCallback(engine::CallFuncN::create([&](engine::Node* target) {
        fired.targets.push_back(target);
        playsWhenFired = audio->callsOf("playEffect").size();
    }));

    touchDown(kCentre);
    // The button reaches only 25 above its centre, so y = 900 is far outside and the release there
    // must not fire.
    touchMove({kCentre.x, 900});
    touchUp({kCentre.x, 900});
    EXPECT_EQ(fired.count(), 0u);

    // The sound is set on the class and shared by all buttons, so it is reset right after the tap.
    // The name goes in without an extension and is played as a .wav file.
    zoxUIButton::setTouchMusic("audio/button");
    tap(kCentre);
    zoxUIButton::setTouchMusic("");
    ASSERT_EQ(fired.count(), 1u);
    EXPECT_EQ(fired.targets[0], button);
    // One play already recorded when the callback ran means that the sound comes first.
    EXPECT_EQ(playsWhenFired, 1u);
    EXPECT_EQ(audio->callsOf("playEffect")[0].file, "audio/button.wav");

    // Hidden between press and release.
    touchDown(kCentre);
    button->setVisible(false);
    touchUp(kCentre);
    EXPECT_EQ(fired.count(), 1u);

    button->setVisible(true);
    button->setEnable(false);
    tap(kCentre);
    EXPECT_EQ(fired.count(), 1u);
    // The disabled button lets the tap through to the listener below. The count of exactly 1 also
    // shows that the earlier presses, even those that did not fire, were kept from it.
    EXPECT_EQ(below_->began, 1);
}

TEST_F(ButtonTest, ColourButtonShowsEachStateInItsOwnColourAndOpacity) {
    zoxUIButton* button = place(zoxUIButton::create(
        engine::Color4B(255, 0, 0, 128), engine::Color4B(0, 0, 255, 255), engine::Size(200, 80), "OK"));
    ASSERT_NE(button, nullptr);
    engine::LayerColor* normal = layerOf(button->getNormalNode());
    engine::LayerColor* down = layerOf(button->getDownNode());
    ASSERT_TRUE(normal && down);
    EXPECT_EQ(normal->getColor(), engine::Color3B(255, 0, 0));
    // The alpha of the given colour becomes the layer's opacity, separately for each state.
    EXPECT_EQ(normal->getOpacity(), 128);
    EXPECT_EQ(down->getColor(), engine::Color3B(0, 0, 255));
    EXPECT_EQ(down->getOpacity(), 255);
    EXPECT_EQ(button->getDownNode()->getContentSize(), engine::Size(200, 80));

    ASSERT_NE(button->getNormalTitleLabel(), nullptr);
    EXPECT_EQ(button->getNormalTitleLabel()->getString(), "OK");
    // The label hangs on the colour layer inside the container, unlike an image button's title,
    // which hangs directly on the state node.
    EXPECT_EQ(button->getNormalTitleLabel()->getParent(), normal);

    // 90 to the right is still inside the 200-wide button but far from its short label, so the
    // whole coloured area has to react.
    touchDown(kCentre + engine::Vec2(90, 0));
    EXPECT_EQ(button->getControlButton()->getCurrentTitleNode(), button->getDownNode());
    touchUp(kCentre + engine::Vec2(90, 0));
    EXPECT_EQ(fired.count(), 1u);
}

TEST_F(ButtonTest, ButtonLeftMidPressLooksNormalWhenItComesBack) {
    zoxUIButton* button = place(zoxUIButton::create(frame(100, 50).c_str()));
    touchDown(kCentre);
    step(10);
    EXPECT_TRUE(button->getControlButton()->isHighlighted());
    // Removal drops the parent's reference, so the test holds its own until the button has been
    // added again.
    button->retain();
    button->removeFromParentAndCleanup(false);
    scene_->addChild(button);
    button->release();
    EXPECT_FALSE(button->getControlButton()->isHighlighted());
    EXPECT_FLOAT_EQ(button->getControlButton()->getScale(), 1.f);
    // Ends the press that began before the removal. It must not fire: the final count of 1 belongs
    // to the fresh tap alone.
    touchUp(kCentre);
    tap(kCentre);
    EXPECT_EQ(fired.count(), 1u);
}

TEST_F(ButtonTest, MissingNormalImageOrStateNodeGivesNoButton) {
    // The cast picks the file-name overload, since a bare nullptr would also fit the one that
    // takes nodes.
    EXPECT_EQ(zoxUIButton::create(static_cast<const char*>(nullptr)), nullptr);
    EXPECT_EQ(zoxUIButton::create("no/such.png"), nullptr);
    // With ready-made nodes both states are required, so leaving out either one gives no button.
    EXPECT_EQ(zoxUIButton::create(engine::Node::create(), nullptr, "title"), nullptr);
    EXPECT_EQ(zoxUIButton::create(nullptr, engine::Node::create(), static_cast<engine::Node*>(nullptr)),
              nullptr);
    // A missing pressed image is only an empty state.
    zoxUIButton* button = zoxUIButton::create(frame(100, 50).c_str(), "no/such.png");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->getDownNode()->getContentSize(), engine::Size(0, 0));
}

TEST_F(ButtonTest, CheckBoxSwitchesOnEachCleanTapAndSetCheckedIsSilent) {
    zoxUICheckBox* box = place(zoxUICheckBox::create(frame(100, 50), frame(100, 50)));
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(box->isChecked());
    EXPECT_TRUE(box->getUncheckedSprite()->isVisible());
    EXPECT_FALSE(box->getCheckedSprite()->isVisible());
    EXPECT_EQ(box->getContentSize(), engine::Size(100, 50));

    tap(kCentre);
    EXPECT_TRUE(box->isChecked());
    EXPECT_TRUE(box->getCheckedSprite()->isVisible());
    ASSERT_EQ(fired.count(), 1u);
    // The callback gets the check box itself, not the button inside it.
    EXPECT_EQ(fired.targets[0], box);

    tap(kCentre);
    EXPECT_FALSE(box->isChecked());
    EXPECT_EQ(fired.count(), 2u);

    // A jerky drag does not switch.
    touchDown(kCentre);
    // A jump of 40 stays within the half width of 50 and the finger returns to the centre before
    // the release, so it is the movement itself that cancels the switch.
    touchMove(kCentre + engine::Vec2(40, 0));
    touchUp(kCentre);
    EXPECT_FALSE(box->isChecked());

    box->setChecked(true);
    EXPECT_TRUE(box->isChecked());
    EXPECT_FALSE(box->getUncheckedSprite()->isVisible());
    // Still the two taps from before: setting the state in code changes the sprites without
    // calling back.
    EXPECT_EQ(fired.count(), 2u);

    EXPECT_EQ(zoxUICheckBox::createWithNode(engine::Node::create(), nullptr), nullptr);
    EXPECT_NE(zoxUICheckBox::createWithString("off", "on"), nullptr);
}

}  // namespace
