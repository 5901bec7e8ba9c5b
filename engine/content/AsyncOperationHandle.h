#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace eng {

enum class AsyncOperationStatus { None, Succeeded, Failed };

// The shared state of one content operation (a load of one addressed asset).
struct AsyncOperationState {
    std::string address;
    bool done = false;
    bool released = false;
    float progress = 0.0f;
    AsyncOperationStatus status = AsyncOperationStatus::None;
    std::string error;
    std::shared_ptr<void> result;
    std::vector<std::function<void()>> completed;

    // Finishes the operation once and runs its completion callbacks in the order they were
    // added.
    void Finish(std::shared_ptr<void> value, AsyncOperationStatus outcome, std::string message) {
        if (done) {
            return;
        }
        done = true;
        progress = 1.0f;
        status = outcome;
        result = std::move(value);
        error = std::move(message);
        std::vector<std::function<void()>> callbacks = std::move(completed);
        completed.clear();
        for (auto& callback : callbacks) {
            callback();
        }
    }
};

// Refers to a content operation: whether it is done, its progress (0 to 1), its status, its
// result and the error text of a failure. A default handle is invalid, and so is one whose
// operation was released. Main thread only.
template <typename T>
class AsyncOperationHandle {
  public:
    AsyncOperationHandle() = default;
    explicit AsyncOperationHandle(std::shared_ptr<AsyncOperationState> state)
        : state_(std::move(state)) {}

    bool IsValid() const { return state_ != nullptr && !state_->released; }
    bool IsDone() const { return state_ != nullptr && state_->done; }
    float PercentComplete() const { return state_ ? state_->progress : 0.0f; }
    AsyncOperationStatus Status() const {
        return state_ ? state_->status : AsyncOperationStatus::None;
    }
    const std::string& OperationException() const {
        static const std::string kNone;
        return state_ ? state_->error : kNone;
    }
    const std::string& Address() const {
        static const std::string kNone;
        return state_ ? state_->address : kNone;
    }
    // The loaded asset; empty until the operation has succeeded.
    std::shared_ptr<T> Result() const {
        if (!state_ || state_->status != AsyncOperationStatus::Succeeded) {
            return nullptr;
        }
        return std::static_pointer_cast<T>(state_->result);
    }
    // Runs `callback` when the operation is done (at once when it already is).
    void Completed(std::function<void(const AsyncOperationHandle&)> callback) const {
        if (!state_) {
            return;
        }
        if (state_->done) {
            callback(*this);
            return;
        }
        AsyncOperationHandle self = *this;
        state_->completed.push_back([self, callback = std::move(callback)] { callback(self); });
    }

    const std::shared_ptr<AsyncOperationState>& state() const { return state_; }

  private:
    std::shared_ptr<AsyncOperationState> state_;
};

}  // namespace eng
