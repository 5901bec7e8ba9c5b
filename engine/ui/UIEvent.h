#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Delegate.h"

namespace eng {

// A list of listeners that a control invokes (a button's click, a toggle's change).
// Listeners are removed by equality of their delegate (the same member function on the
// same object, the same free function, or a copy of the same closure) or by the id that
// AddListener returned. Invoking works on a copy, so listeners may add or remove listeners.
template <typename... Args>
class UIEvent {
  public:
    using Listener = Delegate<void(Args...)>;
    using ListenerId = std::uint64_t;

    ListenerId AddListener(Listener listener) {
        entries_.push_back({++lastId_, std::move(listener)});
        return lastId_;
    }
    // Removes the first listener equal to `listener`; false when there is none.
    bool RemoveListener(const Listener& listener) {
        for (auto it = entries_.begin(); it != entries_.end(); ++it) {
            if (it->listener == listener) {
                entries_.erase(it);
                return true;
            }
        }
        return false;
    }
    bool RemoveListener(ListenerId id) {
        for (auto it = entries_.begin(); it != entries_.end(); ++it) {
            if (it->id == id) {
                entries_.erase(it);
                return true;
            }
        }
        return false;
    }
    void RemoveAllListeners() { entries_.clear(); }
    // Replaces every listener with this one.
    ListenerId SetListener(Listener listener) {
        RemoveAllListeners();
        return AddListener(std::move(listener));
    }
    int listenerCount() const { return static_cast<int>(entries_.size()); }

    void Invoke(Args... args) {
        std::vector<Entry> copy = entries_;
        for (const Entry& e : copy) {
            if (e.listener) {
                e.listener(args...);
            }
        }
    }

  private:
    struct Entry {
        ListenerId id;
        Listener listener;
    };
    std::vector<Entry> entries_;
    ListenerId lastId_ = 0;
};

}  // namespace eng
