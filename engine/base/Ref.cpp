/*
 * Implements manual reference counting and the pool that defers releases. An object is deleted
 * when its last reference goes, and autorelease only queues a release for the next clear.
 */
#include "engine/base/Ref.h"

#include <algorithm>
#include <new>

#include "engine/base/Log.h"

namespace {
constexpr const char* kLogTag = "Base";
}  // namespace

namespace engine {

Ref::~Ref() = default;

void Ref::retain() {
    ++referenceCount_;
}

void Ref::release() {
    // The count is already zero while a destructor started from here runs, so an unmatched release
    // made there is logged instead of deleting again.
    if (referenceCount_ == 0) {
        logAt(LogLevel::Warning, kLogTag, "Ref::release on an object with no reference left");
        return;
    }
    if (--referenceCount_ == 0) delete this;
}

Ref* Ref::autorelease() {
    AutoreleasePool::getInstance().add(this);
    return this;
}

AutoreleasePool& AutoreleasePool::getInstance() {
    static AutoreleasePool pool;
    return pool;
}

void AutoreleasePool::add(Ref* object) {
    objects_.push_back(object);
}

void AutoreleasePool::clear() {
    std::vector<Ref*> draining;
    // A destructor run by the loop may autorelease more objects; they go into the emptied
    // objects_, not the vector being walked.
    draining.swap(objects_);
    for (Ref* object : draining) object->release();
}

bool AutoreleasePool::contains(const Ref* object) const {
    return std::find(objects_.begin(), objects_.end(), object) != objects_.end();
}

}  // namespace engine
