/*
 * Collects the energy requests raised on the event bus, in the order they arrive. The constructor
 * registers and the destructor unregisters, both with the same owner pointer and delegate, so the
 * delegate is kept in the listener for as long as the probe lives.
 */
#include "tests/game/persistence/EnergyRequestProbe.h"

#include "game/core/events/EventDispatcher.h"
#include "game/core/events/list/EnergyEvents.h"

namespace KYV::test {

using RequestData = kyv::EventList::Energy::RequestMinusEnergyData;

struct EnergyRequestProbe::Listener {
    eng::Delegate<void(const RequestData&)> callback;
};

EnergyRequestProbe::EnergyRequestProbe() : listener_(std::make_unique<Listener>()) {
    // The callback captures this, so the registered probe must stay at its address.
    listener_->callback = eng::Delegate<void(const RequestData&)>([this](const RequestData& data) {
        requests_.push_back({data.amount, data.isResetTime});
    });
    kyv::EventDispatcher::RegisterListener<RequestData>(
        this, kyv::EventList::Energy::REQUEST_MINUS_ENERGY, listener_->callback);
}

EnergyRequestProbe::~EnergyRequestProbe() {
    kyv::EventDispatcher::UnregisterListener<RequestData>(
        this, kyv::EventList::Energy::REQUEST_MINUS_ENERGY, listener_->callback);
}

}  // namespace KYV::test
