/*
 * Decides whether a once-only event may still go out, and notes it when it may.
 * CheckPushedUniqueEvent tests and records in one call, so a back-end should call it once per
 * push, when it is about to send. The record is shared by the modules through the pool registry,
 * and the kind passed in keeps their sends apart.
 */
#include "game/services/analytics/BaseAnalyticModule.h"

#include "game/core/events/list/ServiceEvents.h"
#include "game/core/host/EventController.h"
#include "game/core/registry/Pool.h"
#include "game/services/AttributionEventConfig.h"

namespace KYV {

AnalyticSaveData& BaseAnalyticModule::AnalyticData() {
    return *kyv::Pool::Get<AnalyticSaveData>();
}

bool BaseAnalyticModule::CheckPushedUniqueEvent(const std::string& eventName,
                                                AnalyticDataParamType type) {
    // Without a table, or without a once-only row for the name, the event may repeat freely and
    // nothing is recorded.
    if (eventConfig == nullptr) {
        return false;
    }
    const auto* row = eventConfig->GetEventParam(eventName);
    if (row == nullptr || !row->param.isUnique) {
        return false;
    }
    if (IsPushedUniqueEvent(eventName, type)) {
        return true;
    }
    AddAnalyticSaveData(eventName, type);
    return false;
}

bool BaseAnalyticModule::IsPushedUniqueEvent(const std::string& eventName,
                                             AnalyticDataParamType type) const {
    return AnalyticData().IsPushedEvent(eventName, type);
}

void BaseAnalyticModule::AddAnalyticSaveData(const std::string& eventName,
                                             AnalyticDataParamType type) {
    AnalyticData().AddData(eventName, type);
    // Raised after the record has changed, so a listener that saves it includes the new send.
    EventController::RaiseEvent(kyv::EventList::Service::ON_ADD_ANALYTIC_SAVE_DATA);
}

}  // namespace KYV
