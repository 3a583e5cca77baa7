/*
 * Gives scenes their input plumbing: listeners are created on entering the stage, forward to
 * virtual methods, and are removed again on leaving. The two touch flags are read on entry, so a
 * change made while the scene is on stage takes effect at the next entry. The handlers here do
 * nothing or decline the touch, leaving subclasses to override what they need. The background
 * colour layer is independent of this cycle and survives leaving and entering again.
 */
#include "CSceneEx.h"

#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"

#include <climits>

namespace {

// Shared by all scenes and read in the constructor; changing it leaves existing scenes as they
// are.
bool enableBgColor = false;

}  // namespace

void CSceneEx::setEnableBgColor(bool enable) {
    enableBgColor = enable;
}

bool CSceneEx::isEnableBgColor() {
    return enableBgColor;
}

CSceneEx::CSceneEx() {
    if (enableBgColor) setSceneBgColor(engine::Color4B{255, 255, 255, 255});
}

CSceneEx::~CSceneEx() = default;

void CSceneEx::setSceneBgColor(const engine::Color4B& color) {
    if (bgColorLayer_) {
        // An existing layer takes the red, green and blue parts; the alpha passed in counts just
        // when the layer is created.
        bgColorLayer_->setColor(engine::Color3B{color.r, color.g, color.b});
        return;
    }
    bgColorLayer_ = engine::LayerColor::create(color);
    // A failed creation leaves the pointer null, so the next call tries again.
    if (bgColorLayer_) addChild(bgColorLayer_, kBgColorZOrder);
}

void CSceneEx::removeBgColor() {
    if (!bgColorLayer_) return;
    bgColorLayer_->removeFromParent();
    // The tree may have held the last reference, so the pointer must be cleared; a later
    // setSceneBgColor() then creates a new layer.
    bgColorLayer_ = nullptr;
}

void CSceneEx::onEnter() {
    engine::Scene::onEnter();
    isActive_ = true;
    engine::EventDispatcher* dispatcher = getEventDispatcher();

    keyboardListener_ = engine::EventListenerKeyboard::create();
    // The lambdas call virtual methods, so a subclass's override receives the event without
    // registering anything itself.
    keyboardListener_->onKeyPressed = [this](engine::KeyCode key, engine::Event* event) {
        onKeyPressed(key, event);
    };
    keyboardListener_->onKeyReleased = [this](engine::KeyCode key, engine::Event* event) {
        onKeyReleased(key, event);
    };
    dispatcher->addEventListenerWithSceneGraphPriority(keyboardListener_, this);

    if (m_isEnableTouch) {
        touchListener_ = makeTouchListener(false);
        dispatcher->addEventListenerWithSceneGraphPriority(touchListener_, this);
    }
    if (m_isEnableTopTouch) {
        // Kept across visits: a scene that enters again reuses the node rather than stacking another.
        if (!topTouchNode_) {
            topTouchNode_ = engine::Node::create();
            // The lowest possible order puts this node beneath its siblings. Listeners with scene
            // graph priority are served from the front backwards, so this one gets the touches
            // that nodes in front of it have not swallowed.
            addChild(topTouchNode_, INT_MIN);
        }
        topTouchListener_ = makeTouchListener(true);
        dispatcher->addEventListenerWithSceneGraphPriority(topTouchListener_, topTouchNode_);
    }
}

void CSceneEx::onExit() {
    engine::EventDispatcher* dispatcher = getEventDispatcher();
    // The casts give the list one element type. The touch entries are null when their flag was off
    // on entry.
    for (engine::EventListener* listener : {static_cast<engine::EventListener*>(keyboardListener_),
                                            static_cast<engine::EventListener*>(touchListener_),
                                            static_cast<engine::EventListener*>(topTouchListener_)}) {
        if (listener) dispatcher->removeEventListener(listener);
    }
    // The scene holds no reference of its own to the listeners, so the pointers must not outlive
    // the removal; onEnter() makes new ones.
    keyboardListener_ = nullptr;
    touchListener_ = nullptr;
    topTouchListener_ = nullptr;
    engine::Scene::onExit();
    // Cleared last, so getIsActive() still answers true while the base class runs its exit.
    isActive_ = false;
}

engine::EventListenerTouchOneByOne* CSceneEx::makeTouchListener(bool top) {
    auto* listener = engine::EventListenerTouchOneByOne::create();
    // Swallowing applies to touches that the began handler claims by returning true; declined ones
    // travel on.
    listener->setSwallowTouches(true);
    if (top) {
        listener->onTouchBegan = [this](engine::Touch* t, engine::Event* e) { return top_touchBegin(t, e); };
        listener->onTouchMoved = [this](engine::Touch* t, engine::Event* e) { top_touchMoved(t, e); };
        listener->onTouchEnded = [this](engine::Touch* t, engine::Event* e) { top_touchEnded(t, e); };
    } else {
        listener->onTouchBegan = [this](engine::Touch* t, engine::Event* e) { return TouchBegin(t, e); };
        listener->onTouchMoved = [this](engine::Touch* t, engine::Event* e) { TouchMoved(t, e); };
        listener->onTouchEnded = [this](engine::Touch* t, engine::Event* e) { TouchEnded(t, e); };
    }
    return listener;
}

void CSceneEx::onKeyPressed(engine::KeyCode /*key*/, engine::Event* /*event*/) {}

// The hooks fire on release, so holding a key down does not trigger them repeatedly.
void CSceneEx::onKeyReleased(engine::KeyCode key, engine::Event* /*event*/) {
    if (key == engine::KeyCode::Menu) {
        onKeyMenu();
    } else if (key == engine::KeyCode::Back) {
        onkeyBack();
    }
}

bool CSceneEx::TouchBegin(engine::Touch* /*touch*/, engine::Event* /*event*/) {
    // Declining by default means that setting the flag alone blocks nothing; moved and ended
    // follow only a claimed touch.
    return false;
}
void CSceneEx::TouchMoved(engine::Touch* /*touch*/, engine::Event* /*event*/) {}
void CSceneEx::TouchEnded(engine::Touch* /*touch*/, engine::Event* /*event*/) {}
bool CSceneEx::top_touchBegin(engine::Touch* /*touch*/, engine::Event* /*event*/) {
    return false;
}
void CSceneEx::top_touchMoved(engine::Touch* /*touch*/, engine::Event* /*event*/) {}
void CSceneEx::top_touchEnded(engine::Touch* /*touch*/, engine::Event* /*event*/) {}

void CSceneEx::end() {
    engine::Director::getInstance()->end();
}
