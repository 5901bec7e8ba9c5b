#pragma once

#include "engine/math/Vector.h"

namespace eng {
class Scene;
class Transform;
}  // namespace eng

namespace kyv {

class ShopDailyRewardUI;
class UiArt;
struct ShopDailyRewardData;

// A shop card of one daily gift of `size` at `position` in `parent`: its name, the reward's
// icon and amount, and a claim button ("Claim", or "Watch ad" for an advertisement gift)
// over which the countdown to midnight shows once claimed. Returns the card's view.
ShopDailyRewardUI& AddDailyGiftCard(eng::Scene& scene, eng::Transform* parent, UiArt& art,
                                    const ShopDailyRewardData& gift, eng::Vec2 size,
                                    eng::Vec2 position);

}  // namespace kyv
