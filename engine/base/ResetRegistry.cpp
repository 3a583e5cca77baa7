/*
 * Keeps an ordered list of named reset functions and runs them on demand. Names are unique because
 * add overwrites an existing entry.
 */
#include "engine/base/ResetRegistry.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace engine {
namespace {

struct Hook {
    std::string name;
    std::function<void()> reset;
};

// Created on first use, so a static initializer in another source file can register before this
// one's globals are set up.
std::vector<Hook>& hooks() {
    static std::vector<Hook> registered;
    return registered;
}

}  // namespace

void ResetRegistry::add(const std::string& name, std::function<void()> reset) {
    auto& all = hooks();
    auto it = std::find_if(all.begin(), all.end(), [&](const Hook& h) { return h.name == name; });
    if (it != all.end()) {
        // The hook keeps its original place in the running order.
        it->reset = std::move(reset);
    } else {
        all.push_back({name, std::move(reset)});
    }
}

void ResetRegistry::remove(const std::string& name) {
    auto& all = hooks();
    all.erase(std::remove_if(all.begin(), all.end(), [&](const Hook& h) { return h.name == name; }),
              all.end());
}

bool ResetRegistry::has(const std::string& name) {
    auto& all = hooks();
    return std::any_of(all.begin(), all.end(), [&](const Hook& h) { return h.name == name; });
}

void ResetRegistry::resetAll() {
    // A hook may register another; copy so the walk stays valid.
    std::vector<Hook> copy = hooks();
    // Hooks added, replaced or removed during the walk take effect only from the next resetAll.
    for (auto& hook : copy) {
        if (hook.reset) hook.reset();
    }
}

}  // namespace engine
