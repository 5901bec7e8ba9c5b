#pragma once

#include <string>

#include "game/services/analytics/AnalyticEvent.h"

// The analytics events of the economy, with their exact names and parameter keys.
namespace KYV::TrackingEvent {

// "earn_gem" with "earned_gem" and "position".
AnalyticEvent EarnGem(int earnedGem, const std::string& position);
// "burn_gem" with "burn_gem" and "position".
AnalyticEvent BurnGem(int burnGem, const std::string& position);
// "refill_energy" with "currency" and "fill_count".
AnalyticEvent RefillEnergy(const std::string& currency, int fillCount);
// "refill_life" with "currency" and "fill_count".
AnalyticEvent RefillLife(const std::string& currency, int fillCount);
// "click_btn" with "position".
AnalyticEvent ClickButton(const std::string& position);
// "coin_spend" with "position".
AnalyticEvent CoinSpend(const std::string& screenName);
// "sra_position" with "position".
AnalyticEvent SRAPosition(const std::string& position);

// "play_level" with "level".
AnalyticEvent PlayLevel(int level);
// "play_level_first_time" with "level".
AnalyticEvent PlayLevelFirstTime(int level);
// "game_over" with "level", "time" (seconds from the level's start to its end),
// "session_count" and "result" (whether the board is won).
AnalyticEvent GameOver(int level, long long seconds, int sessionCount, bool isWon);

}  // namespace KYV::TrackingEvent

namespace KYV {

// "play_level_detail" with "level", "time", "result" and "level_type" (the difficulty in
// lower case).
AnalyticEvent PlayLevelDetail(int level, long long seconds, bool isWon,
                              const std::string& levelType);

}  // namespace KYV
