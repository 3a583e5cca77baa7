#pragma once

#include <array>

#include "engine/base/Ref.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"

// A row of three crowns showing how many (0 to 3) a run earned, filled from the left. Crowns not
// earned show the disabled image, or are hidden (and the row narrows) when there is none.
class CrownsView : public engine::Sprite {
public:
    // Null without an earned-crown frame: the crown size comes from it.
    static CrownsView* create(engine::SpriteFrame* enableCrown, engine::SpriteFrame* disableCrown, int count);
    ~CrownsView() override;

    // Stores and shows `count` earned crowns.
    void updateCrownView(int count);

    virtual engine::SpriteFrame* getDisableCrown() const { return disableCrown_.get(); }
    virtual void setDisableCrown(engine::SpriteFrame* frame) { disableCrown_ = frame; }
    virtual engine::SpriteFrame* getEnableCrown() const { return enableCrown_.get(); }
    virtual void setEnableCrown(engine::SpriteFrame* frame) { enableCrown_ = frame; }
    virtual bool getIsDisableCrownShow() const { return isDisableCrownShow_; }
    virtual void setIsDisableCrownShow(bool show) { isDisableCrownShow_ = show; }
    // Only stores the number; updateCrownView shows it.
    virtual int getEnableCrownCount() const { return enableCrownCount_; }
    virtual void setEnableCrownCount(int count) { enableCrownCount_ = count; }

    // Sets the opacity of the three crowns; the row's own stays.
    void setOpacity(uint8_t opacity) override;
    bool init() override;

    engine::Sprite* getCrown(int index) const { return crowns_.at(index); }
    float getCrownWidth() const { return crownWidth_; }
    float getCrownHeight() const { return crownHeight_; }

private:
    engine::RefPtr<engine::SpriteFrame> disableCrown_;
    engine::RefPtr<engine::SpriteFrame> enableCrown_;
    bool isDisableCrownShow_ = true;
    int enableCrownCount_ = 0;
    float crownWidth_ = 0.f;
    float crownHeight_ = 0.f;
    float crownGap_ = 10.f;
    std::array<engine::Sprite*, 3> crowns_{};
};
