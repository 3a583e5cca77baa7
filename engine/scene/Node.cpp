/*
 * Keeps a tree of positioned, drawable objects in which a parent holds its children sorted by z
 * order and a child points back with a plain pointer. Entering, leaving and drawing go down the
 * tree, while world positions and the physics world are found by going up it. Being in a running
 * tree decides whether timers, actions and listeners advance: onEnter resumes them, onExit pauses
 * them and cleanup drops them. Callbacks may change the tree meanwhile, so the loops that enter,
 * exit or remove children work on a copy of the list and recheck the parent.
 */
#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>

#include "engine/actions/Action.h"
#include "engine/actions/ActionManager.h"
#include "engine/base/Log.h"
#include "engine/base/Scheduler.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/Touch.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace {
constexpr const char* kLogTag = "Scene";
}  // namespace

namespace engine {
namespace {

uint64_t nextArrival() {
    static uint64_t arrival = 0;
    return ++arrival;
}

constexpr float kDegreesToRadians = 3.14159265358979323846f / 180.f;

// 255 acts as one, so a white or opaque parent changes nothing; the division truncates, so 200 by
// 200 gives 156.
uint8_t multiply(uint8_t value, uint8_t by) {
    return static_cast<uint8_t>(value * by / 255);
}

Color3B multiply(const Color3B& color, const Color3B& by) {
    return {multiply(color.r, by.r), multiply(color.g, by.g), multiply(color.b, by.b)};
}

}  // namespace

Node::Node() = default;

Node* Node::create() {
    return createInstance<Node>();
}

bool Node::init() {
    return true;
}

Node::~Node() {
    // Children can outlive this node when something else holds them, so their plain back pointers
    // are cleared.
    for (Node* child : children_) child->parent_ = nullptr;
    if (physicsBody_) {
        leavePhysicsWorld();
        physicsBody_->node_ = nullptr;
    }
    // Timers and listeners hold no reference to their target: forget them with it.
    Director* director = Director::getInstance();
    director->getScheduler()->unscheduleAllForTarget(this);
    director->getEventDispatcher()->removeEventListenersForTarget(this);
}

Scheduler* Node::getScheduler() const {
    return Director::getInstance()->getScheduler();
}
ActionManager* Node::getActionManager() const {
    return Director::getInstance()->getActionManager();
}
EventDispatcher* Node::getEventDispatcher() const {
    return Director::getInstance()->getEventDispatcher();
}

// ---- tree ----

void Node::insertChild(Node* child) {
    // A fresh number on every insertion, so a node moved by setLocalZOrder counts as the newest
    // among its equals.
    child->orderOfArrival_ = nextArrival();
    const auto& items = children_.data();
    // After every child of lower or equal z: equal z keeps arrival order.
    auto pos = std::upper_bound(items.begin(), items.end(), child->localZOrder_,
                                [](int z, const Node* n) { return z < n->localZOrder_; });
    children_.insert(static_cast<size_t>(pos - items.begin()), child);
}

void Node::addChild(Node* child) {
    addChild(child, child ? child->getLocalZOrder() : 0);
}

void Node::addChild(Node* child, int localZOrder) {
    if (!child) return;
    if (child->parent_) {
        logAt(LogLevel::Warning, kLogTag, "Node::addChild: the child already has a parent");
        return;
    }
    if (child == this) {
        logAt(LogLevel::Error, kLogTag, "Node::addChild: a node cannot be its own child");
        return;
    }
    child->localZOrder_ = localZOrder;
    insertChild(child);
    child->parent_ = this;
    child->markTransformDirty();
    // Inherited colour and opacity are settled before onEnter, so the child's own code sees the
    // mixed values there.
    child->updateDisplayedColor(cascadeColor_ ? displayedColor_ : Color3B::white());
    child->updateDisplayedOpacity(cascadeOpacity_ ? displayedOpacity_ : 255);
    // In a parent that is not running, the child waits for the parent's onEnter instead.
    if (running_) {
        child->onEnter();
        // It may have been removed again inside its own onEnter.
        if (child->parent_ == this && child->running_) child->onEnterTransitionDidFinish();
    }
}

void Node::addChild(Node* child, int localZOrder, int tag) {
    if (child) child->setTag(tag);
    addChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder, const std::string& name) {
    if (child) child->setName(name);
    addChild(child, localZOrder);
}

void Node::detachChild(Node* child, bool cleanup) {
    // The list may hold the last reference, and child is still used after the callbacks below.
    RefPtr<Node> keep(child);
    // Leaves while parent_ is still set, so the child's own onExit code can still reach its
    // parent.
    if (running_ && child->running_) child->onExit();
    if (cleanup) child->cleanup();
    // onExit or cleanup may have detached it already.
    if (child->parent_ != this) return;
    child->parent_ = nullptr;
    child->updateDisplayedColor(Color3B::white());
    child->updateDisplayedOpacity(255);
    children_.eraseObject(child);
}

void Node::removeChild(Node* child, bool cleanup) {
    if (!child || child->parent_ != this) return;
    detachChild(child, cleanup);
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* child = getChildByTag(tag)) removeChild(child, cleanup);
}

void Node::removeChildByName(const std::string& name, bool cleanup) {
    if (Node* child = getChildByName(name)) removeChild(child, cleanup);
}

void Node::removeAllChildrenWithCleanup(bool cleanup) {
    Vector<Node*> snapshot = children_;
    for (Node* child : snapshot) {
        if (child->parent_ == this) detachChild(child, cleanup);
    }
}

void Node::removeFromParentAndCleanup(bool cleanup) {
    if (parent_) parent_->removeChild(this, cleanup);
}

Node* Node::getChildByTag(int tag) const {
    for (Node* child : children_) {
        if (child->getTag() == tag) return child;
    }
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    for (Node* child : children_) {
        if (child->getName() == name) return child;
    }
    return nullptr;
}

void Node::setLocalZOrder(int z) {
    if (!parent_) {
        localZOrder_ = z;
        return;
    }
    Node* parent = parent_;
    // Erasing can drop the last reference, so this one keeps the node alive until it is back in
    // the list.
    RefPtr<Node> keep(this);
    parent->children_.eraseObject(this);
    localZOrder_ = z;
    // The list is ordered by z, so the node is put back at its new place; with an unchanged z it
    // still moves after its equals.
    parent->insertChild(this);
}

void Node::reorderChild(Node* child, int localZOrder) {
    if (child && child->parent_ == this) child->setLocalZOrder(localZOrder);
}

// ---- geometry ----

void Node::setPosition(const Vec2& position) {
    position_ = position;
    markTransformDirty();
}

void Node::setAnchorPoint(const Vec2& anchor) {
    anchorPoint_ = anchor;
    markTransformDirty();
}

// For a 200x100 node, anchor (0.5, 0.5) gives (100, 50).
Vec2 Node::getAnchorPointInPoints() const {
    return {anchorPoint_.x * contentSize_.width, anchorPoint_.y * contentSize_.height};
}

void Node::setIgnoreAnchorPointForPosition(bool ignore) {
    ignoreAnchor_ = ignore;
    markTransformDirty();
}

void Node::setContentSize(const Size& size) {
    contentSize_ = size;
    markTransformDirty();
}

void Node::setScale(float scale) {
    scaleX_ = scaleY_ = scale;
    markTransformDirty();
}

void Node::setScale(float scaleX, float scaleY) {
    setScaleX(scaleX);
    setScaleY(scaleY);
}

void Node::setScaleX(float scaleX) {
    scaleX_ = scaleX;
    markTransformDirty();
}

void Node::setScaleY(float scaleY) {
    scaleY_ = scaleY;
    markTransformDirty();
}

void Node::setRotation(float degrees) {
    rotation_ = degrees;
    markTransformDirty();
}

void Node::setSkewX(float degrees) {
    skewX_ = degrees;
    markTransformDirty();
}

void Node::setSkewY(float degrees) {
    skewY_ = degrees;
    markTransformDirty();
}

// Applies scale about the anchor first, then skew, rotation and position, and caches the result
// until a setter marks it dirty. For a 100x50 node with anchor (0.5, 0.5), scale 2 and position
// (300, 200), the offset is (-100, -50) + (300, 200) = (200, 150).
AffineTransform Node::getNodeToParentTransform() const {
    if (!transformDirty_) return transform_;
    // Getters, not fields: a subclass may override them.
    const Vec2 anchor = getAnchorPointInPoints();
    const float sx = getScaleX(), sy = getScaleY();
    AffineTransform t{sx, 0.f, 0.f, sy, -sx * anchor.x, -sy * anchor.y};
    if (getSkewX() != 0.f || getSkewY() != 0.f) {
        t = t.then({1.f, std::tan(getSkewY() * kDegreesToRadians), std::tan(getSkewX() * kDegreesToRadians),
                    1.f, 0.f, 0.f});
    }
    if (getRotation() != 0.f) {
        const float radians = getRotation() * kDegreesToRadians;
        const float c = std::cos(radians), s = std::sin(radians);
        t = t.then({c, -s, s, c, 0.f, 0.f});  // clockwise in y-up space
    }
    Vec2 offset = getPosition();
    // Adding the anchor back makes position place the unscaled origin, while scale and rotation
    // still pivot on the anchor; the example above moves to (250, 175).
    if (isIgnoreAnchorPointForPosition()) offset += anchor;
    t.tx += offset.x;
    t.ty += offset.y;
    transform_ = t;
    transformDirty_ = false;
    return t;
}

// Recomputed by walking to the root on each call, because only the step to the parent is cached.
AffineTransform Node::getNodeToWorldTransform() const {
    AffineTransform t = getNodeToParentTransform();
    for (const Node* p = parent_; p; p = p->parent_) t = t.then(p->getNodeToParentTransform());
    return t;
}

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const {
    return getWorldToNodeTransform().apply(worldPoint);
}

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const {
    return getNodeToWorldTransform().apply(nodePoint);
}

// Measured from the anchor point: in a 100x100 node with a centred anchor, the node-space centre
// (50, 50) becomes (0, 0).
Vec2 Node::convertToNodeSpaceAR(const Vec2& worldPoint) const {
    return convertToNodeSpace(worldPoint) - getAnchorPointInPoints();
}

Vec2 Node::convertToWorldSpaceAR(const Vec2& nodePoint) const {
    return convertToWorldSpace(nodePoint + getAnchorPointInPoints());
}

Vec2 Node::convertTouchToNodeSpace(const Touch* touch) const {
    return touch ? convertToNodeSpace(touch->getLocation()) : Vec2();
}

Vec2 Node::convertTouchToNodeSpaceAR(const Touch* touch) const {
    return touch ? convertToNodeSpaceAR(touch->getLocation()) : Vec2();
}

Rect Node::getBoundingBox() const {
    return getNodeToParentTransform().apply(Rect(Vec2(), getContentSize()));
}

Rect Node::getWorldBoundingBox() const {
    return getNodeToWorldTransform().apply(Rect(Vec2(), getContentSize()));
}

// The point is brought into node space, so the test follows the node's rotation and scale, and a
// hidden ancestor makes it fail.
bool Node::hitTest(const Vec2& worldPoint) const {
    return isVisibleInTree() && Rect(Vec2(), getContentSize()).containsPoint(convertToNodeSpace(worldPoint));
}

bool Node::isVisibleInTree() const {
    for (const Node* n = this; n; n = n->parent_) {
        if (!n->isVisible()) return false;
    }
    return true;
}

// ---- appearance ----

void Node::setColor(const Color3B& color) {
    color_ = color;
    // White stands for a parent that passes nothing on, as multiplying by it keeps color_.
    updateDisplayedColor(parent_ && parent_->isCascadeColorEnabled() ? parent_->getDisplayedColor()
                                                                     : Color3B::white());
}

void Node::setOpacity(uint8_t opacity) {
    opacity_ = opacity;
    updateDisplayedOpacity(parent_ && parent_->isCascadeOpacityEnabled() ? parent_->getDisplayedOpacity()
                                                                         : 255);
}

// Passes the mixed colour down until a node with cascading off; children below that were given
// white and need no update.
void Node::updateDisplayedColor(const Color3B& parentColor) {
    displayedColor_ = multiply(color_, parentColor);
    if (!cascadeColor_) return;
    for (Node* child : children_) child->updateDisplayedColor(displayedColor_);
}

void Node::updateDisplayedOpacity(uint8_t parentOpacity) {
    displayedOpacity_ = multiply(opacity_, parentOpacity);
    if (!cascadeOpacity_) return;
    for (Node* child : children_) child->updateDisplayedOpacity(displayedOpacity_);
}

void Node::setCascadeColorEnabled(bool enabled) {
    if (cascadeColor_ == enabled) return;
    cascadeColor_ = enabled;
    const Color3B passed = enabled ? displayedColor_ : Color3B::white();
    for (Node* child : children_) child->updateDisplayedColor(passed);
}

void Node::setCascadeOpacityEnabled(bool enabled) {
    if (cascadeOpacity_ == enabled) return;
    cascadeOpacity_ = enabled;
    const uint8_t passed = enabled ? displayedOpacity_ : 255;
    for (Node* child : children_) child->updateDisplayedOpacity(passed);
}

// ---- life cycle ----

void Node::onEnter() {
    // Set before the children are entered: a child that a sibling's onEnter removes and adds again
    // has then already entered through addChild, and the running_ test below keeps it from
    // entering twice.
    running_ = true;
    resume();
    enterPhysicsWorld();
    Vector<Node*> snapshot = children_;
    for (Node* child : snapshot) {
        if (child->parent_ == this && !child->running_) child->onEnter();
    }
}

void Node::onEnterTransitionDidFinish() {
    Vector<Node*> snapshot = children_;
    for (Node* child : snapshot) {
        if (child->parent_ == this) child->onEnterTransitionDidFinish();
    }
}

void Node::onExit() {
    // Timers and actions are paused, not dropped, so a node removed without cleanup carries on
    // when it enters again.
    pause();
    running_ = false;
    leavePhysicsWorld();
    Vector<Node*> snapshot = children_;
    for (Node* child : snapshot) {
        if (child->parent_ == this && child->running_) child->onExit();
    }
}

// Drops rather than pauses, for the whole subtree whether running or not.
void Node::cleanup() {
    stopAllActions();
    unscheduleAllCallbacks();
    getEventDispatcher()->removeEventListenersForTarget(this);
    Vector<Node*> snapshot = children_;
    for (Node* child : snapshot) child->cleanup();
}

// ---- actions ----

Action* Node::runAction(Action* action) {
    if (!action) return nullptr;
    // An action given to a node outside a running tree starts paused, and the resume in onEnter
    // sets it going.
    getActionManager()->addAction(action, this, !running_ || paused_);
    return action;
}

void Node::stopAllActions() {
    getActionManager()->removeAllActionsFromTarget(this);
}
void Node::stopAction(Action* action) {
    getActionManager()->removeAction(action);
}
void Node::stopActionByTag(int tag) {
    getActionManager()->removeActionByTag(tag, this);
}
void Node::stopAllActionsByTag(int tag) {
    getActionManager()->removeAllActionsByTag(tag, this);
}
Action* Node::getActionByTag(int tag) const {
    return getActionManager()->getActionByTag(tag, this);
}
size_t Node::getNumberOfRunningActions() const {
    return getActionManager()->getNumberOfRunningActionsInTarget(this);
}

// ---- timers ----

void Node::scheduleUpdateWithPriority(int priority) {
    // The callback holds a plain this, which is why the destructor unschedules everything for the
    // node.
    getScheduler()->scheduleUpdate(this, priority, !running_ || paused_, [this](float dt) { update(dt); });
}

void Node::unscheduleUpdate() {
    getScheduler()->unscheduleUpdate(this);
}

void Node::update(float) {}

void Node::schedule(std::function<void(float)> callback, float interval, unsigned int repeat, float delay,
                    const std::string& key) {
    getScheduler()->schedule(std::move(callback), this, interval, repeat, delay, !running_ || paused_, key);
}

void Node::schedule(std::function<void(float)> callback, float interval, const std::string& key) {
    schedule(std::move(callback), interval, Scheduler::kRepeatForever, 0.f, key);
}

void Node::scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key) {
    // A repeat count of 0 means a single call; the wait is carried by delay, not by the interval.
    schedule(std::move(callback), 0.f, 0, delay, key);
}

void Node::unschedule(const std::string& key) {
    getScheduler()->unschedule(key, this);
}

bool Node::isScheduled(const std::string& key) const {
    return getScheduler()->isScheduled(key, this);
}

void Node::unscheduleAllCallbacks() {
    getScheduler()->unscheduleAllForTarget(this);
}

void Node::pause() {
    // Kept so that timers and actions added later start paused too. Children are not touched.
    paused_ = true;
    getScheduler()->pauseTarget(this);
    getActionManager()->pauseTarget(this);
    getEventDispatcher()->pauseEventListenersForTarget(this);
}

void Node::resume() {
    paused_ = false;
    getScheduler()->resumeTarget(this);
    getActionManager()->resumeTarget(this);
    getEventDispatcher()->resumeEventListenersForTarget(this);
}

// ---- physics ----

void Node::setPhysicsBody(PhysicsBody* body) {
    if (body == physicsBody_.get()) return;
    RefPtr<PhysicsBody> keep(body);  // its other node may hold the last reference
    // A body belongs to one node at a time, so the former node lets go of it first; that nested
    // call gets null and goes no deeper.
    if (body && body->node_) body->node_->setPhysicsBody(nullptr);
    if (physicsBody_) {
        leavePhysicsWorld();
        physicsBody_->node_ = nullptr;
    }
    physicsBody_.reset(body);
    if (!body) return;
    body->node_ = this;
    if (running_) enterPhysicsWorld();
}

void Node::enterPhysicsWorld() {
    if (!physicsBody_) return;
    // The world belongs to the scene at the root; under any other root, or a scene without
    // physics, the body is not added to a world.
    const Node* root = this;
    while (root->parent_) root = root->parent_;
    auto* scene = dynamic_cast<const Scene*>(root);
    if (PhysicsWorld* world = scene ? scene->getPhysicsWorld() : nullptr) world->addBody(physicsBody_.get());
}

void Node::leavePhysicsWorld() {
    // Asks the body for its world rather than the tree, so this works when the node's parent link
    // is already gone.
    if (physicsBody_ && physicsBody_->getWorld()) physicsBody_->getWorld()->removeBody(physicsBody_.get());
}

// ---- drawing ----

void Node::visit(Renderer& renderer, const AffineTransform& parentToWorld) {
    if (!isVisible()) return;
    const AffineTransform toWorld = getNodeToParentTransform().then(parentToWorld);
    // Relies on children_ being sorted by z: with children at -1, 0 and 3, the one at -1 is drawn,
    // then this node, then 0 and 3 on top.
    size_t i = 0;
    for (; i < children_.size() && children_.at(i)->getLocalZOrder() < 0; ++i)
        children_.at(i)->visit(renderer, toWorld);
    draw(renderer, toWorld);
    for (; i < children_.size(); ++i) children_.at(i)->visit(renderer, toWorld);
}

void Node::draw(Renderer&, const AffineTransform&) {}

}  // namespace engine
