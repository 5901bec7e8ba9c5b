/*
 * Moves the earlier app's saved values into the player record once. ConvertFlutterData() is the
 * entry: it stops if the record is already marked or the source is unreadable, then has
 * ConvertDataToGame() copy the values, and finally acts on the no-ads end date that the copy left
 * in the record. Energy and gems go to the currency target instead of the record. The order
 * matters, since the last step reads what the copy wrote.
 */
#include "game/persistence/import/FlutterDataConverter.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Clock.h"
#include "engine/log/Log.h"
#include "game/core/json/ScalarCodec.h"
#include "game/core/utils/TimeUtils.h"
#include "game/persistence/import/EnergyClockRestart.h"
#include "game/persistence/import/FlutterGameState.h"

namespace KYV {
namespace {

// Matched against GetAll() keys, which still carry the store's prefix; the typed reads take their
// keys without it.
constexpr std::string_view kCollectionStatePrefix = "flutter.collection_state_";

// With no target the amount is only logged and the import carries on, so that balance is not
// applied.
void SetCurrency(ICurrencyImportTarget* currency, kyv::CurrencyTypes type, int amount) {
    if (currency == nullptr) {
        eng::Log::ErrorF("ConvertDataToGame: no currency module to set {} to {}",
                         static_cast<int>(type), amount);
        return;
    }
    currency->SetCurrency(type, amount);
}

}  // namespace

std::optional<kyv::DateTime> FlutterDataConverter::ParseLocalDateTime(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) {
        return std::nullopt;
    }
    // first and last are both inclusive, hence the + 1: in " 2024-01-01 " they are 1 and 10,
    // giving 10 characters.
    text = text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
    const auto parsed = eng::ParseIso8601(text);
    if (!parsed) {
        return std::nullopt;
    }
    std::int64_t ticks = parsed->ticks;
    // Subtracting the offset gives UTC, so 12:00+02:00 becomes 10:00 UTC before it is moved to the
    // local clock. Text without an offset is taken as local time already.
    if (parsed->offsetTicks) {
        ticks = eng::Clock::UtcToLocal(ticks - *parsed->offsetTicks);
    }
    // Taking off an offset can push a very early date below tick zero, which is treated as
    // unparsable.
    if (ticks < 0) {
        return std::nullopt;
    }
    return kyv::DateTime(ticks);
}

// Most fields are overwritten with the stored value or the default given here. The key strings
// must stay exactly as written, because a changed one would silently yield the default.
void FlutterDataConverter::ConvertDataToGame(kyv::PlayerSecret& data, IFlutterPrefs& prefs,
                                             ICurrencyImportTarget* currency) {
    data.isFirstOpenApp = prefs.GetBool("is_first_open_app", true);
    data.isSendABConfigEvent = prefs.GetBool("is_send_ab_config_event", false);
    data.isSubscribed = prefs.GetBool("is_subscribed", false);
    data.isSurveyCompleted = prefs.GetBool("is_survey_completed", false);
    data.offeringIdentifier = prefs.GetString("offering_identifier", "");
    data.appRemoteConfigJson = prefs.GetString("app_remote_config", "");
    data.collectionConfigJson = prefs.GetString("collection_config", "");
    // The fallback is an empty board, which converts to no stickers and an absent box list.
    data.gameStateData = prefs.GetObject("game_state", GameState{}).ToGameStateData();
    data.hasBoughtStarterPack = prefs.GetBool("has_bought_stater_pack", false);
    data.isNoAds = prefs.GetBool("is_no_ads", false);
    const std::string resetDate = prefs.GetString("daily_rewards_last_reset_date", "");
    if (!resetDate.empty()) {
        // An absent or unparsable date leaves the record's own value in place.
        if (const auto parsed = ParseLocalDateTime(resetDate)) {
            data.dailyRewardsLastResetDate = *parsed;
        }
    }
    // Checked first so that an absent key keeps the record's current value; reading straight away
    // would replace it with false. The ad flag below follows the same rule.
    if (prefs.Contains("can_claim_daily_rewards")) {
        data.canClaimDailyRewards = prefs.GetBool("can_claim_daily_rewards", false);
    }
    if (prefs.Contains("can_watch_daily_rewards_ad")) {
        data.canWatchDailyRewardsAd = prefs.GetBool("can_watch_daily_rewards_ad", false);
    }
    data.ratingData = prefs.GetObject("rating_data", kyv::RatingData{});
    data.burnedGem = prefs.GetInt("burned_gem", 0);
    data.refillEnergyCount = prefs.GetInt("refill_energy_count", 0);
    data.hasShownTutorial = prefs.GetBool("has_shown_tutorial", false);
    data.hasShownAdBreak = prefs.GetBool("has_shown_ad_break", false);
    data.decoratedCollectionCount = prefs.GetInt("decorated_collection_count", 0);
    SetCurrency(currency, kyv::CurrencyTypes::Energy, prefs.GetInt("energy_count", 100));
    SetCurrency(currency, kyv::CurrencyTypes::Gem, prefs.GetInt("gem_count", 200));
    // Comes after the energy balance is set, so that the count reported on restart is the imported
    // one. It is raised even when there is no currency target.
    RequestEnergyClockRestart();
    data.lastRegenEnergyTime = prefs.GetString("last_regen_energy_time", "");
    data.ownInfinityEnergy = prefs.GetBool("own_infinite_energy", false);
    data.infiniteEnergyBuyTime = prefs.GetString("infinite_energy_buy_time", "");
    data.noAdsEndTime = prefs.GetString("no_ads_end_date", "");

    // The collection ids are not known beforehand, so they are found by scanning the keys.
    for (const auto& [key, text] : prefs.GetAll()) {
        if (key.rfind(kCollectionStatePrefix, 0) != 0) {
            continue;
        }
        const std::string id = key.substr(kCollectionStatePrefix.size());
        // Read again as a number because GetAll() gives only text. With an id of "cats", the
        // scanned key "flutter.collection_state_cats" leads to a read of "collection_state_cats".
        // A failed read gives 0, which then goes through the same check as a stored 0.
        const int value = prefs.GetInt("collection_state_" + id, 0);
        eng::Log::Error(std::to_string(value));
        // Checked before the cast so that no undefined enum value enters the record; a rejected id
        // is logged and left out.
        if (kyv::IsDefinedCollectionState(value)) {
            data.collectionStateDict[id] = static_cast<kyv::CollectionState>(value);
        } else {
            eng::Log::ErrorF("Invalid collection state for {0}: {1}", id, text);
        }
    }
    // Set last, so an exception thrown during the copy does not leave the record marked as
    // converted.
    data.isDataConverted = true;
    eng::Log::Error("Convert successfull");
}

bool FlutterDataConverter::ConvertFlutterData(kyv::PlayerSecret& data, IFlutterPrefs& prefs,
                                              ICurrencyImportTarget* currency,
                                              INoAdsImportTarget* ads) {
    eng::Log::Error("ConvertFlutterData");
    if (data.isDataConverted) {
        return false;
    }
    // Only a missing source is a fresh install. One that is there but cannot be read may
    // hold the player's progress: importing defaults now would mark the import done and
    // lose it for good, so the import waits for a launch that can read it.
    const IFlutterPrefs::SourceCheck source = prefs.CheckSource();
    // An Absent source passes on purpose: its reads give the defaults that a new player starts
    // with.
    if (source.state == IFlutterPrefs::SourceState::Unreadable) {
        eng::Log::ErrorF(
            "ConvertFlutterData: the earlier app's data cannot be read ({0}); the import is "
            "tried again at the next launch",
            source.error);
        return false;
    }
    ConvertDataToGame(data, prefs, currency);

    const std::optional<kyv::DateTime> noAdsEnd =
        data.noAdsEndTime ? ParseLocalDateTime(*data.noAdsEndTime) : std::nullopt;
    // Still returns true, because the copy has already changed the record and the caller needs to
    // save it.
    if (!noAdsEnd) {
        eng::Log::Warning("no_ads_end_date not found or could not be parsed.");
        return true;
    }
    eng::Log::InfoF("Parsed no_ads_end_date: {0}", kyv::json::WriteDateTime(*noAdsEnd));
    // Time left until the end date, negative once it has passed. The division is done in floating
    // point to keep part minutes for the sign test below.
    const double minutes = static_cast<double>(noAdsEnd->Ticks() - kyv::TimeUtils::NowTicks()) /
                           static_cast<double>(eng::kTicksPerMinute);
    if (ads == nullptr) {
        eng::Log::Error("ConvertFlutterData: no ads module for the no-ads end date");
        return true;
    }
    if (minutes < 0) {
        ads->SetActiveNoAds(false, true);
    } else {
        // Capped before the cast, since converting a double beyond the int range is undefined. The
        // cast drops the fraction, so 1.5 minutes left grants 1.
        const int wholeMinutes = static_cast<int>(std::min(minutes, 2147483647.0));
        ads->AddRewardNoAds({"NoAds", kyv::RewardTypes::Time, wholeMinutes});
    }
    return true;
}

}  // namespace KYV
