#pragma once

#include <cstddef>
#include <cstdint>
#include <new>
#include <utility>
#include <vector>

namespace engine {

// Reference-counted object. A new object holds one reference; `autorelease` hands it to the
// pool, which releases it when drained at the end of the frame.
class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

    void retain();
    void release();
    Ref* autorelease();
    unsigned int getReferenceCount() const { return referenceCount_; }

protected:
    Ref() = default;

private:
    unsigned int referenceCount_ = 1;
};

// Objects handed over by `autorelease`, released once each when drained (once per frame).
class AutoreleasePool {
public:
    static AutoreleasePool& getInstance();

    void add(Ref* object);
    // Releases every object added so far; objects added while draining wait for the next drain.
    void clear();
    bool contains(const Ref* object) const;
    size_t size() const { return objects_.size(); }

private:
    std::vector<Ref*> objects_;
};

// Holds one reference for its lifetime.
template <typename T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(T* object) : object_(object) {  // NOLINT: implicit by design, like a raw pointer
        if (object_) object_->retain();
    }
    RefPtr(const RefPtr& other) : RefPtr(other.object_) {}
    RefPtr(RefPtr&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
    ~RefPtr() { reset(); }

    RefPtr& operator=(RefPtr other) noexcept {
        std::swap(object_, other.object_);
        return *this;
    }
    void reset(T* object = nullptr) {
        if (object) object->retain();
        T* old = std::exchange(object_, object);
        if (old) old->release();
    }

    T* get() const { return object_; }
    T* operator->() const { return object_; }
    T& operator*() const { return *object_; }
    explicit operator bool() const { return object_ != nullptr; }
    bool operator==(const T* other) const { return object_ == other; }
    bool operator!=(const T* other) const { return object_ != other; }

private:
    T* object_ = nullptr;
};

// Takes over the one reference of an object that is not autoreleased (a plain `new`, or a create
// that hands its result to the caller): the RefPtr becomes its holder. Null stays null.
template <typename T>
RefPtr<T> adopt(T* object) {
    RefPtr<T> held(object);
    if (object) object->release();
    return held;
}

// Two-phase creation: allocate, run the given init, autorelease; null (object destroyed) on failure.
template <typename T, typename... Args>
T* createWith(bool (T::*init)(Args...), Args... args) {
    T* object = new (std::nothrow) T();
    if (object && (object->*init)(args...)) {
        object->autorelease();
        return object;
    }
    delete object;
    return nullptr;
}

// Two-phase creation through a virtual `bool init()`: allocate, init, autorelease; null on failure.
template <typename T>
T* createInstance() {
    T* object = new (std::nothrow) T();
    if (object && object->init()) {
        object->autorelease();
        return object;
    }
    delete object;
    return nullptr;
}

// Two-phase creation with set-up: allocate, run `init(object)` (set the fields the object's
// init reads, call it, build the view) and autorelease; null (the object destroyed) when it
// answers false. Called from inside T's create, so the lambda reaches T's private members.
template <typename T, typename Init>
T* createBy(Init&& init) {
    T* object = new (std::nothrow) T();
    if (object && init(object)) {
        object->autorelease();
        return object;
    }
    delete object;
    return nullptr;
}

}  // namespace engine

// Declares `static T* create()` inside class T, for classes whose init() is not public.
#define ENGINE_CREATE_FUNC(T)               \
    static T* create() {                    \
        T* object = new (std::nothrow) T(); \
        if (object && object->init()) {     \
            object->autorelease();          \
            return object;                  \
        }                                   \
        delete object;                      \
        return nullptr;                     \
    }
