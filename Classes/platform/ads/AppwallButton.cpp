/*
 * Shows a looping frame animation on a button and opens the app wall when tapped. init sets the
 * first frame and the tap callback, while the loop starts in onEnter and ends in onExit, so it
 * runs just while the button is on the stage. The finished animation lives in the shared cache
 * under a name made from appWallIndex, so later buttons with the same index reuse it.
 */
#include "platform/ads/AppwallButton.h"

#include <cstdio>

#include "OverlayNames.h"
#include "engine/actions/Actions.h"
#include "engine/scene/Animation.h"
#include "engine/scene/Director.h"
#include "engine/scene/NodeExit.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SpriteFrameCache.h"
#include "platform/ads/AppWallLayer.h"

AppwallButton* AppwallButton::create() {
    return engine::createInstance<AppwallButton>();
}

// Pads the number to five digits: frame 7 gives "appwall1/AD_00007.png".
std::string AppwallButton::frameName(int frame) {
    char name[64];
    std::snprintf(name, sizeof name, "appwall1/AD_%05d.png", frame);
    return name;
}

std::string AppwallButton::animationName() const {
    return "appwallani_" + std::to_string(appWallIndex);
}

bool AppwallButton::init() {
    if (!initFrameName(frameName(0))) return false;
    setClickEffect(CLICK_EFFECT_SHRINK);
    return initWithCallback([this](engine::Ref* sender) { onButtonClicked(sender); });
}

void AppwallButton::onEnter() {
    MySprite::onEnter();
    initView();
}

void AppwallButton::onExit() {
    // onEnter starts the loop again, so without this stop a re-entry could run two loops on one
    // button.
    engine::stopActionsAndTimers(this);
    MySprite::onExit();
}

void AppwallButton::initView() {
    auto& cache = engine::AnimationCache::getInstance();
    if (!cache.getAnimation(animationName())) {
        engine::Animation* animation = engine::Animation::create();
        for (int i = 0; i < kMaxFrames; ++i) {
            engine::SpriteFrame* frame =
                engine::SpriteFrameCache::getInstance().getSpriteFrameByName(frameName(i));
            // The first gap ends the sequence: if frame 40 is missing, the animation keeps frames
            // 0 to 39. A full set of 106 frames at 0.0333 s lasts about 3.5 s.
            if (!frame) break;
            animation->addSpriteFrame(frame);
        }
        animation->setDelayPerUnit(kFrameDelay);
        cache.addAnimation(animation, animationName());
    }
    runLoop();
}

void AppwallButton::runLoop() {
    engine::Animation* animation = engine::AnimationCache::getInstance().getAnimation(animationName());
    // An animation cached without frames has nothing to play, so the button keeps its still image.
    if (!animation || animation->getFrames().empty()) return;
    runAction(engine::RepeatForever::create(engine::Animate::create(animation)));
}

void AppwallButton::onButtonClicked(engine::Ref*) {
    // The running loop is stopped before a new one starts, so repeated taps do not pile up loops.
    stopAllActions();
    runLoop();
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    AppWallLayer* layer = AppWallLayer::create();
    if (!scene || !layer) return;
    layer->setName(overlay::kFullAd);
    scene->addChild(layer, overlay::kOverlayZOrder);
}
