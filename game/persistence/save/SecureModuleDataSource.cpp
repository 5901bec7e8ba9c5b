#include "game/persistence/save/SecureModuleDataSource.h"

#include "game/core/json/JsonDepth.h"
#include "game/persistence/save/DamagedEntry.h"

namespace KYV {

std::string SecureModuleDataSource::LoadText(const std::string& key) {
    if (secure_.GetEntryState(key) == StoredEntryState::Unreadable) {
        KeepDamagedEntry(secure_, key, "the stored entry fails its check");
        return {};
    }
    std::string text = secure_.GetString(key, "");
    if (kyv::json::NestsDeeperThan(text)) {
        // No module could read it, and its next save would replace it unnoticed.
        KeepDamagedEntry(secure_, key, kyv::json::NestingTooDeepError());
        return {};
    }
    return text;
}

}  // namespace KYV
