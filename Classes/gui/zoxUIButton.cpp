/*
 * Builds the kit's push buttons and check boxes. The button factories turn images, colours or
 * given nodes into one node per state, and meet in build() and initWithNodes(), which hand both
 * nodes to an engine control. A touch released inside comes back to onTouchUpInside(), which plays
 * the shared sound and fires the callback. A check box works without such a control: it stacks two
 * touchable sprites, shows one of them, and lets each sprite's callback switch to the other before
 * the box's own callback fires.
 */
#include "gui/zoxUIButton.h"

#include <new>

#include "LogTags.h"
#include "engine/actions/InstantActions.h"
#include "engine/base/Log.h"
#include "engine/scene/LayerColor.h"
#include "gui/zoxFunctions.h"
#include "gui/zoxUiGlobalData.h"

// One sound shared by all buttons; while the name is empty, touches are silent.
std::string zoxUIButton::m_touchMusic;

namespace {

// zox_CreateSprite gives an unnamed empty sprite for an image it cannot find.
bool isMissing(const engine::Sprite* sprite, const std::string& name) {
    // The second test catches a sprite that carries the right name but has no texture to draw.
    return sprite->getName() != name || !sprite->getSpriteFrame()->getTexture();
}

engine::Sprite* imageSprite(const char* name, const char* role) {
    engine::Sprite* sprite = zox_CreateSprite(name);
    // A missing image is only logged here and the empty sprite stands in, so the button is still
    // built. The factories are stricter with the normal image and return null.
    if (isMissing(sprite, name))
        engine::logAt(engine::LogLevel::Warning, logtag::kKit, "zoxUIButton: no %s image \"%s\"", role, name);
    return sprite;
}

void addCentred(engine::Node* child, engine::Node* parent) {
    // Centring reads the parent's content size, so the parent needs its final size before this
    // call.
    zox_ToNodeCenter(child, parent);
    parent->addChild(child);
}

// Kit labels of the title, tinted in the kit colour.
engine::Label* titleLabel(const std::string& title) {
    engine::Label* label = zox_CreateLabel(title);
    if (label) label->setColor(zoxUiGlobalData::getInstance()->m_fontColor);
    return label;
}

}  // namespace

zoxUIButton* zoxUIButton::build(engine::Node* normal, engine::Node* down, engine::Node* normalTitle,
                                engine::Node* downTitle) {
    return engine::createBy<zoxUIButton>([&](zoxUIButton* button) {
        if (!button->init()) return false;
        // The titles are only remembered for the getters and position setters; the factories have
        // already added them to their state nodes.
        button->m_normalTitle = normalTitle;
        button->m_downTitle = downTitle;
        return button->initWithNodes(normal, down);
    });
}

// By default the callback's sender is the button itself.
zoxUIButton::zoxUIButton() : m_sender(this) {}

zoxUIButton* zoxUIButton::create(const char* normalImage, const char* downImage, const char* normalTitleImage,
                                 const char* downTitleImage) {
    // Null must stop here, because the calls below turn the name into a std::string, which cannot
    // be built from a null pointer.
    if (!normalImage || !*normalImage) {
        engine::logAt(engine::LogLevel::Warning, logtag::kKit, "zoxUIButton: no normal image given");
        return nullptr;
    }
    engine::Sprite* normal = zox_CreateSprite(normalImage);
    if (isMissing(normal, normalImage)) {
        engine::logAt(engine::LogLevel::Warning, logtag::kKit, "zoxUIButton: no normal image \"%s\"",
                      normalImage);
        return nullptr;
    }
    // Without a pressed image the normal one serves both states, but as a second sprite, since a
    // node can have only one parent.
    engine::Sprite* down = imageSprite(downImage ? downImage : normalImage, "pressed");
    engine::Sprite* normalTitle = nullptr;
    engine::Sprite* downTitle = nullptr;
    if (normalTitleImage) {
        normalTitle = imageSprite(normalTitleImage, "title");
        // The title hangs under its state sprite, so it shows and hides together with that state.
        addCentred(normalTitle, normal);
    }
    if (downTitleImage) {
        downTitle = imageSprite(downTitleImage, "title");
        addCentred(downTitle, down);
    }
    return build(normal, down, normalTitle, downTitle);
}

// The third node is ignored. With no titles stored, the title getters return null and the title
// position setters do nothing.
zoxUIButton* zoxUIButton::create(engine::Node* normal, engine::Node* down, engine::Node*) {
    return build(normal, down, nullptr, nullptr);
}

zoxUIButton* zoxUIButton::create(engine::Node* normal, engine::Node* down, const std::string& title) {
    // Tested here as well as in initWithNodes(), because the nodes are already used below to
    // centre the titles.
    if (!normal || !down) {
        engine::logAt(engine::LogLevel::Warning, logtag::kKit, "zoxUIButton: a state node is missing");
        return nullptr;
    }
    engine::Label* normalTitle = titleLabel(title);
    engine::Label* downTitle = titleLabel(title);
    if (normalTitle) addCentred(normalTitle, normal);
    if (downTitle) addCentred(downTitle, down);
    // Containers of one size, so that both states line up in the control.
    engine::Node* normalBox = engine::Node::create();
    engine::Node* downBox = engine::Node::create();
    normalBox->setContentSize(normal->getContentSize());
    downBox->setContentSize(normal->getContentSize());
    normalBox->addChild(normal);
    downBox->addChild(down);
    return build(normalBox, downBox, normalTitle, downTitle);
}

// Two plain colour rectangles become the state nodes and go through the text overload above, which
// adds the titles and the containers.
zoxUIButton* zoxUIButton::create(const engine::Color4B& normal, const engine::Color4B& down,
                                 const engine::Size& size, const std::string& title) {
    return create(engine::LayerColor::create(normal, size.width, size.height),
                  engine::LayerColor::create(down, size.width, size.height), title);
}

zoxUIButton* zoxUIButton::createWithFntTitle(const char* normalImage, const char* downImage,
                                             const std::string& title, const std::string& fntFile) {
    if (!normalImage || !*normalImage) {
        engine::logAt(engine::LogLevel::Warning, logtag::kKit, "zoxUIButton: no normal image given");
        return nullptr;
    }
    engine::Sprite* normal = zox_CreateSprite(normalImage);
    if (isMissing(normal, normalImage)) {
        engine::logAt(engine::LogLevel::Warning, logtag::kKit, "zoxUIButton: no normal image \"%s\"",
                      normalImage);
        return nullptr;
    }
    engine::Sprite* down = imageSprite(downImage ? downImage : normalImage, "pressed");
    zoxUiGlobalData* kit = zoxUiGlobalData::getInstance();
    const std::string previousFont = kit->m_fontName;
    // zox_CreateLabel takes its font from the kit, so the name is swapped for these two labels and
    // put back right after; otherwise later labels would get this font too.
    kit->m_fontName = fntFile;
    engine::Label* normalTitle = titleLabel(title);
    engine::Label* downTitle = titleLabel(title);
    kit->m_fontName = previousFont;
    if (normalTitle) addCentred(normalTitle, normal);
    if (downTitle) addCentred(downTitle, down);
    return build(normal, down, normalTitle, downTitle);
}

bool zoxUIButton::initWithNodes(engine::Node* normal, engine::Node* down) {
    if (!normal || !down) {
        engine::logAt(engine::LogLevel::Warning, logtag::kKit, "zoxUIButton: a state node is missing");
        return false;
    }
    m_normalNode = normal;
    m_downNode = down;
    m_controlButton = engine::ControlButton::create();
    if (!m_controlButton) return false;
    m_controlButton->setTitleNodeForState(normal, engine::Control::State::Normal);
    m_controlButton->setTitleNodeForState(down, engine::Control::State::Highlighted);
    // The normal node alone sets the button's size; a larger pressed node does not change it.
    setContentSize(normal->getContentSize());
    m_controlButton->addHandler(
        engine::Control::TouchUpInside,
        [this](engine::Ref*, engine::Control::EventType) { onTouchUpInside(); }, this);
    addChild(m_controlButton);
    return true;
}

void zoxUIButton::onTouchUpInside() {
    // Only the button's own flag is read, not those of its parents.
    if (!isVisible()) return;
    engine::RefPtr<zoxUIButton> keepAlive(this);  // the action may remove the button
    // The sound comes before the callback, so it is started even if the callback takes the button
    // away.
    if (m_isPlayTouchMusic && !m_touchMusic.empty()) zox_PlayEffect(m_touchMusic, false);
    EndTouchCallback.fire(m_sender);
}

// The control is made in initWithNodes(), so this and the zoom setter need a button that a factory
// has returned.
void zoxUIButton::setEnable(bool enable) {
    m_controlButton->setEnabled(enable);
}

void zoxUIButton::setZoomOnTouchDown(bool zoom) {
    m_controlButton->setZoomOnTouchDown(zoom);
}

// A title is a sprite or a label depending on the factory; the cast gives null for the other kind
// and when there is no title.
engine::Sprite* zoxUIButton::getNormalTitle() const {
    return dynamic_cast<engine::Sprite*>(m_normalTitle);
}
engine::Sprite* zoxUIButton::getDownTitle() const {
    return dynamic_cast<engine::Sprite*>(m_downTitle);
}
engine::Label* zoxUIButton::getNormalTitleLabel() const {
    return dynamic_cast<engine::Label*>(m_normalTitle);
}
engine::Label* zoxUIButton::getDownTitleLabel() const {
    return dynamic_cast<engine::Label*>(m_downTitle);
}

// The position is in the coordinates of the title's state node, and the pressed title has to be
// moved separately.
void zoxUIButton::setNormalTitlePosition(const engine::Vec2& position) {
    if (m_normalTitle) m_normalTitle->setPosition(position);
}

void zoxUIButton::setDownTitlePosition(const engine::Vec2& position) {
    if (m_downTitle) m_downTitle->setPosition(position);
}

void zoxUIButton::setSpriteEx(engine::Node*, engine::Node*) {}

void zoxUIButton::onExit() {
    engine::Node::onExit();
    // The button may leave the scene in the middle of a press. Zoom, highlight and scale are
    // undone here, or it could still look pressed when it is shown again.
    m_controlButton->stopActionByTag(engine::ControlButton::kZoomActionTag);
    m_controlButton->setHighlighted(false);
    m_controlButton->setScale(1.f);
}

// ---- check box ----

namespace {

zoxUICheckBox* buildBox(zoxUISpriteEx* unchecked, zoxUISpriteEx* checked) {
    if (!unchecked || !checked) {
        engine::logAt(engine::LogLevel::Warning, logtag::kKit, "zoxUICheckBox: a state sprite is missing");
        return nullptr;
    }
    return engine::createBy<zoxUICheckBox>(
        [&](zoxUICheckBox* box) { return box->init() && box->initWithNode(unchecked, checked); });
}

}  // namespace

zoxUICheckBox* zoxUICheckBox::create(const std::string& uncheckedFrame, const std::string& checkedFrame) {
    return buildBox(zoxUISpriteEx::create(uncheckedFrame), zoxUISpriteEx::create(checkedFrame));
}

zoxUICheckBox* zoxUICheckBox::createWithString(const std::string& unchecked, const std::string& checked) {
    return buildBox(zoxUISpriteEx::createWithString(unchecked), zoxUISpriteEx::createWithString(checked));
}

zoxUICheckBox* zoxUICheckBox::createWithNode(engine::Node* unchecked, engine::Node* checked) {
    // Tested before the nodes are wrapped, so createWitNode is not handed a null from here.
    if (!unchecked || !checked) {
        engine::logAt(engine::LogLevel::Warning, logtag::kKit, "zoxUICheckBox: a state node is missing");
        return nullptr;
    }
    return buildBox(zoxUISpriteEx::createWitNode(unchecked), zoxUISpriteEx::createWitNode(checked));
}

zoxUICheckBox* zoxUICheckBox::create() {
    // Both sprites start empty; updateImage() can give them pictures later.
    return buildBox(zoxUISpriteEx::create(), zoxUISpriteEx::create());
}

bool zoxUICheckBox::initWithNode(zoxUISpriteEx* unchecked, zoxUISpriteEx* checked) {
    if (!unchecked || !checked) return false;
    m_uncheckedSprite = unchecked;
    m_checkedSprite = checked;
    // The sprites are children of the box, so the box outlives their actions' calls.
    addChild(unchecked);
    // A tap on the unchecked sprite checks the box. The flag and both sprites change before the
    // callback fires, so the callback already sees the new state.
    unchecked->setEndTouchCallback(engine::CallFuncN::create([this](engine::Node*) {
        m_isChecked = true;
        m_checkedSprite->setVisible(true);
        m_uncheckedSprite->setVisible(false);
        EndTouchCallback.fire(this);
    }));
    setContentSize(unchecked->getContentSize());
    addChild(checked);
    // The reverse of the handler above. The two take turns, because each hides its own sprite and
    // shows the other.
    checked->setEndTouchCallback(engine::CallFuncN::create([this](engine::Node*) {
        m_isChecked = false;
        m_checkedSprite->setVisible(false);
        m_uncheckedSprite->setVisible(true);
        EndTouchCallback.fire(this);
    }));
    // Comes after both sprites are stored, because it sets the visibility of both; only the
    // unchecked one is left showing.
    setChecked(false);
    return true;
}

void zoxUICheckBox::setChecked(bool checked) {
    // Changes the state without firing EndTouchCallback, so that callback can itself call this
    // without starting a loop.
    m_isChecked = checked;
    m_checkedSprite->setVisible(checked);
    m_uncheckedSprite->setVisible(!checked);
}

void zoxUICheckBox::setTouchApped(const engine::Rect& append) {
    m_uncheckedSprite->m_touchAppendRect = append;
}

void zoxUICheckBox::updateImage(const std::string& uncheckedFrame, const std::string& checkedFrame) {
    // zox_GetSpriteFrame never returns null, so an unknown name leaves an empty picture. Which
    // sprite is visible does not change.
    m_uncheckedSprite->setSpriteFrame(zox_GetSpriteFrame(uncheckedFrame));
    m_checkedSprite->setSpriteFrame(zox_GetSpriteFrame(checkedFrame));
    // The new picture may have another size; the box follows the unchecked sprite, as in
    // initWithNode().
    setContentSize(m_uncheckedSprite->getContentSize());
}

void zoxUICheckBox::setFlippedX(bool flipped) {
    // Both sprites turn together, so the box faces the same way before and after a tap.
    m_uncheckedSprite->setFlippedX(flipped);
    m_checkedSprite->setFlippedX(flipped);
}
