/*
 * Fills the parameters of each typed event from live game state and from the values its
 * constructor stored. Each GetParams here calls its base's version first and then adds its own
 * keys, so the set grows down the class chain. Records come from the pool, while the wallet, the
 * ads facts and the level types come from modules found by role. Those found by role may be null
 * and have a fallback, but the player and game records are used without a test, so they must be in
 * the pool before such an event is read.
 */
#include "game/services/analytics/TrackingEvents.h"

#include "game/core/config/Game.h"
#include "game/core/config/GameConfig.h"
#include "game/core/events/shared/HelperTypeNames.h"
#include "game/core/modules/ModuleProvider.h"
#include "game/core/registry/Pool.h"
#include "game/persistence/records/PlayerSecret.h"

namespace KYV::TrackingEvent {

std::shared_ptr<kyv::Game> Game::DataGame() {
    return kyv::Pool::Get<kyv::Game>();
}

std::shared_ptr<kyv::PlayerSecret> Game::DataPlayer() {
    return kyv::Pool::Get<kyv::PlayerSecret>();
}

// Found by the interface it offers and not by a concrete type; the callers here take null to mean
// that there is no board.
const IBoardTrackingState* Game::DataGamePlay() {
    return kyv::Pool::FindByRole<IBoardTrackingState>();
}

std::shared_ptr<kyv::GameConfig> Game::DataConfig() {
    return kyv::Pool::Get<kyv::GameConfig>();
}

const ITrackingWallet* Game::CurrencyModule() {
    return kyv::ModuleProvider::GetByRole<ITrackingWallet>();
}

const kyv::INoAdsRemaining* Game::AdsModule() {
    return kyv::ModuleProvider::GetByRole<kyv::INoAdsRemaining>();
}

AnalyticParams Level::GetParams() const {
    // Game declares no GetParams of its own, so this reaches the one inherited from AnalyticEvent.
    AnalyticParams params = Game::GetParams();
    params["level"] = DataPlayer()->levelTracking;
    return params;
}

AnalyticParams ResultLevel::GetParams() const {
    AnalyticParams params = Level::GetParams();
    // The cast cuts off a fraction: 61.9 seconds would be sent as 61.
    params["time"] = static_cast<int>(DataGame()->TimeFinishLevel());
    params["session_count"] = DataPlayer()->LevelSessionCount();
    return params;
}

AnalyticParams UserState::GetParams() const {
    AnalyticParams params = Game::GetParams();
    const IBoardTrackingState* board = DataGamePlay();
    // Null in two cases, no board or no theme unlocked yet; both are sent as the text "null".
    const std::string* newest = board != nullptr ? board->GetNewestUnlockedThemeId() : nullptr;
    const ITrackingWallet* wallet = CurrencyModule();
    const kyv::INoAdsRemaining* ads = AdsModule();
    // The two lambdas answer 0 without a wallet, so the gem and energy keys are present in every
    // user-state event.
    const auto balance = [wallet](kyv::CurrencyTypes type) {
        return wallet != nullptr ? wallet->GetCurrency(type) : 0;
    };
    const auto burned = [wallet](kyv::CurrencyTypes type) {
        return wallet != nullptr ? wallet->GetBurnedCurrency(type) : 0;
    };
    params["collection"] = newest != nullptr ? *newest : std::string("null");
    params["gem"] = balance(kyv::CurrencyTypes::Gem);
    params["energy"] = balance(kyv::CurrencyTypes::Energy);
    params["completed_collection"] = DataPlayer()->decoratedCollectionCount;
    params["burned_gem"] = burned(kyv::CurrencyTypes::Gem);
    params["burned_energy"] = burned(kyv::CurrencyTypes::Energy);
    params["no_ads"] = ads != nullptr ? ads->GetNoAdsRemainingTimeInMinutes() : 0.0f;
    return params;
}

AnalyticParams Collection::GetParams() const {
    AnalyticParams params = UserState::GetParams();
    params["unlocked_collection"] = DataPlayer()->unlockedCollection;
    return params;
}

AnalyticParams GameOver::GetParams() const {
    AnalyticParams params = ResultLevel::GetParams();
    const IBoardTrackingState* board = DataGamePlay();
    // Without a board this is false, the same value as for a board that is not won.
    params["result"] = board != nullptr && board->IsWin();
    return params;
}

AnalyticParams PlayerCountEvent::GetParams() const {
    AnalyticParams params = UserState::GetParams();
    // One body serves the four counters: a SpawnItem with 7 spawned stickers adds
    // "spawned_stickers" = 7. The temporary shared pointer lives until the end of the statement,
    // so the reference given to Count stays valid throughout the call.
    params[CountKey()] = Count(*DataPlayer());
    return params;
}

// Defined here and not in the header, where PlayerSecret is only declared and its fields cannot be
// read.
int SpawnItem::Count(const kyv::PlayerSecret& player) const {
    return player.spawnedSticker;
}

int MergeItem::Count(const kyv::PlayerSecret& player) const {
    return player.mergedSticker;
}

int DeleteItem::Count(const kyv::PlayerSecret& player) const {
    return player.deletedSticker;
}

int CompleteItem::Count(const kyv::PlayerSecret& player) const {
    return player.completedSticker;
}

AnalyticParams ThemeCollectionEvent::GetParams() const {
    // Starting from Collection and not UserState is what brings in "unlocked_collection".
    AnalyticParams params = Collection::GetParams();
    params["order_id"] = orderId_;
    params["collection_id"] = collectionId_;
    return params;
}

AnalyticParams AmountEvent::GetParams() const {
    AnalyticParams params = UserState::GetParams();
    // The key is chosen by the subclass, so EarnGem with 5 adds "earned_gem" = 5.
    params[amountKey_] = amount_;
    params["position"] = position_;
    return params;
}

AnalyticParams RateCollection::GetParams() const {
    AnalyticParams params = UserState::GetParams();
    params["order_id"] = orderId_;
    params["collection_id"] = collectionId_;
    // Sent as a number, unlike "buy_result" and "result", which are sent as bools.
    params["respond"] = isLike_ ? 1 : 0;
    return params;
}

AnalyticParams WatchReward::GetParams() const {
    AnalyticParams params = UserState::GetParams();
    params["watch_reward_time"] = watchRewardTime_;
    params["reward_position"] = rewardPosition_;
    return params;
}

AnalyticParams DeleteTheme::GetParams() const {
    AnalyticParams params = UserState::GetParams();
    params["deleted_time"] = deletedTime_;
    params["deleted_order"] = deleteOrder_;
    params["delete_id"] = deleteId_;
    return params;
}

}  // namespace KYV::TrackingEvent

namespace kyv {

KYV::AnalyticParams LevelDetail::GetParams() const {
    KYV::AnalyticParams params = Level::GetParams();
    const auto* levels = ModuleProvider::GetByRole<KYV::ILevelTypeSource>();
    // Asks about the same level number that Level has put under "level", so the two keys describe
    // one level. Without a source the type is "normal".
    params["level_type"] =
        levels != nullptr ? levels->LevelTypeName(DataPlayer()->levelTracking) : "normal";
    return params;
}

KYV::AnalyticParams BuyIAPPackage::GetParams() const {
    KYV::AnalyticParams params = UserState::GetParams();
    params["iap_pack"] = packId_;
    params["position"] = position_;
    params["buy_result"] = result_;
    params["user_type"] = userType_;
    return params;
}

KYV::AnalyticParams PlayLevelDetail::GetParams() const {
    // Builds on LevelDetail and not ResultLevel, so the time is worked out again here and
    // "session_count" is not sent.
    KYV::AnalyticParams params = LevelDetail::GetParams();
    params["time"] = static_cast<int>(DataGame()->TimeFinishLevel());
    // The outcome is the one given by the caller; GameOver asks the board instead.
    params["result"] = isWon_;
    return params;
}

KYV::AnalyticParams LoseLevelDetail::GetParams() const {
    KYV::AnalyticParams params = LevelDetail::GetParams();
    // Spelled unlike the keys around it; changing the spelling would change the name under which
    // the value is reported.
    params["trayCount"] = trayCount_;
    params["move_count"] = moveCount_;
    return params;
}

KYV::AnalyticParams PositionDetail::GetParams() const {
    KYV::AnalyticParams params = LevelDetail::GetParams();
    params["position"] = position_;
    return params;
}

KYV::AnalyticParams AddMoreTime::GetParams() const {
    KYV::AnalyticParams params = LevelDetail::GetParams();
    params["move_count"] = moveCount_;
    // Fixed for this event, while RefillDetail takes its currency from the caller.
    params["currency"] = std::string("coin");
    return params;
}

KYV::AnalyticParams RefillDetail::GetParams() const {
    KYV::AnalyticParams params = LevelDetail::GetParams();
    params["currency"] = currency_;
    params["fill_count"] = fillCount_;
    return params;
}

KYV::AnalyticParams UseItem::GetParams() const {
    KYV::AnalyticParams params = LevelDetail::GetParams();
    params["item_type"] = HelperTypeLowerName(itemType_);
    return params;
}

KYV::AnalyticParams TotalUseItem::GetParams() const {
    KYV::AnalyticParams params = LevelDetail::GetParams();
    params["item_type"] = HelperTypeLowerName(itemType_);
    params["lifetime_number_used"] = lifetime_;
    params["level_number_used"] = level_;
    return params;
}

KYV::AnalyticParams BuyItem::GetParams() const {
    KYV::AnalyticParams params = LevelDetail::GetParams();
    params["item_type"] = HelperTypeLowerName(itemType_);
    params["number_use"] = numberUse_;
    return params;
}

}  // namespace kyv
