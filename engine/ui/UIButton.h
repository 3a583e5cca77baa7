#pragma once

#include <functional>
#include <string>

#include "engine/base/Ref.h"
#include "engine/input/EventListener.h"
#include "engine/scene/Node.h"
#include "engine/ui/NineSliceSprite.h"

namespace engine {

// A button of three pictures: normal, pressed and disabled (a missing pressed or disabled picture
// shows the normal one). Its content size is the normal picture's, unless nine-slicing is on, in
// which case the pictures stretch to the content size. A release on the button after a press on
// it is a click. While enabled, touch-enabled and visible it claims and (by default) swallows the
// touches that go down on it. Anchor: the centre.
class UIButton : public Node {
public:
    enum class TextureType { Local, Plist };
    enum class TouchEventType { Began, Moved, Ended, Canceled };
    using ClickCallback = std::function<void(Ref* sender)>;
    using TouchCallback = std::function<void(Ref* sender, TouchEventType type)>;

    static UIButton* create();
    // Local: image files; Plist: cached sprite frame names. Empty names are left out.
    static UIButton* create(const std::string& normal, const std::string& pressed = "",
                            const std::string& disabled = "", TextureType type = TextureType::Local);
    bool init() override;

    void loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled,
                      TextureType type = TextureType::Local);
    void loadTextureNormal(const std::string& name, TextureType type = TextureType::Local);
    void loadTexturePressed(const std::string& name, TextureType type = TextureType::Local);
    void loadTextureDisabled(const std::string& name, TextureType type = TextureType::Local);

    NineSliceSprite* getButtonNormalRenderer() const { return normal_.get(); }
    NineSliceSprite* getButtonClickedRenderer() const { return pressed_.get(); }
    NineSliceSprite* getButtonDisableRenderer() const { return disabled_.get(); }
    // The picture showing now.
    NineSliceSprite* getCurrentRenderer() const;

    void setScale9Enabled(bool enabled);
    bool isScale9Enabled() const { return scale9_; }
    void setContentSize(const Size& size) override;

    void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }
    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return touchEnabled_; }
    void setSwallowTouches(bool swallow);
    bool isSwallowTouches() const { return swallow_; }
    void setHighlighted(bool highlighted);
    bool isHighlighted() const { return highlighted_; }
    // Grow a little while pressed.
    void setPressedActionEnabled(bool enabled) { zoomOnPress_ = enabled; }

    void addClickEventListener(ClickCallback callback) { click_ = std::move(callback); }
    void addTouchEventListener(TouchCallback callback) { touch_ = std::move(callback); }

    void onEnter() override;
    void onExit() override;

protected:
    UIButton();

private:
    RefPtr<NineSliceSprite> load(const std::string& name, TextureType type);
    void replace(RefPtr<NineSliceSprite>& slot, RefPtr<NineSliceSprite> renderer);
    void updateLook();
    bool hit(const Touch* touch) const;
    void registerListener();
    void report(TouchEventType type);

    RefPtr<NineSliceSprite> normal_, pressed_, disabled_;
    bool scale9_ = false;
    bool enabled_ = true;
    bool touchEnabled_ = true;
    bool swallow_ = true;
    bool highlighted_ = false;
    bool zoomOnPress_ = false;
    ClickCallback click_;
    TouchCallback touch_;
    RefPtr<EventListenerTouchOneByOne> listener_;
};

}  // namespace engine
