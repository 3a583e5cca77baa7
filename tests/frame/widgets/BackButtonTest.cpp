/*
 * Drives the back bar with simulated touches and checks its pressed look, its callback, and its
 * layout after a language change. Touches the bar does not take reach a probe node below it, whose
 * counter shows what was swallowed. A last test covers the kit's helpers for labels and stretched
 * images.
 */
#include <gtest/gtest.h>

#include <vector>

#include "BackButton.h"
#include "MultiLanguageManager.h"
#include "WidgetTestSupport.h"
#include "engine/services/Device.h"
#include "gui/zoxFunctions.h"
#include "gui/zoxUiGlobalData.h"

namespace {

using engine::Vec2;
using widgets_test::WidgetTest;

class BackButtonTest : public WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        // The language is settled before the bar is created, so each test starts with the English
        // word.
        engine::Device::setLanguageCode("en");
        MultiLanguageManager::getInstance()->init("data/language_support.json");
        bar = BackButton::create([this](engine::Ref* sender) { calls.push_back(sender); }, 720, 128,
                                 engine::Color3B{115, 116, 207});
        scene_->addChild(bar);
    }
    // Distance from the arrow's position to the label's left edge, taking the label as anchored at
    // its centre. A label at x 100 with width 60 begins at 70, so an arrow at 60 gives a gap of
    // 10.
    float arrowGap() const {
        const engine::Label* label = bar->getLabel();
        return label->getPositionX() - label->getContentSize().width * 0.5f - bar->getArrow()->getPositionX();
    }
    BackButton* bar = nullptr;
    std::vector<engine::Ref*> calls;
};

TEST_F(BackButtonTest, PressShowsThePressedLayerAndSlidingOffGivesUp) {
    EXPECT_EQ(bar->getNormalLayer()->getOpacity(), 210);
    EXPECT_EQ(bar->getPressedLayer()->getOpacity(), 235);
    EXPECT_EQ(bar->getNormalLayer()->getContentSize(), engine::Size(720, 128));

    touchDown({100, 60});
    EXPECT_TRUE(bar->getPressedLayer()->isVisible());
    EXPECT_FALSE(bar->getNormalLayer()->isVisible());
    // The bar is 128 high, so y 200 lies above it and the press is given up.
    dragTo({100, 60}, {100, 200});
    EXPECT_FALSE(bar->getPressedLayer()->isVisible());
    EXPECT_TRUE(bar->getNormalLayer()->isVisible());
    dragTo({100, 200}, {100, 60});  // coming back does not resume the press
    touchUp({100, 60});
    EXPECT_TRUE(calls.empty());

    tap({600, 10});
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0], bar);
    EXPECT_TRUE(bar->getNormalLayer()->isVisible());
    // Neither the abandoned press nor the completed tap leaked through the bar.
    EXPECT_EQ(below_->began, 0);

    tap({600, 300});  // outside the bar: the screen gets it
    EXPECT_EQ(below_->began, 1);
}

TEST_F(BackButtonTest, LanguageChangeRewritesTheWordAndKeepsTheArrowBesideIt) {
    EXPECT_EQ(bar->getLabel()->getString(), "Back");
    EXPECT_FLOAT_EQ(arrowGap(), 10.f);
    const float englishWidth = bar->getLabel()->getContentSize().width;

    MultiLanguageManager::getInstance()->changeLanguage(2);  // French
    EXPECT_EQ(bar->getLabel()->getString(), "Retour");
    // The two words must differ in width; otherwise an arrow that never moved would pass the gap
    // check below.
    EXPECT_NE(bar->getLabel()->getContentSize().width, englishWidth);
    EXPECT_FLOAT_EQ(arrowGap(), 10.f);
}

TEST_F(BackButtonTest, WithoutCallbackTheBarTakesNothing) {
    // With no callback the bar lets the touch through instead of swallowing it.
    bar->setCallback(nullptr);
    tap({100, 60});
    EXPECT_EQ(below_->began, 1);
}

TEST_F(BackButtonTest, KitLabelAndNineSliceFollowTheKitStyle) {
    zoxUiGlobalData* kit = zoxUiGlobalData::getInstance();
    // The style is read when a label is created, so it is set before the call.
    kit->m_fontSize = 24.f;
    kit->m_fontColor = engine::Color3B{10, 20, 30};
    engine::Label* label = zox_CreateLabel("Hello");
    ASSERT_NE(label, nullptr);
    EXPECT_FLOAT_EQ(label->getFontSize(), 24.f);
    EXPECT_EQ(label->getTextColor(), (engine::Color4B{10, 20, 30, 255}));
    EXPECT_EQ(label->getHorizontalAlignment(), engine::TextHAlignment::Left);
    EXPECT_EQ(label->getResolvedFontFile(), "fonts/jianti.ttf");

    EXPECT_EQ(zox_CreateScale9Sprite("img/dialog_bg.png", engine::Size(300, 200))->getContentSize(),
              engine::Size(300, 200));
    // A zero side means no stretching: the image keeps its own size of 600 by 660.
    EXPECT_EQ(zox_CreateScale9Sprite("img/dialog_bg.png", engine::Size(0, 200))->getContentSize(),
              engine::Size(600, 660));
    // A missing image still gives a usable node, so callers get no null here.
    ASSERT_NE(zox_CreateScale9Sprite("no/such.png", engine::Size(10, 10)), nullptr);
}

}  // namespace
