#pragma once

#include "engine/base/Types.h"
#include "engine/input/KeyCode.h"
#include "engine/scene/Scene.h"

#include <string>
#include <vector>

namespace engine {
class Event;
class EventListenerKeyboard;
class EventListenerTouchOneByOne;
class LayerColor;
class Node;
class Touch;
}  // namespace engine

// Base of the game's full-screen scenes: routes the back and menu keys to two hooks, optionally
// forwards swallowed touches, knows whether it is on stage and may carry a background colour layer.
class CSceneEx : public engine::Scene {
public:
    static constexpr int kBgColorZOrder = -2;

    // Whether scenes constructed from now on start with an opaque white colour layer.
    static void setEnableBgColor(bool enable);
    static bool isEnableBgColor();

    CSceneEx();
    ~CSceneEx() override;

    // Recolours the layer (keeping its opacity), or creates one of exactly this colour.
    void setSceneBgColor(const engine::Color4B& color);
    void removeBgColor();
    engine::LayerColor* getBgColorLayer() const { return bgColorLayer_; }

    void onEnter() override;
    void onExit() override;

    virtual void onKeyPressed(engine::KeyCode key, engine::Event* event);
    // The menu key calls onKeyMenu(), the back key (also desktop escape) onkeyBack().
    virtual void onKeyReleased(engine::KeyCode key, engine::Event* event);
    // Reached only when m_isEnableTouch is set; returning true claims the touch.
    virtual bool TouchBegin(engine::Touch* touch, engine::Event* event);
    virtual void TouchMoved(engine::Touch* touch, engine::Event* event);
    virtual void TouchEnded(engine::Touch* touch, engine::Event* event);
    // Reached only when m_isEnableTopTouch is set, through a node below everything else.
    virtual bool top_touchBegin(engine::Touch* touch, engine::Event* event);
    virtual void top_touchMoved(engine::Touch* touch, engine::Event* event);
    virtual void top_touchEnded(engine::Touch* touch, engine::Event* event);
    virtual void initUI() {}
    virtual std::vector<std::string>& getResources() { return resources_; }
    // Ends the application.
    virtual void end();
    virtual bool getIsActive() const { return isActive_; }
    virtual void setIsActive(bool active) { isActive_ = active; }
    virtual void onkeyBack() {}
    virtual void onKeyMenu() {}

protected:
    // Set by a subclass's constructor to receive touches.
    bool m_isEnableTouch = false;
    bool m_isEnableTopTouch = false;

private:
    engine::EventListenerTouchOneByOne* makeTouchListener(bool top);

    bool isActive_ = false;
    std::vector<std::string> resources_;
    engine::LayerColor* bgColorLayer_ = nullptr;  // owned by the node tree
    engine::Node* topTouchNode_ = nullptr;        // owned by the node tree
    engine::EventListenerKeyboard* keyboardListener_ = nullptr;
    engine::EventListenerTouchOneByOne* touchListener_ = nullptr;
    engine::EventListenerTouchOneByOne* topTouchListener_ = nullptr;
};
