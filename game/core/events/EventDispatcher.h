#pragma once

#include <memory>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>

#include "engine/core/Delegate.h"
#include "game/core/events/EventListChangedError.h"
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
// The first argument of every operation (the registering object, or the sender) is
// accepted for the callers' sake and has no effect.
class EventDispatcher {
  public:
    using Callback = eng::Delegate<void()>;
    template <typename T>
    using TypedCallback = eng::Delegate<void(const T&)>;

    EventDispatcher() = delete;

    // Appends the callback to the name's untyped list (duplicates are kept).
    static void RegisterListener(const void* listener, std::string_view eventName,
                                 Callback callback);
    // Appends the callback to the name's typed list for payload type T.
    template <typename T>
    static void RegisterListener(const void* listener, std::string_view eventName,
                                 TypedCallback<T> callback) {
        (void)listener;
        AddTyped(eventName, std::make_unique<detail::TypedListener<T>>(std::move(callback)));
    }

    // Removes the first equal entry of the name's untyped list; nothing when there is none.
    static void UnregisterListener(const void* listener, std::string_view eventName,
                                   const Callback& callback);
    // Removes the first entry of the name's typed list with payload type T and an equal
    // callback; nothing when there is none.
    template <typename T>
    static void UnregisterListener(const void* listener, std::string_view eventName,
                                   TypedCallback<T> callback) {
        (void)listener;
        const detail::TypedListener<T> probe(std::move(callback));
        RemoveTyped(eventName, probe);
    }

    // Calls the name's untyped listeners.
    static void RaiseEvent(const void* sender, std::string_view eventName);
    // Calls the name's untyped listeners, then its typed listeners of payload type T.
    template <typename T>
    static void RaiseEvent(const void* sender, std::string_view eventName, const T& param) {
        (void)sender;
        RaiseTyped(eventName, typeid(T), &param);
    }
    // The same as the raise above, without a sender. (A payload that reads as a name would
    // make RaiseEvent(nullptr, name) ambiguous, so such payloads need the form above.)
    template <typename T>
    requires(!std::is_convertible_v<const T&, std::string_view>) static void RaiseEvent(
        std::string_view eventName, const T& param) {
        RaiseTyped(eventName, typeid(T), &param);
    }

  private:
    static void AddTyped(std::string_view eventName,
                         std::unique_ptr<detail::TypedListenerBase> listener);
    static void RemoveTyped(std::string_view eventName, const detail::TypedListenerBase& probe);
    static void RaiseTyped(std::string_view eventName, std::type_index payloadType,
                           const void* payload);
};

}  // namespace kyv
