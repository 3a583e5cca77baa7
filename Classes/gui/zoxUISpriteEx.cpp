/*
 * Turns touches on a sprite into press, move and release steps and fires a begin and an end action
 * from them. The create functions choose the frame, the child and whether the sprite grows, and a
 * missing frame still yields a sprite. A listener is registered on entering the stage or by
 * setTouchEnable, and in both touch modes its callbacks end in pressAt, moveAt, releaseAt or
 * cancelTouch. pressAt sets the inside, moved and pressed-frame flags that the later steps read,
 * so it has to come first. The resting scale and the normal frame name are stored apart from what
 * is on show, so that the resting look can be restored.
 */
#include "gui/zoxUISpriteEx.h"

#include <new>

#include "LogTags.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Log.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/SpriteFrameCache.h"
#include "gui/zoxFunctions.h"

std::string zoxUISpriteEx::m_touchMusic;

namespace {

constexpr float kScaleSeconds = 0.1f;
constexpr int kScaleActionTag = 0x5ca1e;

template <typename Init>
zoxUISpriteEx* build(Init&& init) {
    return engine::createBy<zoxUISpriteEx>([&](zoxUISpriteEx* sprite) { return init(sprite); });
}

// A frame that shows nothing stands for a missing image; the sprite is still built.
engine::SpriteFrame* frameOrLog(const std::string& name) {
    engine::SpriteFrame* frame = zox_GetSpriteFrame(name);
    if (!frame->getTexture())
        engine::logAt(engine::LogLevel::Warning, logtag::kKit, "zoxUISpriteEx: no frame or image \"%s\"",
                      name.c_str());
    return frame;
}

}  // namespace

// Actions get m_sender as their target; it is the sprite itself until someone sets the public
// field to another node.
zoxUISpriteEx::zoxUISpriteEx() : m_sender(this) {}

zoxUISpriteEx::~zoxUISpriteEx() {
    // A listener registered off stage (setTouchEnable) must not outlive the sprite.
    if (m_touchListener) getEventDispatcher()->removeEventListener(m_touchListener.get());
}

bool zoxUISpriteEx::initEmpty() {
    return engine::Sprite::initWithSpriteFrame(zox_EmptySpriteFrame());
}

// A null frame falls back to the empty one, so the two creators that work from a frame object
// still return a sprite when they have none.
bool zoxUISpriteEx::initWithFrame(engine::SpriteFrame* frame) {
    return frame ? engine::Sprite::initWithSpriteFrame(frame) : initEmpty();
}

zoxUISpriteEx* zoxUISpriteEx::create() {
    return build([](zoxUISpriteEx* s) { return s->initEmpty(); });
}

zoxUISpriteEx* zoxUISpriteEx::create(const std::string& frameName) {
    return build([&](zoxUISpriteEx* s) {
        if (!s->initWithFrame(frameOrLog(frameName))) return false;
        // Kept even when the image was missing. It is the frame a release goes back to, and a name
        // that isn't empty stops _initWithString from resizing the sprite to its label.
        s->m_normalFrameName = frameName;
        s->m_isScaleOnTouch = true;
        return true;
    });
}

zoxUISpriteEx* zoxUISpriteEx::create(const std::string& frameName, engine::Node* node) {
    if (!node) {
        engine::logAt(engine::LogLevel::Warning, logtag::kKit, "zoxUISpriteEx: no node to show on \"%s\"",
                      frameName.c_str());
        return nullptr;
    }
    zoxUISpriteEx* sprite = create(frameName);
    if (!sprite) return nullptr;
    zox_ToNodeCenter(node, sprite);
    sprite->addChild(node);
    return sprite;
}

zoxUISpriteEx* zoxUISpriteEx::create(const std::string& normalFrameName, const std::string& downFrameName) {
    return build([&](zoxUISpriteEx* s) {
        if (!s->initWithFrame(frameOrLog(normalFrameName))) return false;
        s->m_normalFrameName = normalFrameName;
        s->m_downFrameName = downFrameName;
        return true;
    });
}

zoxUISpriteEx* zoxUISpriteEx::createWithString(const std::string& text) {
    return build([&](zoxUISpriteEx* s) {
        if (!s->initEmpty()) return false;
        s->m_isScaleOnTouch = true;
        s->_initWithString(text);
        return true;
    });
}

zoxUISpriteEx* zoxUISpriteEx::createWitNode(engine::Node* node) {
    if (!node) {
        engine::logAt(engine::LogLevel::Warning, logtag::kKit, "zoxUISpriteEx: no node to wrap");
        return nullptr;
    }
    return build([node](zoxUISpriteEx* s) {
        if (!s->initEmpty()) return false;
        s->m_isScaleOnTouch = true;
        // The size has to be set before the centring, which places the node in the middle of this
        // sprite.
        s->setContentSize(node->getContentSize());
        zox_ToNodeCenter(node, s);
        s->addChild(node);
        return true;
    });
}

zoxUISpriteEx* zoxUISpriteEx::createWithSpriteFrameName(const std::string& frameName) {
    return build([&](zoxUISpriteEx* s) {
        engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance().getSpriteFrameByName(frameName);
        if (!frame)
            engine::logAt(engine::LogLevel::Warning, logtag::kKit, "zoxUISpriteEx: no cached frame \"%s\"",
                          frameName.c_str());
        if (!s->initWithFrame(frame)) return false;
        // The name is stored only for a cached frame, so a release won't look up one that was not
        // found.
        if (frame) s->m_normalFrameName = frameName;
        return true;
    });
}

zoxUISpriteEx* zoxUISpriteEx::createWithSpriteFrame(engine::SpriteFrame* frame) {
    if (!frame) engine::logAt(engine::LogLevel::Warning, logtag::kKit, "zoxUISpriteEx: no frame given");
    // No frame name is known here. Give the sprite one with setNormalSpriteFrame before using a
    // pressed frame, since release and cancel restore the normal frame by name.
    return build([frame](zoxUISpriteEx* s) { return s->initWithFrame(frame); });
}

// ---- text, frames, scale ----

void zoxUISpriteEx::_initWithString(const std::string& text) {
    if (!m_stringLabel) {
        m_stringLabel = zox_CreateLabel(text);
        if (!m_stringLabel) {
            engine::logAt(engine::LogLevel::Warning, logtag::kKit, "zoxUISpriteEx: no label for \"%s\"",
                          text.c_str());
            return;
        }
        addChild(m_stringLabel);
    } else {
        m_stringLabel->setString(text);
    }
    // Only a sprite without a normal frame takes the label's size; one with a frame keeps the
    // frame's size and just carries the text. The centring follows because it depends on the final
    // size.
    if (m_normalFrameName.empty()) setContentSize(m_stringLabel->getContentSize());
    zox_ToNodeCenter(m_stringLabel, this);
}

// Changes the text alone: the sprite's size, its hit rectangle and the label's position stay as
// they were, unlike in _initWithString.
void zoxUISpriteEx::setString(const std::string& text) {
    if (m_stringLabel) m_stringLabel->setString(text);
}

void zoxUISpriteEx::setNormalSpriteFrame(const std::string& name) {
    m_normalFrameName = name;
    setSpriteFrame(frameOrLog(name));
}

void zoxUISpriteEx::setDownSpriteFrame(const std::string& name) {
    m_downFrameName = name;
}

void zoxUISpriteEx::setScale(float scale) {
    engine::Sprite::setScale(scale);
    m_baseScale = scale;
}

void zoxUISpriteEx::setEnableGray(bool gray, bool) {
    m_isGray = gray;
}

engine::Rect zoxUISpriteEx::getTouchRect() const {
    const engine::Size& size = getContentSize();
    const engine::Rect& a = m_touchAppendRect;
    // With a 100 x 50 content box and an append rectangle of (10, 5, 20, 15) this gives origin
    // (-10, -5) and size 130 x 70, so it spans x from -10 to 120 and y from -5 to 65.
    return engine::Rect(-a.origin.x, -a.origin.y, size.width + a.origin.x + a.size.width,
                        size.height + a.origin.y + a.size.height);
}

bool zoxUISpriteEx::parentVisible(const engine::Node* node) {
    return node && node->getParent() && node->getParent()->isVisible();
}

// ---- listener ----

void zoxUISpriteEx::regTouchEvent() {
    engine::EventListener* listener = nullptr;
    if (m_touchMode == 0) {
        auto* oneByOne = engine::EventListenerTouchOneByOne::create();
        // Read only here, so a change to m_isSwallowTouches counts from the next registration.
        oneByOne->setSwallowTouches(m_isSwallowTouches);
        oneByOne->onTouchBegan = [this](engine::Touch* t, engine::Event* e) { return TouchBegin(t, e); };
        oneByOne->onTouchMoved = [this](engine::Touch* t, engine::Event* e) { TouchMoved(t, e); };
        oneByOne->onTouchEnded = [this](engine::Touch* t, engine::Event* e) { TouchEnded(t, e); };
        oneByOne->onTouchCancelled = [this](engine::Touch*, engine::Event*) { cancelTouch(); };
        listener = oneByOne;
    } else if (m_touchMode == 1) {
        auto* allAtOnce = engine::EventListenerTouchAllAtOnce::create();
        allAtOnce->onTouchesBegan = [this](const std::vector<engine::Touch*>& t, engine::Event* e) {
            TouchesBegan(t, e);
        };
        allAtOnce->onTouchesMoved = [this](const std::vector<engine::Touch*>& t, engine::Event* e) {
            TouchesMoved(t, e);
        };
        allAtOnce->onTouchesEnded = [this](const std::vector<engine::Touch*>& t, engine::Event* e) {
            TouchesEnded(t, e);
        };
        allAtOnce->onTouchesCancelled = [this](const std::vector<engine::Touch*>&, engine::Event*) {
            cancelTouch();
        };
        listener = allAtOnce;
    }
    if (!listener) return;
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
    // Only one listener is tracked. That is why setTouchEnable drops the old one before
    // registering and onEnter first checks that there is none.
    m_touchListener = listener;
}

void zoxUISpriteEx::dropListener() {
    if (m_touchListener) getEventDispatcher()->removeEventListener(m_touchListener.get());
    m_touchListener.reset();
}

void zoxUISpriteEx::setTouchEnable(bool enable) {
    // The flag starts out true, so enabling a fresh sprite ends here and onEnter does the
    // registering. The check also keeps repeated calls from adding a second listener.
    if (enable == m_isTouchEnable) return;
    m_isTouchEnable = enable;
    dropListener();
    if (enable) regTouchEvent();
}

void zoxUISpriteEx::onEnter() {
    engine::Sprite::onEnter();
    // A listener may already exist if setTouchEnable registered it off stage; a second one would
    // handle each touch twice.
    if (m_isTouchEnable && !m_touchListener) regTouchEvent();
}

void zoxUISpriteEx::onExit() {
    // Removes whatever listeners are tied to this sprite, not just the tracked one.
    // m_isTouchEnable is left alone, so the next onEnter registers again with the touch mode and
    // swallow flag of that moment.
    getEventDispatcher()->removeEventListenersForTarget(this);
    m_touchListener.reset();
    engine::Sprite::onExit();
}

// ---- touch entries ----

bool zoxUISpriteEx::TouchBegin(engine::Touch* touch, engine::Event*) {
    // This entry asks isVisibleInScene, while the all-at-once entries use parentVisible, which
    // looks no further than the direct parent.
    if (!m_isEnabled || !isVisibleInScene(this)) return false;
    return pressAt(convertToNodeSpace(touch->getLocation()));
}

void zoxUISpriteEx::TouchMoved(engine::Touch* touch, engine::Event*) {
    moveAt(convertToNodeSpace(touch->getLocation()), convertToNodeSpace(touch->getPreviousLocation()));
}

void zoxUISpriteEx::TouchEnded(engine::Touch* touch, engine::Event*) {
    releaseAt(convertToNodeSpace(touch->getLocation()));
}

void zoxUISpriteEx::TouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event*) {
    if (touches.empty() || !parentVisible(this) || !m_isEnabled) return;
    // The result is dropped because this kind of listener has no touch to claim; m_isTouchInside
    // tells the later steps whether the press was ours.
    pressAt(convertToNodeSpace(touches.front()->getLocation()));
}

void zoxUISpriteEx::TouchesMoved(const std::vector<engine::Touch*>& touches, engine::Event* event) {
    if (touches.empty() || !parentVisible(this) || !m_isEnabled) return;
    // Goes through the virtual one-by-one entry, so a subclass overriding TouchMoved sees these
    // touches too.
    TouchMoved(touches.front(), event);
}

void zoxUISpriteEx::TouchesEnded(const std::vector<engine::Touch*>& touches, engine::Event* event) {
    if (touches.empty() || !parentVisible(this) || !m_isEnabled) return;
    TouchEnded(touches.front(), event);
}

// ---- press, move, release ----

void zoxUISpriteEx::scaleTo(float scale) {
    // The tag lets a new scale step replace the running one without stopping the sprite's other
    // actions. Two at once would both drive the scale.
    stopActionByTag(kScaleActionTag);
    engine::Action* action = engine::ScaleTo::create(kScaleSeconds, scale);
    action->setTag(kScaleActionTag);
    runAction(action);
}

bool zoxUISpriteEx::pressAt(const engine::Vec2& point) {
    if (!isVisible() || !m_isEnabled) return false;
    // Each press starts from clean flags, because an ended touch can leave m_isMoved or
    // m_isDownFrameShown set.
    m_isMoved = false;
    m_isDownFrameShown = false;
    m_isTouchInside = getTouchRect().containsPoint(point);
    if (m_isTouchInside) {
        // Added to the resting scale, not multiplied: at 0.5 with a delta of 0.2 the sprite grows
        // to 0.7, and a release brings it back to 0.5.
        if (m_isScaleOnTouch) scaleTo(m_baseScale + m_touchScaleDelta);
        if (!m_downFrameName.empty()) {
            m_isDownFrameShown = true;
            setSpriteFrame(frameOrLog(m_downFrameName));
        }
        engine::RefPtr<zoxUISpriteEx> keepAlive(this);  // the action may remove us
        BeginTouchCallback.fire(m_sender);
    }
    return m_isTouchInside;
}

void zoxUISpriteEx::moveAt(const engine::Vec2& current, const engine::Vec2& previous) {
    if (!isVisible() || !m_isEnabled) return;
    // Measures one step, not the whole path. With the limit at 30, three steps of 20 still count
    // as a clean press and a single step of 31 does not. The flag stays set until the next press.
    if (current.distance(previous) > static_cast<float>(m_allowTouchMoveDis)) m_isMoved = true;
    // Leaving is final: once the touch has been outside, sliding back in does not make it count
    // again.
    if (m_isTouchInside) m_isTouchInside = getTouchRect().containsPoint(current);
}

void zoxUISpriteEx::releaseAt(const engine::Vec2& point) {
    if (!isVisible() || !m_isEnabled) return;
    // The look is restored before the checks below, so it also comes back after a release that
    // fires nothing.
    if (m_isScaleOnTouch) scaleTo(m_baseScale);
    if (!m_normalFrameName.empty() && m_isDownFrameShown) setSpriteFrame(frameOrLog(m_normalFrameName));
    if (!m_isTouchInside || m_isMoved) return;
    // The end action may drop the last reference to the sprite, and m_isTouchInside is still
    // written after it.
    engine::RefPtr<zoxUISpriteEx> keepAlive(this);
    // The release point is tested again because it can differ from the last move.
    if (getTouchRect().containsPoint(point)) {
        if (m_isPlayTouchMusic) {
            // The sprite's own sound wins over the shared one; with both empty it stays silent.
            const std::string& sound = !m_touchMusicName.empty() ? m_touchMusicName : m_touchMusic;
            if (!sound.empty()) zox_PlayEffect(sound, false);
        }
        EndTouchCallback.fire(m_sender);
    }
    m_isTouchInside = false;
}

// Skips the hidden and disabled checks of the other steps, so a sprite hidden or disabled during a
// press still gets its normal frame back.
void zoxUISpriteEx::cancelTouch() {
    if (m_isScaleOnTouch && m_isTouchInside) scaleTo(m_baseScale);
    if (!m_normalFrameName.empty() && m_isDownFrameShown) setSpriteFrame(frameOrLog(m_normalFrameName));
    m_isDownFrameShown = false;
    m_isTouchInside = false;
}
