#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "game/core/base/BaseMono.h"

namespace kyv {

// A state machine over an enumeration (or any value with equality) with enter, update and
// exit callbacks per state. The machine starts in TState's zero value, uninitialised; the
// first real transition runs InitStateCallbacks, where subclasses register their callbacks
// (then call the base). Since the old state's exit callback runs before that, the first
// transition runs no exit callback of the callbacks registered there.
template <typename TState>
class SimpleStateMachine : public BaseMono {
  public:
    using Callback = std::function<void()>;

    TState CurrentState() const { return _currentState; }
    bool IsInitialized() const { return _isInitialized; }

    void SetState(TState newState) {
        if (newState == _currentState) {
            return;
        }
        if (const Callback* exit = Find(_dictExitStateCallback, _currentState)) {
            Run(*exit);
        }
        if (!_isInitialized) {
            InitStateCallbacks();
        }
        _currentState = newState;
        if (const Callback* enter = Find(_dictEnterStateCallback, _currentState)) {
            Run(*enter);
        }
    }

    // Runs the current state's update callback, if any (subclasses call it when they want).
    void UpdateState() {
        if (const Callback* update = Find(_dictUpdateStateCallback, _currentState)) {
            Run(*update);
        }
    }

    void RegisterEnterCallback(TState state, Callback callback) {
        Store(_dictEnterStateCallback, state, std::move(callback));
    }
    void RegisterExitCallback(TState state, Callback callback) {
        Store(_dictExitStateCallback, state, std::move(callback));
    }
    void RegisterUpdateCallback(TState state, Callback callback) {
        Store(_dictUpdateStateCallback, state, std::move(callback));
    }

  protected:
    virtual void InitStateCallbacks() { _isInitialized = true; }

  private:
    // Few states: a list with equality serves any state type.
    using CallbackMap = std::vector<std::pair<TState, Callback>>;

    // Runs a copy: the callback may register or replace callbacks, which moves or destroys
    // the stored one while it runs.
    static void Run(const Callback& callback) {
        const Callback running = callback;
        running();
    }
    static const Callback* Find(const CallbackMap& map, const TState& state) {
        for (const auto& [key, callback] : map) {
            if (key == state) {
                return callback ? &callback : nullptr;
            }
        }
        return nullptr;
    }
    static void Store(CallbackMap& map, TState state, Callback callback) {
        for (auto& [key, existing] : map) {
            if (key == state) {
                existing = std::move(callback);
                return;
            }
        }
        map.emplace_back(std::move(state), std::move(callback));
    }

    CallbackMap _dictEnterStateCallback;
    CallbackMap _dictUpdateStateCallback;
    CallbackMap _dictExitStateCallback;
    TState _currentState{};
    bool _isInitialized = false;
};

}  // namespace kyv
