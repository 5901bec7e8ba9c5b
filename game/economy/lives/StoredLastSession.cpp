/*
 * Reads how the previous session ended straight from the game module's stored text. Empty text and
 * text that cannot be parsed give the same result: the board was not showing and the pause time is
 * zero.
 */
#include "game/core/json/JsonText.h"
#include "game/core/modules/ModuleDataSource.h"
#include "game/economy/lives/LifeRoles.h"

namespace kyv {
namespace {

constexpr const char* kGameModuleKey = "_KYV.GameModule";

struct StoredSession {
    bool isInGameLastSession = false;
    std::int64_t lastPauseAppTicks = 0;
    MJ_JSON_FIELDS(isInGameLastSession, lastPauseAppTicks)
};

}  // namespace

LastSessionState ReadStoredLastSession() {
    const std::string text = ModuleDataSource::Current().LoadText(kGameModuleKey);
    if (text.empty()) {
        return {};
    }
    const std::optional<StoredSession> read = json::FromJsonText<StoredSession>(text);
    if (!read) {
        return {};
    }
    return {read->isInGameLastSession, read->lastPauseAppTicks};
}

}  // namespace kyv
