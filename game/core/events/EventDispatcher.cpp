#include "game/core/events/EventDispatcher.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

namespace kyv {

namespace {

// An ordered list of one name's listeners of one kind. Entries sit behind pointers so
// that a callback being called stays where it is while its handler appends to the list;
// entries removed during a walk are kept alive until the last walk of the list ends, so
// a handler may remove itself. `version` counts changes, which a walk checks after each
// call.
template <typename Entry>
struct ListenerList {
    std::vector<std::unique_ptr<Entry>> entries;
    std::uint64_t version = 0;
    int walkDepth = 0;
    std::vector<std::unique_ptr<Entry>> removedDuringWalk;

    void Append(std::unique_ptr<Entry> entry) {
        entries.push_back(std::move(entry));
        ++version;
    }

    template <typename Matches>
    void RemoveFirst(Matches&& matches) {
        auto it = std::find_if(entries.begin(), entries.end(),
                               [&](const std::unique_ptr<Entry>& e) { return matches(*e); });
        if (it == entries.end()) {
            return;  // removing what is not there changes nothing
        }
        if (walkDepth > 0) {
            removedDuringWalk.push_back(std::move(*it));
        }
        entries.erase(it);
        ++version;
    }
};

template <typename Entry>
class WalkScope {
  public:
    explicit WalkScope(ListenerList<Entry>& list) : list_(list) { ++list_.walkDepth; }
    ~WalkScope() {
        if (--list_.walkDepth == 0 && !list_.removedDuringWalk.empty()) {
            // Moved out first: destroying a closure may run code that touches the bus.
            auto removed = std::move(list_.removedDuringWalk);
            list_.removedDuringWalk.clear();
        }
    }
    WalkScope(const WalkScope&) = delete;
    WalkScope& operator=(const WalkScope&) = delete;

  private:
    ListenerList<Entry>& list_;
};

struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const {
        return std::hash<std::string_view>{}(name);
    }
};

template <typename Entry>
using ListenerMap = std::unordered_map<std::string, ListenerList<Entry>, NameHash, std::equal_to<>>;

using UntypedList = ListenerList<EventDispatcher::Callback>;
using TypedList = ListenerList<detail::TypedListenerBase>;

// The bus's two maps; a name's list is made at its first registration and never removed.
// The maps are node-based, so a list stays in place while other names are added.
struct Registry {
    ListenerMap<EventDispatcher::Callback> noParamListeners;
    ListenerMap<detail::TypedListenerBase> typedListeners;
};

Registry& Bus() {
    static Registry registry;
    return registry;
}

template <typename Entry>
ListenerList<Entry>* Find(ListenerMap<Entry>& map, std::string_view eventName) {
    auto it = map.find(eventName);
    return it == map.end() ? nullptr : &it->second;
}

template <typename Entry>
ListenerList<Entry>& FindOrAdd(ListenerMap<Entry>& map, std::string_view eventName) {
    if (auto* list = Find(map, eventName)) {
        return *list;
    }
    return map.emplace(std::string(eventName), ListenerList<Entry>{}).first->second;
}

void RaiseUntyped(std::string_view eventName) {
    UntypedList* list = Find(Bus().noParamListeners, eventName);
    if (list == nullptr) {
        return;
    }
    WalkScope scope(*list);
    const std::uint64_t version = list->version;
    for (std::size_t i = 0; i < list->entries.size(); ++i) {
        const EventDispatcher::Callback& callback = *list->entries[i];
        if (!callback) {
            continue;
        }
        callback();
        if (list->version != version) {
            throw EventListChangedError(eventName, false);
        }
    }
}

}  // namespace

void EventDispatcher::RegisterListener(const void* listener, std::string_view eventName,
                                       Callback callback) {
    (void)listener;
    FindOrAdd(Bus().noParamListeners, eventName)
        .Append(std::make_unique<Callback>(std::move(callback)));
}

void EventDispatcher::UnregisterListener(const void* listener, std::string_view eventName,
                                         const Callback& callback) {
    (void)listener;
    if (UntypedList* list = Find(Bus().noParamListeners, eventName)) {
        list->RemoveFirst([&](const Callback& entry) { return entry == callback; });
    }
}

void EventDispatcher::RaiseEvent(const void* sender, std::string_view eventName) {
    (void)sender;
    RaiseUntyped(eventName);
}

void EventDispatcher::AddTyped(std::string_view eventName,
                               std::unique_ptr<detail::TypedListenerBase> listener) {
    FindOrAdd(Bus().typedListeners, eventName).Append(std::move(listener));
}

void EventDispatcher::RemoveTyped(std::string_view eventName,
                                  const detail::TypedListenerBase& probe) {
    if (TypedList* list = Find(Bus().typedListeners, eventName)) {
        list->RemoveFirst(
            [&](const detail::TypedListenerBase& entry) { return entry.Equals(probe); });
    }
}

void EventDispatcher::RaiseTyped(std::string_view eventName, std::type_index payloadType,
                                 const void* payload) {
    RaiseUntyped(eventName);
    TypedList* list = Find(Bus().typedListeners, eventName);
    if (list == nullptr) {
        return;
    }
    WalkScope scope(*list);
    const std::uint64_t version = list->version;
    for (std::size_t i = 0; i < list->entries.size(); ++i) {
        const detail::TypedListenerBase& entry = *list->entries[i];
        if (entry.PayloadType() != payloadType || entry.IsEmpty()) {
            continue;  // other payload types are skipped silently
        }
        entry.Invoke(payload);
        if (list->version != version) {
            throw EventListChangedError(eventName, true);
        }
    }
}

}  // namespace kyv
