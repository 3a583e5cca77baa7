/*
 * Wraps a std::vector of raw pointers and pairs every stored slot with one retain, so an object
 * stored twice is retained twice. Adding and copying retain, removing releases, and moving or
 * swapping hands the references over without touching the counts. Removal takes the pointer out of
 * the storage before releasing it, because a release can destroy the object and run code that
 * looks at this container again.
 */
#pragma once

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {

// Left undefined on purpose of the specialization below: using Vector with a non-pointer type does
// not compile.
template <typename T>
class Vector;

// A vector of reference-counted objects that holds one reference to each element it contains.
template <typename T>
class Vector<T*> {
public:
    using iterator = typename std::vector<T*>::iterator;
    using const_iterator = typename std::vector<T*>::const_iterator;

    Vector() = default;
    Vector(std::initializer_list<T*> items) {
        for (T* item : items) pushBack(item);
    }
    Vector(const Vector& other) : items_(other.items_) { retainAll(); }
    // The source is emptied so that its destructor does not release references that now belong
    // here.
    Vector(Vector&& other) noexcept : items_(std::move(other.items_)) { other.items_.clear(); }
    ~Vector() { clear(); }

    Vector& operator=(const Vector& other) {
        if (this != &other) {
            // The new elements are retained before the old ones are released. An object held by
            // both vectors could otherwise lose its last reference in clear().
            std::vector<T*> copy = other.items_;
            for (T* item : copy) item->retain();
            clear();
            items_ = std::move(copy);
        }
        return *this;
    }
    Vector& operator=(Vector&& other) noexcept {
        if (this != &other) {
            clear();
            items_ = std::move(other.items_);
            other.items_.clear();
        }
        return *this;
    }

    // Null is refused: every element is a live object.
    void pushBack(T* item) {
        if (!item) return;
        item->retain();
        items_.push_back(item);
    }
    void insert(size_t index, T* item) {
        if (!item) return;
        item->retain();
        // An index past the end is clamped: inserting at 9 into three elements appends.
        items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(std::min(index, items_.size())), item);
    }
    void popBack() {
        if (items_.empty()) return;
        T* last = items_.back();
        items_.pop_back();
        last->release();
    }
    // The position must point at an element, not at end(). The result points to the element after
    // the removed one.
    iterator erase(iterator position) {
        T* item = *position;
        iterator next = items_.erase(position);
        item->release();
        return next;
    }
    void erase(size_t index) {
        if (index < items_.size()) erase(items_.begin() + static_cast<std::ptrdiff_t>(index));
    }
    // Removes the first occurrence (or all of them).
    void eraseObject(const T* item, bool all = false) {
        // Compares addresses only, so `item` itself is not dereferenced. Continuing from the
        // iterator that erase() returns is needed because erasing invalidates the current one.
        for (auto it = items_.begin(); it != items_.end();) {
            if (*it == item) {
                it = erase(it);
                if (!all) return;
            } else {
                ++it;
            }
        }
    }
    void replace(size_t index, T* item) {
        if (index >= items_.size() || !item) return;
        // Retaining first makes replacing an element with itself harmless.
        item->retain();
        T* old = items_[index];
        items_[index] = item;
        old->release();
    }
    void clear() {
        // The container is already empty when the releases run, so anything added by code they
        // trigger goes into the fresh storage and is kept.
        std::vector<T*> old;
        old.swap(items_);
        for (T* item : old) item->release();
    }
    void reserve(size_t n) { items_.reserve(n); }
    void swap(Vector& other) noexcept { items_.swap(other.items_); }

    // Out of range yields null, not an exception as with std::vector::at().
    T* at(size_t index) const { return index < items_.size() ? items_[index] : nullptr; }
    T* front() const { return items_.empty() ? nullptr : items_.front(); }
    T* back() const { return items_.empty() ? nullptr : items_.back(); }
    size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    bool contains(const T* item) const {
        return std::find(items_.begin(), items_.end(), item) != items_.end();
    }
    // Index of the first occurrence, or -1.
    long getIndex(const T* item) const {
        auto it = std::find(items_.begin(), items_.end(), item);
        return it == items_.end() ? -1 : static_cast<long>(it - items_.begin());
    }

    const_iterator begin() const { return items_.begin(); }
    const_iterator end() const { return items_.end(); }
    // Reordering through mutable iterators is fine, but assigning a different pointer bypasses
    // retain and release; use replace() for that.
    iterator begin() { return items_.begin(); }
    iterator end() { return items_.end(); }
    const std::vector<T*>& data() const { return items_; }

private:
    void retainAll() {
        for (T* item : items_) item->retain();
    }
    std::vector<T*> items_;
};

}  // namespace engine
