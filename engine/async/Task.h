/*
 * Defines a move-only coroutine type that starts suspended, together with the promise behind it.
 * Awaiting a task hands it the parent's root, records the parent as its continuation and switches
 * straight into it. When the child ends, its final awaiter switches back to the parent, which then
 * takes the stored value or rethrows the stored exception. The Task object owns the coroutine
 * frame, so it has to outlive the coroutine's run.
 */
#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <optional>
#include <type_traits>
#include <utility>

namespace eng {

namespace detail {
struct CoroutineRoot;

// What every task's promise shares: the root it runs under, the task waiting for it, and
// an exception to hand on.
struct PromiseBase {
    CoroutineRoot* root = nullptr;
    std::coroutine_handle<> continuation;
    std::exception_ptr error;

    std::suspend_always initial_suspend() noexcept { return {}; }
    void unhandled_exception() noexcept { error = std::current_exception(); }

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        template <typename P>
        std::coroutine_handle<> await_suspend(std::coroutine_handle<P> handle) noexcept {
            PromiseBase& promise = handle.promise();
            if (promise.continuation) {
                // Returning the handle transfers control without a nested resume call, so long
                // chains of awaited tasks do not pile up on the stack.
                return promise.continuation;
            }
            // With no parent waiting, control goes back to whoever resumed the task. The frame
            // stays suspended at its end, so done() and the result can still be read.
            return std::noop_coroutine();
        }
        void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
};
}  // namespace detail

template <typename T>
class Task;

namespace detail {
template <typename T>
struct TaskPromise : PromiseBase {
    std::optional<T> value;
    Task<T> get_return_object();
    template <typename U>
    void return_value(U&& v) {
        value.emplace(std::forward<U>(v));
    }
};

template <>
struct TaskPromise<void> : PromiseBase {
    Task<void> get_return_object();
    void return_void() {}
};
}  // namespace detail

// A coroutine that the engine runs on the main thread. It does nothing until started
// (Component::StartCoroutine, CoroutineRunner::Start) or awaited by another task; awaiting
// a Task<T> runs it to completion and yields its value (or rethrows its exception).
template <typename T = void>
class Task {
  public:
    using promise_type = detail::TaskPromise<T>;

    Task() = default;
    explicit Task(std::coroutine_handle<promise_type> handle) : handle_(handle) {}
    Task(Task&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Task& operator=(Task&& other) noexcept {
        if (this != &other) {
            // The frame held so far is destroyed before the new one is taken over; without the
            // self check, a self-move would destroy the frame it should keep.
            Reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task() { Reset(); }

    bool IsValid() const { return static_cast<bool>(handle_); }
    bool IsDone() const { return !handle_ || handle_.done(); }
    std::coroutine_handle<promise_type> handle() const { return handle_; }
    void Reset() {
        if (handle_) {
            // Destroys the locals of an unfinished coroutine too, and is valid only while it is
            // suspended. Handles copied out through handle() dangle afterwards.
            handle_.destroy();
            handle_ = {};
        }
    }

    auto operator co_await() & noexcept { return Awaiter{handle_}; }
    auto operator co_await() && noexcept { return Awaiter{handle_}; }

  private:
    struct Awaiter {
        std::coroutine_handle<promise_type> child;
        bool await_ready() noexcept { return !child || child.done(); }
        template <typename P>
        std::coroutine_handle<> await_suspend(std::coroutine_handle<P> parent) noexcept {
            // Has to be set before the child runs, because waits inside it read the root from
            // their own promise.
            child.promise().root = parent.promise().root;
            child.promise().continuation = parent;
            return child;
        }
        T await_resume() {
            if (child.promise().error) {
                std::rethrow_exception(child.promise().error);
            }
            if constexpr (!std::is_void_v<T>) {
                return std::move(*child.promise().value);
            }
        }
    };

    std::coroutine_handle<promise_type> handle_;
};

namespace detail {
template <typename T>
Task<T> TaskPromise<T>::get_return_object() {
    return Task<T>(std::coroutine_handle<TaskPromise<T>>::from_promise(*this));
}
inline Task<void> TaskPromise<void>::get_return_object() {
    return Task<void>(std::coroutine_handle<TaskPromise<void>>::from_promise(*this));
}
}  // namespace detail

}  // namespace eng
