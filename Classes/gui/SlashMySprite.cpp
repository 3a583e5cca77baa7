/*
 * Builds a button as a small node tree: this sprite holds a clipping node, which holds the inner
 * button, which holds the shine. One init makes the button first, because its content size sets
 * the size and position of all the rest. The shine is optional and runs on its own repeating
 * action. Callers reach the inner button and the shine through the getters.
 */
#include "gui/SlashMySprite.h"

#include <new>

#include "LogTags.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/EaseActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Log.h"
#include "engine/scene/NodeExit.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/ui/ClippingNode.h"
#include "engine/ui/DrawNode.h"

namespace {

constexpr float kShineScale = 0.7f;
constexpr float kShineStartSeconds = 0.01f;
constexpr float kShineCrossSeconds = 0.4f;
constexpr float kShineEaseRate = 0.8f;
constexpr float kShineFadeOutSeconds = 0.1f;
constexpr float kShinePauseSeconds = 2.f;
constexpr float kMaskLineWidth = 2.f;
constexpr unsigned kMaskSegments = 360;
constexpr float kMaskFullTurn = 360.f;

}  // namespace

SlashMySprite* SlashMySprite::createWithSpriteFrameName(const std::string& frameName,
                                                        MySprite::Callback callback) {
    return engine::createBy<SlashMySprite>([&](SlashMySprite* sprite) {
        return sprite->initWithSpriteFrameName(frameName, std::move(callback));
    });
}

bool SlashMySprite::initWithSpriteFrameName(const std::string& frameName, MySprite::Callback callback) {
    if (!engine::Sprite::init()) return false;
    m_button = MySprite::createWithSpriteFrameName(frameName, std::move(callback), CLICK_EFFECT_GRAY);
    if (!m_button) {
        engine::logAt(engine::LogLevel::Warning, logtag::kKit, "SlashMySprite: no frame \"%s\"",
                      frameName.c_str());
        return false;
    }
    const engine::Size size = m_button->getContentSize();
    setContentSize(size);
    m_button->setPosition(size.width / 2, size.height / 2);

    if (engine::SpriteFrameCache::getInstance().getSpriteFrameByName(kShineFrame)) {
        m_shine = engine::Sprite::createWithSpriteFrameName(kShineFrame);
        m_shine->setScale(kShineScale);
        // Starts invisible, so the jump to the starting corner is not seen; each round ends with a
        // fade-out for the same reason.
        m_shine->setOpacity(0);
        m_button->addChild(m_shine);
        // The path is in the button's coordinates: on a 100 by 80 button the shine goes from (0,
        // 80) to (100, 0).
        m_shine->runAction(engine::RepeatForever::create(engine::Sequence::create(
            engine::MoveTo::create(kShineStartSeconds, engine::Vec2(0, size.height)),
            engine::FadeIn::create(kShineStartSeconds),
            engine::EaseInOut::create(engine::MoveTo::create(kShineCrossSeconds, engine::Vec2(size.width, 0)),
                                      kShineEaseRate),
            engine::FadeOut::create(kShineFadeOutSeconds), engine::DelayTime::create(kShinePauseSeconds))));
    } else {
        engine::logAt(engine::LogLevel::Warning, logtag::kKit, "SlashMySprite: no shine frame \"%s\"",
                      kShineFrame);
    }

    // The circle takes its radius from the width alone: for 100 by 80 it has radius 50 around (50,
    // 40).
    engine::DrawNode* mask = engine::DrawNode::create(kMaskLineWidth);
    mask->drawSolidCircle(engine::Vec2(size.width / 2, size.height / 2), size.width / 2, kMaskFullTurn,
                          kMaskSegments, engine::Color4F(0, 1, 0, 1));
    engine::ClippingNode* clip = engine::ClippingNode::create(mask);
    // The button goes under the clip, not straight under this sprite; otherwise the mask would cut
    // neither it nor its shine.
    clip->addChild(m_button);
    addChild(clip);
    return true;
}

SlashMySprite::~SlashMySprite() {
    engine::stopActionsAndTimers(this);
}
