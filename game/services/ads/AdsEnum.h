#pragma once

namespace KYV {

// The advertisement kinds; the first two are the banner at the top and at the bottom.
enum class AdsEnum { BANNER_TOP = 0, BANNER_BOTTOM = 1, INTERSTITIAL = 2, REWARD = 3 };

}  // namespace KYV
