/*
 * Logs each box, adds it to a shared list and then hands it to the hook if one is set; list and
 * hook live in one function-local static reached through state().
 */
#include "engine/services/MessageBox.h"

#include <utility>

#include "engine/base/Log.h"
#include "engine/base/ResetRegistry.h"

namespace engine {
namespace {

struct MessageBoxState {
    std::vector<MessageBox::Shown> shown;
    MessageBox::Hook hook;
};

MessageBoxState& state() {
    static MessageBoxState shared;
    static bool registered = (ResetRegistry::add("MessageBox", [] { MessageBox::reset(); }), true);
    (void)registered;
    return shared;
}

}  // namespace

void MessageBox::show(const std::string& title, const std::string& message) {
    logTagged("MessageBox", "%s: %s", title.c_str(), message.c_str());
    state().shown.push_back({title, message});
    // Called through a copy, so the hook may replace or reset itself while running. Its own box is
    // already in the list.
    if (Hook hook = state().hook) hook(title, message);
}

const std::vector<MessageBox::Shown>& MessageBox::shown() {
    return state().shown;
}

void MessageBox::clear() {
    state().shown.clear();
}

MessageBox::Hook MessageBox::setHook(Hook hook) {
    // The caller can keep the returned hook and put it back later.
    return std::exchange(state().hook, std::move(hook));
}

void MessageBox::reset() {
    state().shown.clear();
    state().hook = nullptr;
}

}  // namespace engine
