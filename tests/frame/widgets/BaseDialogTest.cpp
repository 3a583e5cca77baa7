/*
 * Exercises the modal dialog frame: its mask, panel, close and confirm buttons, opening animation
 * and closing. Tests either open a dialog at once or configure it first and then add it to the
 * scene, since the title is placed on opening. Taps go to world positions, and a following step
 * lets delayed button calls run before the result is checked. A probe node below counts touches
 * that get past the dialog.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BaseDialog.h"
#include "MySprite.h"
#include "WidgetTestSupport.h"
#include "engine/base/Log.h"
#include "engine/ui/UIButton.h"

namespace {

using engine::Vec2;
using widgets_test::WidgetTest;

class BaseDialogTest : public WidgetTest {
protected:
    // Takes a dialog prepared by the test or creates a plain one. The name "dialog" is what
    // findByName uses later to tell whether it is still open.
    BaseDialog* openDialog(BaseDialog* dialog = nullptr) {
        if (!dialog) dialog = BaseDialog::create();
        scene_->addChild(dialog, 101, "dialog");
        return dialog;
    }
    static Vec2 worldOf(engine::Node* node) {
        // A node's position is relative to its parent, so the parent converts it. The node must
        // have one, and the result follows the panel's current scale.
        return node->getParent()->convertToWorldSpace(node->getPosition());
    }
    // Taps a MySprite-style button and lets its delayed call run.
    void click(engine::Node* node) {
        tap(worldOf(node));
        step();
    }
    std::vector<std::string> events;
};

TEST_F(BaseDialogTest, BuildsMaskPanelAndCloseButton) {
    BaseDialog* dialog = openDialog();
    engine::NineSliceSprite* mask = dialog->getMaskLayer();
    ASSERT_NE(mask, nullptr);
    EXPECT_EQ(mask->getContentSize(), engine::Size(720, 1280));
    EXPECT_EQ(mask->getOpacity(), 160);
    // A negative order draws the mask behind the panel.
    EXPECT_EQ(mask->getLocalZOrder(), -1);
    EXPECT_EQ(mask->getSourceRect(), engine::Rect(2, 2, 2, 2));

    engine::Sprite* panel = dialog->getBg();
    EXPECT_EQ(panel->getName(), "img/dialog_bg.png");
    EXPECT_EQ(panel->getPosition(), Vec2(360, 1280 * 0.54f));
    MySprite* close = dialog->getCloseBtn();
    EXPECT_EQ(close->getParent(), panel);
    // Measured inside the 600 by 660 panel, which puts the button at (558, 594), near the top
    // right corner.
    EXPECT_EQ(close->getPosition(), Vec2(600 * 0.93f, 660 * 0.9f));
    EXPECT_EQ(close->getTouchAreaSize(), engine::Size(96, 96));
    EXPECT_EQ(dialog->getTopBg(), nullptr);
}

TEST_F(BaseDialogTest, PanelImageTopImageAndTitle) {
    BaseDialog* dialog = BaseDialog::create();
    dialog->setBgPNG("img/dialog_tips.png");
    dialog->setTopBgPNG("arrow_back.png");
    // The dialog has no parent yet, so this reference keeps it alive through the step below.
    engine::RefPtr<BaseDialog> hold(dialog);
    dialog->setTitle(engine::Sprite::create("img/dialog_cancel.png"));
    step();  // the title is held by the dialog alone now; ASan reports it if it was not kept
    openDialog(dialog);
    engine::Sprite* panel = dialog->getBg();
    EXPECT_EQ(panel->getContentSize(), engine::Size(600, 460));
    ASSERT_NE(dialog->getTopBg(), nullptr);
    // Anchored at the middle of its top edge, the image hangs down from the panel's top at y 460.
    EXPECT_EQ(dialog->getTopBg()->getAnchorPoint(), Vec2(0.5f, 1.f));
    EXPECT_EQ(dialog->getTopBg()->getPosition(), Vec2(300, 460));
    ASSERT_EQ(dialog->getTitle()->getParent(), panel);
    EXPECT_EQ(dialog->getTitle()->getPosition(), Vec2(300, 460 * 0.7f));

    dialog->setTitle(engine::Sprite::createWithSpriteFrameName("arrow_back.png"));  // too late to show
    step();
    // The late title is stored but never attached, since titles are placed when the dialog opens.
    EXPECT_EQ(dialog->getTitle()->getParent(), nullptr);
}

TEST_F(BaseDialogTest, PanelSwellsAndSettlesAndTheCloseButtonFollows) {
    BaseDialog* dialog = openDialog();
    // Taken before the animation advances, as the resting place to compare with.
    const Vec2 closeAtRest = worldOf(dialog->getCloseBtn());
    advance(0.15f);
    EXPECT_NEAR(dialog->getBg()->getScale(), 1.05f, 1e-4);
    // The button sits 258 right of the panel's centre, so a scale of 1.05 carries it about 13
    // further right.
    EXPECT_GT(worldOf(dialog->getCloseBtn()).x, closeAtRest.x);
    advance(0.1f);
    EXPECT_FLOAT_EQ(dialog->getBg()->getScale(), 1.f);
    EXPECT_EQ(worldOf(dialog->getCloseBtn()), closeAtRest);
}

TEST_F(BaseDialogTest, EveryOtherTouchIsSwallowedAboveTheScreen) {
    int screenClicks = 0;
    MySprite* screenButton = MySprite::create(
        "img/dialog_cancel.png", [&screenClicks](engine::Ref*) { ++screenClicks; }, CLICK_EFFECT_NONE);
    screenButton->setPosition(360, 700);  // under the panel
    scene_->addChild(screenButton);
    MySprite* cornerButton = MySprite::create(
        "img/dialog_cancel.png", [&screenClicks](engine::Ref*) { ++screenClicks; }, CLICK_EFFECT_NONE);
    cornerButton->setPosition(40, 40);  // behind the mask only
    scene_->addChild(cornerButton);
    openDialog();

    // The points lie on a button under the panel, on a button covered by the mask alone, and on
    // bare mask near the top right corner.
    for (const Vec2& point : {Vec2(360, 700), Vec2(40, 40), Vec2(700, 1260)}) {
        tap(point);
        // Button calls are delayed, so without this step a touch that leaked through would not be
        // counted yet.
        step();
    }
    EXPECT_EQ(screenClicks, 0);
    EXPECT_EQ(below_->began, 0);
    EXPECT_NE(findByName("dialog"), nullptr);
}

TEST_F(BaseDialogTest, CloseRunsTheDismissCallbackThenLeaves) {
    for (bool withCallback : {false, true}) {
        SCOPED_TRACE(withCallback);
        BaseDialog* dialog = openDialog();
        bool wasOpenDuringCallback = false;
        int dismissed = 0;
        if (withCallback) {
            dialog->setDismissCallback([&](engine::Ref* sender) {
                ++dismissed;
                EXPECT_EQ(sender, dialog);
                // Still having a parent here proves that the callback runs before the dialog is
                // removed.
                wasOpenDuringCallback = dialog->getParent() != nullptr;
            });
        }
        step();  // only the scene holds the dialog now
        // The scene held the last reference, so the pointer must not be used after this click; the
        // checks rely on the name and on local variables.
        click(dialog->getCloseBtn());
        EXPECT_EQ(findByName("dialog"), nullptr);
        EXPECT_EQ(dismissed, withCallback ? 1 : 0);
        EXPECT_EQ(wasOpenDuringCallback, withCallback);
        tap({360, 640});
        // The counter carries over between the two rounds, hence 1 after the first and 2 after the
        // second.
        EXPECT_EQ(below_->began, withCallback ? 2 : 1);  // nothing swallows any more
    }
}

TEST_F(BaseDialogTest, ConfirmNeedsACallbackToClose) {
    BaseDialog* dialog = BaseDialog::create();
    engine::RefPtr<BaseDialog> hold(dialog);
    dialog->setConfirmBtn(engine::UIButton::create("img/dialog_cancel.png"));
    step();  // the button is held by the dialog alone now
    openDialog(dialog);
    engine::UIButton* confirm = dialog->getConfirmBtn();
    ASSERT_EQ(confirm->getParent(), dialog->getBg());
    EXPECT_EQ(confirm->getPosition(), Vec2(300, 66));

    tap(worldOf(confirm));
    step();
    // Without a confirm callback the button does nothing, and the dialog stays open.
    EXPECT_NE(findByName("dialog"), nullptr);

    int confirmed = 0;
    // Unlike the title, the callback may be set while the dialog is already open.
    dialog->setConfirmCallback([&confirmed](engine::Ref*) { ++confirmed; });
    tap(worldOf(confirm));
    step();
    EXPECT_EQ(confirmed, 1);
    EXPECT_EQ(findByName("dialog"), nullptr);
}

// Overrides the close action without calling the base version, so a click is counted and nothing
// else happens.
class CountingDialog : public BaseDialog {
public:
    ENGINE_CREATE_FUNC(CountingDialog)
    void onCancelClick(engine::Ref*) override { ++cancels; }
    int cancels = 0;
};

TEST_F(BaseDialogTest, SubclassOverrideReplacesTheCloseAction) {
    CountingDialog* dialog = CountingDialog::create();
    openDialog(dialog);
    // The base class wires the close button, yet the click reaches the override through the
    // virtual call.
    click(dialog->getCloseBtn());
    EXPECT_EQ(dialog->cancels, 1);
    EXPECT_NE(findByName("dialog"), nullptr);
}

TEST_F(BaseDialogTest, MissingFrameImagesLeaveEmptyNodesInTheirPlace) {
    // Switched before the dialog is created, so that its images are looked up in the empty folder.
    setResourceRoot(writablePath());  // an empty folder: no image at all
    std::vector<std::string> lines;
    engine::setLogSink([&lines](const std::string& line) { lines.push_back(line); });
    BaseDialog* dialog = openDialog();
    // The sink refers to a local vector and must be removed before that goes out of scope.
    engine::setLogSink(nullptr);
    ASSERT_NE(dialog->getMaskLayer(), nullptr);
    ASSERT_NE(dialog->getCloseBtn(), nullptr);
    ASSERT_NE(dialog->getBg(), nullptr);
    EXPECT_EQ(dialog->getCloseBtn()->getParent(), dialog->getBg());
    int frameLines = 0;
    // The comparison adds 1 for a line that mentions the dialog class and 0 for other lines, so
    // unrelated log output does not disturb the count.
    for (const std::string& line : lines) frameLines += line.find("BaseDialog") != std::string::npos;
    EXPECT_EQ(frameLines, 2);
    // Still modal.
    tap({360, 640});
    EXPECT_EQ(below_->began, 0);
}

}  // namespace
