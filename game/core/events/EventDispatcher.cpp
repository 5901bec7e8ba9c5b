#include "game/core/events/EventDispatcher.h"

#include <algorithm>
#include <cstdint>
#include <deque>

#include <cstdlib>
#include <exception>
#include <functional>
#include <set>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "engine/log/Log.h"
#include "game/core/base/TypeName.h"

namespace kyv {

namespace {

// One registration: its callback and the key of the object that made it. The callback
// sits behind a pointer so that an entry being called stays where it is while its handler
// appends to the list.
template <typename Entry>
struct Registration {
    std::unique_ptr<Entry> callback;
    const void* owner = nullptr;
};

// An ordered list of one name's listeners of one kind. `version` counts the changes made
// by registering and unregistering, which a walk checks after each call. Entries removed
// during a walk are kept alive until the last walk of the list ends, so a handler may
// remove itself; entries dropped with their owner (or by a reset) during a walk are left
// as empty slots, which the walks skip, and swept out when the last walk ends.
template <typename Entry>
struct ListenerList {
    std::vector<Registration<Entry>> entries;
    std::uint64_t version = 0;
    int walkDepth = 0;
    bool hasEmptySlots = false;
    std::vector<std::unique_ptr<Entry>> removedDuringWalk;

    void Append(const void* owner, std::unique_ptr<Entry> entry) {
        entries.push_back(Registration<Entry>{std::move(entry), owner});
        ++version;
    }

    // Returns whether an entry was removed, and its owner.
    template <typename Matches>
    bool RemoveFirst(Matches&& matches, const void*& owner) {
        auto it = std::find_if(entries.begin(), entries.end(), [&](const Registration<Entry>& r) {
            return r.callback && matches(*r.callback);
        });
        if (it == entries.end()) {
            return false;  // removing what is not there changes nothing
        }
        owner = it->owner;
        if (walkDepth > 0) {
            removedDuringWalk.push_back(std::move(it->callback));
        }
        entries.erase(it);
        ++version;
        return true;
    }

    // Drops the entries `drop` selects without counting a change. Returns the callbacks,
    // for the caller to destroy once the bus is consistent again (destroying a closure may
    // run code that touches the bus).
    template <typename Drop>
    std::vector<std::unique_ptr<Entry>> DropQuietly(Drop&& drop) {
        std::vector<std::unique_ptr<Entry>> dropped;
        for (Registration<Entry>& r : entries) {
            if (r.callback && drop(r)) {
                dropped.push_back(std::move(r.callback));
            }
        }
        if (dropped.empty()) {
            return dropped;
        }
        if (walkDepth > 0) {
            hasEmptySlots = true;  // keep the indices of the walks in progress
            for (auto& callback : dropped) {
                removedDuringWalk.push_back(std::move(callback));
            }
            dropped.clear();
        } else {
            SweepEmptySlots();
        }
        return dropped;
    }

    void SweepEmptySlots() {
        std::erase_if(entries, [](const Registration<Entry>& r) { return !r.callback; });
        hasEmptySlots = false;
    }
};

template <typename Entry>
class WalkScope {
  public:
    explicit WalkScope(ListenerList<Entry>& list) : list_(list) { ++list_.walkDepth; }
    ~WalkScope() {
        if (--list_.walkDepth > 0) {
            return;
        }
        if (list_.hasEmptySlots) {
            list_.SweepEmptySlots();
        }
        if (!list_.removedDuringWalk.empty()) {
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

// The bus's two maps; a name's list is made at its first registration and is removed only
// by a reset outside any raise. The maps are node-based, so a list stays in place while
// other names are added.
struct Registry {
    ListenerMap<EventDispatcher::Callback> noParamListeners;
    ListenerMap<detail::TypedListenerBase> typedListeners;
    // How many registrations each owner holds, so that destroying a component that holds
    // none (most do not) costs one look-up instead of a walk over every list.
    std::unordered_map<const void*, std::size_t> ownedCounts;
    int raiseDepth = 0;
    std::deque<std::function<void()>> deferredChanges;
    // The name and payload types of the mismatches already logged, so that a raise made
    // every frame reports its fault once instead of flooding the log.
    std::set<std::tuple<std::string, std::type_index, std::type_index>> loggedMismatches;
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

// Runs the deferred changes, those they defer in turn included. After a raise that failed
// the raiser is owed that failure, so a change that throws then is logged instead.
void RunDeferredChanges(bool raiseFailed) {
    auto& pending = Bus().deferredChanges;
    while (!pending.empty()) {
        std::function<void()> change = std::move(pending.front());
        pending.pop_front();
        if (!change) {
            continue;
        }
        if (!raiseFailed) {
            change();
            continue;
        }
        try {
            change();
        } catch (const std::exception& e) {
            eng::Log::Error(std::string("deferred subscription change failed: ") + e.what());
        } catch (...) {
            eng::Log::Error("deferred subscription change failed");
        }
    }
}

// Counts a raise in progress for the whole delivery, nested raises included, and runs the
// deferred changes once the outermost one has ended.
template <typename Body>
void Deliver(Body&& body) {
    Registry& bus = Bus();
    ++bus.raiseDepth;
    try {
        body();
    } catch (...) {
        if (--bus.raiseDepth == 0) {
            RunDeferredChanges(true);
        }
        throw;
    }
    if (--bus.raiseDepth == 0) {
        RunDeferredChanges(false);
    }
}

void CountOwned(const void* owner) {
    if (owner != nullptr) {
        ++Bus().ownedCounts[owner];
    }
}

void UncountOwned(const void* owner) {
    if (owner == nullptr) {
        return;
    }
    auto& counts = Bus().ownedCounts;
    auto it = counts.find(owner);
    if (it != counts.end() && --it->second == 0) {
        counts.erase(it);
    }
}

void RaiseUntyped(std::string_view eventName) {
    UntypedList* list = Find(Bus().noParamListeners, eventName);
    if (list == nullptr) {
        return;
    }
    WalkScope scope(*list);
    const std::uint64_t version = list->version;
    for (std::size_t i = 0; i < list->entries.size(); ++i) {
        const EventDispatcher::Callback* callback = list->entries[i].callback.get();
        // Skipped: dropped with its owner, empty, or bound to a target that is gone.
        if (callback == nullptr || !callback->InvokeIfLive()) {
            continue;
        }
        if (list->version != version) {
            throw EventListChangedError(eventName, false);
        }
    }
}

std::string ReadableTypeName(std::type_index type) {
    return DemangledName(type.name());
}

// A typed listener that another payload type than the raise's never hears the raise:
// that is a fault of one of the two, so it is logged once per name and pair of types.
void LogPayloadMismatch(std::string_view eventName, std::type_index raised,
                        std::type_index expected) {
    auto key = std::make_tuple(std::string(eventName), raised, expected);
    if (!Bus().loggedMismatches.insert(std::move(key)).second) {
        return;
    }
    eng::Log::Warning("event \"" + std::string(eventName) + "\" raised with payload " +
                      ReadableTypeName(raised) + ", a listener expects " +
                      ReadableTypeName(expected) + ": that listener is not called");
}

void RaiseTypedList(std::string_view eventName, std::type_index payloadType, const void* payload) {
    TypedList* list = Find(Bus().typedListeners, eventName);
    if (list == nullptr) {
        return;
    }
    WalkScope scope(*list);
    const std::uint64_t version = list->version;
    for (std::size_t i = 0; i < list->entries.size(); ++i) {
        const detail::TypedListenerBase* entry = list->entries[i].callback.get();
        if (entry == nullptr) {
            continue;
        }
        if (entry->PayloadType() != payloadType) {
            LogPayloadMismatch(eventName, payloadType, entry->PayloadType());
            continue;
        }
        if (!entry->InvokeIfLive(payload)) {
            continue;  // empty, or bound to a target that is gone
        }
        if (list->version != version) {
            throw EventListChangedError(eventName, true);
        }
    }
}

template <typename Entry, typename Drop>
void DropFromAll(ListenerMap<Entry>& map, Drop&& drop) {
    std::vector<std::unique_ptr<Entry>> dropped;
    for (auto& [name, list] : map) {
        for (auto& callback : list.DropQuietly(drop)) {
            dropped.push_back(std::move(callback));
        }
    }
    // `dropped` is destroyed here, after every list is consistent.
}

template <typename Entry>
std::size_t CountIn(const ListenerMap<Entry>& map) {
    std::size_t count = 0;
    for (const auto& [name, list] : map) {
        count += static_cast<std::size_t>(
            std::count_if(list.entries.begin(), list.entries.end(),
                          [](const Registration<Entry>& r) { return r.callback != nullptr; }));
    }
    return count;
}

}  // namespace

void EventDispatcher::RegisterListener(ListenerOwner listener, EventName eventName,
                                       Callback callback) {
    FindOrAdd(Bus().noParamListeners, eventName)
        .Append(listener.Key(), std::make_unique<Callback>(std::move(callback)));
    CountOwned(listener.Key());
}

void EventDispatcher::UnregisterListener(ListenerOwner listener, EventName eventName,
                                         const Callback& callback) {
    (void)listener;
    if (UntypedList* list = Find(Bus().noParamListeners, eventName)) {
        const void* owner = nullptr;
        if (list->RemoveFirst([&](const Callback& entry) { return entry == callback; }, owner)) {
            UncountOwned(owner);
        }
    }
}

void EventDispatcher::RaiseEvent(const void* sender, EventName eventName) {
    (void)sender;
    Deliver([&] { RaiseUntyped(eventName); });
}

void EventDispatcher::AddTyped(ListenerOwner owner, std::string_view eventName,
                               std::unique_ptr<detail::TypedListenerBase> listener) {
    FindOrAdd(Bus().typedListeners, eventName).Append(owner.Key(), std::move(listener));
    CountOwned(owner.Key());
}

void EventDispatcher::RemoveTyped(std::string_view eventName,
                                  const detail::TypedListenerBase& probe) {
    if (TypedList* list = Find(Bus().typedListeners, eventName)) {
        const void* owner = nullptr;
        if (list->RemoveFirst(
                [&](const detail::TypedListenerBase& entry) { return entry.Equals(probe); },
                owner)) {
            UncountOwned(owner);
        }
    }
}

void EventDispatcher::RaiseTyped(std::string_view eventName, std::type_index payloadType,
                                 const void* payload) {
    Deliver([&] {
        RaiseUntyped(eventName);
        RaiseTypedList(eventName, payloadType, payload);
    });
}

void EventDispatcher::RemoveListenersOf(ListenerOwner owner) {
    const void* key = owner.Key();
    if (key == nullptr || Bus().ownedCounts.erase(key) == 0) {
        return;  // no owner, or one that holds no registration
    }
    auto ownedBy = [key](const auto& registration) { return registration.owner == key; };
    DropFromAll(Bus().noParamListeners, ownedBy);
    DropFromAll(Bus().typedListeners, ownedBy);
}

void EventDispatcher::Reset() {
    Registry& bus = Bus();
    auto deferred = std::move(bus.deferredChanges);
    bus.deferredChanges.clear();
    bus.ownedCounts.clear();
    bus.loggedMismatches.clear();
    if (bus.raiseDepth > 0) {
        // The walks in progress hold their lists: empty them in place instead.
        auto all = [](const auto&) { return true; };
        DropFromAll(bus.noParamListeners, all);
        DropFromAll(bus.typedListeners, all);
        return;
    }
    auto untyped = std::move(bus.noParamListeners);
    auto typed = std::move(bus.typedListeners);
    bus.noParamListeners.clear();
    bus.typedListeners.clear();
    // The moved-out lists and changes are destroyed here, with the bus already empty.
}

void EventDispatcher::DeferSubscriptionChange(std::function<void()> change) {
    if (!change) {
        return;
    }
    if (Bus().raiseDepth == 0) {
        change();
        return;
    }
    Bus().deferredChanges.push_back(std::move(change));
}

bool EventDispatcher::IsRaising() {
    return Bus().raiseDepth > 0;
}

std::size_t EventDispatcher::ListenerCount() {
    return CountIn(Bus().noParamListeners) + CountIn(Bus().typedListeners);
}

}  // namespace kyv
