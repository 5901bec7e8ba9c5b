#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>

#include "engine/core/Delegate.h"
#include "game/core/events/EventKey.h"
#include "game/core/events/EventListChangedError.h"
#include "game/core/events/ListenerOwner.h"
#include "game/core/events/TypedListener.h"

namespace kyv {

// The game's string-keyed event bus: one process-wide registry of listeners per event
// name, with synchronous dispatch in registration order (no queue, no priorities).
//
// Each name has two lists: callbacks without argument (untyped) and callbacks taking one
// payload (typed; one list may hold callbacks of several payload types). A typed raise
// calls the untyped listeners of the name first, then the typed ones of exactly its
// payload type. A handler may raise further events, which are delivered at once, depth
// first. A handler that adds to or removes from the list being walked makes that raise
// throw EventListChangedError once it returns; exceptions thrown by handlers end the
// raise and reach the raiser. Main thread only; no locks.
//
// Every registration remembers its owner, the registering object passed as `listener`;
// RemoveListenersOf(owner) drops all of them (the component bases do so when they are
// destroyed), and Reset() empties the bus. Member callbacks bound to a component stop
// calling it once it is freed. The owner plays no part in unregistering, which matches
// callbacks only, and the sender of a raise is accepted for the callers' sake only.
//
// A handler that must change a subscription of the event it is handling (a view closing
// itself from its own click event, say) hands the change to DeferSubscriptionChange, which
// runs it once the outermost raise in progress has ended.
class EventDispatcher {
  public:
    using Callback = eng::Delegate<void()>;
    template <typename T>
    using TypedCallback = eng::Delegate<void(const T&)>;

    EventDispatcher() = delete;

    // Appends the callback to the name's untyped list (duplicates are kept).
    static void RegisterListener(ListenerOwner listener, EventName eventName, Callback callback);
    // Appends the callback to the name's typed list for payload type T.
    template <typename T>
    static void RegisterListener(ListenerOwner listener, EventName eventName,
                                 TypedCallback<T> callback) {
        AddTyped(listener, eventName,
                 std::make_unique<detail::TypedListener<T>>(std::move(callback)));
    }
    // The same through a key: an untyped listener may listen to any key; a typed one only
    // takes the key's own payload type.
    template <typename P>
    static void RegisterListener(ListenerOwner listener, EventKey<P> key, Callback callback) {
        RegisterListener(listener, EventName(key.Name()), std::move(callback));
    }
    template <typename P>
    requires(!std::is_void_v<P>) static void RegisterListener(
        ListenerOwner listener, EventKey<P> key, std::type_identity_t<TypedCallback<P>> callback) {
        RegisterListener<P>(listener, EventName(key.Name()), std::move(callback));
    }

    // Removes the first equal entry of the name's untyped list; nothing when there is none.
    static void UnregisterListener(ListenerOwner listener, EventName eventName,
                                   const Callback& callback);
    // Removes the first entry of the name's typed list with payload type T and an equal
    // callback; nothing when there is none.
    template <typename T>
    static void UnregisterListener(ListenerOwner listener, EventName eventName,
                                   TypedCallback<T> callback) {
        (void)listener;
        const detail::TypedListener<T> probe(std::move(callback));
        RemoveTyped(eventName, probe);
    }
    template <typename P>
    static void UnregisterListener(ListenerOwner listener, EventKey<P> key,
                                   const Callback& callback) {
        UnregisterListener(listener, EventName(key.Name()), callback);
    }
    template <typename P>
    requires(!std::is_void_v<P>) static void UnregisterListener(
        ListenerOwner listener, EventKey<P> key, std::type_identity_t<TypedCallback<P>> callback) {
        UnregisterListener<P>(listener, EventName(key.Name()), std::move(callback));
    }

    // Calls the name's untyped listeners.
    static void RaiseEvent(const void* sender, EventName eventName);
    // Calls the name's untyped listeners, then its typed listeners of payload type T. Typed
    // listeners of the name that expect another payload type are not called; the mismatch
    // is logged (once per name and pair of types), as it is a fault of the raiser or the
    // listener.
    template <typename T>
    static void RaiseEvent(const void* sender, EventName eventName, const T& param) {
        (void)sender;
        RaiseTyped(eventName, typeid(T), &param);
    }
    // The same as the raise above, without a sender. (A payload that reads as a name would
    // make RaiseEvent(nullptr, name) ambiguous, so such payloads need the form above.)
    template <typename T>
    requires(!std::is_convertible_v<const T&, std::string_view>) static void RaiseEvent(
        EventName eventName, const T& param) {
        RaiseTyped(eventName, typeid(T), &param);
    }
    // The raises through a key: an event without payload is raised without one, an event
    // with a payload only with a value of exactly its type.
    static void RaiseEvent(const void* sender, EventKey<void> key) {
        RaiseEvent(sender, EventName(key.Name()));
    }
    template <typename P>
    requires(!std::is_void_v<P>) static void RaiseEvent(const void* sender, EventKey<P> key,
                                                        const std::type_identity_t<P>& param) {
        (void)sender;
        RaiseTyped(key.Name(), typeid(P), &param);
    }
    template <typename P>
    requires(!std::is_void_v<P>) static void RaiseEvent(EventKey<P> key,
                                                        const std::type_identity_t<P>& param) {
        RaiseTyped(key.Name(), typeid(P), &param);
    }

    // Drops every registration of the owner, on every name and of both kinds. During a
    // raise the dropped entries are skipped by the walks in progress, and the change is not
    // reported: the owner went away, no handler changed its subscriptions. Null does
    // nothing.
    static void RemoveListenersOf(ListenerOwner owner);
    // Forgets every registration and every deferred change. During a raise the walks in
    // progress end without calling anyone else.
    static void Reset();

    // Runs `change` at once when no raise is in progress; otherwise once the outermost raise
    // in progress has ended (also when it ended by an exception), in the order given. Use
    // it to register or unregister a listener of the event being handled, which would
    // otherwise make that raise fail.
    static void DeferSubscriptionChange(std::function<void()> change);
    // True while a raise is being delivered.
    static bool IsRaising();

    // The number of registrations, on every name and of both kinds (for checks).
    static std::size_t ListenerCount();

  private:
    static void AddTyped(ListenerOwner owner, std::string_view eventName,
                         std::unique_ptr<detail::TypedListenerBase> listener);
    static void RemoveTyped(std::string_view eventName, const detail::TypedListenerBase& probe);
    static void RaiseTyped(std::string_view eventName, std::type_index payloadType,
                           const void* payload);
};

}  // namespace kyv
