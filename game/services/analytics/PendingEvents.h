#pragma once

#include <cstddef>
#include <deque>
#include <string>

#include "game/services/analytics/AnalyticEvent.h"

namespace KYV {

// The events a back end holds until its service is ready: bounded, so that a service that
// never becomes ready costs a fixed amount of memory (the oldest event goes first when it is
// full), and handed back in arrival order.
class PendingEvents {
  public:
    static constexpr std::size_t kMaxEvents = 500;

    void Add(const std::string& eventName, float value, const AnalyticParams* param) {
        if (events_.size() >= kMaxEvents) {
            events_.pop_front();
        }
        events_.emplace_back(eventName, value, param != nullptr ? *param : AnalyticParams{});
    }
    // Every held event, oldest first; the list is empty afterwards, so events pushed while
    // the caller replays them are held anew.
    std::deque<AnalyticEventData> TakeAll() {
        std::deque<AnalyticEventData> taken;
        taken.swap(events_);
        return taken;
    }
    std::size_t size() const { return events_.size(); }
    bool empty() const { return events_.empty(); }

  private:
    std::deque<AnalyticEventData> events_;
};

}  // namespace KYV
