/*
 * Shows a row of page dots and marks the current one by its sprite frame. The dots sit in a fixed
 * array of slots, filled by initView up to TotalCount, so each count passes through capped first.
 * updateTotalCount empties the slots and builds the row again, while setCurrentIndex only swaps
 * two frames.
 */
#include "gui/PageIndicator.h"

#include <algorithm>
#include <new>

#include "LogTags.h"
#include "engine/base/Log.h"
#include "gui/zoxFunctions.h"

namespace {
constexpr char kDotName[] = "dot";
}

PageIndicator* PageIndicator::create(int totalCount, const std::string& selectDotFile,
                                     const std::string& unselectDotFile, float dotDistance) {
    return engine::createBy<PageIndicator>([&](PageIndicator* indicator) {
        indicator->TotalCount = capped(totalCount);
        indicator->SelectDotFile = selectDotFile;
        indicator->UnselectDotFile = unselectDotFile;
        indicator->DotDistance = dotDistance;
        return indicator->init();
    });
}

int PageIndicator::capped(int count) {
    if (count > kMaxDots) {
        engine::logAt(engine::LogLevel::Warning, logtag::kKit, "PageIndicator: %d dots asked for, %d shown",
                      count, kMaxDots);
        return kMaxDots;
    }
    return std::max(count, 0);
}

bool PageIndicator::init() {
    if (!engine::Node::init()) return false;
    initData();
    initView();
    return true;
}

void PageIndicator::initData() {
    for (auto& dot : m_dots) dot.reset();
}

void PageIndicator::initView() {
    for (int i = 0; i < TotalCount; ++i) {
        engine::Sprite* dot = zox_CreateSprite(i == CurrentIndex ? SelectDotFile : UnselectDotFile);
        m_dots[size_t(i)] = dot;
        dot->setPosition(DotDistance * float(i), 0);
        dot->setName(kDotName);
        addChild(dot);
    }
    // Without dots, slot 0 is null and must not be read. The width runs from the first dot's
    // position to the last one's: four dots 30 apart give 90.
    if (TotalCount >= 1) {
        setContentSize(engine::Size(DotDistance * float(TotalCount - 1), m_dots[0]->getContentSize().height));
    }
}

engine::Sprite* PageIndicator::getDot(int index) const {
    return index >= 0 && index < kMaxDots ? m_dots[size_t(index)].get() : nullptr;
}

void PageIndicator::setCurrentIndex(int index) {
    // The old dot is deselected first, so choosing the same index again still ends with the
    // selected frame.
    if (engine::Sprite* previous = getDot(CurrentIndex))
        previous->setSpriteFrame(getSpriteFrame(UnselectDotFile));
    // With five dots, index 9 becomes 4. Zero dots need their own case, because std::clamp is
    // undefined when the upper bound is below the lower one.
    CurrentIndex = TotalCount > 0 ? std::clamp(index, 0, TotalCount - 1) : 0;
    if (engine::Sprite* current = getDot(CurrentIndex))
        current->setSpriteFrame(getSpriteFrame(SelectDotFile));
}

void PageIndicator::updateTotalCount(int count) {
    TotalCount = capped(count);
    // Reset before initView, which gives the selected image to the dot at CurrentIndex.
    CurrentIndex = 0;
    removeAllChildren();
    initData();
    initView();
}

void PageIndicator::setTotalCount(int count) {
    TotalCount = capped(count);
}

engine::SpriteFrame* PageIndicator::getSpriteFrame(const std::string& name) const {
    return zox_GetSpriteFrame(name);
}
