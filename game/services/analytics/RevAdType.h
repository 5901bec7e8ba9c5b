#pragma once

namespace KYV {

// The revenue kinds of the ad revenue milestones (numbered apart from AdsEnum).
enum class RevAdType { BANNER = 0, INTER = 1, REWARD = 2, INTER_N_REWARD = 3 };

// "BANNER", "INTER", "REWARD", "INTER_N_REWARD".
const char* RevAdTypeName(RevAdType type);

}  // namespace KYV
