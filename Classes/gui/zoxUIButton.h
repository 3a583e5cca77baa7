#pragma once

#include <string>

#include "engine/base/Types.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/Label.h"
#include "gui/zoxUIAction.h"
#include "gui/zoxUISpriteEx.h"

// The kit's push button: an engine control button showing a normal node at rest and a pressed
// node while the finger is down. A release inside plays the kit's button sound and fires the end
// action with the button as target. The control sits centred on the button's origin.
class zoxUIButton : public engine::Node {
public:
    // Sprites (zox_CreateSprite) of the images; the pressed image defaults to the normal one, the
    // titles are optional and sit centred on their state. Null without a normal image or when it
    // cannot be found; a missing pressed or title image gives an empty sprite (logged).
    static zoxUIButton* create(const char* normalImage, const char* downImage = nullptr,
                               const char* normalTitleImage = nullptr, const char* downTitleImage = nullptr);
    // The control from the first two nodes; the third is not used. Null when one is missing.
    static zoxUIButton* create(engine::Node* normal, engine::Node* down, engine::Node* unused);
    // Kit labels of the title (tinted in the kit colour) centred on each state node; each state
    // node sits in a container of the normal node's size. Null when a node is missing.
    static zoxUIButton* create(engine::Node* normal, engine::Node* down, const std::string& title);
    // Two colour layers of that size with their own colour and opacity, and the title.
    static zoxUIButton* create(const engine::Color4B& normal, const engine::Color4B& down,
                               const engine::Size& size, const std::string& title);
    // Image states with kit labels drawn in the given bitmap font.
    static zoxUIButton* createWithFntTitle(const char* normalImage, const char* downImage,
                                           const std::string& title, const std::string& fntFile);

    zoxUIButton();

    void setEnable(bool enable);
    void setZoomOnTouchDown(bool zoom);

    // The title as a sprite or as a label; null when it is not one.
    engine::Sprite* getNormalTitle() const;
    engine::Sprite* getDownTitle() const;
    engine::Label* getNormalTitleLabel() const;
    engine::Label* getDownTitleLabel() const;
    // Within the title's state node.
    void setNormalTitlePosition(const engine::Vec2& position);
    void setDownTitlePosition(const engine::Vec2& position);

    virtual engine::CallFunc* getEndTouchCallback() const { return EndTouchCallback.get(); }
    virtual void setEndTouchCallback(engine::CallFunc* action) { EndTouchCallback.set(action); }
    void setTouchEndCallback(engine::CallFunc* action) { setEndTouchCallback(action); }
    // Does nothing.
    void setSpriteEx(engine::Node* normal, engine::Node* down);

    engine::ControlButton* getControlButton() const { return m_controlButton; }
    engine::Node* getNormalNode() const { return m_normalNode; }
    engine::Node* getDownNode() const { return m_downNode; }

    // A button left in the middle of a press looks normal when its scene comes back.
    void onExit() override;

    // The sound every button plays on a release inside; empty (silent) at start.
    static void setTouchMusic(const std::string& name) { m_touchMusic = name; }
    static std::string m_touchMusic;

    engine::Node* m_sender = nullptr;
    bool m_isPlayTouchMusic = true;

protected:
    static zoxUIButton* build(engine::Node* normal, engine::Node* down, engine::Node* normalTitle,
                              engine::Node* downTitle);
    bool initWithNodes(engine::Node* normal, engine::Node* down);
    void onTouchUpInside();

    zoxUIAction EndTouchCallback;
    engine::Node* m_normalNode = nullptr;
    engine::Node* m_downNode = nullptr;
    engine::Node* m_normalTitle = nullptr;
    engine::Node* m_downTitle = nullptr;
    engine::ControlButton* m_controlButton = nullptr;
};

// Two touchable sprites, one per state; a clean tap on the shown one switches to the other and
// fires the box's end action with the box as target.
class zoxUICheckBox : public engine::Node {
public:
    // Sprites of the two frames; they grow while pressed.
    static zoxUICheckBox* create(const std::string& uncheckedFrame, const std::string& checkedFrame);
    static zoxUICheckBox* createWithString(const std::string& unchecked, const std::string& checked);
    // Null when a node is missing.
    static zoxUICheckBox* createWithNode(engine::Node* unchecked, engine::Node* checked);
    static zoxUICheckBox* create();

    bool initWithNode(zoxUISpriteEx* unchecked, zoxUISpriteEx* checked);

    // Shows the state; fires nothing.
    void setChecked(bool checked);
    bool isChecked() const { return m_isChecked; }
    // The unchecked sprite's hit margins only.
    void setTouchApped(const engine::Rect& append);
    void updateImage(const std::string& uncheckedFrame, const std::string& checkedFrame);
    void setFlippedX(bool flipped);

    zoxUISpriteEx* getUncheckedSprite() const { return m_uncheckedSprite; }
    zoxUISpriteEx* getCheckedSprite() const { return m_checkedSprite; }

    virtual engine::CallFunc* getEndTouchCallback() const { return EndTouchCallback.get(); }
    virtual void setEndTouchCallback(engine::CallFunc* action) { EndTouchCallback.set(action); }

protected:
    zoxUIAction EndTouchCallback;
    bool m_isChecked = false;
    zoxUISpriteEx* m_uncheckedSprite = nullptr;
    zoxUISpriteEx* m_checkedSprite = nullptr;
};
