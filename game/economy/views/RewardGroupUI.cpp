/*
 * Matches a list of rewards to a fixed set of cells by reward id, hiding all the cells first and
 * then filling and showing the matched ones. The plain group collects its cells from its children
 * on first use, while the claim group works with the cells already in its list. The claim group
 * also records the lit cells and picks a grid pattern by their count before the base class sets up
 * the animation.
 */
#include "game/economy/views/RewardGroupUI.h"

#include <string>

#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "game/core/config/ConfigProvider.h"
#include "game/ui/grid/GridPattern.h"

namespace kyv {
namespace {

RewardUI* FirstCellOf(const std::vector<eng::WeakRef<RewardUI>>& cells, const std::string& id) {
    for (const auto& cell : cells) {
        if (RewardUI* found = cell.Get(); found != nullptr && found->rewardId == id) {
            return found;
        }
    }
    return nullptr;
}

void HideAll(const std::vector<eng::WeakRef<RewardUI>>& cells) {
    for (const auto& cell : cells) {
        if (RewardUI* found = cell.Get()) {
            found->SetActive(false);
        }
    }
}

}  // namespace

void RewardGroupUI::SetData(const RewardList& listRewardData) {
    if (!filled_) {
        filled_ = true;
        listRewardUIs.clear();
        for (RewardUI* cell : GetComponentsInChildren<RewardUI>(true)) {
            listRewardUIs.emplace_back(cell);
        }
    }
    if (listRewardUIs.empty()) {
        return;
    }
    // Clears what an earlier list left visible. Matching is by id alone, so if an id repeats, the
    // later reward overwrites the earlier one in the same cell.
    HideAll(listRewardUIs);
    for (const auto& reward : listRewardData) {
        if (!reward) {
            continue;
        }
        if (RewardUI* cell = FirstCellOf(listRewardUIs, reward->id)) {
            cell->SetReward(*reward);
            cell->SetActive(true);
        } else {
            eng::Log::Warning("Reward UI with id " + reward->id + " not found");
        }
    }
}

void ClaimRewardGroupUI::SetData(const RewardList& listRewardData) {
    if (listRewardUIs.empty()) {
        return;
    }
    HideAll(listRewardUIs);
    _listActiveCells.clear();
    int count = 0;
    for (const auto& reward : listRewardData) {
        if (!reward) {
            eng::Log::Error("Reward data is null");
            continue;
        }
        RewardUI* cell = FirstCellOf(listRewardUIs, reward->id);
        if (cell == nullptr) {
            eng::Log::Error("Reward UI with id " + reward->id + " not found");
            continue;
        }
        _listActiveCells.emplace_back(cell);
        cell->SetReward(*reward);
        cell->SetActive(true);
        ++count;
    }
    // Only rewards that found a cell count: three entries with one empty and one unknown id ask
    // for the pattern for 1.
    if (auto patterns = std::dynamic_pointer_cast<GridPatternConfig>(
            ConfigProvider::Get(typeid(GridPatternConfig)))) {
        SetPattern(patterns->GetPattern(count));
    }
}

void ClaimRewardGroupUI::SetupAnim(const std::any& data) {
    // The pointer form of any_cast gives null unless the held type is exactly RewardList, so a
    // plain vector of RewardData would be ignored.
    const auto* list = std::any_cast<RewardList>(&data);
    if (list == nullptr) {
        return;
    }
    SetData(*list);
    GridMoveAndScaleAnimUI::SetupAnim(data);
}

}  // namespace kyv
