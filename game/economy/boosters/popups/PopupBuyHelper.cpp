/*
 * Sells one helper pack described by the HelperConfigData the popup is shown with. BeforeShow
 * copies that data and fills the texts, and the buy button later hands the copy to BuyHelper,
 * whose result decides whether the popup closes. Events raised after showing and after dismissal
 * pause and resume the game.
 */
#include "game/economy/boosters/popups/PopupBuyHelper.h"

#include <fmt/format.h>

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/events/EventDispatcher.h"
#include "game/core/events/list/GamePlayEvents.h"
#include "game/core/modules/ModuleProvider.h"
#include "game/economy/boosters/popups/BaseButtonHelper.h"
#include "game/ui/ingame/ScreenInGame.h"
#include "game/ui/navigation/UIModule.h"

namespace KYV {

void PopupBuyHelper::InitAwake() {
    kyv::BasePopupUI::InitAwake();
    SetBtnListener(btnBuy.Get(), [this] { OnBuyClick(); });
}

void PopupBuyHelper::BeforeShow(const std::any& data) {
    kyv::BasePopupUI::BeforeShow(data);
    // The pointer form of any_cast gives null instead of throwing when the data is empty or of
    // another type.
    const auto* config = std::any_cast<kyv::HelperConfigData>(&data);
    if (config == nullptr) {
        return;
    }
    // Copied because the purchase happens later, on the click, when the caller's data may no
    // longer exist.
    _data = *config;
    if (eng::Text* text = txtDescription.Get()) {
        text->SetText(config->helperDescription);
    }
    if (eng::Text* text = txtTitle.Get()) {
        text->SetText(config->helperName);
    }
    if (eng::Text* text = txtAmount.Get()) {
        // A countPerBuy of 3 reads "x3".
        text->SetText(fmt::format("x{0}", config->countPerBuy));
    }
    if (eng::Text* text = txtValue.Get()) {
        text->SetText("BUY<br>" + GetCoinString(config->price));
    }
}

void PopupBuyHelper::AfterShow() {
    kyv::BasePopupUI::AfterShow();
    kyv::EventDispatcher::RaiseEvent(nullptr, kyv::EventList::GamePlay::PAUSE_GAME);
}

void PopupBuyHelper::AfterDismiss() {
    kyv::BasePopupUI::AfterDismiss();
    // Pairs with the pause raised in AfterShow; without it the game would stay paused once the
    // popup is gone.
    kyv::EventDispatcher::RaiseEvent(nullptr, kyv::EventList::GamePlay::RESUME_GAME);
}

bool PopupBuyHelper::HasButtonHelper(kyv::HelperTypes type) const {
    auto* ui = kyv::ModuleProvider::Get<kyv::UIModule>();
    auto* screen = ui != nullptr ? ui->GetScreen<kyv::ScreenInGame>() : nullptr;
    // Without the UI module or the in-game screen there is no button to receive the helper, so the
    // answer is false.
    if (screen == nullptr) {
        return false;
    }
    for (kyv::BaseButtonHelper* button :
         screen->gameObject().GetComponentsInChildren<kyv::BaseButtonHelper>(true)) {
        if (button->HelperType() == type) {
            return true;
        }
    }
    return false;
}

kyv::HelperBuyResult PopupBuyHelper::OnBuyClick() {
    // A click before any config has arrived buys nothing and leaves the popup open, though it
    // returns NoButton too.
    if (!_data) {
        return kyv::HelperBuyResult::NoButton;
    }
    const kyv::HelperBuyResult result = kyv::BuyHelper(*_data, HasButtonHelper(_data->helperType));
    // Any other result keeps the popup open with its data, so the player can try again. The
    // button's listener ignores the returned result; it serves direct callers.
    if (result == kyv::HelperBuyResult::NoButton || result == kyv::HelperBuyResult::Bought) {
        Close();
    }
    return result;
}

}  // namespace KYV
