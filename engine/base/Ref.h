// Intrusive reference counting for engine objects (nodes, actions, textures).
// A new object starts with a count of one held by the RefPtr that `make` returns; a parent node,
// a running action or a cache takes its own reference. WeakPtr watches an object without keeping
// it alive and reads null once it is gone. Counts are atomic so textures may be released from
// any thread; weak handles are main-thread only.
#pragma once

#include <atomic>
#include <cstddef>
#include <memory>
#include <utility>

namespace eng {

class Ref {
public:
    Ref() = default;
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

    void retain() { refs_.fetch_add(1, std::memory_order_relaxed); }
    void release();
    int referenceCount() const { return refs_.load(std::memory_order_relaxed); }

    // Shared flag that turns false when this object is destroyed (for WeakPtr).
    const std::shared_ptr<bool>& aliveFlag();

private:
    std::atomic<int> refs_{1};
    std::shared_ptr<bool> alive_;
};

template <class T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(std::nullptr_t) {}
    // Takes a new reference.
    RefPtr(T* p) : p_(p) { if (p_) p_->retain(); }
    RefPtr(const RefPtr& o) : RefPtr(o.p_) {}
    RefPtr(RefPtr&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
    template <class U>
    RefPtr(const RefPtr<U>& o) : RefPtr(static_cast<T*>(o.get())) {}
    template <class U>
    RefPtr(RefPtr<U>&& o) noexcept : p_(o.detach()) {}
    ~RefPtr() { if (p_) p_->release(); }

    RefPtr& operator=(RefPtr o) noexcept { std::swap(p_, o.p_); return *this; }

    // Wraps an object whose initial count of one this pointer now owns.
    static RefPtr adopt(T* p) { RefPtr r; r.p_ = p; return r; }

    T* get() const { return p_; }
    T* operator->() const { return p_; }
    T& operator*() const { return *p_; }
    operator T*() const { return p_; }
    explicit operator bool() const { return p_ != nullptr; }
    T* detach() { return std::exchange(p_, nullptr); }

private:
    T* p_ = nullptr;
};

// Allocates an object with its initial reference held by the returned pointer.
template <class T, class... Args>
RefPtr<T> make(Args&&... args) {
    return RefPtr<T>::adopt(new T(std::forward<Args>(args)...));
}

// Allocates, runs init() and returns null when init() fails (the game's `create` pattern).
template <class T, class... InitArgs>
RefPtr<T> makeInit(InitArgs&&... args) {
    auto p = RefPtr<T>::adopt(new T());
    if (!p->init(std::forward<InitArgs>(args)...)) return nullptr;
    return p;
}

template <class T>
class WeakPtr {
public:
    WeakPtr() = default;
    WeakPtr(T* p) : p_(p) { if (p) alive_ = p->aliveFlag(); }
    T* get() const { return (alive_ && *alive_) ? p_ : nullptr; }
    explicit operator bool() const { return get() != nullptr; }
    T* operator->() const { return get(); }

private:
    T* p_ = nullptr;
    std::shared_ptr<bool> alive_;
};

}  // namespace eng
