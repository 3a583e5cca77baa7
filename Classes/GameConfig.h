#pragma once

#include "engine/base/Types.h"

// Screen adaptation: a design resolution with exactly the screen's aspect ratio, grown from the
// design device size along the screen's longer axis, and the scale that stretches a full-screen
// background made for the design device over that axis.
class GameConfig {
public:
    static void setDesignDeviceSize(const engine::Size& size);
    static const engine::Size& getDesignDeviceSize();

    // Created on first use from the view's frame size.
    static GameConfig* getInstance();
    // Applies the design resolution to the view with the show-all policy.
    static void adpativeScreen();

    // Recomputes the values from the view's frame size.
    void initData();
    // Recomputes the values for a frame of that size.
    void initData(const engine::Size& frameSize);

    // The design height scale, or the width scale when the height scale equals the background scale.
    float getDesignScale() const;

    virtual const engine::Size& getDesignResolutionSize() const { return designResolutionSize_; }
    virtual void setDesignResolutionSize(const engine::Size& size) { designResolutionSize_ = size; }
    virtual float getBgScale() const { return bgScale_; }
    virtual void setBgScale(float scale) { bgScale_ = scale; }
    virtual float getDesignWScale() const { return designWScale_; }
    virtual void setDesignWScale(float scale) { designWScale_ = scale; }
    virtual float getDesignHScale() const { return designHScale_; }
    virtual void setDesignHScale(float scale) { designHScale_ = scale; }

    virtual ~GameConfig() = default;

private:
    GameConfig() = default;

    engine::Size designResolutionSize_;
    float bgScale_ = 1.f;
    float designWScale_ = 1.f;
    float designHScale_ = 1.f;
};
