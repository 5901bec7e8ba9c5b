/*
 * Declares the messages that add callbacks to the time service's second, day and countdown ticks
 * and take them off again. Each kind of tick has one key to register and one to unregister, and
 * each key has its own payload type around the callback. Payloads take the delegate by value and
 * move it into place, so each owns its callback object.
 */
#pragma once

#include <utility>

#include "engine/core/Delegate.h"
#include "game/core/events/EventKey.h"
#include "game/core/events/list/EventListHolder.h"
#include "game/core/events/shared/TimeSpan.h"

namespace kyv {

// Registrations and removals of the time service's tick callbacks. A removal finds the
// registered callback by delegate equality, so it must carry an equal callback.
struct EventList::Time {
    struct RegisterUpdateCountdownData;
    struct RegisterUpdateDayData;
    struct RegisterUpdateSecData;
    struct UnregisterUpdateCountdownData;
    struct UnregisterUpdateDayData;
    struct UnregisterUpdateSecData;

    // The texts of the registration keys leave out REGISTER_ ("Time.UPDATE_SEC" here), while those
    // of the removal keys keep UNREGISTER_; code that matches raw event names has to use the text,
    // not the constant's name.
    static constexpr EventKey<RegisterUpdateSecData> REGISTER_UPDATE_SEC{"Time.UPDATE_SEC"};
    static constexpr EventKey<UnregisterUpdateSecData> UNREGISTER_UPDATE_SEC{
        "Time.UNREGISTER_UPDATE_SEC"};
    static constexpr EventKey<RegisterUpdateDayData> REGISTER_UPDATE_DAY{"Time.UPDATE_DAY"};
    static constexpr EventKey<UnregisterUpdateDayData> UNREGISTER_UPDATE_DAY{
        "Time.UNREGISTER_UPDATE_DAY"};
    static constexpr EventKey<RegisterUpdateCountdownData> REGISTER_UPDATE_COUNTDOWN{
        "Time.UPDATE_COUNTDOWN"};
    static constexpr EventKey<UnregisterUpdateCountdownData> UNREGISTER_UPDATE_COUNTDOWN{
        "Time.UNREGISTER_UPDATE_COUNTDOWN"};

    // Called with the remaining time and whether the countdown has finished.
    using CountdownCallback = eng::Delegate<void(TimeSpan, bool)>;

    struct RegisterUpdateSecData {
        eng::Delegate<void()> onUpdateSec;

        explicit RegisterUpdateSecData(eng::Delegate<void()> onUpdateSec)
            : onUpdateSec(std::move(onUpdateSec)) {}
    };

    struct RegisterUpdateDayData {
        eng::Delegate<void()> onUpdateDay;

        explicit RegisterUpdateDayData(eng::Delegate<void()> onUpdateDay)
            : onUpdateDay(std::move(onUpdateDay)) {}
    };

    struct RegisterUpdateCountdownData {
        CountdownCallback onUpdateCountdown;
        TimeSpan remainingTime;

        RegisterUpdateCountdownData(CountdownCallback onUpdateCountdown, TimeSpan remainingTime)
            : onUpdateCountdown(std::move(onUpdateCountdown)), remainingTime(remainingTime) {}
    };

    // Same shape as RegisterUpdateSecData but a type of its own, so the two keys stay tied to
    // different payloads.
    struct UnregisterUpdateSecData {
        eng::Delegate<void()> onUpdateSec;

        explicit UnregisterUpdateSecData(eng::Delegate<void()> onUpdateSec)
            : onUpdateSec(std::move(onUpdateSec)) {}
    };

    struct UnregisterUpdateDayData {
        eng::Delegate<void()> onUpdateDay;

        explicit UnregisterUpdateDayData(eng::Delegate<void()> onUpdateDay)
            : onUpdateDay(std::move(onUpdateDay)) {}
    };

    // Carries no time span: the callback alone identifies the countdown, so this payload cannot
    // tell apart two countdowns registered with equal callbacks.
    struct UnregisterUpdateCountdownData {
        CountdownCallback onUpdateCountdown;

        explicit UnregisterUpdateCountdownData(CountdownCallback onUpdateCountdown)
            : onUpdateCountdown(std::move(onUpdateCountdown)) {}
    };
};

}  // namespace kyv
