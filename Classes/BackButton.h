#pragma once

#include <functional>

#include "engine/base/Ref.h"
#include "engine/base/Types.h"
#include "engine/input/EventListener.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Label.h"

// The full-width "back" bar of the pickers and the song list: a coloured bar with the localized
// word and an arrow left of it. It turns more opaque while pressed and calls back when released
// on it; a finger that slides off gives the press up.
class BackButton : public engine::Node {
public:
    using Callback = std::function<void(engine::Ref* sender)>;

    static BackButton* create(Callback callback, float width, float height, const engine::Color3B& color);
    // The bar of the screens pushed over the home scene: the window's width and a tenth of its
    // height, in their purple, at the bottom centre of `screen` (z 1). Null when it cannot be made.
    static BackButton* addBackBar(engine::Node* screen, Callback callback);
    BackButton();  // for engine::createBy; build it with create()
    ~BackButton() override;

    // Stored only: the view is built once, at creation.
    virtual float getHeight() const { return height_; }
    virtual void setHeight(float height) { height_ = height; }
    virtual float getWidth() const { return width_; }
    virtual void setWidth(float width) { width_ = width; }
    virtual const engine::Color3B& getBackColor() const { return backColor_; }
    virtual void setBackColor(const engine::Color3B& color) { backColor_ = color; }
    virtual const Callback& getCallback() const { return callback_; }
    virtual void setCallback(Callback callback) { callback_ = std::move(callback); }

    bool init() override;

    engine::LayerColor* getNormalLayer() const { return normalLayer_; }
    engine::LayerColor* getPressedLayer() const { return pressedLayer_; }
    engine::Label* getLabel() const { return label_; }
    engine::Sprite* getArrow() const { return arrow_; }

private:
    void buildView();
    void registerListener();
    void showPressed(bool pressed);
    void placeArrow();
    bool isInside(const engine::Vec2& nodePoint) const;

    float height_ = 0.f;
    float width_ = 0.f;
    engine::Color3B backColor_;
    Callback callback_;
    engine::LayerColor* normalLayer_ = nullptr;
    engine::LayerColor* pressedLayer_ = nullptr;
    bool touchCancelled_ = false;
    engine::Label* label_ = nullptr;
    engine::Sprite* arrow_ = nullptr;
    engine::RefPtr<engine::EventListenerTouchOneByOne> touchListener_;
};
