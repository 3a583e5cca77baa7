/*
 * Builds a dimmed modal dialog around a centred panel and, on top of it, a message box with a
 * title and one or two buttons. initWithBackground has to run first, since the panel carries the
 * title, the buttons and the animations. show attaches the layer and animates the panel; onEnter
 * then registers the touch listener and onExit removes it. hide leads to removeSelf, directly or
 * through onHideActionEnd once the panel's sequence ends. Message boxes take their images from one
 * shared set of defaults, which must be filled before a box is created.
 */
#include "gui/zoxUIDialog.h"

#include <array>
#include <new>

#include "LogTags.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Log.h"
#include "engine/base/ResetRegistry.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/NodeExit.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Label.h"
#include "gui/zoxFunctions.h"
#include "gui/zoxUiGlobalData.h"

namespace {

// With the default scales the panel starts at 0.95, grows to 1.05 in 0.15 s and settles at 1.0 in
// another 0.1 s.
constexpr float kPopOutSeconds = 0.15f;
constexpr float kPopBackSeconds = 0.1f;
constexpr float kPopStartBelow = 0.05f;
const engine::Color4B kBoxMask{0, 0, 0, 170};
constexpr float kTwoButtonScale = 1.3f;
constexpr float kTitleWidth = 0.9f;
constexpr float kTitleHeight = 0.67f;
constexpr float kMessageFontSize = 25.f;
constexpr char kShowBoxImage[] = "lb_piece05.png";
constexpr int kShowBoxWidth = 400;
constexpr int kShowBoxHeight = 420;

// Images shared by every message box created afterwards; empty = not set.
struct BoxDefaults {
    std::string background;
    std::array<std::string, 4> left;
    std::array<std::string, 4> right;
};

// The reset entry is added on first use and just once. A reset assigns into the same object, so
// references handed out earlier stay valid but see empty strings.
BoxDefaults& boxDefaults() {
    static BoxDefaults defaults;
    static bool registered = false;
    if (!registered) {
        registered = true;
        engine::ResetRegistry::add("zoxUIMessageBox", [] { defaults = BoxDefaults{}; });
    }
    return defaults;
}

// Turns "not set" into the null that zoxUIButton::create reads as "use the normal image" or "no
// title". The pointer belongs to the string and lasts only while that string is unchanged.
const char* orNull(const std::string& text) {
    return text.empty() ? nullptr : text.c_str();
}

// Slots follow eButtonStateImage: 0 normal, 1 pressed, 2 normal title, 3 pressed title. The range
// is tested while the index is still signed, because a negative one would become huge as size_t.
void setImage(std::array<std::string, 4>& images, int index, const std::string& image) {
    if (index < 0 || index >= int(images.size())) {
        engine::logAt(engine::LogLevel::Warning, logtag::kKit, "zoxUIMessageBox: no button image slot %d",
                      index);
        return;
    }
    images[size_t(index)] = image;
}

// Running a clone leaves the stored action unstarted, so the same ShowAct or HideAct serves each
// later show or hide. Null when there is no action or the clone is not a finite one.
engine::FiniteTimeAction* copyOf(const engine::FiniteTimeAction* action) {
    return action ? dynamic_cast<engine::FiniteTimeAction*>(action->clone()) : nullptr;
}

}  // namespace

// ---- dialog ----

zoxUIDialog::zoxUIDialog() = default;

bool zoxUIDialog::initWithBackground(const std::string& image, const engine::Color4B& color) {
    if (!initWithColor(color)) return false;
    // Kept because show initialises the layer again from this colour.
    m_bgColor = color;
    m_background = zox_CreateScale9Sprite(image, engine::Size());
    if (!m_background->getTexture())
        engine::logAt(engine::LogLevel::Warning, logtag::kKit, "zoxUIDialog: no background image \"%s\"",
                      image.c_str());
    zox_ToNodeCenter(m_background);
    addChild(m_background);
    return true;
}

// Buttons and title are placed from the panel's size at the time they are added, so a later resize
// does not move them.
void zoxUIDialog::setBackgroundSize(float width, float height) {
    if (m_background) m_background->setPreferredSize(engine::Size(width, height));
}

// The mask stays where it covers the window while the panel moves over it.
void zoxUIDialog::setPosition(const engine::Vec2& position) {
    if (m_background) {
        m_background->setPosition(position);
    } else {
        engine::LayerColor::setPosition(position);
    }
}

// May be called on a dialog that is already shown: it is taken off its old parent first and added
// again. Without a running scene to fall back on it ends up on no parent.
void zoxUIDialog::show(engine::Node* parent) {
    engine::RefPtr<zoxUIDialog> keepAlive(this);  // off every parent for a moment
    // Applies a colour given to setBgColor since the last show.
    initWithColor(m_bgColor);
    removeFromParentAndCleanup(false);
    // Stored as passed, so getShownParent gives null for a dialog shown on the running scene by
    // default.
    m_parent = parent;

    // A ShowAct is used even when m_isPopAction is off; the flag decides only about the built-in
    // pop.
    engine::FiniteTimeAction* animation = copyOf(ShowAct.get());
    if (!animation && m_isPopAction && m_background) {
        animation = engine::Sequence::create(engine::ScaleTo::create(kPopOutSeconds, m_bgScale + m_popScale),
                                             engine::ScaleTo::create(kPopBackSeconds, m_bgScale));
    }
    if (!parent) parent = engine::Director::getInstance()->getRunningScene();
    if (!parent) {
        engine::logAt(engine::LogLevel::Warning, logtag::kKit, "zoxUIDialog: no scene to show on");
        return;
    }
    if (animation && m_background) {
        // Also drops a hide sequence still under way, whose end would take the dialog off again
        // after this show.
        m_background->stopAllActions();
        // The start scale applies to a ShowAct copy too, so such an action has to bring the panel
        // to its final scale itself.
        m_background->setScale(m_bgScale - kPopStartBelow);
        m_background->runAction(animation);
    }
    parent->addChild(this, m_zOrder);
}

// HideAct plays only with m_isPopAction set. Calling this again during the animation stops the
// sequence and starts it anew, so the removal happens once, after the last call.
void zoxUIDialog::hide() {
    if (!m_isPopAction || !m_background) {
        removeSelf();
        return;
    }
    engine::FiniteTimeAction* hideCopy = copyOf(HideAct.get());
    // Without a HideAct the sequence holds just this call, so removal still goes through
    // onHideActionEnd.
    auto* end = engine::CallFunc::create([this] { onHideActionEnd(); });
    m_background->stopAllActions();
    m_background->runAction(hideCopy ? static_cast<engine::Action*>(engine::Sequence::create(hideCopy, end))
                                     : static_cast<engine::Action*>(engine::Sequence::create(end)));
}

void zoxUIDialog::onHideActionEnd() {
    removeSelf();
}

// The parent may hold the last reference; keepAlive puts off destruction until the removal has
// returned.
void zoxUIDialog::removeSelf() {
    engine::RefPtr<zoxUIDialog> keepAlive(this);
    removeFromParentAndCleanup(m_isCleanupOnHide);
}

void zoxUIDialog::onEnter() {
    engine::LayerColor::onEnter();
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    // The lambdas call the virtual handlers, so a subclass changes touch behaviour by overriding
    // those.
    listener->onTouchBegan = [this](engine::Touch* t, engine::Event* e) { return onTouchBegan(t, e); };
    listener->onTouchMoved = [this](engine::Touch* t, engine::Event* e) { onTouchMoved(t, e); };
    listener->onTouchEnded = [this](engine::Touch* t, engine::Event* e) { onTouchEnded(t, e); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
}

void zoxUIDialog::onExit() {
    // Pairs with onEnter: a listener left behind would be joined by a second one on the next show,
    // and one touch would then be handled twice.
    getEventDispatcher()->removeEventListenersForTarget(this);
    engine::stopActionsAndTimers(this);
    engine::LayerColor::onExit();
}

bool zoxUIDialog::onTouchBegan(engine::Touch*, engine::Event*) {
    return isVisible();
}

void zoxUIDialog::onTouchMoved(engine::Touch*, engine::Event*) {}

void zoxUIDialog::onTouchEnded(engine::Touch*, engine::Event*) {
    if (m_isHideOnTouch) hide();
}

// ---- message box ----

zoxUIMessageBox* zoxUIMessageBox::createWithTwoButtons(const char* image, int width, int height) {
    return engine::createBy<zoxUIMessageBox>(
        [&](zoxUIMessageBox* box) { return box->initBox(image, width, height, 2); });
}

zoxUIMessageBox* zoxUIMessageBox::createWithOneButton(const char* image, int width, int height) {
    return engine::createBy<zoxUIMessageBox>(
        [&](zoxUIMessageBox* box) { return box->initBox(image, width, height, 1); });
}

zoxUIMessageBox* zoxUIMessageBox::createWithInputBox(const std::string&, int) {
    return nullptr;
}

// Returns false when the background or a needed button is missing. The panel must get its size
// before initWithNode, which computes the button positions from it.
bool zoxUIMessageBox::initBox(const char* image, int width, int height, int buttons) {
    const BoxDefaults& defaults = boxDefaults();
    const char* background = image ? image : orNull(defaults.background);
    if (!background) {
        engine::logAt(engine::LogLevel::Warning, logtag::kKit,
                      "zoxUIMessageBox: no background image given or set");
        return false;
    }
    if (!initWithBackground(background, kBoxMask)) return false;
    setContentSize(engine::Director::getInstance()->getWinSize());
    // A -1 for either side leaves the panel at the size it was created with.
    if (width != -1 && height != -1) setBackgroundSize(float(width), float(height));
    zoxUiGlobalData* kit = zoxUiGlobalData::getInstance();
    // Shared kit state, set here so that a text title made afterwards comes out white at size 25.
    kit->m_fontColor = engine::Color3B(255, 255, 255);
    kit->m_fontSize = kMessageFontSize;

    auto makeButton = [](const std::array<std::string, 4>& images, const char* side) -> zoxUIButton* {
        zoxUIButton* button =
            zoxUIButton::create(orNull(images[0]), orNull(images[1]), orNull(images[2]), orNull(images[3]));
        if (!button)
            engine::logAt(engine::LogLevel::Warning, logtag::kKit,
                          "zoxUIMessageBox: the %s button images are not set or missing", side);
        return button;
    };
    engine::Vector<zoxUIButton*> list;
    m_leftBtn = makeButton(defaults.left, "left");
    if (!m_leftBtn) return false;
    m_leftBtn->setEndTouchCallback(
        engine::CallFuncN::create([this](engine::Node* button) { onLeftBtnClicked(button); }));
    m_leftBtn->setTag(0);
    list.pushBack(m_leftBtn);
    if (buttons == 2) {
        m_rightBtn = makeButton(defaults.right, "right");
        if (!m_rightBtn) return false;
        m_rightBtn->setEndTouchCallback(
            engine::CallFuncN::create([this](engine::Node* button) { onRightBtnClicked(button); }));
        m_rightBtn->setTag(1);
        m_leftBtn->setScale(kTwoButtonScale);
        m_rightBtn->setScale(kTwoButtonScale);
        list.pushBack(m_rightBtn);
    }
    initWithNode(list);
    return true;
}

// On a 400 x 420 panel one button sits at (200, 105) and two sit at x 100 and 300. Other counts
// would get no position of their own. The tag is the index, left to right.
void zoxUIMessageBox::initWithNode(const engine::Vector<zoxUIButton*>& buttons) {
    const engine::Size size = m_background->getContentSize();
    const size_t n = buttons.size();
    for (size_t i = 0; i < n; ++i) {
        zoxUIButton* button = buttons.at(i);
        if (n == 1) button->setPosition(size.width / 2, size.height / 4);
        if (n == 2) button->setPosition(size.width / 4 + float(i) * size.width / 2, size.height / 4);
        button->setPositionY(button->getPositionY() + float(m_btnSpaceY));
        button->setTag(int(i));
        m_buttons.pushBack(button);
        m_background->addChild(button);
    }
}

// With m_isPopAction off, hide removes the box at once and could free it, so keepAlive holds it
// until the action has fired. Hiding comes first, which lets the action show the box again.
void zoxUIMessageBox::onLeftBtnClicked(engine::Node*) {
    engine::RefPtr<zoxUIMessageBox> keepAlive(this);
    hide();
    LeftBtnTouchCallback.fire(this);
}

void zoxUIMessageBox::onRightBtnClicked(engine::Node*) {
    engine::RefPtr<zoxUIMessageBox> keepAlive(this);
    hide();
    RightBtnTouchCallback.fire(this);
}

// m_title still holds the old node while it leaves the panel, so passing the current title again
// simply places it anew.
void zoxUIMessageBox::setTitle(engine::Node* title) {
    if (m_title) m_title->removeFromParent();
    m_title = title;
    if (!title) {
        engine::logAt(engine::LogLevel::Warning, logtag::kKit, "zoxUIMessageBox: no title node");
        return;
    }
    const engine::Size size = m_background->getContentSize();
    title->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    if (auto* label = dynamic_cast<engine::Label*>(title)) {
        // Zero height leaves the label free to grow downwards as the text wraps.
        label->setDimensions(kTitleWidth * size.width, 0);
        label->setAlignment(engine::TextHAlignment::Center, engine::TextVAlignment::Center);
    }
    title->setScale(1.f);
    title->setPosition(0.5f * size.width, kTitleHeight * size.height + float(m_titelSpaceY));
    m_background->addChild(title);
}

void zoxUIMessageBox::setTitle(const std::string& text) {
    setTitle(zox_CreateLabel(text));
}

void zoxUIMessageBox::setLeftBtnScale(float scale) {
    if (m_leftBtn) m_leftBtn->setScale(scale);
}

void zoxUIMessageBox::setRightBtnScale(float scale) {
    if (m_rightBtn) m_rightBtn->setScale(scale);
}

void zoxUIMessageBox::initColor(const engine::Color4B& color) {
    initWithColor(color);
}

void zoxUIMessageBox::setLeftButtonStateImageWithEvent(int index, const std::string& image) {
    setImage(boxDefaults().left, index, image);
}

void zoxUIMessageBox::setRightButtonStateImageWithEvent(int index, const std::string& image) {
    setImage(boxDefaults().right, index, image);
}

void zoxUIMessageBox::setMessageBoxBackground(const std::string& image) {
    boxDefaults().background = image;
}

void zoxUIMessageBox::resetDefaults() {
    boxDefaults() = BoxDefaults{};
}

// Needs the left button's images set beforehand; otherwise creation fails and nothing is shown.
// The parent keeps the box alive after this returns.
void zoxShowMessageBox(const std::string& text) {
    zoxUIMessageBox* box = zoxUIMessageBox::createWithOneButton(kShowBoxImage, kShowBoxWidth, kShowBoxHeight);
    if (!box) return;
    box->setTitle(text);
    box->show(nullptr);
}
