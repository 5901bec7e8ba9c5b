#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/core/utils/TimeSpan.h"

namespace kyv_modules {

class NotificationData;

// One notification to schedule: title, text and the delay from now.
struct ScheduledNotification {
    std::string title;
    std::string message;
    kyv::TimeSpan delay;

    bool operator==(const ScheduledNotification&) const = default;
};

// The set of notifications that replaces the pending ones at every pause and quit, in
// scheduling order: the test notification (when a tester asked for one), energy full (when
// the energy module reports one), the next 08:00 and the next 21:00 local time. Texts are
// drawn anew each time the set is built.
class NotificationSchedule {
  public:
    // The span from the local time `nowLocalTicks` to the next hour:minute of the local day.
    // Exactly at that moment it is one day with `treatExactAsNextDay`, else zero; never more
    // than one day.
    static kyv::TimeSpan UntilNextLocal(std::int64_t nowLocalTicks, int hour, int minute,
                                        bool treatExactAsNextDay);
    // The same from the game's local clock now.
    static kyv::TimeSpan UntilNextLocal(int hour, int minute, bool treatExactAsNextDay);

    struct Inputs {
        std::string title;
        std::int64_t nowLocalTicks = 0;
        // Seconds of the tester's notification; 0 for none.
        int testDelaySeconds = 0;
        // When energy is full again; none when there is nothing to remind of.
        std::optional<kyv::TimeSpan> energyFull;
    };
    static std::vector<ScheduledNotification> Build(const Inputs& inputs,
                                                    const NotificationData& texts);

    // The pieces of the set: the test notification (none for 0 s), energy full (none
    // without a span), and the next 08:00 and 21:00.
    static std::vector<ScheduledNotification> Test(const std::string& title, int seconds,
                                                   const NotificationData& texts);
    static std::vector<ScheduledNotification> EnergyFull(const std::string& title,
                                                         std::optional<kyv::TimeSpan> span,
                                                         const NotificationData& texts);
    static std::vector<ScheduledNotification> ExactTimes(const std::string& title,
                                                         std::int64_t nowLocalTicks,
                                                         const NotificationData& texts);
};

}  // namespace kyv_modules
