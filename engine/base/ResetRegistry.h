#pragma once

#include <functional>
#include <string>

namespace engine {

// Process-wide singletons register how to return to a fresh state here; the test fixture runs
// every hook before and after each test. Registering the same name again replaces its hook.
class ResetRegistry {
public:
    static void add(const std::string& name, std::function<void()> reset);
    static void remove(const std::string& name);
    static bool has(const std::string& name);
    // Runs the hooks in registration order.
    static void resetAll();
};

}  // namespace engine
