#pragma once

#include <vector>

#include "engine/actions/Action.h"
#include "engine/base/Ref.h"
#include "engine/scene/Animation.h"
#include "engine/scene/SpriteFrame.h"

namespace engine {

// Shows an animation's frames on a sprite, each for its share of the time, for all its loops.
// With the animation's restore flag the sprite gets its earlier frame back when the action stops.
// On a node that is not a sprite it only takes time.
class Animate : public ActionInterval {
public:
    static Animate* create(Animation* animation);
    bool init(Animation* animation);

    Animate* clone() const override;
    Animate* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;

    Animation* getAnimation() const { return animation_.get(); }
    // Index of the frame shown last, -1 before the first.
    int getCurrentFrameIndex() const { return shown_; }

private:
    RefPtr<Animation> animation_;
    std::vector<float> starts_;  // where each frame begins, as a fraction of one loop
    RefPtr<SpriteFrame> original_;
    int shown_ = -1;
};

}  // namespace engine
