#pragma once

#include <new>
#include <utility>

namespace engine {
namespace detail {

// Two-phase creation for actions: allocate, run init with the given arguments, autorelease.
template <typename T, typename... Args>
T* createAction(Args&&... args) {
    T* action = new (std::nothrow) T();
    if (action && action->init(std::forward<Args>(args)...)) {
        action->autorelease();
        return action;
    }
    delete action;
    return nullptr;
}

}  // namespace detail
}  // namespace engine
