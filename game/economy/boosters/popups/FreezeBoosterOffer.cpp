/*
 * Counts freezes towards the booster's shop popup. The count lives in the PlayerSecret record, so
 * it carries on between calls, and it moves only while the offer makes sense.
 */
#include "game/economy/boosters/popups/FreezeBoosterOffer.h"

#include "game/core/config/Game.h"
#include "game/core/modules/ModuleProvider.h"
#include "game/core/registry/Pool.h"
#include "game/economy/boosters/freeze/FreezeBoosterModule.h"
#include "game/economy/boosters/popups/PopupBuyFreezeBooster.h"
#include "game/persistence/records/PlayerSecret.h"
#include "game/ui/navigation/UIModule.h"

namespace kyv {
namespace {

constexpr int kFreezesPerOffer = 10;

}  // namespace

bool CountFreezeForBoosterOffer() {
    const auto game = Pool::Get<kyv::Game>();
    const auto* freeze = ModuleProvider::Get<FreezeBoosterModule>();
    const auto player = Pool::Get<PlayerSecret>();
    // A freeze that fails these checks isn't counted, but the count reached so far is kept. A
    // missing freeze module is treated as an inactive booster.
    if (game == nullptr || !game->enableFreezeBooster || player == nullptr ||
        (freeze != nullptr && freeze->IsBoosterActive())) {
        return false;
    }
    // The count is raised before the comparison: a stored 8 becomes 9 and returns false, a stored
    // 9 becomes 10 and goes on to the reset and the popup.
    if (++player->freezedTime < kFreezesPerOffer) {
        return false;
    }
    player->freezedTime = 0;
    if (UIModule* ui = ModuleProvider::Get<UIModule>()) {
        ui->ShowPopup<PopupBuyFreezeBooster>(true, ShowActions::None, {}, ScreenGroupTypes::Base);
    }
    return true;
}

}  // namespace kyv
