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

}  // namespace KYV::TrackingEvent
