#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Ref;

// Named notifications delivered synchronously to every observer of the name, in the order they
// were added. Observers are keyed by (target, name); a target may be any object.
class NotificationCenter {
public:
    using Handler = std::function<void(Ref* object)>;

    static NotificationCenter& getInstance();

    // Adding the same (target, name) again replaces its handler and keeps its place.
    void addObserver(const void* target, const std::string& name, Handler handler);
    // Removing what was never added does nothing.
    void removeObserver(const void* target, const std::string& name);
    void removeAllObservers(const void* target);
    // Observers added while posting hear the next post; observers removed while posting are not
    // called again, not even later in the same post.
    void postNotification(const std::string& name, Ref* object = nullptr);

    bool hasObserver(const void* target, const std::string& name) const;
    size_t observerCount(const std::string& name) const;

    void reset();

private:
    struct Observer {
        const void* target;
        std::string name;
        Handler handler;
        bool removed = false;
    };

    NotificationCenter() = default;
    void detach(const std::shared_ptr<Observer>& observer);

    std::vector<std::shared_ptr<Observer>> observers_;
};

}  // namespace engine
