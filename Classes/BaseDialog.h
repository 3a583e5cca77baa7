#pragma once

#include <functional>
#include <string>

#include "MySprite.h"
#include "engine/base/Ref.h"
#include "engine/input/EventListener.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/NineSliceSprite.h"
#include "engine/ui/UIButton.h"

// Base of the game's modal dialogs. On entering the stage it builds the frame: a dimming mask,
// a panel that pops in, an optional top image and title, a close button in the panel's top-right
// corner and an optional confirm button at its bottom. Every touch its buttons do not take is
// swallowed, so nothing behind the dialog can be touched.
//
// Subclasses set the panel image, top image, title and confirm button before the dialog enters
// the stage, then add their own content to the panel (bg_) in their onEnter, after the base's.
class BaseDialog : public engine::Layer {
public:
    using Callback = std::function<void(engine::Ref* dialog)>;

    static constexpr char kDefaultBgPNG[] = "img/dialog_bg.png";
    static constexpr char kMaskPNG[] = "mBgLayer.png";
    static constexpr char kClosePNG[] = "img/dialog_cancel.png";

    BaseDialog();
    ~BaseDialog() override;
    ENGINE_CREATE_FUNC(BaseDialog)

    // Each replaces the previous one.
    void setConfirmCallback(Callback callback) { confirmCallback_ = std::move(callback); }
    void setDismissCallback(Callback callback) { dismissCallback_ = std::move(callback); }

    // A cached frame name or an image file; empty means kDefaultBgPNG.
    virtual const std::string& getBgPNG() const { return bgPNG_; }
    virtual void setBgPNG(const std::string& name) { bgPNG_ = name; }
    // Hung from the panel's top edge; none when empty.
    virtual const std::string& getTopBgPNG() const { return topBgPNG_; }
    virtual void setTopBgPNG(const std::string& name) { topBgPNG_ = name; }
    // Kept until the view is built; set after that, they do not show.
    virtual engine::Sprite* getTitle() const { return title_.get(); }
    virtual void setTitle(engine::Sprite* title) { title_ = title; }
    virtual engine::UIButton* getConfirmBtn() const { return confirmBtn_.get(); }
    virtual void setConfirmBtn(engine::UIButton* button) { confirmBtn_ = button; }

    // The close button: the dismiss callback, then the dialog leaves, always.
    virtual void onCancelClick(engine::Ref* sender);
    // The confirm button: with a confirm callback, it runs and the dialog leaves; without one
    // nothing happens.
    virtual void onConfirmClick(engine::Ref* sender);

    void onEnter() override;
    void onExit() override;

    engine::Sprite* getBg() const { return bg_; }
    MySprite* getCloseBtn() const { return closeBtn_; }
    engine::Sprite* getTopBg() const { return topBg_; }
    engine::NineSliceSprite* getMaskLayer() const { return maskLayer_; }

protected:
    std::string bgPNG_;
    std::string topBgPNG_;
    engine::RefPtr<engine::Sprite> title_;
    engine::RefPtr<engine::UIButton> confirmBtn_;
    engine::Sprite* bg_ = nullptr;
    MySprite* closeBtn_ = nullptr;
    engine::Sprite* topBg_ = nullptr;
    engine::NineSliceSprite* maskLayer_ = nullptr;
    Callback confirmCallback_;
    Callback dismissCallback_;

private:
    void buildView();
    void buildMask(const engine::Size& window);
    void buildCloseButton();
};
