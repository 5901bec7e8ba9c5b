#pragma once

#include <any>
#include <optional>
#include <vector>

#include "engine/scene/Object.h"
#include "game/economy/records/RewardData.h"
#include "game/economy/views/RewardUI.h"
#include "game/ui/grid/GridIntros.h"
#include "game/ui/screens/BaseUIBehaviour.h"

namespace kyv {

// A fixed set of reward cells that shows whichever rewards a list holds: each reward lights
// the first cell of its id, the others stay hidden.
class RewardGroupUI : public BaseUIBehaviour {
  public:
    std::vector<eng::WeakRef<RewardUI>> listRewardUIs;

    // Empty entries (no id) are skipped; a reward without a cell logs a warning.
    void SetData(const std::vector<std::optional<RewardData>>& listRewardData);

  private:
    bool filled_ = false;
};

// The cells of a claim popup: the granted rewards light their cells, which the grid lays
// out by the pattern for their count and then flies out of the start point.
class ClaimRewardGroupUI : public GridMoveAndScaleAnimUI {
  public:
    std::vector<eng::WeakRef<RewardUI>> listRewardUIs;

    void SetData(const std::vector<std::optional<RewardData>>& listRewardData);
    // `data` holds the reward list (std::vector<std::optional<RewardData>>); nothing without.
    void SetupAnim(const std::any& data) override;
    const std::vector<GridCellRef>& ActiveCells() const { return _listActiveCells; }
};

// The list a claim popup receives as its show data.
using RewardList = std::vector<std::optional<RewardData>>;

}  // namespace kyv
