#pragma once

#include <cstdint>
#include <memory>

namespace eng {

// Shared by every scene object and component: a unique id and a lifetime token that weak
// references watch, so code holding a reference can tell that the object is gone.
class Object {
  public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    std::uint64_t InstanceId() const { return id_; }
    // True once destruction was asked for (the object itself goes at the end of the frame).
    bool IsDestroyed() const { return destroyRequested_; }

    std::weak_ptr<void> LifeToken() const { return token_; }

  protected:
    void MarkDestroyRequested() { destroyRequested_ = true; }

  private:
    friend class Scene;
    std::uint64_t id_;
    std::shared_ptr<char> token_;
    bool destroyRequested_ = false;
};

// A non-owning reference that reads as empty once its object was freed or destruction
// was asked for.
template <typename T>
class WeakRef {
  public:
    WeakRef() = default;
    WeakRef(T* object) : object_(object) {
        if (object != nullptr) {
            token_ = object->LifeToken();
        }
    }
    WeakRef(T& object) : WeakRef(&object) {}

    // The object, or nullptr when it is gone or being destroyed.
    T* Get() const {
        if (object_ == nullptr || token_.expired() || object_->IsDestroyed()) {
            return nullptr;
        }
        return object_;
    }
    // The object while it still exists, even when its destruction is pending.
    T* GetEvenIfDestroying() const { return token_.expired() ? nullptr : object_; }

    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const WeakRef& other) const { return object_ == other.object_; }
    void Reset() {
        object_ = nullptr;
        token_.reset();
    }

  private:
    T* object_ = nullptr;
    std::weak_ptr<void> token_;
};

}  // namespace eng
