/*
 * Wraps std::map so that each stored pointer accounts for one reference: insert and copying
 * retain, while erase, clear and destruction release. Releasing may delete the object and run its
 * destructor, which could reach back into this map. The mutating methods therefore bring items_ to
 * its final state before they release anything. Lookups return plain pointers without adding a
 * reference.
 */
#pragma once

#include <cstddef>
#include <map>
#include <type_traits>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {

template <typename K, typename V>
class Map;

// A key-ordered map to reference-counted objects that holds one reference to each value.
template <typename K, typename V>
class Map<K, V*> {
    static_assert(std::is_base_of<Ref, V>::value, "engine::Map holds Ref-derived objects");

public:
    using const_iterator = typename std::map<K, V*>::const_iterator;

    Map() = default;
    Map(const Map& other) : items_(other.items_) {
        for (auto& entry : items_) entry.second->retain();
    }
    // The references move along with the pointers; the source must end up empty, or its destructor
    // would release them a second time.
    Map(Map&& other) noexcept : items_(std::move(other.items_)) { other.items_.clear(); }
    ~Map() { clear(); }
    // Taking the argument by value covers copy and move alike; the old items leave in other and
    // are released when it is destroyed.
    Map& operator=(Map other) noexcept {
        items_.swap(other.items_);
        return *this;
    }

    // Replaces (and releases) an earlier value of the key; null is refused.
    void insert(const K& key, V* value) {
        if (!value) return;
        // Retaining before the old value is released keeps the object alive when the same pointer
        // is inserted again under its key.
        value->retain();
        auto it = items_.find(key);
        if (it == items_.end()) {
            items_.emplace(key, value);
        } else {
            V* old = it->second;
            it->second = value;
            old->release();
        }
    }
    // Null when the key is missing.
    V* at(const K& key) const {
        auto it = items_.find(key);
        return it == items_.end() ? nullptr : it->second;
    }
    const_iterator find(const K& key) const { return items_.find(key); }
    bool contains(const K& key) const { return items_.count(key) != 0; }
    size_t erase(const K& key) {
        auto it = items_.find(key);
        if (it == items_.end()) return 0;
        V* old = it->second;
        items_.erase(it);
        old->release();
        return 1;
    }
    void clear() {
        std::map<K, V*> old;
        // The entries are released from a local map, so a destructor that touches this map finds
        // it empty and cannot disturb the loop.
        old.swap(items_);
        for (auto& entry : old) entry.second->release();
    }
    std::vector<K> keys() const {
        std::vector<K> result;
        result.reserve(items_.size());
        for (auto& entry : items_) result.push_back(entry.first);
        return result;
    }
    size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    const_iterator begin() const { return items_.begin(); }
    const_iterator end() const { return items_.end(); }

private:
    std::map<K, V*> items_;
};

}  // namespace engine
