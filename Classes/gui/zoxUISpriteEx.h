#pragma once

#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/Types.h"
#include "engine/input/EventListener.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Label.h"
#include "gui/zoxUIAction.h"

// A kit sprite that answers touches by itself: it can grow and swap to a pressed frame while
// pressed, fires its begin action on a press inside its hit rectangle and its end action on a
// clean release inside (no single move step longer than m_allowTouchMoveDis), after its touch
// sound. Actions receive the sprite as their target.
class zoxUISpriteEx : public engine::Sprite {
public:
    // An empty sprite.
    static zoxUISpriteEx* create();
    // The frame (zox_GetSpriteFrame) of that name; grows while pressed.
    static zoxUISpriteEx* create(const std::string& frameName);
    // As above, with `node` centred on the sprite as a child. Null without a node.
    static zoxUISpriteEx* create(const std::string& frameName, engine::Node* node);
    // Shows the normal frame, swaps to the pressed one while pressed; does not grow.
    static zoxUISpriteEx* create(const std::string& normalFrameName, const std::string& downFrameName);
    // An empty sprite the size of a kit label of the text; grows while pressed.
    static zoxUISpriteEx* createWithString(const std::string& text);
    // An empty sprite the size of the node, the node centred on it; grows while pressed. Null
    // without a node.
    static zoxUISpriteEx* createWitNode(engine::Node* node);
    // From the sprite-frame cache only: an empty sprite when the name is not cached.
    static zoxUISpriteEx* createWithSpriteFrameName(const std::string& frameName);
    static zoxUISpriteEx* createWithSpriteFrame(engine::SpriteFrame* frame);

    zoxUISpriteEx();
    ~zoxUISpriteEx() override;

    void _initWithString(const std::string& text);
    // Nothing on a sprite without a label.
    void setString(const std::string& text);
    engine::Label* getStringLabel() const { return m_stringLabel; }

    void setNormalSpriteFrame(const std::string& name);
    // Stored; shown from the next press.
    void setDownSpriteFrame(const std::string& name);

    using engine::Sprite::setScale;
    // Also the resting scale a press grows from.
    void setScale(float scale) override;
    void moveM_AllowTouchMoveDis(unsigned int distance) { m_allowTouchMoveDis = distance; }

    // Off: the listener goes and the sprite answers nothing, on stage or later; on: a new one is
    // registered at once.
    void setTouchEnable(bool enable);
    bool isTouchEnable() const { return m_isTouchEnable; }
    // Registers a listener of m_touchMode (none for modes other than 0 and 1).
    void regTouchEvent();

    // Recorded only: the renderer has no grey program to switch to. `flag` has no effect.
    void setEnableGray(bool gray, bool flag = false);
    bool isGray() const { return m_isGray; }

    // The hit rectangle in node space: the content box grown by m_touchAppendRect.
    engine::Rect getTouchRect() const;

    void onEnter() override;
    void onExit() override;

    // All-at-once entries (the first touch counts).
    virtual void TouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event* event);
    virtual void TouchesMoved(const std::vector<engine::Touch*>& touches, engine::Event* event);
    virtual void TouchesEnded(const std::vector<engine::Touch*>& touches, engine::Event* event);
    // One-by-one entries.
    virtual bool TouchBegin(engine::Touch* touch, engine::Event* event);
    virtual void TouchMoved(engine::Touch* touch, engine::Event* event);
    virtual void TouchEnded(engine::Touch* touch, engine::Event* event);

    virtual engine::CallFunc* getBeginTouchCallback() const { return BeginTouchCallback.get(); }
    virtual void setBeginTouchCallback(engine::CallFunc* action) { BeginTouchCallback.set(action); }
    virtual engine::CallFunc* getEndTouchCallback() const { return EndTouchCallback.get(); }
    virtual void setEndTouchCallback(engine::CallFunc* action) { EndTouchCallback.set(action); }

    // The touch sound of every sprite without its own; empty (silent) at start.
    static void setTouchMusic(const std::string& name) { m_touchMusic = name; }
    // False without a parent, else the parent's own visibility.
    static bool parentVisible(const engine::Node* node);

    // How far the hit rectangle reaches past the content box: x left, y below, width right,
    // height above.
    engine::Rect m_touchAppendRect;
    engine::Node* m_sender = nullptr;
    bool m_isSwallowTouches = true;
    // 0 one-by-one listener, 1 all-at-once listener, other values none. Read when registering.
    int m_touchMode = 0;
    bool m_isScaleOnTouch = false;
    float m_touchScaleDelta = 0.2f;
    bool m_isEnabled = true;
    bool m_isPlayTouchMusic = true;
    std::string m_touchMusicName;
    unsigned int m_allowTouchMoveDis = 30;

    static std::string m_touchMusic;

protected:
    bool initEmpty();
    bool initWithFrame(engine::SpriteFrame* frame);

    // Node-space steps of a touch; each does nothing while hidden or disabled.
    bool pressAt(const engine::Vec2& point);
    void moveAt(const engine::Vec2& current, const engine::Vec2& previous);
    void releaseAt(const engine::Vec2& point);
    // A touch taken away: the resting look back, nothing fired.
    void cancelTouch();

    zoxUIAction BeginTouchCallback;
    zoxUIAction EndTouchCallback;

    bool m_isGray = false;
    bool m_isMoved = false;
    bool m_isTouchInside = false;
    bool m_isDownFrameShown = false;
    bool m_isTouchEnable = true;
    std::string m_normalFrameName;
    std::string m_downFrameName;
    engine::Label* m_stringLabel = nullptr;
    engine::RefPtr<engine::EventListener> m_touchListener;
    float m_baseScale = 1.f;

private:
    void scaleTo(float scale);
    void dropListener();
};
