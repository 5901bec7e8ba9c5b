#pragma once

#include <vector>

#include "game/core/events/EventDispatcher.h"
#include "game/core/events/EventKey.h"

namespace kyv::test {

// Collects the payloads of one event while it lives. The key fixes the payload type, so a
// test cannot listen for a payload its event does not carry.
template <typename T>
class Heard {
  public:
    explicit Heard(EventKey<T> key) : key_(key) { Listen(); }
    ~Heard() { EventDispatcher::RemoveListenersOf(this); }
    Heard(const Heard&) = delete;
    Heard& operator=(const Heard&) = delete;

    // Listens again (after the process state was reset).
    void Listen() { EventDispatcher::RegisterListener(this, key_, {this, &Heard::On}); }

    std::vector<T> payloads;

  private:
    void On(const T& payload) { payloads.push_back(payload); }
    EventKey<T> key_;
};

// Counts the raises of an event, whatever it carries.
class HeardPlain {
  public:
    template <typename P>
    explicit HeardPlain(EventKey<P> key) {
        EventDispatcher::RegisterListener(this, key, {this, &HeardPlain::On});
    }
    ~HeardPlain() { EventDispatcher::RemoveListenersOf(this); }
    HeardPlain(const HeardPlain&) = delete;
    HeardPlain& operator=(const HeardPlain&) = delete;

    int count = 0;

  private:
    void On() { ++count; }
};

}  // namespace kyv::test
