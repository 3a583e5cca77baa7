// The app wall: its looping icon, the layer it opens and the native banner shown meanwhile.
#include <gtest/gtest.h>

#include "OverlayNames.h"
#include "engine/scene/Animation.h"
#include "engine/scene/Director.h"
#include "platform/ads/AppWallLayer.h"
#include "platform/ads/AppwallButton.h"
#include "support/AdDialogTest.h"

namespace {

using AppWallTest = AdDialogTest;
using Calls = std::vector<std::string>;

// The looping animation is shared through the cache: the first button builds it and later ones
// must find it there.
TEST_F(AppWallTest, AnimationIsBuiltOnceFromTheFramesThere) {
    auto* first = AppwallButton::create();
    ASSERT_NE(first, nullptr);
    first->setPosition(200, 300);
    scene_->addChild(first, 1);
    engine::Animation* built = engine::AnimationCache::getInstance().getAnimation("appwallani_0");
    ASSERT_NE(built, nullptr);
    EXPECT_EQ(built->getFrames().size(), 8u);  // the packaged sheet holds frames 0 to 7
    EXPECT_EQ(first->getNumberOfRunningActions(), 1);

    auto* second = AppwallButton::create();
    scene_->addChild(second, 1);
    // The same pointer as before shows that the second button reused the cached animation and did
    // not replace it.
    EXPECT_EQ(engine::AnimationCache::getInstance().getAnimation("appwallani_0"), built);

    // The animation was cached above, yet a button also needs a sprite frame for its own picture,
    // so creation must fail once the frames are gone.
    engine::SpriteFrameCache::getInstance().removeSpriteFrames();
    EXPECT_EQ(AppwallButton::create(), nullptr) << "no first frame, no button";
}

TEST_F(AppWallTest, LayerBlocksTheScreenAndShowsTheBannerWhileOpen) {
    auto* button = AppwallButton::create();
    button->setPosition(200, 300);
    scene_->addChild(button, 1);
    press(button);

    auto* layer = findByName<AppWallLayer>(overlay::kFullAd);
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->getParent(), scene_);
    EXPECT_EQ(layer->getLocalZOrder(), 1001);
    // The order counts here: the gravity is sent before the banner is shown.
    EXPECT_EQ(callsTo(kNative), (Calls{"setVerticalGravity:1", "showBanner:true"}));
    EXPECT_EQ(tapThrough({360, 640}), 0);
    EXPECT_EQ(tapThrough(centreOf(button)), 0) << "the button is covered";
    // Had the tap on the covered button got through, a second layer would have opened by now.
    step(3);
    EXPECT_EQ(findByName<AppWallLayer>(overlay::kFullAd), layer) << "only one layer";

    clearCalls();
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    // A tap at nine tenths of the width and height closes the layer; the steps after it let the
    // layer leave the scene.
    tap({win.width * 0.9f, win.height * 0.9f});
    step(3);
    EXPECT_EQ(findByName(overlay::kFullAd), nullptr);
    EXPECT_EQ(callsTo(kNative), (Calls{"hideBanner"}));
    EXPECT_EQ(tapThrough({360, 640}), 1);
}

TEST_F(AppWallTest, LeavingTheSceneHidesTheBanner) {
    auto* layer = AppWallLayer::create();
    scene_->addChild(layer, 1001);
    step();
    clearCalls();
    // The scene is replaced without closing the layer first, so the banner must be hidden by the
    // layer's leaving and not only by its close tap. The opening calls were cleared, which leaves
    // just the one expected.
    runScene();
    EXPECT_EQ(callsTo(kNative), (Calls{"hideBanner"}));
}

}  // namespace
