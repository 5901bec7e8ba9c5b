/*
 * Takes loot boxes from the pool for the board and hands them back. Make returns null when there
 * are no pools or the spawned object has no LootBox, so callers must test the result.
 */
#include "game/features/lootbox/LootBoxMaker.h"

#include "engine/scene/GameObject.h"
#include "game/core/modules/ModuleProvider.h"
#include "game/core/modules/pools/Pools.h"
#include "game/core/registry/Pool.h"
#include "game/features/lootbox/LootBox.h"
#include "game/features/lootbox/LootBoxModule.h"
#include "game/features/lootbox/LootBoxPanel.h"
#include "game/features/lootbox/LootBoxTemplate.h"

namespace kyv {

IBoardLootBox* LootBoxMaker::Make(int level, const std::optional<LootBoxStateData>& state) {
    ::Pools* pools = ModuleProvider::Get<::Pools>();
    if (pools == nullptr) {
        return nullptr;
    }
    auto* box = pools->Spawn(LootBoxPrefab()).GetComponent<LootBox>();
    if (box == nullptr) {
        return nullptr;
    }
    // Stands in for the level's row when there is no loot-box module, so Setup still gets a row,
    // with the default values.
    static const LootBoxConfig kNoRow;
    const auto* module = ModuleProvider::Get<LootBoxModule>();
    box->Setup(level, module != nullptr ? module->ThisConfig().GetLootBoxConfig(level) : kNoRow,
               state);
    return box;
}

void LootBoxMaker::Return(IBoardLootBox& lootBox) {
    auto* box = dynamic_cast<LootBox*>(&lootBox);
    if (box == nullptr) {
        return;
    }
    // A panel still showing this box is closed first, or it would keep pointing at a box that is
    // back in the pool.
    if (auto* panel = Pool::Get<LootBoxPanel>(); panel != nullptr && panel->lootBox() == box) {
        panel->Hide();
    }
    // Comes before the object is given up, so that no countdown or listener stays tied to a pooled
    // box.
    box->Discard();
    if (::Pools* pools = ModuleProvider::Get<::Pools>()) {
        pools->DeSpawn(box->gameObject());
    } else {
        box->gameObject().SetActive(false);
    }
}

}  // namespace kyv
