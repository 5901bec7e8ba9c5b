/*
 * Counts merges, completed themes and popped bubbles, and turns them into spawns on the board or a
 * lucky-pack offer. The dispatcher's events drive it, and each handler raises its counter,
 * compares it with a threshold and starts again from zero. The wave counters live in the player's
 * data, while the popped-bubble counter lives only in this object. Spawns go through the board
 * given to SetBoard; without one the counters still run but no item appears.
 */
#include "game/board/pickups/PickupController.h"

#include "game/board/pickups/ILuckyPackOffer.h"
#include "game/board/pickups/IPickupBoard.h"
#include "game/core/config/Game.h"
#include "game/core/events/EventDispatcher.h"
#include "game/core/modules/ModuleProvider.h"
#include "game/core/registry/Pool.h"
#include "game/economy/boosters/cheats/CheatRows.h"
#include "game/economy/currency/CurrencyModule.h"
#include "game/persistence/records/PlayerSecret.h"

namespace kyv {
namespace {

using SpawnEvents = EventList::SpawnSpecialItem;

}  // namespace

// The flag is read on each call rather than cached, so a change applies from the next merge.
int SpecialItemController::NormalWaveCount() const {
    return Game()->reduceGiftBubble ? SpawnNormalWaveCountV2 : SpawnNormalWaveCount;
}

CurrencyModule* SpecialItemController::Currency() const {
    return ModuleProvider::Get<CurrencyModule>();
}

// The counter starts at its threshold of 2, so the first popped bubble already brings up the
// offer; after that it takes two pops each time.
void SpecialItemController::InitStart() {
    AddCheatRows();
    _popupBubbleCount = PopupBubbleToShowLuckyPack;
}

void SpecialItemController::AddListeners() {
    EventDispatcher::RegisterListener<ItemPositionData>(
        this, SpawnEvents::ON_MERGE_ITEM_SUCCESS, {this, &SpecialItemController::OnMergeItemEvent});
    EventDispatcher::RegisterListener<ItemPositionData>(
        this, SpawnEvents::CHECK_SPAWN_BUBBLE_GEM_AFTER_COMPLETE_THEME,
        {this, &SpecialItemController::CheckSpawnBubbleGem});
    EventDispatcher::RegisterListener(this, SpawnEvents::CHECK_SHOW_IAP_ON_POPUP_BUBBLE,
                                      {this, &SpecialItemController::CheckShowIapOnPopBubble});
}

// Mirrors AddListeners entry by entry, with the same event, payload type and handler. A listener
// added there needs its counterpart here, or the dispatcher would keep a callback bound to this
// object.
void SpecialItemController::RemoveListeners() {
    EventDispatcher::UnregisterListener<ItemPositionData>(
        this, SpawnEvents::ON_MERGE_ITEM_SUCCESS, {this, &SpecialItemController::OnMergeItemEvent});
    EventDispatcher::UnregisterListener<ItemPositionData>(
        this, SpawnEvents::CHECK_SPAWN_BUBBLE_GEM_AFTER_COMPLETE_THEME,
        {this, &SpecialItemController::CheckSpawnBubbleGem});
    EventDispatcher::UnregisterListener(this, SpawnEvents::CHECK_SHOW_IAP_ON_POPUP_BUBBLE,
                                        {this, &SpecialItemController::CheckShowIapOnPopBubble});
}

void SpecialItemController::AddCheatRows() {
    // The namespace is needed because the member of the same name hides the free function.
    kyv::AddCheatRows("SpecialItemController",
                      {
                          CheatRow{"Set normal wave count", NormalWaveCount(),
                                   [this](int value) {
                                       // The handler runs a merge without a position, which adds
                                       // one more: with a threshold of 15, entering 14 spawns a
                                       // wave at once on the drop line. The bubble counter moves
                                       // on by one as well.
                                       PlayerData()->normalWaveCount = value;
                                       OnMergeItemSuccess(std::nullopt);
                                   }},
                          CheatRow{"Set bubble wave count", SpawnBubbleEnergyWaveCount,
                                   [this](int value) {
                                       PlayerData()->bubbleEnergyWaveCount = value;
                                       OnMergeItemSuccess(std::nullopt);
                                   }},
                      });
}

void SpecialItemController::SpawnSpecialItem(const std::optional<ItemPositionData>& data,
                                             const std::string& specialId) {
    if (_board == nullptr) {
        return;
    }
    if (data) {
        _board->SpawnFlySpecialItem(specialId, data->itemPos);
    } else {
        _board->SpawnSpecialItem(specialId, true);
    }
}

void SpecialItemController::OnMergeItemEvent(const ItemPositionData& data) {
    OnMergeItemSuccess(data);
}

// One merge feeds two independent counters, so it can spawn a normal wave and an energy bubble
// together. While gifts are switched off neither counter moves.
void SpecialItemController::OnMergeItemSuccess(const std::optional<ItemPositionData>& data) {
    if (!Game()->enableSpawnGiftBubble) {
        return;
    }
    auto player = PlayerData();
    CurrencyModule* currency = Currency();
    player->normalWaveCount += 1;
    // The counter is reset only when both kinds of item data are set. Until then it keeps growing,
    // and the first merge after they arrive starts the wave.
    if (player->normalWaveCount >= NormalWaveCount() && energyItemData && gemItemData) {
        player->normalWaveCount = 0;
        const int energyFactor =
            specialItemSpawnConfig ? specialItemSpawnConfig->energyPointFactor : 1;
        const int gemFactor = specialItemSpawnConfig ? specialItemSpawnConfig->gemPointFactor : 2;
        // 64-bit so that large spent counters cannot overflow the weighing.
        const long long energyPoints =
            static_cast<long long>(currency ? currency->GetUsedCurrency(CurrencyTypes::Energy)
                                            : 0) *
            energyFactor;
        const long long gemPoints =
            static_cast<long long>(currency ? currency->GetUsedCurrency(CurrencyTypes::Gem) : 0) *
            gemFactor;
        // With the default factors, 100 energy and 60 gems spent weigh 100 against 120, so gems
        // win. A tie, including nothing spent at all, goes to energy.
        const bool gem = energyPoints < gemPoints;
        const SpecialItemDataSO& kind = gem ? *gemItemData : *energyItemData;
        const long long points = gem ? gemPoints : energyPoints;
        // GetSpawnConfig takes an int, so the weighted points are capped before narrowing, which
        // would otherwise distort a large value.
        const int clamped = static_cast<int>(std::min<long long>(points, INT32_MAX));
        const SpawnConfig& config = kind.GetSpawnConfig(clamped);
        const std::string id = kind.LevelId(1);
        for (int i = 0; i < config.spawnCount; ++i) {
            SpawnSpecialItem(data, id);
        }
        if (currency != nullptr) {
            // Only the winning currency's spent counter is cleared; the other carries over into
            // the next wave's weighing.
            currency->SetUsedCurrency(kind.currencyType, 0);
        }
    }
    player->bubbleEnergyWaveCount += 1;
    if (player->bubbleEnergyWaveCount >= BubbleEnergyWaveCount() && energyItemData) {
        player->bubbleEnergyWaveCount = 0;
        // The bubble's level follows the energy the player holds now, unlike the normal wave,
        // which goes by what was spent.
        const int energy = currency ? currency->GetCurrency(CurrencyTypes::Energy) : 0;
        const BubbleSpawnConfig& config = energyItemData->GetBubbleSpawnConfig(energy);
        SpawnSpecialItem(data, energyItemData->BubbleLevelId(config.spawnLevel));
    }
}

void SpecialItemController::CheckSpawnBubbleGem(const ItemPositionData& data) {
    auto game = Game();
    // These checks come before the count, so themes completed while gem bubbles are off do not add
    // up for later.
    if (!game->enableSpawnGiftBubble || game->isOptimizeiOS || !gemItemData) {
        return;
    }
    auto player = PlayerData();
    player->bubbleGemWaveCount += 1;
    if (player->bubbleGemWaveCount < BubbleGemWaveCount()) {
        return;
    }
    player->bubbleGemWaveCount = 0;
    CurrencyModule* currency = Currency();
    const int gems = currency ? currency->GetCurrency(CurrencyTypes::Gem) : 0;
    const BubbleSpawnConfig& config = gemItemData->GetBubbleSpawnConfig(gems);
    SpawnSpecialItem(data, gemItemData->BubbleLevelId(config.spawnLevel));
}

void SpecialItemController::CheckShowIapOnPopBubble() {
    _popupBubbleCount += 1;
    if (_popupBubbleCount < PopupBubbleToShowLuckyPack) {
        return;
    }
    // Reset before the offer is tried, so an offer that cannot start still uses up this turn and
    // two more pops are needed.
    _popupBubbleCount = 0;
    if (auto* offer = ModuleProvider::GetByRole<ILuckyPackOffer>()) {
        if (offer->StartLuckyPackOffer()) {
            offer->ShowPopupLuckyPack();
        }
    }
}

}  // namespace kyv
