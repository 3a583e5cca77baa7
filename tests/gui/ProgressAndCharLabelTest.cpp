/*
 * Follows values through two widgets down to the engine nodes that draw them. For the bar, a
 * percentage goes from a setter or a timed action to the rectangle its timer shows, with a second
 * timer as background. For the label, a string is turned into one sprite per character, cut from
 * an atlas by character code, then placed and coloured. The animation test advances time; the
 * others read the result straight after the call.
 */
#include <gtest/gtest.h>

#include <string>

#include "UiKitTestSupport.h"
#include "gui/zoxUILabel.h"
#include "gui/zoxUIProgressBar.h"

namespace {

using uikit_test::UiKitTest;

class ProgressBarTest : public UiKitTest {
protected:
    // The background is larger than the fill, 220 x 30 against 200 x 20, so a test can tell which
    // of the two gives the bar its content size.
    zoxUIProgressBar* makeBar() {
        zoxUIProgressBar* bar = zoxUIProgressBar::create(frame(200, 20).c_str(), frame(220, 30).c_str());
        scene_->addChild(bar);
        return bar;
    }
};

TEST_F(ProgressBarTest, DirectionDecidesWhichPartOfTheBarShowsAtOnce) {
    zoxUIProgressBar* bar = makeBar();
    ASSERT_TRUE(bar->getProgress() && bar->getProgressBg());
    EXPECT_EQ(bar->getContentSize(), engine::Size(220, 30));
    EXPECT_FLOAT_EQ(bar->getProgressBg()->getPercentage(), 100.f);
    EXPECT_EQ(bar->getProgress()->getType(), engine::ProgressTimer::Type::Bar);
    EXPECT_EQ(bar->getProgress()->getLocalZOrder(), 1);

    bar->setPercentage(50);
    EXPECT_FLOAT_EQ(bar->getPercentage(), 50.f);
    struct Case {
        int direction;
        engine::Rect shown;
    };
    // At 50 percent of a 200 x 20 fill, direction 0 shows the left half, 1 the right, 3 the lower
    // and 2 the upper. 7 is no listed direction and behaves like 2. The list ends on a vertical
    // direction, which the background check after the loop relies on.
    for (const Case& c : {Case{0, {0, 0, 100, 20}}, Case{1, {100, 0, 100, 20}}, Case{3, {0, 0, 200, 10}},
                          Case{2, {0, 10, 200, 10}}, Case{7, {0, 10, 200, 10}}}) {
        // The percentage is not set again, so the direction alone has to refresh the visible
        // rectangle.
        bar->setDirection(c.direction);
        EXPECT_EQ(bar->getProgress()->getBarRect(), c.shown) << c.direction;
    }
    // The background takes the same direction and still shows whole.
    EXPECT_EQ(bar->getProgressBg()->getBarChangeRate(), engine::Vec2(0, 1));
    EXPECT_EQ(bar->getProgressBg()->getPercentage(), 100.f);
}

TEST_F(ProgressBarTest, AnimationRunsTheActionOnceAtTheEndAndRestartsFromWhereItIs) {
    zoxUIProgressBar* bar = makeBar();
    bar->setPercentage(40);
    int firstRuns = 0;
    int secondRuns = 0;
    // From 40 to 100 in 2 s, the bar is at 40 + 60 / 2 = 70 after one second. The second call
    // starts from there and reaches 70 + 30 / 2 = 85 a second later. It replaces the first
    // animation, whose end action therefore never runs.
    bar->animToVal(2.f, 100.f, engine::CallFunc::create([&] { ++firstRuns; }));
    advance(1.f);
    EXPECT_NEAR(bar->getPercentage(), 70.f, 0.6f);
    bar->animToVal(2.f, 100.f, engine::CallFuncN::create([&](engine::Node*) { ++secondRuns; }));
    advance(1.f);
    EXPECT_NEAR(bar->getPercentage(), 85.f, 0.6f);
    // One second is left; the extra 0.1 s makes sure the last step and the end action have run.
    advance(1.1f);
    EXPECT_FLOAT_EQ(bar->getPercentage(), 100.f);
    EXPECT_EQ(firstRuns, 0);
    EXPECT_EQ(secondRuns, 1);

    // The start value is given here, so the bar jumps from 100 to 10 first. No end action is
    // passed, and none is needed.
    bar->animFromValToVal(1.f, 10.f, 0.f);
    advance(1.1f);
    EXPECT_FLOAT_EQ(bar->getPercentage(), 0.f);
}

TEST_F(ProgressBarTest, AnchorMovesBothTimersButNotTheNode) {
    zoxUIProgressBar* bar = makeBar();
    // The timers take the anchor while the node keeps (0, 0). Their left edges land on x = 0, and
    // the background, 30 high, spans y from -15 to 15.
    bar->setAnchorPoint(engine::Vec2(0, 0.5f));
    EXPECT_EQ(bar->getAnchorPoint(), engine::Vec2(0, 0));
    EXPECT_FLOAT_EQ(bar->getProgress()->getBoundingBox().getMinX(), 0.f);
    EXPECT_FLOAT_EQ(bar->getProgressBg()->getBoundingBox().getMinX(), 0.f);
    EXPECT_FLOAT_EQ(bar->getProgressBg()->getBoundingBox().getMidY(), 0.f);
}

TEST_F(ProgressBarTest, MissingImagesLeaveTheirTimerOutAndBarOperationsDoNothing) {
    zoxUIProgressBar* bare = zoxUIProgressBar::create("no/such.png", nullptr);
    ASSERT_NE(bare, nullptr);
    EXPECT_EQ(bare->getProgress(), nullptr);
    EXPECT_EQ(bare->getProgressBg(), nullptr);
    // Without a timer there is nothing to hold a value, so the percentage reads 0 afterwards, not
    // 30 or 50.
    bare->setPercentage(30);
    bare->setDirection(1);
    bare->animToVal(1.f, 50.f);
    bare->setProgressColor(engine::Color3B(255, 0, 0));
    EXPECT_FLOAT_EQ(bare->getPercentage(), 0.f);

    // A bar added later keeps the timer's first type until told.
    bare->setProgress(frame(200, 20).c_str());
    ASSERT_NE(bare->getProgress(), nullptr);
    EXPECT_EQ(bare->getProgress()->getType(), engine::ProgressTimer::Type::Radial);
    EXPECT_EQ(bare->getProgress()->getMidpoint(), engine::Vec2(1, 0));
    bare->setProgressType(1);
    EXPECT_EQ(bare->getProgress()->getType(), engine::ProgressTimer::Type::Bar);
    // A null image takes the timer away. The background was never made, so no child may be left.
    bare->setProgress(nullptr);
    EXPECT_EQ(bare->getProgress(), nullptr);
    EXPECT_EQ(bare->getChildrenCount(), 0u);
}

// Cells 17 x 25 from '-' (45): "-./0123456789", the atlas at (10, 5) of its texture.
class CharLabelTest : public UiKitTest {
protected:
    // The call to frame must come first, because it fills texture_. The atlas has 13 cells for
    // codes 45 to 57 and does not start at the texture's corner, so a label that ignored the atlas
    // origin would cut the wrong cells. atlas_ keeps the frame referenced for the length of the
    // test.
    zoxUILabel* makeLabel() {
        frame(1, 1);  // makes the texture
        atlas_ = engine::SpriteFrame::createWithTexture(texture_.get(), engine::Rect(10, 5, 17 * 13, 25));
        zoxUILabel* label = zoxUILabel::create(atlas_.get(), 17, 25, 45);
        scene_->addChild(label);
        return label;
    }
    static float xOf(zoxUILabel* label, size_t i) { return label->getCharSprites()[i]->getPosition().x; }
    engine::RefPtr<engine::SpriteFrame> atlas_;
};

TEST_F(CharLabelTest, CellsComeFromTheAtlasAndSpritesFollowTheLength) {
    zoxUILabel* label = makeLabel();
    EXPECT_TRUE(label->getCharSprites().empty());
    label->setString("0");
    ASSERT_EQ(label->getCharSprites().size(), 1u);
    engine::SpriteFrame* zero = label->getCharSprites()[0]->getSpriteFrame();
    // '0' is code 48, so its cell is 48 - 45 = 3 and its left edge 10 + 51 = 61 in the texture.
    EXPECT_EQ(zero->getRect(), engine::Rect(10 + 17 * 3, 5, 17, 25));
    EXPECT_EQ(zero->getTexture(), texture_.get());

    label->setString("120");
    EXPECT_EQ(label->getContentSize(), engine::Size(51, 25));
    label->setString("7");
    EXPECT_EQ(label->getCharSprites().size(), 1u);
    EXPECT_EQ(label->getChildrenCount(), 1u);
    // The length of 3 keeps the NUL and the '2' in the string; without it the constructor would
    // stop at the NUL itself. The literal is split so that \0 and 2 are not read as one octal
    // escape.
    label->setString(
        std::string("1\0"
                    "2",
                    3));  // stops at the NUL
    EXPECT_EQ(label->getCharSprites().size(), 1u);

    // Characters without a cell inside the picture show nothing.
    label->setString("~\xff");
    // '~' is code 126, which asks for cell 81 of 13, and \xff lies outside whether char is signed
    // or not. Both still get a sprite, but its frame has no texture.
    EXPECT_EQ(label->getCharSprites()[0]->getSpriteFrame()->getTexture(), nullptr);
    EXPECT_EQ(label->getCharSprites()[1]->getSpriteFrame()->getTexture(), nullptr);
}

TEST_F(CharLabelTest, AlignmentPutsTheTextEdgeOrMiddleOnTheOrigin) {
    zoxUILabel* label = makeLabel();
    struct Case {
        engine::TextHAlignment h;
        engine::TextVAlignment v;
        float x0, x1, y;
    };
    using H = engine::TextHAlignment;
    using V = engine::TextVAlignment;
    // Positions are cell centres, with halves rounded down: 17 / 2 gives 8 and 25 / 2 gives 12.
    // "12" is 34 wide, so centred text starts at -17 and its first sprite sits at -17 + 8 = -9;
    // right-aligned text starts at -34, which gives -26.
    for (const Case& c : {Case{H::Center, V::Center, -9, 8, 0}, Case{H::Left, V::Top, 8, 25, -12},
                          Case{H::Right, V::Bottom, -26, -9, 12}}) {
        label->setHorizontalAlignment(c.h);
        label->setVerticalAlignment(c.v);
        // The text is the same in all three cases, so a new alignment must take effect even when
        // the string does not change.
        label->setString("12");
        EXPECT_FLOAT_EQ(xOf(label, 0), c.x0);
        EXPECT_FLOAT_EQ(xOf(label, 1), c.x1);
        EXPECT_FLOAT_EQ(label->getCharSprites()[1]->getPosition().y, c.y);
    }
}

TEST_F(CharLabelTest, ColourReachesEveryCharacterNowAndLater) {
    zoxUILabel* label = makeLabel();
    label->setString("12");
    const engine::Color3B gold(255, 200, 0);
    label->setColor(gold);
    EXPECT_EQ(label->getCharSprites()[1]->getColor(), gold);
    // The third and fourth sprites are made after setColor, so the label has to remember the
    // colour for them.
    label->setString("1234");
    EXPECT_EQ(label->getCharSprites()[3]->getColor(), gold);

    // The cast picks the overload that takes a frame. A null frame gives no label, while a missing
    // file gives one whose characters have no texture.
    EXPECT_EQ(zoxUILabel::create(static_cast<engine::SpriteFrame*>(nullptr), 17, 25, 45), nullptr);
    zoxUILabel* missing = zoxUILabel::create("no/such.png", 17, 25, 45);
    ASSERT_NE(missing, nullptr);
    missing->setString("12");
    EXPECT_EQ(missing->getCharSprites()[0]->getSpriteFrame()->getTexture(), nullptr);
}

}  // namespace
