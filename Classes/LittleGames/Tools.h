#pragma once

#include <string>

#include "engine/base/Types.h"

namespace engine {
class Animation;
class Node;
class Sprite;
}  // namespace engine

// Layout, sprite and node helpers the mini-games share.

enum OperateFlag {
    OPERATE_PAUSE = 0,
    OPERATE_RESUME = 1,
};

// (fx x width, fy x height) of the node's content size, or of the window when `node` is null.
engine::Vec2 perVec2(float fx, float fy, const engine::Node* node);
engine::Vec2 perVec2(float fx, float fy, const engine::Size& size);

// A name shorter than 2 characters gives an empty sprite, "#name" the cached frame "name", any
// other name that image file. A frame or file that cannot be found gives an empty sprite (logged).
engine::Sprite* createSp(const std::string& name);

// Pauses or resumes the scheduled callbacks and actions of a node on stage and of all its
// descendants; a node off stage is left alone with its children.
void operateAllSchedulerAndActions(engine::Node* node, OperateFlag flag);

// The node's position in window coordinates through its parents' positions and anchors (scale
// and rotation ignored); the zero point for null.
engine::Vec2 getLocationInWindow(const engine::Node* node);
// Depth-first by name, the node itself first; null when none has it.
engine::Node* seekNodeByName(engine::Node* node, const std::string& name);
// The frames "<prefix><n>.png" for n = first .. first + count - 1, `delay` seconds each, kept in
// the animation cache under `name` and taken from there when present. Missing frames are skipped.
engine::Animation* createAnimation(const std::string& prefix, int first, int count, float delay,
                                   const std::string& name);
// True when `inner` lies wholly inside `outer`, edges included.
bool isContainsRect(const engine::Rect& outer, const engine::Rect& inner);
