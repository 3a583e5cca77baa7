#pragma once

#include <string>

#include "MySprite.h"
#include "engine/scene/Sprite.h"

// A round button: a MySprite (grey click effect) clipped to the circle of this sprite's width,
// with a shine that sweeps across it from the top-left to the bottom-right every 2.52 s.
class SlashMySprite : public engine::Sprite {
public:
    static constexpr char kShineFrame[] = "battle/rank_slash.png";

    // Null (logged) when the button's frame is not cached.
    static SlashMySprite* createWithSpriteFrameName(const std::string& frameName,
                                                    MySprite::Callback callback);
    bool initWithSpriteFrameName(const std::string& frameName, MySprite::Callback callback);
    ~SlashMySprite() override;

    MySprite* getButton() const { return m_button; }
    // Null when the shine frame is missing.
    engine::Sprite* getShine() const { return m_shine; }

protected:
    MySprite* m_button = nullptr;
    engine::Sprite* m_shine = nullptr;
};
