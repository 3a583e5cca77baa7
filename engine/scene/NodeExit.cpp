/*
 * Clears a node's own actions and timers; a null node is ignored.
 */
#include "engine/scene/NodeExit.h"

#include "engine/scene/Node.h"

namespace engine {

void stopActionsAndTimers(Node* node) {
    if (!node) return;
    node->stopAllActions();
    node->unscheduleAllCallbacks();
}

}  // namespace engine
