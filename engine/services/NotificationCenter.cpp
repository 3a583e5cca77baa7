/*
 * Calls the handlers registered for a name one after another, in the order they were added, before
 * the post returns. An entry is identified by its target and name together. Posting works on its
 * own list of shared entries, so handlers may add, remove or post meanwhile, and the removed flag
 * marks entries taken out since that list was made.
 */
#include "engine/services/NotificationCenter.h"

#include <algorithm>

#include "engine/base/ResetRegistry.h"

namespace engine {

NotificationCenter& NotificationCenter::getInstance() {
    static NotificationCenter instance;
    static bool registered = (ResetRegistry::add("NotificationCenter", [] { instance.reset(); }), true);
    (void)registered;
    return instance;
}

void NotificationCenter::addObserver(const void* target, const std::string& name, Handler handler) {
    for (auto& observer : observers_) {
        if (observer->target == target && observer->name == name) {
            // Replaced in place: the observer keeps its turn, and a post that has not reached it
            // yet calls the new handler.
            observer->handler = std::move(handler);
            return;
        }
    }
    observers_.push_back(std::make_shared<Observer>(Observer{target, name, std::move(handler)}));
}

void NotificationCenter::detach(const std::shared_ptr<Observer>& observer) {
    // A post in progress holds its own copy of the list; the flag stops it from calling this one.
    observer->removed = true;
}

void NotificationCenter::removeObserver(const void* target, const std::string& name) {
    auto matches = [&](const std::shared_ptr<Observer>& o) { return o->target == target && o->name == name; };
    // Flagging needs its own pass before remove_if, which moves the pointers about.
    for (auto& observer : observers_) {
        if (matches(observer)) detach(observer);
    }
    observers_.erase(std::remove_if(observers_.begin(), observers_.end(), matches), observers_.end());
}

void NotificationCenter::removeAllObservers(const void* target) {
    // Matches the target under every name. The pointer is only compared, not followed.
    auto matches = [&](const std::shared_ptr<Observer>& o) { return o->target == target; };
    for (auto& observer : observers_) {
        if (matches(observer)) detach(observer);
    }
    observers_.erase(std::remove_if(observers_.begin(), observers_.end(), matches), observers_.end());
}

void NotificationCenter::postNotification(const std::string& name, Ref* object) {
    // Observers added by a handler are not in this list and first hear the next post.
    std::vector<std::shared_ptr<Observer>> listening;
    for (const auto& observer : observers_) {
        if (observer->name == name) listening.push_back(observer);
    }
    for (const auto& observer : listening) {
        // If the first handler removes the second observer, that one is skipped in this same
        // round.
        if (observer->removed) continue;
        // Copied: the handler may replace or remove its own entry while it runs.
        Handler handler = observer->handler;
        if (handler) handler(object);
    }
}

bool NotificationCenter::hasObserver(const void* target, const std::string& name) const {
    return std::any_of(observers_.begin(), observers_.end(), [&](const std::shared_ptr<Observer>& o) {
        return o->target == target && o->name == name;
    });
}

size_t NotificationCenter::observerCount(const std::string& name) const {
    return static_cast<size_t>(
        std::count_if(observers_.begin(), observers_.end(),
                      [&](const std::shared_ptr<Observer>& o) { return o->name == name; }));
}

void NotificationCenter::reset() {
    // A reset from inside a handler thereby also silences the rest of the post in progress.
    for (auto& observer : observers_) detach(observer);
    observers_.clear();
}

}  // namespace engine
