/*
 * Builds a tappable banner from a model's image, lays decorations over it and reports showing and
 * tapping by the event names in the model. create stores the model before init, because init takes
 * the image path from it. The creator has to call show itself, as building the banner sends no
 * event. The model is a plain pointer and must outlive the banner; AdsViewManager::readList, for
 * one, releases its old models.
 */
#include "platform/ads/BannerAdsView.h"

#include <new>

#include "engine/actions/Actions.h"
#include "gui/zoxFunctions.h"
#include "platform/CPlatformDelegate.h"

BannerAdsView* BannerAdsView::create(AdsViewModel* model) {
    return engine::createBy<BannerAdsView>([&](BannerAdsView* banner) {
        banner->setAdsView(model);
        // A null model stops here, before init is tried.
        return model && banner->init();
    });
}

bool BannerAdsView::init() {
    if (!adsView || !initWithFile(adsView->getBannerImg().c_str())) return false;
    using namespace engine;
    const Size size = getContentSize();
    const Vec2 centre(size.width / 2, size.height / 2);

    if (Sprite* corner = Sprite::create("img/ads/banner/guanggao_1_2.png")) {
        corner->setAnchorPoint(Vec2(0, 1));
        corner->setPosition(0, size.height);
        addChild(corner);
    }

    Sprite* ring = zox_CreateSprite("img/ads/banner/guanggao_2_1.png");
    ring->setPosition(centre);
    ring->setScale(0);
    ring->setOpacity(0);
    // One round lasts 1.0 + 0.5 + 3.5 = 5 s. The star (1.0 + 0.5 + 0.4 + 3.1) and the sweep (1.5 +
    // 0.2 + 3.3) add up to 5 s too, which keeps the three in step; change one delay and they drift
    // apart. The zero-length steps at the end reset size and opacity for the next pulse.
    ring->runAction(RepeatForever::create(Sequence::create(
        DelayTime::create(1.0f), Spawn::create(ScaleTo::create(0.5f, 1.5f), FadeOut::create(0.5f)),
        DelayTime::create(3.5f), ScaleTo::create(0, 0), FadeIn::create(0))));
    addChild(ring);

    Sprite* star = zox_CreateSprite("img/ads/banner/guanggao_4.png");
    star->setPosition(centre);
    star->setOpacity(0);
    star->runAction(RepeatForever::create(Sequence::create(
        DelayTime::create(1.0f), FadeIn::create(0),
        Spawn::create(RotateBy::create(0.5f, 360), ScaleTo::create(0.5f, 1.5f)),
        Spawn::create(FadeOut::create(0.4f), ScaleTo::create(0.4f, 0)), DelayTime::create(3.1f))));
    addChild(star);

    Sprite* sweep = zox_CreateSprite("img/ads/banner/guanggao_2_3.png");
    sweep->setPosition(centre);
    sweep->setScaleX(0);
    sweep->setOpacity(0);
    sweep->runAction(RepeatForever::create(
        Sequence::create(DelayTime::create(1.5f), FadeIn::create(0), ScaleTo::create(0.2f, 1.5f, 1.0f),
                         ScaleTo::create(0, 0, 1.0f), DelayTime::create(3.3f))));
    addChild(sweep);

    Sprite* tail = zox_CreateSprite("img/ads/banner/guanggao_3_1.png");
    tail->setAnchorPoint(Vec2(1, 0));
    tail->setPosition(size.width, 0);
    addChild(tail);

    setClickEffect(CLICK_EFFECT_SHRINK);
    return initWithCallback([this](engine::Ref* sender) { onBannerClicked(sender); });
}

void BannerAdsView::show() {
    if (adsView) CPlatformDelegate::getInstance()->doEventByName(adsView->getBannerEventShow());
}

void BannerAdsView::onBannerClicked(engine::Ref*) {
    if (!adsView) return;
    // The tap is reported before the store is opened, so the event does not wait for the player to
    // come back.
    CPlatformDelegate::getInstance()->doEventByName(adsView->getBannerEventOpen());
    CPlatformDelegate::getInstance()->doOpenStoreUrl(adsView->getAppId());
}
