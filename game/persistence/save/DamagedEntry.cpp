/*
 * Sets an unreadable saved entry aside under a key stamped with the current ticks, so that a later
 * damaged copy does not replace an earlier one.
 */
#include "game/persistence/save/DamagedEntry.h"

#include "engine/core/Clock.h"
#include "engine/log/Log.h"

namespace KYV {

std::string KeepDamagedEntry(IDataService& service, const std::string& key,
                             const std::string& reason) {
    std::string recoveryKey = key + ".damaged." + std::to_string(eng::Clock::UtcNowTicks());
    if (!service.CopyEntry(key, recoveryKey)) {
        eng::Log::ErrorF("Saved {} could not be read ({})", key, reason);
        return {};
    }
    // Flushed before the recovery key is logged and returned.
    service.Save();
    eng::Log::ErrorF("Saved {} could not be read ({}); it is kept as {}", key, reason, recoveryKey);
    return recoveryKey;
}

}  // namespace KYV
