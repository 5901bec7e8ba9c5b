#pragma once

#include "engine/log/Log.h"
#include "game/core/registry/Pool.h"
#include "game/persistence/save/DamagedEntry.h"

namespace KYV {

template <typename T>
std::shared_ptr<T> DataController::LoadData(const std::string& saveDataKey) {
    bool damaged = false;
    return LoadDataChecked<T>(saveDataKey, damaged);
}

template <typename T>
std::shared_ptr<T> DataController::LoadDataChecked(const std::string& saveDataKey, bool& damaged) {
    damaged = false;
    IServicesDataHub* hub = Hub();
    if (hub == nullptr) {
        return kyv::Pool::Get<T>();
    }
    IDataService& secure = hub->DataSecure();
    StoredObject<T> stored = secure.template ReadObject<T>(saveDataKey);
    if (stored.state == StoredEntryState::Unreadable) {
        damaged = true;
        KeepDamagedEntry(secure, saveDataKey, stored.error);
    }
    if (stored.value) {
        return std::make_shared<T>(std::move(*stored.value));
    }
    return kyv::Pool::Get<T>();
}

}  // namespace KYV
