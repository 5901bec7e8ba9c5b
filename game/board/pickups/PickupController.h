#pragma once

#include <memory>
#include <optional>
#include <string>

#include "game/board/pickups/PickupItemConfig.h"
#include "game/core/base/BaseMono.h"
#include "game/core/events/list/SpawnPickUpItemEvents.h"

namespace kyv {

class CurrencyModule;
class ISpecialItemBoard;

// Decides when gifts appear on the board: a wave of normal special items every few merges
// of numbered pieces, of the currency the player has spent more of; an energy bubble every
// 30 merges; a gem bubble after each completed theme. It also offers the lucky pack after
// popped bubbles.
class SpecialItemController : public BaseMono {
  public:
    using ItemPositionData = EventList::SpawnSpecialItem::ItemPositionData;

    static constexpr int SpawnNormalWaveCount = 15;
    static constexpr int SpawnNormalWaveCountV2 = 30;
    static constexpr int SpawnBubbleEnergyWaveCount = 30;
    static constexpr int SpawnBubbleEnergyWaveCountV2 = 30;
    static constexpr int SpawnBubbleGemWaveCount = 1;
    static constexpr int SpawnBubbleGemWaveCountV2 = 1;
    static constexpr int PopupBubbleToShowLuckyPack = 2;

    std::shared_ptr<SpecialItemSpawnConfigSO> specialItemSpawnConfig;
    std::shared_ptr<SpecialItemDataSO> energyItemData;
    std::shared_ptr<SpecialItemDataSO> gemItemData;

    // The board that spawns the items (the level controller).
    void SetBoard(ISpecialItemBoard* board) { _board = board; }

    int NormalWaveCount() const;
    int BubbleEnergyWaveCount() const { return SpawnBubbleEnergyWaveCount; }
    int BubbleGemWaveCount() const { return SpawnBubbleGemWaveCount; }
    CurrencyModule* Currency() const;
    int popupBubbleCount() const { return _popupBubbleCount; }

    // Flies the item out from the data's position, or places it on the drop line when
    // there is none.
    void SpawnSpecialItem(const std::optional<ItemPositionData>& data,
                          const std::string& specialId);

    void OnMergeItemSuccess(const std::optional<ItemPositionData>& data);
    void CheckSpawnBubbleGem(const ItemPositionData& data);
    void CheckShowIapOnPopBubble();

  protected:
    void InitStart() override;
    void AddListeners() override;
    void RemoveListeners() override;

  private:
    void OnMergeItemEvent(const ItemPositionData& data);
    void AddCheatRows();

    ISpecialItemBoard* _board = nullptr;
    int _popupBubbleCount = 0;
};

}  // namespace kyv
