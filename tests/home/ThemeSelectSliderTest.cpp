// The theme strip over the packaged theme list: layout and first scroll, taps on icons with real
// touches, and locked themes unlocked by a video answered through the entry points the Java
// side calls.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../support/AdTestSupport.h"
#include "../support/ScreenshotSupport.h"
#include "GameConfig.h"
#include "OverlayNames.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SpriteFrameCache.h"
#include "home/ThemeSelectSlider.h"
#include "platform/JniEntryPoints.h"
#include "platform/ads/VideoAdsHandler.h"
#include "song/ThemeManager.h"

namespace {

using engine::Vec2;

// The packaged list: sixteen themes, black to green open, pig to panda locked; icons 100 wide.
constexpr float kStep = 104;
constexpr float kFirstIconX = 62;
constexpr float kStripWidth = 16 * kStep + 20;
constexpr float kStripHeight = 150;
constexpr float kStripY = 300;

class ThemeSelectSliderTest : public AdBridgeTest {
protected:
    void SetUp() override {
        AdBridgeTest::SetUp();
        usePackageResources();
        engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile("img/home.plist");
        engine::JavaBridge::getInstance().registerStaticMethod(
            kRewarded, "isRewardedAdLoaded", "()Z",
            [this](const std::vector<engine::JavaValue>&) { return engine::JavaValue(videoLoaded); });
        scene = runScene();
        addCountingScreen(scene);
        ASSERT_EQ(themes()->getThemeCount(), 16);
    }
    void TearDown() override {
        strip.reset();
        VideoAdsHandler::getInstance()->cleanVideoCallbacks();
        AdBridgeTest::TearDown();
    }
    static ThemeManager* themes() { return ThemeManager::getInstance(); }

    // A strip on the scene whose owner applies the chosen theme, as the picker and the game do.
    void open(THEME_TYPE current) {
        themes()->setCurrentThemeType(current);
        strip = ThemeSelectSlider::create();
        ASSERT_TRUE(strip);
        strip->setOnThemeSliderCallback([this](THEME_TYPE type) {
            chosen.push_back(type);
            themes()->setCurrentThemeType(type);
        });
        strip->setPosition(0, kStripY);
        scene->addChild(strip.get(), 1);
        step();
    }

    engine::Node* icon(THEME_TYPE type) const { return strip->getIcon(type); }
    engine::Node* badge(THEME_TYPE type) const {
        return icon(type)->getChildByName(ThemeSelectSlider::kBadgeName);
    }
    static Vec2 centreOf(engine::Node* node) {
        const engine::Size s = node->getContentSize();
        return node->convertToWorldSpace(Vec2(s.width / 2, s.height / 2));
    }
    // Taps the icon where it shows now; the button answers a frame after the release.
    void press(THEME_TYPE type) {
        const Vec2 at = centreOf(icon(type));
        ASSERT_GT(at.x, 0);
        ASSERT_LT(at.x, 720) << "off the strip's view";
        tap(at);
        step(2);
    }
    // A finger drag along the strip by `dx`, held still before it lets go so nothing glides on.
    void drag(float dx) {
        const Vec2 from(360, kStripY + kStripHeight / 2);
        touchDown(from);
        for (int i = 1; i <= 10; ++i) {
            touchMove(Vec2(from.x + dx * i / 10, from.y));
            step();
        }
        touchMove(Vec2(from.x + dx, from.y));
        touchUp(Vec2(from.x + dx, from.y));
        step(30);
    }
    void report(void (*entryPoint)(JniEnv, JniClass)) {
        entryPoint(nullptr, nullptr);
        step();
    }
    float markerX() const { return strip->getMarker()->getPosition().x; }
    float offset() const { return strip->getScrollView()->getContentOffset().x; }

    // The analytics events sent by name, in order.
    static std::vector<std::string> events() {
        std::vector<std::string> out;
        for (const auto& call : engine::JavaBridge::getInstance().calls()) {
            if (call.classPath != kGeneral || call.name != "doEventByName") continue;
            for (const auto& arg : call.args)
                if (auto* s = std::get_if<std::string>(&arg)) out.push_back(*s);
        }
        return out;
    }
    static int videosShown() {
        int n = 0;
        for (const auto& call : engine::JavaBridge::getInstance().calls())
            n += call.classPath == kRewarded && call.name == "showReardedAd";
        return n;
    }

    engine::Scene* scene = nullptr;
    engine::RefPtr<ThemeSelectSlider> strip;
    bool videoLoaded = true;
    std::vector<THEME_TYPE> chosen;
};

TEST_F(ThemeSelectSliderTest, LaysOutEveryThemeWithBadgesOnTheLockedOnes) {
    open(THEME_BLACK);
    EXPECT_EQ(strip->getContentSize(), engine::Size(720, kStripHeight));
    EXPECT_FLOAT_EQ(strip->getStripWidth(), kStripWidth);
    EXPECT_EQ(strip->getBackground()->getPosition(), Vec2(360, kStripHeight / 2));
    EXPECT_EQ(strip->getBackground()->getLocalZOrder(), -1);
    EXPECT_FLOAT_EQ(strip->getBackground()->getScale(), GameConfig::getInstance()->getBgScale());
    EXPECT_EQ(strip->getScrollView()->getViewSize(), engine::Size(720, kStripHeight));
    EXPECT_EQ(strip->getScrollView()->getContentSize(), engine::Size(kStripWidth, kStripHeight));
    EXPECT_EQ(strip->getScrollView()->getDirection(), engine::ScrollView::Direction::Horizontal);
    EXPECT_EQ(strip->getMarker()->getAnchorPoint(), Vec2(0.5f, 1));
    EXPECT_FLOAT_EQ(strip->getMarker()->getPosition().y, kStripHeight / 2 + 50);

    for (int i = 0; i < 16; ++i) {
        const auto type = static_cast<THEME_TYPE>(i);
        SCOPED_TRACE(ThemeSelectSlider::iconFrameName(type));
        ASSERT_NE(icon(type), nullptr);
        EXPECT_EQ(icon(type)->getPosition(), Vec2(kFirstIconX + kStep * i, kStripHeight / 2));
        const bool locked = !themes()->getTheme(type)->getUnlock();
        EXPECT_EQ(locked, i >= THEME_PIG);
        ASSERT_EQ(badge(type) != nullptr, locked);
        if (locked) {
            EXPECT_EQ(badge(type)->getPosition(), Vec2(50, 50));
            EXPECT_EQ(badge(type)->getLocalZOrder(), 2);
        }
    }
    EXPECT_EQ(ThemeSelectSlider::iconFrameName(static_cast<THEME_TYPE>(42)), "color/icon_black.png");

    strip->setBgVisible(false);  // as the song game shows it
    EXPECT_FALSE(strip->getBackground()->isVisible());
}

TEST_F(ThemeSelectSliderTest, FirstScrollCentresTheCurrentThemeWhereTheEndsAllow) {
    const struct {
        THEME_TYPE current;
        float offset;
    } cases[] = {
        {THEME_BLACK, 0},                  // near the left end
        {THEME_VIOLET, -(374.f - 360)},    // centred
        {THEME_GREEN, -(686.f - 360)},     // centred
        {THEME_CAT, 720 - kStripWidth},    // near the right end
        {THEME_PANDA, 720 - kStripWidth},  // the last icon
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(ThemeSelectSlider::iconFrameName(c.current));
        open(c.current);
        EXPECT_FLOAT_EQ(markerX(), icon(c.current)->getPosition().x);
        EXPECT_FLOAT_EQ(offset(), c.offset);
        scene->removeChild(strip.get());
    }
}

TEST_F(ThemeSelectSliderTest, TapChoosesAnOpenThemeAndTheCurrentOneDoesNothing) {
    open(THEME_BLACK);
    clearCalls();
    press(THEME_BLACK);
    EXPECT_TRUE(chosen.empty());
    EXPECT_TRUE(events().empty());

    press(THEME_BLUE);
    press(THEME_PINK);
    EXPECT_EQ(chosen, (std::vector<THEME_TYPE>{THEME_BLUE, THEME_PINK}));
    EXPECT_EQ(events(), (std::vector<std::string>{"theme_select_blue", "theme_select_pink"}));
    EXPECT_FLOAT_EQ(markerX(), icon(THEME_PINK)->getPosition().x);
    EXPECT_EQ(videosShown(), 0);

    // A drag along the strip scrolls it and chooses nothing.
    drag(-300);
    EXPECT_NEAR(offset(), -300, 10);
    EXPECT_EQ(chosen.size(), 2u);
    press(THEME_GREEN);
    EXPECT_EQ(chosen.back(), THEME_GREEN);
}

TEST_F(ThemeSelectSliderTest, WatchedVideoUnlocksALockedThemeForTheRun) {
    open(THEME_BLACK);
    drag(-500);
    clearCalls();
    press(THEME_PIG);
    EXPECT_TRUE(strip->isWaitingVideo());
    EXPECT_EQ(videosShown(), 1);
    EXPECT_TRUE(chosen.empty());
    // Under way, even a tap that gets past the video's cover is ignored.
    strip->onColorClicked(icon(THEME_PINK));
    EXPECT_TRUE(chosen.empty());

    report(Java_cn_velmora_toolkit_RewardedAdsLibrary_onRewardedAdViewed);
    advance(0.55f);
    EXPECT_FALSE(strip->isWaitingVideo());
    EXPECT_TRUE(themes()->getTheme(THEME_PIG)->getUnlock());
    EXPECT_FALSE(badge(THEME_PIG)->isVisible());
    EXPECT_EQ(chosen, std::vector<THEME_TYPE>{THEME_PIG});
    EXPECT_EQ(themes()->getCurrentThemeType(), THEME_PIG);
    EXPECT_FLOAT_EQ(markerX(), icon(THEME_PIG)->getPosition().x);
    EXPECT_EQ(events(), std::vector<std::string>{"theme_select_pig_video"});

    // Open for the rest of the run: back to it without a video.
    press(THEME_GREEN);
    press(THEME_PIG);
    EXPECT_EQ(chosen.back(), THEME_PIG);
    EXPECT_EQ(videosShown(), 1);
    EXPECT_EQ(events().back(), "theme_select_pig");
}

TEST_F(ThemeSelectSliderTest, VideoNotWatchedLeavesTheThemeLocked) {
    const struct {
        const char* name;
        bool loaded;  // false: no video arrives and the request times out
    } cases[] = {{"skipped", true}, {"never loaded", false}};
    open(THEME_GREEN);  // pig to rabbit in view
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        videoLoaded = c.loaded;
        clearCalls();
        press(THEME_ICE);
        ASSERT_TRUE(strip->isWaitingVideo());
        if (c.loaded) {
            report(Java_cn_velmora_toolkit_RewardedAdsLibrary_onRewardedAdCanceled);
            advance(0.55f);
        } else {
            advance(5.3f);
        }
        EXPECT_FALSE(strip->isWaitingVideo());
        EXPECT_FALSE(themes()->getTheme(THEME_ICE)->getUnlock());
        EXPECT_TRUE(badge(THEME_ICE)->isVisible());
        EXPECT_TRUE(chosen.empty());
        EXPECT_TRUE(events().empty());
        EXPECT_EQ(themes()->getCurrentThemeType(), THEME_GREEN);
    }
    // Taps count again.
    press(THEME_BLUE);
    EXPECT_EQ(chosen, std::vector<THEME_TYPE>{THEME_BLUE});
}

TEST_F(ThemeSelectSliderTest, VideoOutcomeAfterTheStripLeftIsDropped) {
    const struct {
        const char* name;
        bool reportBeforeLeaving;
    } cases[] = {{"watched, then the strip left", true}, {"the strip left, then watched", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        open(THEME_GREEN);
        press(THEME_RABBIT);
        ASSERT_TRUE(strip->isWaitingVideo());
        if (c.reportBeforeLeaving) report(Java_cn_velmora_toolkit_RewardedAdsLibrary_onRewardedAdViewed);
        scene->removeChild(strip.get());
        strip.reset();
        step();  // the strip is gone now: ASan reports any later use
        if (!c.reportBeforeLeaving) report(Java_cn_velmora_toolkit_RewardedAdsLibrary_onRewardedAdViewed);
        advance(1.f);
        EXPECT_TRUE(chosen.empty());
        EXPECT_FALSE(themes()->getTheme(THEME_RABBIT)->getUnlock());
        EXPECT_FALSE(CAdsDelegate::getInstance()->getIsCurrentSceneActive());
        EXPECT_EQ(findByName(overlay::kBanLayer), nullptr);
    }

    // Off the stage and back (a covered screen): the dropped video no longer holds the strip.
    open(THEME_GREEN);
    press(THEME_RABBIT);
    strip->removeFromParentAndCleanup(false);
    scene->addChild(strip.get(), 1);
    step();
    EXPECT_FALSE(strip->isWaitingVideo());
    press(THEME_BLUE);
    EXPECT_EQ(chosen, std::vector<THEME_TYPE>{THEME_BLUE});
}

TEST_F(ThemeSelectSliderTest, StripDrawsForThePlayer) {
    scene->addChild(engine::LayerColor::create(engine::Color4B(0x3d, 0xbe, 0xf5, 255)), 0);
    open(THEME_GREEN);
    test_support::Screenshot shot;
    ASSERT_TRUE(shot.ok());
    shot.save("theme_strip");
    // The gold marker on the current icon's left edge, the red badge on a locked icon, the
    // current icon's own green.
    const Vec2 current = centreOf(icon(THEME_GREEN));
    EXPECT_GT(shot.countNear(engine::Rect(current.x - 50, current.y - 10, 5, 20),
                             engine::Color3B(0xff, 0xc8, 0x3a)),
              40);
    const Vec2 locked = centreOf(badge(THEME_PIG));
    EXPECT_GT(
        shot.countNear(engine::Rect(locked.x - 24, locked.y - 5, 6, 10), engine::Color3B(0xe8, 0x43, 0x3f)),
        30);
    EXPECT_GT(shot.countNear(engine::Rect(current.x - 30, current.y + 20, 10, 10),
                             engine::Color3B(0x2a, 0x9f, 0x55)),
              60);
}

}  // namespace
