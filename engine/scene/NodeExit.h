#pragma once

namespace engine {

class Node;

// What a node leaving the stage undoes of its own running work: its actions stop and its timers
// are cancelled (children untouched). Called from onExit (or a destructor) before the base's
// onExit, so nothing of it fires while the node is off stage.
void stopActionsAndTimers(Node* node);

}  // namespace engine
