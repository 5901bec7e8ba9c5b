#pragma once

#include "game/economy/records/RewardData.h"

namespace kyv {

// Whether a module is there to receive the reward when RewardUtils::ClaimReward grants it:
// the wallet for a currency, and the module taking the reward's role for the others. A
// reward of a flag-gated feature that is off, or of an id nobody grants, has none, so
// selling it would sell nothing.
bool HasRewardReceiver(const RewardData& rewardData);

}  // namespace kyv
