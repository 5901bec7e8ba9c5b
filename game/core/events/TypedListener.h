#pragma once

#include <typeindex>
#include <utility>

#include "engine/core/Delegate.h"

namespace kyv::detail {

// One entry of a typed listener list. A name's typed list mixes payload types, so each
// entry keeps its payload type beside its callback and is called through this base.
class TypedListenerBase {
  public:
    explicit TypedListenerBase(std::type_index payloadType) : payloadType_(payloadType) {}
    virtual ~TypedListenerBase() = default;
    TypedListenerBase(const TypedListenerBase&) = delete;
    TypedListenerBase& operator=(const TypedListenerBase&) = delete;

    std::type_index PayloadType() const { return payloadType_; }

    // Calls the callback; `payload` points to a value of exactly PayloadType().
    virtual void Invoke(const void* payload) const = 0;
    // Calls the callback unless it is empty or bound to a target that is gone; true when it
    // was called.
    virtual bool InvokeIfLive(const void* payload) const = 0;
    virtual bool IsEmpty() const = 0;
    // Same payload type and an equal callback.
    virtual bool Equals(const TypedListenerBase& other) const = 0;

  private:
    std::type_index payloadType_;
};

template <typename T>
class TypedListener final : public TypedListenerBase {
  public:
    explicit TypedListener(eng::Delegate<void(const T&)> callback)
        : TypedListenerBase(typeid(T)), callback_(std::move(callback)) {}

    void Invoke(const void* payload) const override { callback_(*static_cast<const T*>(payload)); }
    bool InvokeIfLive(const void* payload) const override {
        return callback_.InvokeIfLive(*static_cast<const T*>(payload));
    }
    bool IsEmpty() const override { return !callback_; }
    bool Equals(const TypedListenerBase& other) const override {
        return other.PayloadType() == PayloadType() &&
               static_cast<const TypedListener&>(other).callback_ == callback_;
    }

  private:
    eng::Delegate<void(const T&)> callback_;
};

}  // namespace kyv::detail
