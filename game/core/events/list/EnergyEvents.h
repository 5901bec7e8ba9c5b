/*
 * Covers requests to change the energy count and reports of its state, including the super charge
 * mode. Requests for adding and refilling carry a delegate for a yes or no answer, while the minus
 * request carries plain values and gets no reply through its payload. Reports are snapshots: each
 * holds the values at the time of the raise and does not follow later changes. Times are TimeSpan
 * values, except for one plain int duration.
 */
#pragma once

#include <utility>

#include "engine/core/Delegate.h"
#include "game/core/events/EventKey.h"
#include "game/core/events/list/EventListHolder.h"
#include "game/core/events/shared/PayloadForwards.h"
#include "game/core/events/shared/TimeSpan.h"

namespace kyv {

struct EventList::Energy {
    struct EnergyUpdatedData;
    struct RequestAddEnergyDataRA;
    struct RequestMinusEnergyData;
    struct RequestRefillMaxEnergyData;
    struct SendConfigInfoData;
    struct SuperChargeTimerUpdateData;
    struct SuperChargeUpdateData;

    static constexpr EventKey<RequestAddEnergyDataRA> REQUEST_ADD_ENERGY_RA{
        "Energy.REQUEST_ADD_ENERGY_RA"};
    static constexpr EventKey<RequestMinusEnergyData> REQUEST_MINUS_ENERGY{
        "Energy.REQUEST_MINUS_ENERGY"};
    static constexpr EventKey<RequestRefillMaxEnergyData> REQUEST_REFILL_MAX_ENERGY{
        "Energy.REQUEST_REFILL_MAX_ENERGY"};
    // Life has a key and a record with these same identifiers. The "Energy." prefix keeps the
    // event names apart, and the nesting makes the two records different types.
    static constexpr EventKey<SendConfigInfoData> SEND_CONFIG_INFO{"Energy.SEND_CONFIG_INFO"};
    static constexpr EventKey<EnergyUpdatedData> ENERGY_UPDATED{"Energy.ENERGY_UPDATED"};
    static constexpr EventKey<> ON_REFILL_ENERGY{"Energy.ON_REFILL_ENERGY"};
    static constexpr EventKey<SuperChargeUpdateData> ON_SUPER_CHARGE_UPDATED{
        "Energy.ON_SUPER_CHARGE_UPDATED"};
    static constexpr EventKey<SuperChargeTimerUpdateData> ON_SUPER_CHARGE_TIMER_UPDATED{
        "Energy.ON_SUPER_CHARGE_TIMER_UPDATED"};

    struct SuperChargeUpdateData {
        bool enableSuperCharge;
        bool isUnlock;
        bool isSuperCharge;
        bool isInfiniteSuperCharge;

        // Four bools in a row give the compiler nothing to check, so keep the order: (true, true,
        // false, false) means enabled and unlocked, but neither super charged nor infinite.
        SuperChargeUpdateData(bool enableSuperCharge, bool isUnlock, bool isSuperCharge,
                              bool isInfiniteSuperCharge)
            : enableSuperCharge(enableSuperCharge),
              isUnlock(isUnlock),
              isSuperCharge(isSuperCharge),
              isInfiniteSuperCharge(isInfiniteSuperCharge) {}
    };

    struct SuperChargeTimerUpdateData {
        bool isSuperCharge;
        bool isInfiniteSuperCharge;
        // The time is stored independently of the flags; the raiser has to supply one even when
        // `isInfiniteSuperCharge` is true.
        TimeSpan remainingTime;

        SuperChargeTimerUpdateData(bool isSuperCharge, bool isInfiniteSuperCharge,
                                   TimeSpan remainingTime)
            : isSuperCharge(isSuperCharge),
              isInfiniteSuperCharge(isInfiniteSuperCharge),
              remainingTime(remainingTime) {}
    };

    struct RequestAddEnergyDataRA {
        // A delegate can be empty, so the handler should test it before answering.
        eng::Delegate<void(bool)> result;

        explicit RequestAddEnergyDataRA(eng::Delegate<void(bool)> result)
            : result(std::move(result)) {}
    };

    struct RequestMinusEnergyData {
        int amount;
        bool isResetTime;

        // With no arguments the request is for 1 energy with `isResetTime` false. Since the
        // constructor is explicit, a bare {} or a plain int is not converted to this record; the
        // type must be named. The sign of `amount` is not checked, so pass a positive number to
        // take energy away.
        explicit RequestMinusEnergyData(int amount = 1, bool isResetTime = false)
            : amount(amount), isResetTime(isResetTime) {}
    };

    struct RequestRefillMaxEnergyData {
        eng::Delegate<void(bool)> result;

        explicit RequestRefillMaxEnergyData(eng::Delegate<void(bool)> result)
            : result(std::move(result)) {}
    };

    // No event carries this record.
    struct RequestAddInfiniteEnergyData {
        // A bare int carries no unit, unlike the TimeSpan fields around it, so the two sides must
        // agree on one.
        int duration;

        explicit RequestAddInfiniteEnergyData(int duration) : duration(duration) {}
    };

    // `config` is the energy module's configuration asset (not owned here).
    struct SendConfigInfoData {
        // The pointer is to const, so listeners can read the shared configuration but not change
        // it through this record.
        const EnergyModuleConfig* config;

        explicit SendConfigInfoData(const EnergyModuleConfig* config) : config(config) {}
    };

    struct EnergyUpdatedData {
        int currentEnergy;
        int maxEnergy;
        TimeSpan timeToNextEnergy;

        // The current count precedes the maximum: (3, 5, t) means 3 of 5 energy, with t until the
        // next one.
        EnergyUpdatedData(int currentEnergy, int maxEnergy, TimeSpan timeToNextEnergy)
            : currentEnergy(currentEnergy),
              maxEnergy(maxEnergy),
              timeToNextEnergy(timeToNextEnergy) {}
    };
};

}  // namespace kyv
