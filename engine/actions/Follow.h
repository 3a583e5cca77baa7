#pragma once

#include "engine/actions/Action.h"
#include "engine/base/Ref.h"
#include "engine/base/Types.h"

namespace engine {

// Moves its target (a layer, usually) so that the followed node stays at the window's centre.
// With a boundary (in the target's space) the view stops at its edges. It ends when the followed
// node leaves the stage.
class Follow : public Action {
public:
    static Follow* create(Node* followed, const Rect& boundary = Rect());
    bool init(Node* followed, const Rect& boundary);

    Follow* clone() const override;
    void step(float dt) override;
    bool isDone() const override;

    bool isBoundarySet() const { return boundarySet_; }

private:
    RefPtr<Node> followed_;
    Rect boundary_;
    bool boundarySet_ = false;
};

}  // namespace engine
