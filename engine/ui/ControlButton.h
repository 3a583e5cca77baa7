#pragma once

#include <map>

#include "engine/base/Ref.h"
#include "engine/ui/Control.h"

namespace engine {

// A push button: per state a title node and a background node (any nodes: sprites, labels,
// nine-slices, colour layers). The nodes of the current state show, centred in the button; a
// state without its own node shows the normal one. The content size is the largest of the shown
// nodes. With zoom on touch down the button grows to 1.1 while highlighted. Anchor: the centre.
class ControlButton : public Control {
public:
    static constexpr int kZoomActionTag = 0x2b7e;
    static constexpr float kZoomScale = 1.1f;

    static ControlButton* create();
    static ControlButton* create(Node* title, Node* background);
    bool init() override;

    void setTitleNodeForState(Node* node, State state);
    Node* getTitleNodeForState(State state) const;
    void setBackgroundNodeForState(Node* node, State state);
    Node* getBackgroundNodeForState(State state) const;
    // What shows now.
    Node* getCurrentTitleNode() const { return currentTitle_; }
    Node* getCurrentBackgroundNode() const { return currentBackground_; }

    void setZoomOnTouchDown(bool zoom) { zoomOnTouchDown_ = zoom; }
    bool getZoomOnTouchDown() const { return zoomOnTouchDown_; }

    void setHighlighted(bool highlighted) override;

protected:
    ControlButton();
    void needsLayout() override;

private:
    void setNode(std::map<State, RefPtr<Node>>& nodes, Node* node, State state);
    Node* pick(const std::map<State, RefPtr<Node>>& nodes) const;
    bool isUsed(Node* node) const;

    std::map<State, RefPtr<Node>> titles_;
    std::map<State, RefPtr<Node>> backgrounds_;
    Node* currentTitle_ = nullptr;
    Node* currentBackground_ = nullptr;
    bool zoomOnTouchDown_ = true;
};

}  // namespace engine
