#pragma once

#include <memory>

namespace engine {

// A weak reference to a scene object or component. It reads as gone once its target is destroyed
// (at the end of the frame of the destroy request) or marked for destruction.
template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    template <class U>
    Handle(const std::shared_ptr<U>& target) : target_(target), raw_(target.get()) {}

    // The target, or null when it is gone.
    T* get() const {
        if (target_.expired() || raw_ == nullptr) return nullptr;
        return raw_->isDestroyed() ? nullptr : raw_;
    }
    bool alive() const { return get() != nullptr; }
    explicit operator bool() const { return alive(); }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    bool operator==(const Handle& other) const { return raw_ == other.raw_; }

private:
    std::weak_ptr<void> target_;
    T* raw_ = nullptr;
};

}  // namespace engine
