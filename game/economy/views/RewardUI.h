#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/scene/Object.h"
#include "game/economy/records/RewardData.h"
#include "game/ui/grid/GridCell.h"

namespace eng {
class Image;
class Sprite;
class Text;
}  // namespace eng

namespace kyv {

// One reward cell: the icon of the reward id it stands for and the amount text ("x50",
// "30m"). Also a grid cell, so the claim popup's grid lays it out and flies it in.
class RewardUI : public GridCell {
  public:
    std::string rewardId;
    eng::WeakRef<eng::Image> icon;
    eng::WeakRef<eng::Text> txtReward;

    void SetReward(const RewardData& data);
    void SetIcon(std::shared_ptr<eng::Sprite> sprite, bool isSetNativeSize);
    void ResetData() { reward_.reset(); }
    const std::optional<RewardData>& reward() const { return reward_; }

  private:
    std::optional<RewardData> reward_;
};

}  // namespace kyv
