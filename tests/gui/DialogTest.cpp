/*
 * Checks the kit's dialog and the message box built on it: how they appear, animate, block touches
 * and go away. A dialog is created, given its options and then shown, because `show` is what reads
 * the pop flag, the scale and the show action. Time is moved by hand, with one `step` to start an
 * action and `advance` to run it for a set time. Message boxes also depend on images set on the
 * class beforehand, so those tests set them before creating a box.
 */
#include <gtest/gtest.h>

#include "UiKitTestSupport.h"
#include "engine/actions/IntervalActions.h"
#include "engine/scene/Director.h"
#include "gui/zoxUIDialog.h"
#include "gui/zoxUiGlobalData.h"

namespace {

using uikit_test::Fired;
using uikit_test::UiKitTest;

constexpr char kPanel[] = "lb_piece05.png";  // 400 x 420

class DialogTest : public UiKitTest {
protected:
    // The dialog is autoreleased, so the parent it is shown on keeps it alive. Tests that look at
    // it after it has been hidden hold it in a `RefPtr`.
    zoxUIDialog* makeDialog() {
        auto* dialog = new zoxUIDialog();
        dialog->initWithBackground(kPanel, engine::Color4B(0, 0, 0, 170));
        dialog->autorelease();
        return dialog;
    }
    // These images belong to the class, not to one box, and are used by boxes created afterwards.
    // The two widths differ, so the left and right images are not interchangeable.
    void setButtonImages() {
        left_ = frame(120, 60);
        right_ = frame(110, 60);
        zoxUIMessageBox::setLeftButtonStateImageWithEvent(BUTTON_NORMAL_IMAGE, left_);
        zoxUIMessageBox::setRightButtonStateImageWithEvent(BUTTON_NORMAL_IMAGE, right_);
    }
    std::string left_, right_;
};

TEST_F(DialogTest, ShowPutsItOnTheRunningSceneAndPopsThePanel) {
    zoxUIDialog* dialog = makeDialog();
    // With no parent given, the dialog goes onto the running scene.
    dialog->show(nullptr);
    EXPECT_EQ(dialog->getParent(), scene_);
    EXPECT_EQ(dialog->getLocalZOrder(), 500);
    engine::Node* panel = dialog->getBackground();
    EXPECT_EQ(panel->getPosition(), engine::Vec2(360, 640));
    // The pop starts slightly small, grows to 1.05 in 0.15 s and settles at 1 after another 0.1 s.
    EXPECT_FLOAT_EQ(panel->getScale(), 0.95f);
    step();  // the animation starts counting
    advance(0.15f);
    EXPECT_NEAR(panel->getScale(), 1.05f, 0.01f);
    advance(0.1f);
    EXPECT_FLOAT_EQ(panel->getScale(), 1.f);

    // Shown again elsewhere: moved, not doubled.
    engine::Node* other = engine::Node::create();
    scene_->addChild(other);
    dialog->show(other);
    EXPECT_EQ(dialog->getParent(), other);
    EXPECT_EQ(dialog->getShownParent(), other);
}

TEST_F(DialogTest, CustomShowActionRunsAsACopyEvenWithoutThePop) {
    zoxUIDialog* dialog = makeDialog();
    dialog->m_isPopAction = false;
    dialog->m_bgScale = 2.f;
    engine::ScaleTo* grow = engine::ScaleTo::create(0.2f, 3.f);
    dialog->setShowAct(grow);
    dialog->show(scene_);
    // The start is 0.05 below the configured scale, a fixed offset and not a factor: 2 gives 1.95,
    // just as 1 gave 0.95. It applies here even with the pop off, because a show action was set.
    EXPECT_FLOAT_EQ(dialog->getBackground()->getScale(), 1.95f);
    // The action passed in never gets a target, so it was a copy that ran on the panel and the
    // original can be used again.
    EXPECT_EQ(grow->getTarget(), nullptr);
    step();
    advance(0.2f);
    EXPECT_FLOAT_EQ(dialog->getBackground()->getScale(), 3.f);

    // Without the pop and without a show action there is nothing to run.
    zoxUIDialog* plain = makeDialog();
    plain->m_isPopAction = false;
    plain->show(scene_);
    EXPECT_FLOAT_EQ(plain->getBackground()->getScale(), 1.f);
}

// Both cases set the same hide action. Without the pop it is skipped and the dialog leaves at
// once; with it the dialog stays until the action has ended.
TEST_F(DialogTest, HideWaitsForTheHideActionOnlyWithThePop) {
    struct Case {
        bool pop;
        bool goneAtOnce;
    };
    for (const Case& c : {Case{false, true}, Case{true, false}}) {
        // Hiding takes away the parent's reference, so this one keeps the dialog valid for the
        // checks that follow.
        engine::RefPtr<zoxUIDialog> dialog = makeDialog();
        dialog->m_isPopAction = c.pop;
        dialog->setHideAct(engine::ScaleTo::create(0.1f, 0.f));
        dialog->show(scene_);
        // Thirty frames, half a second, let the 0.25 s show animation finish before the hide
        // begins.
        step(30);
        dialog->hide();
        EXPECT_EQ(dialog->getParent() == nullptr, c.goneAtOnce) << c.pop;
        step();
        advance(0.1f);
        // One more frame for the removal that follows the end of the hide action.
        step();
        EXPECT_EQ(dialog->getParent(), nullptr) << c.pop;
    }
}

TEST_F(DialogTest, VisibleDialogSwallowsEveryTouchAndCanHideOnTouch) {
    zoxUIButton* below = zoxUIButton::create(frame(100, 50).c_str());
    // The 420-high panel is centred on y = 640 and reaches down to 430, so this button lies
    // outside it. Its taps must be blocked by the dialog as a whole, not by the panel.
    below->setPosition(360, 200);
    scene_->addChild(below);
    Fired pressed;
    below->setEndTouchCallback(pressed.action());

    engine::RefPtr<zoxUIDialog> dialog = makeDialog();
    dialog->show(nullptr);
    tap({360, 200});
    EXPECT_EQ(pressed.count(), 0u);
    EXPECT_EQ(below_->began, 0);

    // The dialog stays on the scene but is hidden, and must then let touches through.
    dialog->setVisible(false);
    tap({360, 200});
    EXPECT_EQ(pressed.count(), 1u);

    dialog->setVisible(true);
    dialog->m_isHideOnTouch = true;
    // Without the pop the dialog is removed during the touch itself, so the parent can be checked
    // straight after the tap.
    dialog->m_isPopAction = false;
    tap({10, 10});
    EXPECT_EQ(dialog->getParent(), nullptr);
    tap({360, 200});
    EXPECT_EQ(pressed.count(), 2u);
}

TEST_F(DialogTest, MessageBoxLaysOutItsButtonsAndTurnsKitLabelsWhite) {
    setButtonImages();
    // Starts from black so that the white found later must come from creating the box.
    zoxUiGlobalData::getInstance()->m_fontColor = engine::Color3B(0, 0, 0);
    zoxUIMessageBox* one = zoxUIMessageBox::createWithOneButton(kPanel, 400, 420);
    ASSERT_NE(one, nullptr);
    // A single button sits at half the panel's width and a quarter of its height: 400 / 2 and 420
    // / 4. Two buttons sit at a quarter and three quarters of the width, 100 and 300.
    EXPECT_EQ(one->getBtn(true)->getPosition(), engine::Vec2(200, 105));
    EXPECT_FLOAT_EQ(one->getBtn(true)->getScale(), 1.f);
    EXPECT_EQ(one->getBtn(false), nullptr);
    EXPECT_EQ(zoxUiGlobalData::getInstance()->m_fontColor, engine::Color3B(255, 255, 255));
    EXPECT_FLOAT_EQ(zoxUiGlobalData::getInstance()->m_fontSize, 25.f);

    zoxUIMessageBox* two = zoxUIMessageBox::createWithTwoButtons(kPanel, 400, 420);
    ASSERT_NE(two, nullptr);
    EXPECT_EQ(two->getBtn(true)->getPosition(), engine::Vec2(100, 105));
    EXPECT_EQ(two->getBtn(false)->getPosition(), engine::Vec2(300, 105));
    // The right button is drawn larger than the left.
    EXPECT_FLOAT_EQ(two->getBtn(false)->getScale(), 1.3f);
    EXPECT_EQ(two->getBtn(false)->getTag(), 1);
    EXPECT_EQ(two->getButtons().size(), 2u);
    EXPECT_EQ(two->getBtn(false)->getParent(), two->getBackground());

    two->setTitle("Quit the game?");
    auto* title = dynamic_cast<engine::Label*>(two->getTitle());
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->getDimensions().width, 360.f);
    // 0.67 of the panel's height of 420.
    EXPECT_NEAR(title->getPosition().y, 281.4f, 1e-3);
    EXPECT_EQ(title->getTextColor(), engine::Color4B(255, 255, 255, 255));
    // The cast picks the overload that takes a node. Passing null removes the current title and
    // puts nothing in its place.
    two->setTitle(static_cast<engine::Node*>(nullptr));
    EXPECT_EQ(title->getParent(), nullptr);
    EXPECT_EQ(two->getTitle(), nullptr);
}

TEST_F(DialogTest, MessageBoxButtonHidesTheBoxAndFiresWithTheBox) {
    setButtonImages();
    engine::RefPtr<zoxUIMessageBox> box = zoxUIMessageBox::createWithTwoButtons(kPanel, 400, 420);
    Fired leftFired, rightFired;
    box->setLeftBtnTouchCallback(leftFired.action());
    box->setRightBtnTouchCallback(rightFired.action());
    box->m_isPopAction = false;
    box->show(nullptr);
    step();
    step();
    // The panel's origin is at (160, 430): the right button sits at (460, 535).
    tap({460, 535});
    ASSERT_EQ(rightFired.count(), 1u);
    // The callbacks get the message box, not the button that was pressed, so a handler can work on
    // the box directly.
    EXPECT_EQ(rightFired.targets[0], box.get());
    EXPECT_EQ(leftFired.count(), 0u);
    EXPECT_EQ(box->getParent(), nullptr);
}

TEST_F(DialogTest, MessageBoxNeedsItsImages) {
    EXPECT_EQ(zoxUIMessageBox::createWithOneButton(kPanel, 400, 420), nullptr);  // no button images
    setButtonImages();
    EXPECT_EQ(zoxUIMessageBox::createWithOneButton(nullptr, 400, 420), nullptr);  // no background
    zoxUIMessageBox::setMessageBoxBackground(kPanel);
    // A null background falls back to the one set on the class. With a width of -1 the given
    // height of 300 is not used either, and the panel keeps the size of its image.
    zoxUIMessageBox* box = zoxUIMessageBox::createWithOneButton(nullptr, -1, 300);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getBackground()->getContentSize(), engine::Size(400, 420));  // size left alone
    zoxUIMessageBox::setLeftButtonStateImageWithEvent(4, "ignored.png");
    EXPECT_EQ(zoxUIMessageBox::createWithInputBox("text", 3), nullptr);

    zoxShowMessageBox("Saved");
    // The helper returns nothing to the test, so the new box is found as the last child of the
    // scene. It relies on the button images and background set above.
    auto* shown = dynamic_cast<zoxUIMessageBox*>(scene_->getChildren().back());
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(dynamic_cast<engine::Label*>(shown->getTitle())->getString(), "Saved");
}

}  // namespace
