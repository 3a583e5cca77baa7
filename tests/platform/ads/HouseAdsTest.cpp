// The house-ad banner and full-screen ad: events, store page and touch handling.
#include <gtest/gtest.h>

#include "MySprite.h"
#include "platform/ads/AdsViewManager.h"
#include "platform/ads/BannerAdsView.h"
#include "platform/ads/InterstitialAdsView.h"
#include "support/AdDialogTest.h"

namespace {

using HouseAdsTest = AdDialogTest;
using Calls = std::vector<std::string>;

// show() sends the show event, and a press sends the open event followed by the store page. The
// calls are compared as one list, so a missing, extra or reordered call fails the test.
TEST_F(HouseAdsTest, BannerSendsItsEventsAndOpensTheStorePage) {
    AdsViewModel* model = AdsViewManager::getInstance()->getNextBannerAds();
    ASSERT_NE(model, nullptr);
    auto* banner = BannerAdsView::create(model);
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->getChildren().size(), 5u);
    banner->setPosition(360, 200);
    scene_->addChild(banner, 1);

    banner->show();
    press(banner);
    EXPECT_EQ(callsTo(kGeneral),
              (Calls{"doEventByName:ads_banner_blocks_show", "doEventByName:ads_banner_blocks_open",
                     "doOpenStoreUrl:com.brisvale.blocks"}));
    EXPECT_EQ(banner->getParent(), scene_) << "the banner stays";

    // A picture that cannot be found makes create() return null, as does a missing model. The
    // full-screen view differs: it is created without a model and stays empty.
    AdsViewModel* broken = AdsViewModel::create();
    broken->setBannerImg("img/ads/banner/none.png");
    EXPECT_EQ(BannerAdsView::create(broken), nullptr);
    EXPECT_EQ(BannerAdsView::create(nullptr), nullptr);
}

TEST_F(HouseAdsTest, FullScreenAdSwallowsTouchesUntilOpenedOrClosed) {
    struct Case {
        const char* button;
        Calls calls;
    };
    // Both buttons end the ad, but only the open button adds its event and the store page. The
    // show event heads both lists because show() runs before either press.
    const Case cases[] = {
        {"img/ads/full/open.png",
         {"doEventByName:ads_full_orbits_show", "doEventByName:ads_full_orbits_open",
          "doOpenStoreUrl:com.brisvale.orbits"}},
        {"img/ads/full/close.png", {"doEventByName:ads_full_orbits_show"}},
    };
    AdsViewModel* model = AdsViewManager::getInstance()->getAdsById("com.brisvale.orbits");
    ASSERT_NE(model, nullptr);
    for (const Case& c : cases) {
        clearCalls();
        // The press takes the ad out of the scene, which would drop the scene's reference. This
        // one keeps the view alive so that its parent can still be read.
        engine::RefPtr<InterstitialAdsView> ad(InterstitialAdsView::create(model));
        ASSERT_NE(ad, nullptr);
        scene_->addChild(ad.get(), 1001);
        ad->show();
        // The buttons are children of the picture and scale with it, so they are pressed only once
        // it has reached full size.
        advance(0.3f);  // the picture pops in
        EXPECT_FLOAT_EQ(ad->getImage()->getScale(), 1.0f);
        EXPECT_EQ(tapThrough({40, 40}), 0) << c.button;

        MySprite* target = nullptr;
        for (engine::Node* child : ad->getImage()->getChildren()) {
            auto* button = dynamic_cast<MySprite*>(child);
            // The picture may have other children, so the button is recognised by its texture. A
            // partial match is enough, whatever path stands before the file name.
            if (button && button->getTexture()->getName().find(c.button) != std::string::npos)
                target = button;
        }
        ASSERT_NE(target, nullptr) << c.button;
        press(target);
        EXPECT_EQ(ad->getParent(), nullptr) << c.button;
        EXPECT_EQ(callsTo(kGeneral), c.calls) << c.button;
        // Once the ad is gone, the same point that was swallowed before reaches the screen again.
        EXPECT_EQ(tapThrough({40, 40}), 1) << c.button;
    }
}

TEST_F(HouseAdsTest, FullScreenAdWithoutModelIsEmpty) {
    // Without a model the view exists but has no button to press, so onOpen() is called directly.
    // Neither call may send an event.
    auto* ad = InterstitialAdsView::create(nullptr);
    ASSERT_NE(ad, nullptr);
    EXPECT_TRUE(ad->getChildren().empty());
    ad->show();
    ad->onOpen(nullptr);
    EXPECT_TRUE(callsTo(kGeneral).empty());
}

}  // namespace
