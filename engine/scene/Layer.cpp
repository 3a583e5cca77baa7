/*
 * Sets up window-sized nodes: init runs the Node setup, then fitToWindow copies the window size
 * the director reports at that moment.
 */
#include "engine/scene/Layer.h"

#include "engine/scene/Director.h"

namespace engine {

Layer* Layer::create() {
    return createInstance<Layer>();
}

void fitToWindow(Node& node) {
    node.setIgnoreAnchorPointForPosition(true);
    node.setAnchorPoint(Vec2::anchorMiddle());
    node.setContentSize(Director::getInstance()->getWinSize());
}

bool Layer::init() {
    if (!Node::init()) return false;
    fitToWindow(*this);
    return true;
}

}  // namespace engine
