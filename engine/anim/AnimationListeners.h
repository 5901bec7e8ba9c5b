#pragma once

#include <algorithm>
#include <exception>
#include <vector>

#include "engine/core/Delegate.h"
#include "engine/log/Log.h"

namespace eng {

// Handlers of one kind of animation notification, called in the order they were added.
// A handler bound to a member function is removed by building the same delegate again.
template <typename... Args>
class AnimationListeners {
  public:
    using Handler = Delegate<void(Args...)>;

    void Add(Handler handler) {
        if (handler) {
            handlers_.push_back(std::move(handler));
        }
    }
    // Removes the first handler equal to this one; false when there was none.
    bool Remove(const Handler& handler) {
        auto it = std::find(handlers_.begin(), handlers_.end(), handler);
        if (it == handlers_.end()) {
            return false;
        }
        handlers_.erase(it);
        return true;
    }
    void Clear() { handlers_.clear(); }
    bool empty() const { return handlers_.empty(); }
    std::size_t size() const { return handlers_.size(); }

    // Handlers added or removed while raising take effect from the next raise. A failing
    // handler is logged and the others still run.
    void Raise(Args... args) const {
        const std::vector<Handler> copy = handlers_;
        for (const Handler& handler : copy) {
            try {
                handler(args...);
            } catch (const std::exception& e) {
                Log::ErrorF("Animation listener failed: {}", e.what());
            } catch (...) {
                Log::Error("Animation listener failed");
            }
        }
    }

  private:
    std::vector<Handler> handlers_;
};

}  // namespace eng
