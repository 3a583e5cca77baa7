/*
 * Shows an earned count as crown sprites kept in a fixed array. Creation stores the frames and the
 * count, init() measures the earned frame and places the children, and updateCrownView() then
 * gives each one a frame or hides it. Later count changes reuse the same sprites.
 */
#include "CrownsView.h"

#include <algorithm>
#include <new>

#include "engine/scene/NodeExit.h"

CrownsView* CrownsView::create(engine::SpriteFrame* enableCrown, engine::SpriteFrame* disableCrown,
                               int count) {
    // The fields are set before init() because it reads the frame and the count.
    return engine::createBy<CrownsView>([&](CrownsView* row) {
        row->enableCrown_ = enableCrown;
        row->disableCrown_ = disableCrown;
        row->isDisableCrownShow_ = disableCrown != nullptr;
        row->enableCrownCount_ = count;
        return row->init();
    });
}

CrownsView::~CrownsView() {
    engine::stopActionsAndTimers(this);
}

bool CrownsView::init() {
    if (!enableCrown_ || !engine::Sprite::init()) return false;
    const engine::Size& crown = enableCrown_->getOriginalSize();
    crownWidth_ = crown.width;
    crownHeight_ = crown.height;
    // With crowns 40 wide and the gap of 10 the pitch is 50: the row is 150 wide and the centres
    // lie at 25, 75 and 125.
    const float pitch = crownGap_ + crownWidth_;
    setContentSize(engine::Size(pitch * 3.f, crownHeight_));
    for (size_t i = 0; i < crowns_.size(); ++i) {
        engine::Sprite* crown = engine::Sprite::create();
        if (!crown) return false;
        crown->setPosition(pitch * (static_cast<float>(i) + 0.5f), crownHeight_ * 0.5f);
        addChild(crown);
        crowns_[i] = crown;
    }
    updateCrownView(enableCrownCount_);
    return true;
}

void CrownsView::updateCrownView(int count) {
    enableCrownCount_ = count;
    const float pitch = crownWidth_ + crownGap_;
    if (!isDisableCrownShow_) {
        // A damaged record's negative count shows nothing rather than a negative width.
        setContentSize(engine::Size(pitch * static_cast<float>(std::max(count, 0)), crownHeight_));
    }
    for (size_t i = 0; i < crowns_.size(); ++i) {
        engine::Sprite* crown = crowns_[i];
        const int index = static_cast<int>(i);
        if (index < count) {
            crown->setSpriteFrame(enableCrown_.get());
        } else if (isDisableCrownShow_ && disableCrown_) {
            crown->setSpriteFrame(disableCrown_.get());
        } else {
            crown->setVisible(false);
            continue;
        }
        crown->setPosition(pitch * (static_cast<float>(index) + 0.5f), crown->getPositionY());
        // Needed for a crown that an earlier, lower count had hidden.
        crown->setVisible(true);
    }
}

void CrownsView::setOpacity(uint8_t opacity) {
    for (engine::Sprite* crown : crowns_) {
        // Entries are null until init() has made the sprites.
        if (crown) crown->setOpacity(opacity);
    }
}
