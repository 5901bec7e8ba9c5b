/*
 * Prepares the freeze booster's shop popup. Once, at initialisation, the products are told to
 * close it after a successful purchase; at each showing the speed text and the set of visible
 * products are worked out afresh from the current config.
 */
#include "game/economy/boosters/popups/PopupBuyFreezeBooster.h"

#include <fmt/format.h>

#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "game/core/config/Game.h"
#include "game/core/modules/ModuleProvider.h"
#include "game/core/registry/Pool.h"
#include "game/economy/boosters/freeze/FreezeBoosterModule.h"
#include "game/economy/views/IAPProductUI.h"
#include "game/ui/anim/IntroSkeleton.h"
#include "game/ui/anim/SkeletalWrapper.h"

namespace kyv {

void PopupBuyFreezeBooster::InitAwake() {
    BasePopupUI::InitAwake();
    for (const auto& product : iapList) {
        if (IAPProductUI* view = product.Get()) {
            // The callback holds a weak reference because the product view keeps it and may call
            // it after the popup is gone; it then does nothing.
            view->RegisterOnSuccess([self = eng::WeakRef<PopupBuyFreezeBooster>(this)] {
                if (PopupBuyFreezeBooster* popup = self.Get()) {
                    popup->Close();
                }
            });
        }
    }
}

void PopupBuyFreezeBooster::BeforeShow(const std::any& data) {
    BasePopupUI::BeforeShow(data);
    PlayPopupIntro(titleSkeleton.Get(), decorSkeleton, "start", "start", "loop");
    const auto* freeze = ModuleProvider::Get<FreezeBoosterModule>();
    // Without the module the factor falls back to 1. A boostFreezeSpeed of 3 gives "Unfreeze 3x
    // Faster".
    const int speed = freeze != nullptr ? freeze->ThisConfig().boostFreezeSpeed : 1;
    if (eng::Text* text = guideTxt.Get()) {
        text->SetText(fmt::format("Unfreeze {0}x Faster", speed));
    }
    const auto game = Pool::Get<kyv::Game>();
    const bool moreProducts = game != nullptr && game->moreQuickUnFreeze;
    for (const auto& product : iapList) {
        if (IAPProductUI* view = product.Get()) {
            // With moreQuickUnFreeze off, or no Game config, the default product alone stays
            // visible. It is matched by pointer against iapList, so it must be in that list to be
            // switched back on here.
            view->gameObject().SetActive(moreProducts || view == defaultProduct.Get());
        }
    }
}

}  // namespace kyv
