/*
 * Declares actions that change a node at once: visibility, position, flip, removal from the
 * parent, or a call to a function. Each class pairs a static create with an init taking the same
 * arguments, and clone calls create again with the stored values, so a copy carries the settings
 * but not the target. Where reverse is overridden it also builds a new action and leaves this one
 * untouched.
 */
#pragma once

#include <functional>

#include "engine/actions/Action.h"
#include "engine/base/Types.h"

namespace engine {

class Show : public ActionInstant {
public:
    static Show* create();
    bool init() { return true; }
    Show* clone() const override { return create(); }
    ActionInstant* reverse() const override;
    void update(float t) override;
};

class Hide : public ActionInstant {
public:
    static Hide* create();
    bool init() { return true; }
    Hide* clone() const override { return create(); }
    ActionInstant* reverse() const override;
    void update(float t) override;
};

class ToggleVisibility : public ActionInstant {
public:
    static ToggleVisibility* create();
    bool init() { return true; }
    ToggleVisibility* clone() const override { return create(); }
    // Toggling twice restores the first state, so another toggle is its own reverse.
    ToggleVisibility* reverse() const override { return create(); }
    void update(float t) override;
};

class Place : public ActionInstant {
public:
    static Place* create(const Vec2& position);
    bool init(const Vec2& position) {
        position_ = position;
        return true;
    }
    // The node's earlier position is not recorded, so there is nothing here from which to build a
    // reverse.
    Place* clone() const override { return create(position_); }
    void update(float t) override;

private:
    Vec2 position_;
};

// Removes the node from its parent, with cleanup.
class RemoveSelf : public ActionInstant {
public:
    static RemoveSelf* create();
    bool init() { return true; }
    RemoveSelf* clone() const override { return create(); }
    void update(float t) override;
};

// Calls a function object. Can also be held and fired directly with `execute` (after setting
// the target), which is how widgets use it as a stored callback.
class CallFunc : public ActionInstant {
public:
    static CallFunc* create(std::function<void()> function);
    bool init(std::function<void()> function) {
        function_ = std::move(function);
        return true;
    }
    // Copies the function object, so values it captured are duplicated while anything captured by
    // reference or pointer is shared with the original.
    CallFunc* clone() const override { return create(function_); }
    // A call cannot be undone, so running it in reverse makes the same call again.
    CallFunc* reverse() const override { return clone(); }
    void update(float t) override;
    virtual void execute();

private:
    std::function<void()> function_;
};

// Calls a function object with the target node.
class CallFuncN : public CallFunc {
public:
    static CallFuncN* create(std::function<void(Node*)> function);
    // Fills nodeFunction_ and leaves the inherited function_ empty, which is why execute has to be
    // overridden.
    bool init(std::function<void(Node*)> function) {
        nodeFunction_ = std::move(function);
        return true;
    }
    CallFuncN* clone() const override { return create(nodeFunction_); }
    CallFuncN* reverse() const override { return clone(); }
    void execute() override;

private:
    std::function<void(Node*)> nodeFunction_;
};

// Sets a sprite's horizontal or vertical flip (other nodes are left alone).
class FlipX : public ActionInstant {
public:
    static FlipX* create(bool flipped);
    bool init(bool flipped) {
        flipped_ = flipped;
        return true;
    }
    FlipX* clone() const override { return create(flipped_); }
    // Sets the opposite flag and does not restore what the sprite had before: the reverse of
    // FlipX(true) unflips a sprite that was already flipped.
    FlipX* reverse() const override { return create(!flipped_); }
    void update(float t) override;

private:
    bool flipped_ = false;
};

class FlipY : public ActionInstant {
public:
    static FlipY* create(bool flipped);
    bool init(bool flipped) {
        flipped_ = flipped;
        return true;
    }
    FlipY* clone() const override { return create(flipped_); }
    FlipY* reverse() const override { return create(!flipped_); }
    void update(float t) override;

private:
    bool flipped_ = false;
};

}  // namespace engine
