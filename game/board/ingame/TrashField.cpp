/*
 * Handles taps on the trash field and swaps its normal and red bin pictures. A tap looks up the
 * game settings and modules at that moment, then opens the upgrade popup or shows a fly text.
 * Toggle is independent of taps and acts only when the requested state differs from the stored
 * one.
 */
#include "game/board/ingame/TrashField.h"

#include "engine/scene/GameObject.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/core/config/Game.h"
#include "game/core/modules/ModuleProvider.h"
#include "game/core/registry/Pool.h"
#include "game/economy/boosters/popups/PopupTrashBinUpgrade.h"
#include "game/economy/boosters/trashbin/TrashBinModule.h"
#include "game/ui/effects/FlyTextController.h"
#include "game/ui/ingame/ScreenInGame.h"
#include "game/ui/navigation/UIModule.h"

namespace kyv {

void TrashField::InitAwake() {
    BaseMono::InitAwake();
    if (eng::Button* button = trashFieldBtn.Get()) {
        button->onClick().AddListener({this, &TrashField::OnClickTrashField});
    }
}

void TrashField::OnClickTrashField() {
    // Game must be in Pool before the first tap, as it is used without a null check, unlike the
    // modules.
    const auto game = Pool::Get<kyv::Game>();
    auto* trashBin = ModuleProvider::Get<TrashBinModule>();
    // A missing trash-bin module counts as not infinite, so the offer still applies.
    const bool infinite = trashBin != nullptr && trashBin->IsInfiniteTrashUpgrade();
    auto* ui = ModuleProvider::Get<UIModule>();
    if (game->isHaveTrashBinUpgrade && !infinite) {
        if (ui != nullptr) {
            ui->ShowPopup<PopupTrashBinUpgrade>(true, ShowActions::None, {},
                                                ScreenGroupTypes::Base);
        }
        // Returns even when there is no UI module to show the popup; the hint is only for when no
        // offer applies.
        return;
    }
    if (auto* flyText = ModuleProvider::Get<FlyTextController>()) {
        ScreenInGame* screen = ui != nullptr ? ui->GetScreen<ScreenInGame>() : nullptr;
        flyText->ShowFlyText({kHint, screen != nullptr ? &screen->transform() : nullptr});
    }
}

void TrashField::Toggle(bool isActive, bool /*isAnimate*/) {
    // The state starts as false, so a first Toggle(false) changes nothing: the page itself must
    // start with the normal bin shown and the red one hidden.
    if (isActive == _currentState) {
        return;
    }
    _currentState = isActive;
    eng::TweenManager::Of(scene()).KillTarget(this);
    if (eng::GameObject* red = redTrash.Get()) {
        red->SetActive(isActive);
    }
    if (eng::GameObject* normal = normalTrash.Get()) {
        normal->SetActive(!isActive);
    }
}

}  // namespace kyv
