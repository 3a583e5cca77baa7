#pragma once

#include <cstddef>
#include <functional>

namespace engine {

// Work finished off the game thread (an HTTP transfer, a texture decode) comes back through here:
// `post` may be called from any thread; the director runs what was posted at the start of a frame.
class GameThread {
public:
    static void post(std::function<void()> task);
    // Runs the tasks posted before this call, in order; tasks they post wait for the next drain.
    static void drain();
    static size_t pending();
    // Drops everything pending (a test fixture starting fresh).
    static void discardAll();
};

}  // namespace engine
