#pragma once

#include <string>

#include "game/persistence/services/IDataService.h"

namespace KYV {

// Keeps a saved entry that cannot be read: copies it, exactly as stored, to a recovery key
// ("{key}.damaged.{utc ticks}") and flushes the store, so the record that replaces it at the
// next save cannot destroy it. Logs an error naming the key, the reason and the recovery
// key. Returns the recovery key (empty when there was nothing to copy).
std::string KeepDamagedEntry(IDataService& service, const std::string& key,
                             const std::string& reason);

}  // namespace KYV
