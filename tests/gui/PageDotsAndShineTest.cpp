/*
 * Builds page-dot rows and a shining button as live nodes and reads back their child counts,
 * positions, sizes and opacity. Dots are told apart by the height of the frame they show, because
 * both frames share one width. The dot tests never step a frame, so a setter's effect has to be
 * there when it returns. The button tests run on stepped time, and their frames have to be loaded
 * before a button is created.
 */
#include <gtest/gtest.h>

#include <vector>

#include "UiKitTestSupport.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/ui/ClippingNode.h"
#include "engine/ui/DrawNode.h"
#include "gui/CPagePoint.h"
#include "gui/PageIndicator.h"
#include "gui/SlashMySprite.h"

namespace {

using uikit_test::UiKitTest;

class PageDotsTest : public UiKitTest {
protected:
    // Both dots 20 wide; the selected one is taller.
    void SetUp() override {
        UiKitTest::SetUp();
        selected_ = frame(20, 12);
        normal_ = frame(20, 10);
    }
    // 12 high means selected and 10 high means normal, so the two heights in SetUp must stay
    // different. Exact comparison works because both are small whole numbers.
    static bool isSelected(engine::Node* dot) { return dot->getContentSize().height == 12.f; }
    std::string selected_, normal_;
};

TEST_F(PageDotsTest, PagePointRowIsCentredAndRespacedEdgeToEdge) {
    CPagePoint* row = CPagePoint::create(selected_, normal_, 5, 1);
    ASSERT_EQ(row->getPoints().size(), 5u);
    // Five dots 20 wide make a row of 100, so dot i starts at -50 + 20 * i. With a gap of 10 the
    // pitch becomes 30 and the row 150, which gives -75 + 30 * i; the gap after the last dot
    // counts too.
    const std::vector<float> built{-50, -30, -10, 10, 30};
    const std::vector<float> spaced{-75, -45, -15, 15, 45};
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_FLOAT_EQ(row->getPoints()[i]->getPositionX(), built[i]);
        EXPECT_EQ(isSelected(row->getPoints()[i].get()), i == 1);
    }
    row->updatePosition(10);
    for (size_t i = 0; i < 5; ++i) EXPECT_FLOAT_EQ(row->getPoints()[i]->getPositionX(), spaced[i]);
    row->setShowIndex(4);
    EXPECT_FALSE(isSelected(row->getPoints()[1].get()));
    EXPECT_TRUE(isSelected(row->getPoints()[4].get()));

    // Index 0 is already out of range for a row without dots, so the setter must not reach for
    // one.
    CPagePoint* empty = CPagePoint::create(selected_, normal_, 0, 0);
    empty->setShowIndex(0);
    EXPECT_EQ(empty->getChildrenCount(), 0u);
}

TEST_F(PageDotsTest, IndicatorClampsTheIndexAndDeselectsThePreviousDot) {
    PageIndicator* dots = PageIndicator::create(4, selected_, normal_, 30);
    ASSERT_NE(dots, nullptr);
    // The width runs from the first dot's position to the last: 4 dots have 3 gaps of 30, which is
    // 90.
    EXPECT_FLOAT_EQ(dots->getContentSize().width, 90.f);
    EXPECT_FLOAT_EQ(dots->getDot(3)->getPositionX(), 90.f);
    EXPECT_EQ(dots->getDot(3)->getName(), "dot");
    EXPECT_TRUE(isSelected(dots->getDot(0)));

    struct Case {
        int asked;
        int selected;
    };
    // With 4 dots, 7 is clamped to 3 and -2 to 0, while 2 is kept. All four dots are looked at
    // after each call, so a dot left selected from the call before would show up.
    for (const Case& c : {Case{7, 3}, Case{-2, 0}, Case{2, 2}}) {
        dots->setCurrentIndex(c.asked);
        EXPECT_EQ(dots->getCurrentIndex(), c.selected);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(isSelected(dots->getDot(i)), i == c.selected) << c.asked << " " << i;
    }

    // Index 2 is still current here. A new count sends the selection back to 0, and dot 2 must not
    // stay lit.
    dots->updateTotalCount(6);
    EXPECT_EQ(dots->getChildrenCount(), 6u);
    EXPECT_EQ(dots->getCurrentIndex(), 0);
    EXPECT_TRUE(isSelected(dots->getDot(0)));
    EXPECT_FALSE(isSelected(dots->getDot(2)));

    dots->updateTotalCount(0);
    dots->setCurrentIndex(3);
    EXPECT_EQ(dots->getCurrentIndex(), 0);
    EXPECT_EQ(dots->getDot(0), nullptr);
}

TEST_F(PageDotsTest, IndicatorNeverHoldsMoreDotsThanItsSlots) {
    PageIndicator* dots = PageIndicator::create(150, selected_, normal_, 10);
    ASSERT_NE(dots, nullptr);
    EXPECT_EQ(dots->getTotalCount(), PageIndicator::kMaxDots);
    EXPECT_EQ(dots->getChildrenCount(), size_t(PageIndicator::kMaxDots));
    // The index is clamped against the capped count, not against the 1000 asked for, so 999 ends
    // on the last real dot.
    dots->setTotalCount(1000);
    dots->setCurrentIndex(999);
    EXPECT_EQ(dots->getCurrentIndex(), PageIndicator::kMaxDots - 1);
    EXPECT_TRUE(isSelected(dots->getDot(PageIndicator::kMaxDots - 1)));
    dots->updateTotalCount(500);
    EXPECT_EQ(dots->getChildrenCount(), size_t(PageIndicator::kMaxDots));
}

class ShineButtonTest : public UiKitTest {
protected:
    void SetUp() override {
        UiKitTest::SetUp();
        engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile("img/home.plist");
    }
};

TEST_F(ShineButtonTest, ButtonIsClippedToACircleOfItsWidth) {
    int clicks = 0;
    SlashMySprite* button =
        SlashMySprite::createWithSpriteFrameName(frame(120, 120), [&clicks](engine::Ref*) { ++clicks; });
    ASSERT_NE(button, nullptr);
    button->setPosition(360, 640);
    scene_->addChild(button);
    EXPECT_EQ(button->getContentSize(), engine::Size(120, 120));
    EXPECT_EQ(button->getButton()->getPosition(), engine::Vec2(60, 60));

    auto* clip = dynamic_cast<engine::ClippingNode*>(button->getButton()->getParent());
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->getParent(), button);
    auto* mask = dynamic_cast<engine::DrawNode*>(clip->getStencil());
    ASSERT_NE(mask, nullptr);
    // A centre of (60, 60) and a width of 120 mean a radius of 60 around the middle of the button.
    const engine::Rect bounds = mask->getDrawnBounds();
    EXPECT_NEAR(bounds.getMidX(), 60.f, 0.01f);
    EXPECT_NEAR(bounds.getMidY(), 60.f, 0.01f);
    EXPECT_NEAR(bounds.size.width, 120.f, 0.01f);

    tap({360, 640});
    step(5);
    EXPECT_EQ(clicks, 1);
}

TEST_F(ShineButtonTest, ShineCrossesCornerToCornerAndComesBackEveryCycle) {
    SlashMySprite* button = SlashMySprite::createWithSpriteFrameName(frame(120, 120), nullptr);
    scene_->addChild(button);
    engine::Sprite* shine = button->getShine();
    ASSERT_NE(shine, nullptr);
    EXPECT_EQ(shine->getParent(), button->getButton());
    EXPECT_FLOAT_EQ(shine->getScale(), 0.7f);
    EXPECT_EQ(shine->getOpacity(), 0);

    setFrameDelta(0.01f);
    step();  // the shine's actions start counting
    // One pass advances 0.01 + 0.01 + 0.4 + 2.1 = 2.52 s, exactly one cycle, so the second pass
    // reads the same moments as the first. A shine that did not jump back to (0, 120) would fail
    // there.
    for (int cycle = 0; cycle < 2; ++cycle) {
        advance(0.01f);
        EXPECT_NEAR(shine->getPositionX(), 0.f, 0.5f) << cycle;
        EXPECT_NEAR(shine->getPositionY(), 120.f, 0.5f) << cycle;
        advance(0.01f);
        EXPECT_EQ(shine->getOpacity(), 255) << cycle;
        advance(0.4f);
        EXPECT_NEAR(shine->getPositionX(), 120.f, 0.5f) << cycle;
        EXPECT_NEAR(shine->getPositionY(), 0.f, 0.5f) << cycle;
        advance(2.1f);  // fades out and waits: 2.52 s a cycle
        EXPECT_EQ(shine->getOpacity(), 0) << cycle;
    }
}

TEST_F(ShineButtonTest, MissingFrameGivesNoButtonAndMissingShineNoShine) {
    EXPECT_EQ(SlashMySprite::createWithSpriteFrameName("no/such.png", nullptr), nullptr);
    // The frame has to leave the cache before create looks it up. Without it the button is still
    // made, whereas a missing button frame makes creation fail.
    engine::SpriteFrameCache::getInstance().removeSpriteFrameByName(SlashMySprite::kShineFrame);
    SlashMySprite* plain = SlashMySprite::createWithSpriteFrameName(frame(120, 120), nullptr);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->getShine(), nullptr);
}

}  // namespace
