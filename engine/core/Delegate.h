#pragma once

#include <array>
#include <atomic>
#include <concepts>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <typeindex>
#include <utility>

namespace eng {

namespace detail {
inline std::uint64_t NextClosureId() {
    static std::atomic<std::uint64_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}

// Targets that publish a lifetime token (every scene object and component does).
template <typename C>
concept HasLifeToken = requires(const C& target) {
    { target.LifeToken() } -> std::convertible_to<std::weak_ptr<void>>;
};
}  // namespace detail

template <typename Signature>
class Delegate;

// A callable with identity, so that registries can remove a callback by equality:
// - bound to a member function, it equals every delegate bound to the same function on
//   the same object (a listener can unregister by building the callback again);
// - bound to a free function, it equals every delegate of that function;
// - made from a closure (a lambda with state of its own), it equals only its own copies.
// A member delegate whose target publishes a lifetime token (a scene object or component)
// watches it: once the target is freed the delegate reads as empty and calling it does
// nothing (a non-void result is a default value), so a registry that still holds it never
// calls into freed memory.
template <typename R, typename... Args>
class Delegate<R(Args...)> {
  public:
    Delegate() = default;

    template <typename C>
    Delegate(C* target, R (C::*method)(Args...))
        : invoke_(&CallMember<C*, R (C::*)(Args...)>),
          kind_(Kind::Member),
          target_(target),
          methodType_(typeid(method)) {
        StoreMethod(method);
        WatchLifeOf(target);
    }

    template <typename C>
    Delegate(const C* target, R (C::*method)(Args...) const)
        : invoke_(&CallMember<const C*, R (C::*)(Args...) const>),
          kind_(Kind::Member),
          target_(target),
          methodType_(typeid(method)) {
        StoreMethod(method);
        WatchLifeOf(target);
    }

    Delegate(R (*function)(Args...))
        : invoke_(function != nullptr ? &CallFunction : nullptr),
          kind_(Kind::Function),
          methodType_(typeid(function)) {
        StoreMethod(function);
    }

    // A closure (any callable object, captureless lambdas included); equal only to copies
    // of this delegate.
    template <typename F, typename = std::enable_if_t<!std::is_pointer_v<std::decay_t<F>> &&
                                                      !std::is_same_v<std::decay_t<F>, Delegate> &&
                                                      std::is_invocable_r_v<R, F&, Args...>>>
    Delegate(F&& closure)
        : closure_(std::forward<F>(closure)),
          kind_(Kind::Closure),
          closureId_(detail::NextClosureId()) {
        if (closure_) {
            invoke_ = &CallClosure;
        }
    }

    // Calling an empty delegate, or one whose watched target is gone, does nothing (a
    // non-void result is a default value).
    R operator()(Args... args) const {
        if (invoke_ == nullptr || TargetGone()) {
            if constexpr (!std::is_void_v<R>) {
                return R{};
            } else {
                return;
            }
        }
        return invoke_(*this, std::forward<Args>(args)...);
    }
    // Calls it unless it is empty or its watched target is gone; true when it was called.
    // One check instead of operator bool followed by the call, for registries' walks.
    template <typename Q = R, typename = std::enable_if_t<std::is_void_v<Q>>>
    bool InvokeIfLive(Args... args) const {
        if (invoke_ == nullptr || TargetGone()) {
            return false;
        }
        invoke_(*this, std::forward<Args>(args)...);
        return true;
    }
    // False when empty, and when the watched target of a member delegate is gone.
    explicit operator bool() const { return invoke_ != nullptr && !TargetGone(); }

    // The object a member delegate is bound to, or nullptr. It may be gone: see operator
    // bool.
    const void* Target() const { return target_; }

    bool operator==(const Delegate& other) const {
        if (kind_ != other.kind_) {
            return false;
        }
        switch (kind_) {
            case Kind::Empty:
                return true;
            case Kind::Closure:
                return closureId_ == other.closureId_;
            case Kind::Member:
            case Kind::Function:
                return target_ == other.target_ && SameLife(other) &&
                       methodType_ == other.methodType_ && methodSize_ == other.methodSize_ &&
                       std::memcmp(method_.data(), other.method_.data(), methodSize_) == 0;
        }
        return false;
    }
    bool operator!=(const Delegate& other) const { return !(*this == other); }

  private:
    enum class Kind { Empty, Member, Function, Closure };
    // Member and function delegates call through a plain function pointer over the stored
    // target and method, so copying them never allocates; only closures keep a
    // std::function.
    using Invoker = R (*)(const Delegate&, Args...);

    template <typename Target, typename Method>
    static R CallMember(const Delegate& self, Args... args) {
        Method method;
        std::memcpy(&method, self.method_.data(), sizeof(Method));
        // The target was stored from a `Target` pointer: this only gives back its type.
        Target target = static_cast<Target>(const_cast<void*>(self.target_));
        return (target->*method)(std::forward<Args>(args)...);
    }
    static R CallFunction(const Delegate& self, Args... args) {
        R (*function)(Args...) = nullptr;
        std::memcpy(&function, self.method_.data(), sizeof(function));
        return function(std::forward<Args>(args)...);
    }
    static R CallClosure(const Delegate& self, Args... args) {
        return self.closure_(std::forward<Args>(args)...);
    }

    template <typename M>
    void StoreMethod(M method) {
        static_assert(sizeof(M) <= sizeof(method_), "member pointer too large");
        static_assert(std::is_trivially_copyable_v<M>);
        methodSize_ = sizeof(M);
        std::memcpy(method_.data(), &method, sizeof(M));
    }

    template <typename C>
    void WatchLifeOf(const C* target) {
        if constexpr (detail::HasLifeToken<C>) {
            if (target != nullptr) {
                life_ = target->LifeToken();
                watchesLife_ = true;
            }
        }
    }
    bool TargetGone() const { return watchesLife_ && life_.expired(); }
    // Two delegates of one address are of one target only while they watch the same
    // lifetime (an object made later at a freed object's address is another target).
    bool SameLife(const Delegate& other) const {
        return watchesLife_ == other.watchesLife_ && !life_.owner_before(other.life_) &&
               !other.life_.owner_before(life_);
    }

    Invoker invoke_ = nullptr;
    std::function<R(Args...)> closure_;
    Kind kind_ = Kind::Empty;
    const void* target_ = nullptr;
    std::type_index methodType_ = typeid(void);
    std::array<unsigned char, 2 * sizeof(void*)> method_{};
    std::size_t methodSize_ = 0;
    std::uint64_t closureId_ = 0;
    std::weak_ptr<void> life_;
    bool watchesLife_ = false;
};

}  // namespace eng
