#pragma once

#include "engine/base/Types.h"
#include "engine/ui/NineSliceSprite.h"

// One slab of the pyramid: a stretched, tinted picture in its own colour (alpha = opacity).
class PlatformSp : public engine::NineSliceSprite {
public:
    static constexpr const char* kImage = "lunhui_hero.png";

    // Null when the picture cannot be loaded.
    static PlatformSp* create(const engine::Size& size, const engine::Color4B& color);

    using engine::NineSliceSprite::init;
    virtual bool init(const engine::Size& size, const engine::Color4B& color);
    virtual engine::Color4B getColor4B() const { return color4B; }
    virtual void setColor4B(const engine::Color4B& color) { color4B = color; }
    void initData() {}

    float getLeftEdgePosX() const { return getPositionX() - getContentSize().width / 2; }
    float getRightEdgePosX() const { return getPositionX() + getContentSize().width / 2; }

private:
    engine::Color4B color4B;
};
