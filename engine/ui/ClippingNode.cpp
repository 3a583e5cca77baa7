/*
 * Clips its children by drawing a separate stencil node into the renderer's stencil before them.
 * The stencil is not in children_, so enter, exit and cleanup are forwarded to it by hand, and
 * visit draws it explicitly.
 */
#include "engine/ui/ClippingNode.h"

#include <new>

#include "engine/scene/Renderer.h"
#include "engine/ui/DrawNode.h"

namespace engine {

ClippingNode* ClippingNode::create(Node* stencil) {
    auto* node = new (std::nothrow) ClippingNode();
    if (node && node->initWithStencil(stencil)) {
        node->autorelease();
        return node;
    }
    delete node;
    return nullptr;
}

bool ClippingNode::initWithStencil(Node* stencil) {
    if (!Node::init()) return false;
    setStencil(stencil);
    return true;
}

void ClippingNode::setStencil(Node* stencil) {
    if (stencil_ == stencil) return;
    // The old stencil must exit and clean up before reset, which may drop its last reference.
    if (stencil_ && stencil_->isRunning()) {
        stencil_->onExit();
        stencil_->cleanup();
    }
    stencil_.reset(stencil);
    if (stencil_ && isRunning() && !stencil_->isRunning()) {
        stencil_->onEnter();
        // This node's own call may already have passed, so a late stencil gets its call here.
        stencil_->onEnterTransitionDidFinish();
    }
}

void ClippingNode::onEnter() {
    Node::onEnter();
    if (stencil_ && !stencil_->isRunning()) stencil_->onEnter();
}

void ClippingNode::onEnterTransitionDidFinish() {
    Node::onEnterTransitionDidFinish();
    if (stencil_) stencil_->onEnterTransitionDidFinish();
}

void ClippingNode::onExit() {
    if (stencil_ && stencil_->isRunning()) stencil_->onExit();
    Node::onExit();
}

void ClippingNode::cleanup() {
    if (stencil_) stencil_->cleanup();
    Node::cleanup();
}

void ClippingNode::visit(Renderer& renderer, const AffineTransform& parentToWorld) {
    if (!isVisible()) return;
    const AffineTransform toWorld = getNodeToParentTransform().then(parentToWorld);
    auto visitChildren = [&] {
        for (size_t i = 0; i < children_.size(); ++i) children_.at(i)->visit(renderer, toWorld);
    };
    if (!stencil_) {
        visitChildren();
        return;
    }
    if (children_.empty()) return;
    // A lone stencil covers no more than its own rectangle, which spares the renderer the rest.
    Rect bounds;
    // Inverted content lies outside the rectangle, and a stencil's children may reach beyond it,
    // so neither case can be bounded.
    const bool bounded = !inverted_ && stencil_->getChildrenCount() == 0;
    if (bounded) {
        Rect local(Vec2(), stencil_->getContentSize());
        // Shapes may be drawn outside the content size, so their real bounds are used.
        if (auto* shapes = dynamic_cast<DrawNode*>(stencil_.get())) local = shapes->getDrawnBounds();
        bounds = stencil_->getNodeToParentTransform().then(toWorld).apply(local);
    }
    // The order is fixed: stencil, then content, then end. Nothing may return in between, or the
    // stencil stays open.
    renderer.beginStencil(bounded ? &bounds : nullptr, alphaThreshold_, inverted_);
    stencil_->visit(renderer, toWorld);
    renderer.beginStencilContent();
    visitChildren();
    renderer.endStencil();
}

}  // namespace engine
