#pragma once

#include <string>

#include "engine/actions/Action.h"
#include "engine/base/Ref.h"
#include "engine/base/Types.h"
#include "engine/base/Vector.h"
#include "engine/input/EventListener.h"
#include "engine/scene/LayerColor.h"
#include "engine/ui/NineSliceSprite.h"
#include "gui/zoxUIAction.h"
#include "gui/zoxUIButton.h"

// The kit's modal dialog: a dimming colour layer with a nine-slice panel centred on the window
// that pops in on show, swallows every touch while visible and can hide itself.
class zoxUIDialog : public engine::LayerColor {
public:
    zoxUIDialog();

    // The mask colour and the panel (an empty one for an empty or missing image, logged).
    bool initWithBackground(const std::string& image, const engine::Color4B& color);
    void setBackgroundSize(float width, float height);
    engine::NineSliceSprite* getBackground() const { return m_background; }

    // Onto the parent (the running scene when null) at z m_zOrder, with the show animation on
    // the panel: a copy of ShowAct, else the pop (bgScale - 0.05 -> + m_popScale -> bgScale).
    virtual void show(engine::Node* parent);
    // Off its parent: at once, or after HideAct and at its end when m_isPopAction is set.
    virtual void hide();
    virtual void onHideActionEnd();
    // Applied by the next show.
    void setBgColor(const engine::Color4B& color) { m_bgColor = color; }
    engine::Node* getShownParent() const { return m_parent; }

    // Moves the panel when there is one, else the layer.
    using engine::LayerColor::setPosition;
    void setPosition(const engine::Vec2& position) override;

    virtual engine::FiniteTimeAction* getShowAct() const { return ShowAct.get(); }
    virtual void setShowAct(engine::FiniteTimeAction* action) { ShowAct.reset(action); }
    virtual engine::FiniteTimeAction* getHideAct() const { return HideAct.get(); }
    virtual void setHideAct(engine::FiniteTimeAction* action) { HideAct.reset(action); }

    void onEnter() override;
    void onExit() override;
    // A visible dialog claims every touch.
    virtual bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    virtual void onTouchMoved(engine::Touch* touch, engine::Event* event);
    virtual void onTouchEnded(engine::Touch* touch, engine::Event* event);

    bool m_isHideOnTouch = false;
    bool m_isCleanupOnHide = false;
    bool m_isPopAction = true;
    float m_bgScale = 1.f;
    int m_zOrder = 500;
    float m_popScale = 0.05f;

protected:
    void removeSelf();

    engine::RefPtr<engine::FiniteTimeAction> ShowAct;
    engine::RefPtr<engine::FiniteTimeAction> HideAct;
    engine::NineSliceSprite* m_background = nullptr;
    engine::Node* m_parent = nullptr;
    engine::Color4B m_bgColor{0, 0, 0, 170};
};

// Indexes of the four images of a message-box button, in zoxUIButton::create's order.
enum eButtonStateImage {
    BUTTON_NORMAL_IMAGE = 0,
    BUTTON_PRESSED_IMAGE = 1,
    BUTTON_NORMAL_TITLE_IMAGE = 2,
    BUTTON_PRESSED_TITLE_IMAGE = 3,
};

// A dialog with a title and one or two kit buttons; a button hides the box and fires its action
// with the box as target. Creating a box makes later kit labels white and of size 25.
class zoxUIMessageBox : public zoxUIDialog {
public:
    // Null (logged) without a background image (given or set with setMessageBoxBackground) or
    // without the button images set beforehand.
    static zoxUIMessageBox* createWithTwoButtons(const char* image, int width, int height);
    static zoxUIMessageBox* createWithOneButton(const char* image, int width, int height);
    // Not offered: null.
    static zoxUIMessageBox* createWithInputBox(const std::string& text, int number);

    // Null is refused (logged) after the old title went.
    void setTitle(engine::Node* title);
    void setTitle(const std::string& text);
    engine::Node* getTitle() const { return m_title.get(); }
    zoxUIButton* getBtn(bool left) const { return left ? m_leftBtn : m_rightBtn; }
    void setLeftBtnScale(float scale);
    void setRightBtnScale(float scale);
    // Extra upward offsets, used by the next setTitle and by the button layout.
    void setTitelSpaceY(int space) { m_titelSpaceY = space; }
    void setBtnSpaceY(int space) { m_btnSpaceY = space; }
    void initColor(const engine::Color4B& color);
    const engine::Vector<zoxUIButton*>& getButtons() const { return m_buttons; }

    virtual engine::CallFunc* getLeftBtnTouchCallback() const { return LeftBtnTouchCallback.get(); }
    virtual void setLeftBtnTouchCallback(engine::CallFunc* action) { LeftBtnTouchCallback.set(action); }
    virtual engine::CallFunc* getRightBtnTouchCallback() const { return RightBtnTouchCallback.get(); }
    virtual void setRightBtnTouchCallback(engine::CallFunc* action) { RightBtnTouchCallback.set(action); }

    // Images of the buttons of later boxes; an index outside 0..3 is ignored (logged).
    static void setLeftButtonStateImageWithEvent(int index, const std::string& image);
    static void setRightButtonStateImageWithEvent(int index, const std::string& image);
    static void setMessageBoxBackground(const std::string& image);
    // Forgets the images and background set so far.
    static void resetDefaults();

protected:
    bool initBox(const char* image, int width, int height, int buttons);
    void initWithNode(const engine::Vector<zoxUIButton*>& buttons);
    void onLeftBtnClicked(engine::Node* button);
    void onRightBtnClicked(engine::Node* button);

    zoxUIAction LeftBtnTouchCallback;
    zoxUIAction RightBtnTouchCallback;
    int m_titelSpaceY = 0;
    int m_btnSpaceY = 0;
    engine::RefPtr<engine::Node> m_title;
    zoxUIButton* m_leftBtn = nullptr;
    zoxUIButton* m_rightBtn = nullptr;
    engine::Vector<zoxUIButton*> m_buttons;
};

// A one-button box on "lb_piece05.png" (400 x 420) with the text as title, on the running scene.
void zoxShowMessageBox(const std::string& text);
