/*
 * Holds title and background nodes per control state and shows the pair that fits the current one.
 * setNode stores and parents a node, then calls needsLayout; the state setters of Control end in
 * the same needsLayout, which picks the nodes, sizes the button to them, hides the rest and
 * centres the shown ones. The maps hold references but the two current pointers are bare, so a
 * change to the maps must be followed by needsLayout.
 */
#include "engine/ui/ControlButton.h"

#include <algorithm>
#include <new>

#include "engine/actions/IntervalActions.h"

namespace engine {

ControlButton::ControlButton() {
    setAnchorPoint(Vec2::anchorMiddle());
}

ControlButton* ControlButton::create() {
    auto* button = new (std::nothrow) ControlButton();
    if (button && button->init()) {
        button->autorelease();
        return button;
    }
    delete button;
    return nullptr;
}

ControlButton* ControlButton::create(Node* title, Node* background) {
    ControlButton* button = create();
    if (!button) return nullptr;
    if (background) button->setBackgroundNodeForState(background, State::Normal);
    if (title) button->setTitleNodeForState(title, State::Normal);
    return button;
}

bool ControlButton::init() {
    return Control::init();
}

// One node may serve several states, so it must stay a child while an entry in either map still
// refers to it.
bool ControlButton::isUsed(Node* node) const {
    for (const auto& [state, n] : titles_)
        if (n.get() == node) return true;
    for (const auto& [state, n] : backgrounds_)
        if (n.get() == node) return true;
    return false;
}

void ControlButton::setNode(std::map<State, RefPtr<Node>>& nodes, Node* node, State state) {
    // This reference keeps the old node alive after its entry is erased. The count test avoids
    // creating an empty entry through operator[].
    RefPtr<Node> old = nodes.count(state) ? nodes[state] : RefPtr<Node>();
    if (old.get() == node) return;
    // Erased before isUsed is asked, so that the search finds just the other uses of the node.
    nodes.erase(state);
    if (old && !isUsed(old.get()) && old->getParent() == this) removeChild(old.get(), true);
    if (node) {
        // The map takes its reference before the node leaves its old parent, which may have held
        // the last one.
        nodes[state] = node;
        if (node->getParent() != this) {
            if (node->getParent()) node->removeFromParentAndCleanup(false);
            addChild(node, &nodes == &titles_ ? 1 : 0);
        }
    }
    needsLayout();
}

void ControlButton::setTitleNodeForState(Node* node, State state) {
    setNode(titles_, node, state);
}
void ControlButton::setBackgroundNodeForState(Node* node, State state) {
    setNode(backgrounds_, node, state);
}

Node* ControlButton::getTitleNodeForState(State state) const {
    auto it = titles_.find(state);
    if (it != titles_.end()) return it->second.get();
    it = titles_.find(State::Normal);
    return it != titles_.end() ? it->second.get() : nullptr;
}

Node* ControlButton::getBackgroundNodeForState(State state) const {
    auto it = backgrounds_.find(state);
    if (it != backgrounds_.end()) return it->second.get();
    it = backgrounds_.find(State::Normal);
    return it != backgrounds_.end() ? it->second.get() : nullptr;
}

// Falls back to the normal node when the state has none of its own, and to null when that is
// missing too.
Node* ControlButton::pick(const std::map<State, RefPtr<Node>>& nodes) const {
    auto it = nodes.find(getState());
    if (it == nodes.end()) it = nodes.find(State::Normal);
    return it != nodes.end() ? it->second.get() : nullptr;
}

void ControlButton::needsLayout() {
    currentTitle_ = pick(titles_);
    currentBackground_ = pick(backgrounds_);
    Size size;
    // Width and height are taken separately: an 80 x 30 title over a 100 x 20 background gives a
    // 100 x 30 button.
    for (Node* shown : {currentTitle_, currentBackground_}) {
        if (!shown) continue;
        Rect box = shown->getBoundingBox();
        size.width = std::max(size.width, box.size.width);
        size.height = std::max(size.height, box.size.height);
    }
    Node::setContentSize(size);
    auto place = [&](const std::map<State, RefPtr<Node>>& nodes, Node* current) {
        for (const auto& [state, node] : nodes) {
            // Nodes are compared by pointer, so one shared by the normal and highlighted states is
            // not hidden when either is current.
            if (node.get() != current) node->setVisible(false);
        }
        if (current) {
            current->setVisible(true);
            // Centre the node's box in the button whatever its anchor.
            Rect box = current->getBoundingBox();
            // In a button 100 wide, a box whose middle lies at x = 10 moves by 50 - 10 = 40.
            Vec2 shift = Vec2(size.width * 0.5f - box.getMidX(), size.height * 0.5f - box.getMidY());
            current->setPosition(current->getPosition() + shift);
        }
    };
    place(backgrounds_, currentBackground_);
    place(titles_, currentTitle_);
}

void ControlButton::setHighlighted(bool highlighted) {
    // Read before the base call overwrites the old value; without a real change no zoom starts.
    bool changed = highlighted != isHighlighted();
    Control::setHighlighted(highlighted);
    if (!changed || !zoomOnTouchDown_) return;
    // A zoom still running would go on changing the scale against the new one.
    stopActionByTag(kZoomActionTag);
    Action* zoom = ScaleTo::create(0.05f, highlighted ? kZoomScale : 1.f);
    zoom->setTag(kZoomActionTag);
    runAction(zoom);
}

}  // namespace engine
