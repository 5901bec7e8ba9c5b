#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace KYV {

// One of the host's listener arrays: the components taking role I, in walk order. Each
// entry remembers its component, so an entry whose object was destroyed is skipped rather
// than called.
template <typename I>
class HookList {
  public:
    void Add(I* hook, eng::Component& owner) { entries_.push_back({hook, eng::WeakRef(owner)}); }
    std::size_t size() const { return entries_.size(); }

    // Calls `call(hook)` on every live entry whose IsActive() is true, in order.
    template <typename F>
    void ForEachActive(F&& call) const {
        for (const Entry& entry : entries_) {
            if (entry.owner.Get() == nullptr) {
                continue;
            }
            if (entry.hook->IsActive()) {
                call(*entry.hook);
            }
        }
    }

  private:
    struct Entry {
        I* hook;
        eng::WeakRef<eng::Component> owner;
    };
    std::vector<Entry> entries_;
};

}  // namespace KYV
