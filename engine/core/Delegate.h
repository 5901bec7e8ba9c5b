#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <functional>
#include <typeindex>
#include <utility>

namespace eng {

namespace detail {
inline std::uint64_t NextClosureId() {
    static std::atomic<std::uint64_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}
}  // namespace detail

template <typename Signature>
class Delegate;

// A callable with identity, so that registries can remove a callback by equality:
// - bound to a member function, it equals every delegate bound to the same function on
//   the same object (a listener can unregister by building the callback again);
// - bound to a free function, it equals every delegate of that function;
// - made from a closure (a lambda with state of its own), it equals only its own copies.
template <typename R, typename... Args>
class Delegate<R(Args...)> {
  public:
    Delegate() = default;

    template <typename C>
    Delegate(C* target, R (C::*method)(Args...))
        : fn_([target, method](Args... args) -> R {
              return (target->*method)(std::forward<Args>(args)...);
          }),
          kind_(Kind::Member),
          target_(target),
          methodType_(typeid(method)) {
        StoreMethod(method);
    }

    template <typename C>
    Delegate(const C* target, R (C::*method)(Args...) const)
        : fn_([target, method](Args... args) -> R {
              return (target->*method)(std::forward<Args>(args)...);
          }),
          kind_(Kind::Member),
          target_(target),
          methodType_(typeid(method)) {
        StoreMethod(method);
    }

    Delegate(R (*function)(Args...))
        : fn_(function), kind_(Kind::Function), methodType_(typeid(function)) {
        StoreMethod(function);
    }

    // A closure (any callable object, captureless lambdas included); equal only to copies
    // of this delegate.
    template <typename F, typename = std::enable_if_t<!std::is_pointer_v<std::decay_t<F>> &&
                                                      !std::is_same_v<std::decay_t<F>, Delegate> &&
                                                      std::is_invocable_r_v<R, F&, Args...>>>
    Delegate(F&& closure)
        : fn_(std::forward<F>(closure)),
          kind_(Kind::Closure),
          closureId_(detail::NextClosureId()) {}

    R operator()(Args... args) const { return fn_(std::forward<Args>(args)...); }
    explicit operator bool() const { return static_cast<bool>(fn_); }

    // The object a member delegate is bound to, or nullptr.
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
                return target_ == other.target_ && methodType_ == other.methodType_ &&
                       methodSize_ == other.methodSize_ &&
                       std::memcmp(method_.data(), other.method_.data(), methodSize_) == 0;
        }
        return false;
    }
    bool operator!=(const Delegate& other) const { return !(*this == other); }

  private:
    enum class Kind { Empty, Member, Function, Closure };

    template <typename M>
    void StoreMethod(M method) {
        static_assert(sizeof(M) <= sizeof(method_), "member pointer too large");
        methodSize_ = sizeof(M);
        std::memcpy(method_.data(), &method, sizeof(M));
    }

    std::function<R(Args...)> fn_;
    Kind kind_ = Kind::Empty;
    const void* target_ = nullptr;
    std::type_index methodType_ = typeid(void);
    std::array<unsigned char, 2 * sizeof(void*)> method_{};
    std::size_t methodSize_ = 0;
    std::uint64_t closureId_ = 0;
};

}  // namespace eng
