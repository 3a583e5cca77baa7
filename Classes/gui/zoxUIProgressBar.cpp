/*
 * Builds a bar from two progress timers stacked as children, a background held at 100 percent and
 * a bar whose percentage moves. Both come from makeTimer, which attaches them to the node, so the
 * two plain pointers rely on the timers staying children. The direction is remembered in a member
 * and pushed to the timers as a midpoint and a change rate. Animations run on the bar's timer
 * through runOnBar, which first stops whatever was running.
 */
#include "gui/zoxUIProgressBar.h"

#include <new>

#include "LogTags.h"
#include "engine/actions/CompositeActions.h"
#include "engine/base/Log.h"
#include "gui/zoxFunctions.h"

namespace {

constexpr int kBgZOrder = 0;
constexpr int kBarZOrder = 1;
constexpr float kFull = 100.f;

}  // namespace

zoxUIProgressBar* zoxUIProgressBar::create(const char* barImage, const char* bgImage) {
    return engine::createBy<zoxUIProgressBar>([&](zoxUIProgressBar* bar) {
        // The background goes first so that the setDirection call inside setProgress finds both
        // timers.
        bar->setProgressBg(bgImage);
        bar->setProgress(barImage);
        if (!bar->init()) return false;
        if (bar->m_progress) bar->m_progress->setType(engine::ProgressTimer::Type::Bar);
        return true;
    });
}

engine::ProgressTimer* zoxUIProgressBar::makeTimer(const char* image, int z) {
    engine::Sprite* sprite = zox_CreateSprite(image);
    // A sprite that carries another name than the one asked for, or a frame without a texture,
    // counts as a missing image.
    if (sprite->getName() != image || !sprite->getSpriteFrame()->getTexture()) {
        engine::logAt(engine::LogLevel::Warning, logtag::kKit, "zoxUIProgressBar: no image \"%s\"", image);
        return nullptr;
    }
    engine::ProgressTimer* timer = engine::ProgressTimer::create(sprite);
    if (timer) addChild(timer, z);
    return timer;
}

void zoxUIProgressBar::setProgressBg(const char* image) {
    if (m_progressBg) {
        m_progressBg->removeFromParent();
        m_progressBg = nullptr;
    }
    if (!image) return;
    m_progressBg = makeTimer(image, kBgZOrder);
    if (!m_progressBg) return;
    // A missing background returns before this line, so the node keeps the size it had.
    setContentSize(m_progressBg->getSprite()->getContentSize());
    m_progressBg->setPercentage(kFull);
}

void zoxUIProgressBar::setProgress(const char* image) {
    if (m_progress) {
        m_progress->removeFromParent();
        m_progress = nullptr;
    }
    if (!image) return;
    m_progress = makeTimer(image, kBarZOrder);
    // A new timer knows nothing of the direction chosen earlier, so the stored one is applied
    // again.
    if (m_progress) setDirection(m_direction);
}

void zoxUIProgressBar::setProgressType(int type) {
    if (m_progress) m_progress->setType(static_cast<engine::ProgressTimer::Type>(type));
}

void zoxUIProgressBar::setDirection(int direction) {
    m_direction = direction;
    engine::Vec2 midpoint;
    engine::Vec2 rate;
    if (direction == PROGRESS_FROM_LEFT || direction == PROGRESS_FROM_RIGHT) {
        // The midpoint is the edge the fill grows from and the rate the axis it grows along: from
        // the right gives midpoint (1, 0) and rate (1, 0), so the width grows leftwards from the
        // right edge.
        midpoint = direction == PROGRESS_FROM_RIGHT ? engine::Vec2(1, 0) : engine::Vec2(0, 0);
        rate = engine::Vec2(1, 0);
    } else {
        midpoint = direction == PROGRESS_FROM_BOTTOM ? engine::Vec2(0, 0) : engine::Vec2(0, 1);
        rate = engine::Vec2(0, 1);
    }
    for (engine::ProgressTimer* timer : {m_progress, m_progressBg}) {
        if (!timer) continue;
        timer->setMidpoint(midpoint);
        timer->setBarChangeRate(rate);
    }
    if (m_progress) m_progress->setPercentage(m_progress->getPercentage());
}

void zoxUIProgressBar::setPercentage(float percentage) {
    if (m_progress) m_progress->setPercentage(percentage);
}

float zoxUIProgressBar::getPercentage() const {
    return m_progress ? m_progress->getPercentage() : 0.f;
}

void zoxUIProgressBar::stopAllActions() {
    engine::Node::stopAllActions();
    if (m_progress) m_progress->stopAllActions();
    if (m_progressBg) m_progressBg->stopAllActions();
}

void zoxUIProgressBar::runOnBar(engine::FiniteTimeAction* progress, engine::CallFunc* action) {
    // This also drops the old sequence's trailing action, so an animation cut short never fires
    // it. The callers have already checked m_progress.
    stopAllActions();
    if (action) {
        m_progress->runAction(engine::Sequence::create(progress, action));
    } else {
        m_progress->runAction(progress);
    }
}

void zoxUIProgressBar::animToVal(float duration, float to, engine::CallFunc* action) {
    if (!m_progress) return;
    // Starting at the current percentage avoids a jump: a run from 0 to 80 interrupted at 30
    // continues from 30.
    runOnBar(engine::ProgressFromTo::create(duration, m_progress->getPercentage(), to), action);
}

void zoxUIProgressBar::animToVal(float duration, float to, engine::CallFuncN* action) {
    // The cast picks the CallFunc overload; without it this function would call itself without
    // end.
    animToVal(duration, to, static_cast<engine::CallFunc*>(action));
}

void zoxUIProgressBar::animFromValToVal(float duration, float from, float to, engine::CallFunc* action) {
    if (!m_progress) return;
    runOnBar(engine::ProgressFromTo::create(duration, from, to), action);
}

void zoxUIProgressBar::setAnchorPoint(const engine::Vec2& anchor) {
    if (m_progress) m_progress->setAnchorPoint(anchor);
    if (m_progressBg) m_progressBg->setAnchorPoint(anchor);
}

void zoxUIProgressBar::setProgressColor(const engine::Color3B& color) {
    if (m_progress) m_progress->setColor(color);
}
