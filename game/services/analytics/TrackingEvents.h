/*
 * Models each analytics event as a class whose place in the hierarchy decides what context it
 * carries. Events about a level descend from Level, events about the player's balances and
 * progress from UserState, and the cheat events directly from AnalyticEvent. Many leaf classes add
 * only a name, or pass a name and key to a shared base. Constructor arguments hold what only the
 * place of the event knows; the rest is looked up through Game's static accessors when GetParams
 * runs. An event built early and read late therefore mixes old arguments with current state.
 */
#pragma once

#include <memory>
#include <string>

#include "game/core/events/shared/HelperTypes.h"
#include "game/services/analytics/AnalyticEvent.h"
#include "game/services/analytics/IAnalyticsHub.h"
#include "game/services/analytics/TrackingSources.h"

namespace kyv {
// Declarations are enough for the shared pointers and references used below; code that reads a
// member of these records must include their full headers.
class Game;
class GameConfig;
class PlayerSecret;
}  // namespace kyv

// The typed analytics events. Each reads the game's state when it is pushed; its
// parameters are its bases' keys first, then its own, in the order listed.
namespace KYV::TrackingEvent {

// The context of every game event, read afresh at each use.
class Game : public AnalyticEvent {
  public:
    // The upper-case names belong to classes that serve as bases for other events.
    std::string Name() const override { return "GAME"; }

    // The kyv prefix is needed, since plain Game inside this class means the class itself.
    static std::shared_ptr<kyv::Game> DataGame();
    static std::shared_ptr<kyv::PlayerSecret> DataPlayer();
    // A plain pointer that the caller does not own and must test for null before use.
    static const IBoardTrackingState* DataGamePlay();
    static std::shared_ptr<kyv::GameConfig> DataConfig();
    static const ITrackingWallet* CurrencyModule();
    static const kyv::INoAdsRemaining* AdsModule();
};

// + "level": the level being played.
class Level : public Game {
  public:
    std::string Name() const override { return "LEVEL"; }
    AnalyticParams GetParams() const override;
};

// + "time" (whole seconds from the level's start to its end), "session_count".
class ResultLevel : public Level {
  public:
    std::string Name() const override { return "RESULT_LEVEL"; }
    AnalyticParams GetParams() const override;
};

// + "collection" (newest unlocked theme box, "null" without one), "gem", "energy",
// "completed_collection", "burned_gem", "burned_energy", "no_ads".
class UserState : public Game {
  public:
    std::string Name() const override { return "user_state"; }
    // Builds on Game directly, so "level" is not among the keys of this branch.
    AnalyticParams GetParams() const override;
};

// + "unlocked_collection".
class Collection : public UserState {
  public:
    std::string Name() const override { return "collection"; }
    AnalyticParams GetParams() const override;
};

// Derives from AnalyticEvent and not from Game, so it stays outside the game context and has no
// access to its accessors.
class OpenCheat : public AnalyticEvent {
  public:
    std::string Name() const override { return "open_cheat"; }
};

// Outside the game context in the same way as OpenCheat.
class UnlockCheat : public AnalyticEvent {
  public:
    std::string Name() const override { return "unlock_cheat"; }
};

// Adds no parameters to those of Level; only the name sets it apart.
class PlayLevel : public Level {
  public:
    std::string Name() const override { return "play_level"; }
};

// Nothing here checks that the level is new to the player; the caller decides when this event
// applies.
class PlayLevelFirstTime : public Level {
  public:
    std::string Name() const override { return "play_level_first_time"; }
};

// + "result": the board is won.
class GameOver : public ResultLevel {
  public:
    std::string Name() const override { return "game_over"; }
    AnalyticParams GetParams() const override;
};

// The four button events from here to ClickBtnNextX2 carry the same parameters, so the name alone
// tells which button was pressed.
class ClickBtnReplay : public Level {
  public:
    std::string Name() const override { return "click_btn_replay"; }
};

class ClickBtnRetry : public Level {
  public:
    std::string Name() const override { return "click_btn_retry"; }
};

class ClickBtnNext : public Level {
  public:
    std::string Name() const override { return "click_btn_next"; }
};

class ClickBtnNextX2 : public Level {
  public:
    std::string Name() const override { return "click_btn_next_x2"; }
};

// A user-state event with one counter of the player data.
class PlayerCountEvent : public UserState {
  public:
    // No Name is declared here, so a subclass that leaves it out would be sent as "user_state".
    AnalyticParams GetParams() const override;

  protected:
    // Both hooks are pure virtual: a counter event cannot be created until it names its key and
    // its source.
    virtual const char* CountKey() const = 0;
    // Receives the record by const reference, so an override can read a counter but not change it.
    virtual int Count(const kyv::PlayerSecret& player) const = 0;
};

class SpawnItem : public PlayerCountEvent {
  public:
    std::string Name() const override { return "spawn_items"; }

  protected:
    const char* CountKey() const override { return "spawned_stickers"; }
    int Count(const kyv::PlayerSecret& player) const override;
};

// The key is "merge_stickers", not formed like "spawned_stickers" or "deleted_stickers"; the
// reported data depends on this exact spelling.
class MergeItem : public PlayerCountEvent {
  public:
    std::string Name() const override { return "merge_items"; }

  protected:
    const char* CountKey() const override { return "merge_stickers"; }
    int Count(const kyv::PlayerSecret& player) const override;
};

class DeleteItem : public PlayerCountEvent {
  public:
    std::string Name() const override { return "delete_items"; }

  protected:
    const char* CountKey() const override { return "deleted_stickers"; }
    int Count(const kyv::PlayerSecret& player) const override;
};

// The three wordings differ: the event says completed, the key says claimed, and the value is the
// player's completedSticker.
class CompleteItem : public PlayerCountEvent {
  public:
    std::string Name() const override { return "completed_items"; }

  protected:
    const char* CountKey() const override { return "claimed_stickers"; }
    int Count(const kyv::PlayerSecret& player) const override;
};

// A collection event about one theme: + "order_id", "collection_id".
class ThemeCollectionEvent : public Collection {
  public:
    // The id is taken by value and moved into place, so a temporary string is not copied.
    ThemeCollectionEvent(int orderId, std::string collectionId)
        : orderId_(orderId), collectionId_(std::move(collectionId)) {}
    AnalyticParams GetParams() const override;

  private:
    int orderId_;
    std::string collectionId_;
};

// A decorated theme is finished (before the decorated count grows).
class CompleteCollection : public ThemeCollectionEvent {
  public:
    using ThemeCollectionEvent::ThemeCollectionEvent;
    // The inherited parameter "completed_collection" has the same text as this name but holds the
    // decorated count. A player with 3 finished themes who finishes a fourth sends 3, because the
    // event comes before the count grows.
    std::string Name() const override { return "completed_collection"; }
};

class UnlockCollection : public ThemeCollectionEvent {
  public:
    using ThemeCollectionEvent::ThemeCollectionEvent;
    // Also the key of a parameter inherited from Collection, which holds the player's stored value
    // and not this theme.
    std::string Name() const override { return "unlocked_collection"; }
};

// A user-state event with an amount and its source: + amount key, "position".
class AmountEvent : public UserState {
  public:
    AmountEvent(const char* name, const char* amountKey, int amount, std::string position)
        : name_(name), amountKey_(amountKey), amount_(amount), position_(std::move(position)) {}
    std::string Name() const override { return name_; }
    AnalyticParams GetParams() const override;

  private:
    // Both texts are kept as pointers and not copied, so they must outlive the event. The string
    // literals passed by the subclasses below do.
    const char* name_;
    const char* amountKey_;
    int amount_;
    std::string position_;
};

// EarnGem(5, "shop") is sent as "earn_gem" with "earned_gem" = 5 and "position" = "shop", next to
// the user-state keys.
class EarnGem : public AmountEvent {
  public:
    EarnGem(int earnedGem, std::string position)
        : AmountEvent("earn_gem", "earned_gem", earnedGem, std::move(position)) {}
};

// The earned amount is separate from the inherited "energy", which is the balance at the time of
// reading.
class EarnEnergy : public AmountEvent {
  public:
    EarnEnergy(int earnedEnergy, std::string position)
        : AmountEvent("earn_energy", "earned_energy", earnedEnergy, std::move(position)) {}
};

// Name and amount key are the same text here. The amount "burn_gem" is this one expense, while the
// inherited "burned_gem" is the wallet's own figure, so the two keys must stay distinct.
class BurnGem : public AmountEvent {
  public:
    BurnGem(int burnGem, std::string position)
        : AmountEvent("burn_gem", "burn_gem", burnGem, std::move(position)) {}
};

// + "order_id", "collection_id", "respond" (1 like, 0 dislike).
class RateCollection : public UserState {
  public:
    // Has the same two theme keys as ThemeCollectionEvent but builds on UserState, so
    // "unlocked_collection" is not sent with a rating.
    RateCollection(int orderId, std::string collectionId, bool isLike)
        : orderId_(orderId), collectionId_(std::move(collectionId)), isLike_(isLike) {}
    std::string Name() const override { return "rate_collection"; }
    AnalyticParams GetParams() const override;

  private:
    int orderId_;
    std::string collectionId_;
    bool isLike_;
};

// + "watch_reward_time", "reward_position".
class WatchReward : public UserState {
  public:
    // Both values are passed on as given; nothing here counts or measures the watching.
    WatchReward(int watchRewardTime, std::string rewardPosition)
        : watchRewardTime_(watchRewardTime), rewardPosition_(std::move(rewardPosition)) {}
    std::string Name() const override { return "watch_reward"; }
    AnalyticParams GetParams() const override;

  private:
    int watchRewardTime_;
    std::string rewardPosition_;
};

// + "deleted_time", "deleted_order", "delete_id": a theme box removed by the recycle bin.
class DeleteTheme : public UserState {
  public:
    // The two leading ints are of one type, so swapping them compiles and sends each under the
    // other's key.
    DeleteTheme(int deletedTime, int deleteOrder, std::string deleteId)
        : deletedTime_(deletedTime), deleteOrder_(deleteOrder), deleteId_(std::move(deleteId)) {}
    std::string Name() const override { return "delete_theme"; }
    AnalyticParams GetParams() const override;

  private:
    int deletedTime_;
    int deleteOrder_;
    std::string deleteId_;
};

}  // namespace KYV::TrackingEvent

// The typed events of the module layer.
namespace kyv {

// + "level_type": the difficulty of the level's data, in lower case.
class LevelDetail : public KYV::TrackingEvent::Level {
  public:
    std::string Name() const override { return "LEVEL_DETAIL"; }
    // The namespaces kyv and KYV differ only in letter case, so the prefix decides which one a
    // name comes from.
    KYV::AnalyticParams GetParams() const override;
};

// + "iap_pack", "position", "buy_result", "user_type".
class BuyIAPPackage : public KYV::TrackingEvent::UserState {
  public:
    // One event name covers both outcomes of a purchase, and `result` tells them apart.
    BuyIAPPackage(std::string packId, std::string position, bool result, std::string userType)
        : packId_(std::move(packId)),
          position_(std::move(position)),
          result_(result),
          userType_(std::move(userType)) {}
    std::string Name() const override { return "purchase_iap"; }
    KYV::AnalyticParams GetParams() const override;

  private:
    std::string packId_;
    std::string position_;
    bool result_;
    std::string userType_;
};

// + "time", "result".
class PlayLevelDetail : public LevelDetail {
  public:
    // Explicit, so that a bare bool is not silently turned into an event.
    explicit PlayLevelDetail(bool isWon) : isWon_(isWon) {}
    std::string Name() const override { return "play_level_detail"; }
    KYV::AnalyticParams GetParams() const override;

  private:
    bool isWon_;
};

// + "trayCount", "move_count".
class LoseLevelDetail : public LevelDetail {
  public:
    // Tray count first, then move count: the compiler cannot notice an exchange of the two.
    LoseLevelDetail(int trayCount, int moveCount) : trayCount_(trayCount), moveCount_(moveCount) {}
    std::string Name() const override { return "lose_level_detail"; }
    KYV::AnalyticParams GetParams() const override;

  private:
    int trayCount_;
    int moveCount_;
};

// A level-detail event with a "position": the name and the position.
class PositionDetail : public LevelDetail {
  public:
    PositionDetail(const char* name, std::string position)
        : name_(name), position_(std::move(position)) {}
    std::string Name() const override { return name_; }
    KYV::AnalyticParams GetParams() const override;

  private:
    // Not copied, so the name must outlive the event, as the literals of the subclasses do.
    const char* name_;
    std::string position_;
};

// "click_btn" from the button at `pos`.
class ClickButton : public PositionDetail {
  public:
    explicit ClickButton(std::string pos) : PositionDetail("click_btn", std::move(pos)) {}
};

// The screen name travels under the key "position". The event holds no amount, so it tells where
// coins were spent but not how many.
class CoinSpend : public PositionDetail {
  public:
    explicit CoinSpend(std::string screenName)
        : PositionDetail("coin_spend", std::move(screenName)) {}
};

// Carries the same parameters as SRAPosition; the event name is the only difference.
class SFAPosition : public PositionDetail {
  public:
    explicit SFAPosition(std::string position)
        : PositionDetail("sfa_position", std::move(position)) {}
};

class SRAPosition : public PositionDetail {
  public:
    explicit SRAPosition(std::string position)
        : PositionDetail("sra_position", std::move(position)) {}
};

// + "move_count", "currency" = "coin".
class AddMoreTime : public LevelDetail {
  public:
    // Takes no currency, because GetParams sends "coin" every time.
    explicit AddMoreTime(int moveCount) : moveCount_(moveCount) {}
    std::string Name() const override { return "add_more_time"; }
    KYV::AnalyticParams GetParams() const override;

  private:
    int moveCount_;
};

// A refill: + "currency", "fill_count".
class RefillDetail : public LevelDetail {
  public:
    RefillDetail(const char* name, std::string currency, int fillCount)
        : name_(name), currency_(std::move(currency)), fillCount_(fillCount) {}
    std::string Name() const override { return name_; }
    KYV::AnalyticParams GetParams() const override;

  private:
    // A pointer to text owned elsewhere, under the same lifetime rule as in PositionDetail.
    const char* name_;
    std::string currency_;
    int fillCount_;
};

// RefillLife("coin", 2) is sent as "refill_life" with "currency" = "coin" and "fill_count" = 2,
// after the level keys.
class RefillLife : public RefillDetail {
  public:
    RefillLife(std::string currency, int fillCount)
        : RefillDetail("refill_life", std::move(currency), fillCount) {}
};

// Differs from RefillLife in name only.
class RefillEnergy : public RefillDetail {
  public:
    RefillEnergy(std::string currency, int fillCount)
        : RefillDetail("refill_energy", std::move(currency), fillCount) {}
};

// + "item_type": the helper type in lower case.
class UseItem : public LevelDetail {
  public:
    explicit UseItem(HelperTypes itemType) : itemType_(itemType) {}
    std::string Name() const override { return "use_item"; }
    KYV::AnalyticParams GetParams() const override;

  private:
    // Kept as the enum value and turned into text only when the parameters are built.
    HelperTypes itemType_;
};

// + "item_type", "lifetime_number_used", "level_number_used".
class TotalUseItem : public LevelDetail {
  public:
    // The lifetime figure comes before the one for the level. Both come from the caller, and no
    // check compares them.
    TotalUseItem(HelperTypes itemType, int lifetimeNumberUsed, int levelNumberUsed)
        : itemType_(itemType), lifetime_(lifetimeNumberUsed), level_(levelNumberUsed) {}
    std::string Name() const override { return "total_use_item"; }
    KYV::AnalyticParams GetParams() const override;

  private:
    HelperTypes itemType_;
    int lifetime_;
    // A number of uses within the level, not the level's number, which Level sends as "level".
    int level_;
};

// + "item_type", "number_use": helpers of that type bought so far.
class BuyItem : public LevelDetail {
  public:
    // The running total is the caller's to keep; it goes out unchanged under "number_use".
    BuyItem(HelperTypes itemType, int numberUse) : itemType_(itemType), numberUse_(numberUse) {}
    std::string Name() const override { return "buy_item"; }
    KYV::AnalyticParams GetParams() const override;

  private:
    HelperTypes itemType_;
    int numberUse_;
};

}  // namespace kyv
