/*
 * Turns one set of inputs into a list of notifications, each with its delay from now. Build joins
 * three independent pieces, and the two optional ones drop out by returning an empty list. The
 * time of day is passed in as a tick count; only the short UntilNextLocal overload reads the clock
 * itself.
 */
#include "game/services/notifications/NotificationSchedule.h"

#include "engine/core/Clock.h"
#include "game/services/notifications/NotificationData.h"

namespace kyv_modules {
namespace {

constexpr int kMorningHour = 8;
constexpr int kEveningHour = 21;

}  // namespace

kyv::TimeSpan NotificationSchedule::UntilNextLocal(std::int64_t nowLocalTicks, int hour, int minute,
                                                   bool treatExactAsNextDay) {
    // Removes the part of the day already gone, leaving local midnight. This needs a non-negative
    // count: a negative one has a negative remainder and would land on the following midnight.
    const std::int64_t startOfDay = nowLocalTicks - nowLocalTicks % eng::kTicksPerDay;
    const std::int64_t target =
        startOfDay + hour * eng::kTicksPerHour + minute * eng::kTicksPerMinute;
    if (nowLocalTicks < target) {
        return kyv::TimeSpan(target - nowLocalTicks);
    }
    // Needs its own case: the last line would give a full day here whatever the flag says. For
    // 08:00, a call at 07:30 gives 30 minutes above, and one at 09:00 gives 23 hours below.
    if (nowLocalTicks == target) {
        return treatExactAsNextDay ? kyv::TimeSpan(eng::kTicksPerDay) : kyv::TimeSpan::Zero();
    }
    return kyv::TimeSpan(target + eng::kTicksPerDay - nowLocalTicks);
}

kyv::TimeSpan NotificationSchedule::UntilNextLocal(int hour, int minute, bool treatExactAsNextDay) {
    return UntilNextLocal(eng::Clock::NowTicks(), hour, minute, treatExactAsNextDay);
}

std::vector<ScheduledNotification> NotificationSchedule::Test(const std::string& title, int seconds,
                                                              const NotificationData& texts) {
    if (seconds == 0) {
        return {};
    }
    return {{title, texts.RandomMessageEnergy(), kyv::TimeSpan(0, 0, seconds)}};
}

std::vector<ScheduledNotification> NotificationSchedule::EnergyFull(
    const std::string& title, std::optional<kyv::TimeSpan> span, const NotificationData& texts) {
    // Only a missing span means none; a span of zero still yields an entry.
    if (!span) {
        return {};
    }
    return {{title, texts.RandomMessageEnergy(), *span}};
}

std::vector<ScheduledNotification> NotificationSchedule::ExactTimes(const std::string& title,
                                                                    std::int64_t nowLocalTicks,
                                                                    const NotificationData& texts) {
    // With true, a set built exactly at 08:00 puts the morning text a day ahead instead of at zero
    // delay. The list is not sorted by delay: at 12:00 the entries are 20 and 9 hours away.
    return {
        {title, texts.RandomMessage8AM(), UntilNextLocal(nowLocalTicks, kMorningHour, 0, true)},
        {title, texts.RandomMessage9PM(), UntilNextLocal(nowLocalTicks, kEveningHour, 0, true)}};
}

std::vector<ScheduledNotification> NotificationSchedule::Build(const Inputs& inputs,
                                                               const NotificationData& texts) {
    std::vector<ScheduledNotification> set = Test(inputs.title, inputs.testDelaySeconds, texts);
    // A braced list is evaluated left to right, so the energy text is drawn before the two clock
    // texts. Its elements are const, so the entries are copied into the set, not moved.
    for (auto&& piece : {EnergyFull(inputs.title, inputs.energyFull, texts),
                         ExactTimes(inputs.title, inputs.nowLocalTicks, texts)}) {
        set.insert(set.end(), piece.begin(), piece.end());
    }
    return set;
}

}  // namespace kyv_modules
