#include "game/services/analytics/TrackingEvents.h"

namespace KYV::TrackingEvent {

AnalyticEvent EarnGem(int earnedGem, const std::string& position) {
    return std::move(
        AnalyticEvent("earn_gem").Add("earned_gem", earnedGem).Add("position", position));
}

AnalyticEvent BurnGem(int burnGem, const std::string& position) {
    return std::move(AnalyticEvent("burn_gem").Add("burn_gem", burnGem).Add("position", position));
}

AnalyticEvent RefillEnergy(const std::string& currency, int fillCount) {
    return std::move(
        AnalyticEvent("refill_energy").Add("currency", currency).Add("fill_count", fillCount));
}

AnalyticEvent RefillLife(const std::string& currency, int fillCount) {
    return std::move(
        AnalyticEvent("refill_life").Add("currency", currency).Add("fill_count", fillCount));
}

AnalyticEvent ClickButton(const std::string& position) {
    return std::move(AnalyticEvent("click_btn").Add("position", position));
}

AnalyticEvent CoinSpend(const std::string& screenName) {
    return std::move(AnalyticEvent("coin_spend").Add("position", screenName));
}

AnalyticEvent SRAPosition(const std::string& position) {
    return std::move(AnalyticEvent("sra_position").Add("position", position));
}

}  // namespace KYV::TrackingEvent

namespace KYV::TrackingEvent {

AnalyticEvent PlayLevel(int level) {
    return std::move(AnalyticEvent("play_level").Add("level", level));
}

AnalyticEvent PlayLevelFirstTime(int level) {
    return std::move(AnalyticEvent("play_level_first_time").Add("level", level));
}

AnalyticEvent GameOver(int level, long long seconds, int sessionCount, bool isWon) {
    return std::move(AnalyticEvent("game_over")
                         .Add("level", level)
                         .Add("time", static_cast<int>(seconds))
                         .Add("session_count", sessionCount)
                         .Add("result", isWon));
}

}  // namespace KYV::TrackingEvent

namespace KYV {

AnalyticEvent PlayLevelDetail(int level, long long seconds, bool isWon,
                              const std::string& levelType) {
    return std::move(AnalyticEvent("play_level_detail")
                         .Add("level", level)
                         .Add("time", static_cast<int>(seconds))
                         .Add("result", isWon)
                         .Add("level_type", levelType));
}

}  // namespace KYV
