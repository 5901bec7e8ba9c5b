/*
 * Covers requests to change the player's lives and the report of the resulting state. Adding and
 * refilling carry a delegate for the answer, while taking lives and granting infinite life are
 * one-way. A single update record holds both the normal count with its timer and the infinite mode
 * with its own timer, so a listener can redraw everything from one event.
 */
#pragma once

#include <utility>

#include "engine/core/Delegate.h"
#include "game/core/events/EventKey.h"
#include "game/core/events/list/EventListHolder.h"
#include "game/core/events/shared/PayloadForwards.h"
#include "game/core/events/shared/TimeSpan.h"

namespace kyv {

struct EventList::Life {
    struct LifeUpdatedData;
    struct RequestAddInfiniteLifeData;
    struct RequestAddLifeDataRA;
    struct RequestMinusLifeData;
    struct RequestRefillMaxLifeData;
    // Needs its Life qualifier outside this struct, since Energy nests a different record under
    // the same identifier.
    struct SendConfigInfoData;

    static constexpr EventKey<RequestAddLifeDataRA> REQUEST_ADD_LIFE_RA{"Life.REQUEST_ADD_LIFE_RA"};
    static constexpr EventKey<RequestMinusLifeData> REQUEST_MINUS_LIFE{"Life.REQUEST_MINUS_LIFE"};
    static constexpr EventKey<RequestRefillMaxLifeData> REQUEST_REFILL_MAX_LIFE{
        "Life.REQUEST_REFILL_MAX_LIFE"};
    static constexpr EventKey<RequestAddInfiniteLifeData> REQUEST_ADD_INFINITE_LIFE{
        "Life.REQUEST_ADD_INFINITE_LIFE"};
    static constexpr EventKey<SendConfigInfoData> SEND_CONFIG_INFO{"Life.SEND_CONFIG_INFO"};
    static constexpr EventKey<LifeUpdatedData> LIFE_UPDATED{"Life.LIFE_UPDATED"};

    struct RequestAddLifeDataRA {
        // The answer goes straight to the raiser and not to other listeners; they learn of a
        // change through LIFE_UPDATED.
        eng::Delegate<void(bool)> result;

        explicit RequestAddLifeDataRA(eng::Delegate<void(bool)> result)
            : result(std::move(result)) {}
    };

    struct RequestMinusLifeData {
        int amount;

        // RequestMinusLifeData() asks for one life. Being explicit, the constructor stops a stray
        // int from turning into a request. Unlike the energy request, there is no flag for
        // resetting the timer.
        explicit RequestMinusLifeData(int amount = 1) : amount(amount) {}
    };

    struct RequestRefillMaxLifeData {
        eng::Delegate<void(bool)> result;

        explicit RequestRefillMaxLifeData(eng::Delegate<void(bool)> result)
            : result(std::move(result)) {}
    };

    struct RequestAddInfiniteLifeData {
        // A plain int without a unit, while the remaining infinite time is reported as a TimeSpan;
        // the handler has to convert with the unit that the raisers use.
        int duration;

        explicit RequestAddInfiniteLifeData(int duration) : duration(duration) {}
    };

    // `config` is the life module's configuration asset (not owned here).
    struct SendConfigInfoData {
        // The record stores just the address, so the asset must outlive any listener that keeps
        // it.
        const LifeModuleConfig* config;

        explicit SendConfigInfoData(const LifeModuleConfig* config) : config(config) {}
    };

    struct LifeUpdatedData {
        int currentLife;
        int maxLife;
        TimeSpan timeToNextLife;
        bool isInfinite;
        TimeSpan infiniteRemainingTime;

        // The two times have the same type and are told apart by position: (3, 5, a, false, b)
        // means 3 of 5 lives, a until the next life, and b for an infinite mode that is off.
        // `isInfinite` tells a receiver which time matters.
        LifeUpdatedData(int currentLife, int maxLife, TimeSpan timeToNextLife, bool isInfinite,
                        TimeSpan infiniteRemainingTime)
            : currentLife(currentLife),
              maxLife(maxLife),
              timeToNextLife(timeToNextLife),
              isInfinite(isInfinite),
              infiniteRemainingTime(infiniteRemainingTime) {}
    };
};

}  // namespace kyv
