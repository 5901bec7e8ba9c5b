#include "game/persistence/save/SecureModuleDataSource.h"

#include "game/persistence/save/DamagedEntry.h"

namespace KYV {

std::string SecureModuleDataSource::LoadText(const std::string& key) {
    if (secure_.GetEntryState(key) == StoredEntryState::Unreadable) {
        KeepDamagedEntry(secure_, key, "the stored entry fails its check");
        return {};
    }
    return secure_.GetString(key, "");
}

}  // namespace KYV
